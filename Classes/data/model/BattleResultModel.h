#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/model/CardModel.h"
#include "data/model/ItemModel.h"
#include "data/model/ModelBase.h"
#include "data/model/RewardContents.h"
#include "data/model/Singletone.h"

// A list of cards of one side of a friend battle; kept for completeness, no reply fills it.
class BattleResultPartyModel : public ModelBase {
  public:
    // value is the array of cards; the list is replaced.
    void parse(const Json::Value& value) override;

    std::vector<CardModel> cards;
};

// What a friend battle paid. Only read here: the battle reply handler applies the reward itself.
class BattleResultReward : public ModelBase, public RewardContents {
  public:
    void parse(const Json::Value& value) override;
};

// The result of a friend battle.
class BattleResultModel : public ModelBase, public Singletone<BattleResultModel> {
  public:
    // Also refreshes the account from "myInfo" and the battle totals and parties of the same reply.
    void parse(const Json::Value& value) override;

    bool protectedMode = false;
    BattleResultReward reward;
    int rp = 0;
    BattleResultPartyModel myParty;
    BattleResultPartyModel opParty;
};

// The totals of a finished friend battle ("battleInfo").
class Battle_BattleInfoModel : public ModelBase, public Singletone<Battle_BattleInfoModel> {
  public:
    // Reads "battleInfo" of the reply data; a reply without it changes nothing.
    void parse(const Json::Value& value) override;

    int myCardCount = 0;
    int opCardCount = 0;
    int myOriginalHp = 0;
    int myTotalHp = 0;
    int myEndHp = 0;
    int myOriginalAtk = 0;
    int myTotalAtk = 0;
    int opOriginalHp = 0;
    int opTotalHp = 0;
    int opEndhp = 0;
    int opOriginalAtk = 0;
    int opTotalAtk = 0;
    int opLevel = 0;
    int win = 0;
    std::string opNick;
};

// One card slot of a finished friend battle.
struct BattleUserSlot {
    int cardId = 0;
    int battleSkill = 0;
    int atk = 0;
    int hp = 0;
    int side = 0;  // 0 the player's, 1 the opponent's
};

// Both parties of a finished friend battle, eight slots a side.
class Battle_UserInfoModel : public ModelBase, public Singletone<Battle_UserInfoModel> {
  public:
    static constexpr int kSlotCount = 8;

    // Slots beyond the reply's party keep their values; extra cards are ignored.
    void parse(const Json::Value& value) override;

    std::array<BattleUserSlot, kSlotCount> mySlots{};
    std::array<BattleUserSlot, kSlotCount> opSlots{};
};
