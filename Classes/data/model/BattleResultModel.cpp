/*
 * Reads the reply of a finished friend battle. BattleResultModel::parse is the entry point: it
 * takes its own fields, refreshes the account, then hands the same value to the two Battle_
 * singletons, which pick out their own keys. Those singletons keep their former content when their
 * key is missing, so they can still hold an earlier battle.
 */
#include "data/model/BattleResultModel.h"

#include "data/model/AccountModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

constexpr int kPlayerSide = 0;
constexpr int kOpponentSide = 1;

template <std::size_t N>
void fillSlots(const Json::Value& cardInfo, int side, std::array<BattleUserSlot, N>& slots) {
    const Json::Value& party = memberOrNull(cardInfo, "party");
    for (std::size_t i = 0; i < N; ++i) {
        const Json::Value* card = elementOf(party, static_cast<int>(i));
        // Elements are taken in index order, so the first missing one ends the party. With five
        // cards, slots 0 to 4 are written and slots 5 to 7 keep their content.
        if (!card) break;
        // The values must follow the declaration order of BattleUserSlot, with battleSkill before
        // atk. All of them are int, so a swap would compile and silently mix up the fields.
        slots[i] = {asInt(*card, "cardId", 0), asInt(*card, "battleSkill", 0), asInt(*card, "atk", 0),
                    asInt(*card, "hp", 0), side};
    }
}

}  // namespace

void BattleResultPartyModel::parse(const Json::Value& value) {
    refillParsed(value, cards);
}

void BattleResultReward::parse(const Json::Value& value) {
    parseContents(value);
}

void BattleResultModel::parse(const Json::Value& value) {
    protectedMode = asBool(value, "protectedMode", false);
    rp = asInt(value, "rp", 0);
    asModel(value, "reward", &reward);
    // Parses straight into the account singleton, so this call changes state outside the battle
    // result.
    asModel(value, "myInfo", &AccountModel::inst());
    Battle_BattleInfoModel::inst().parse(value);
    Battle_UserInfoModel::inst().parse(value);
}

void Battle_BattleInfoModel::parse(const Json::Value& value) {
    // Without "battleInfo" nothing changes, but once it is present each total is rewritten, and a
    // missing one becomes 0.
    if (!hasMember(value, "battleInfo")) return;
    const Json::Value& info = value["battleInfo"];
    myCardCount = asInt(info, "myCardCount", 0);
    opCardCount = asInt(info, "opCardCount", 0);
    myOriginalHp = asInt(info, "myOriginalHp", 0);
    myTotalHp = asInt(info, "myTotalHp", 0);
    myEndHp = asInt(info, "myEndHp", 0);
    myOriginalAtk = asInt(info, "myOriginalAtk", 0);
    myTotalAtk = asInt(info, "myTotalAtk", 0);
    opOriginalHp = asInt(info, "opOriginalHp", 0);
    opTotalHp = asInt(info, "opTotalHp", 0);
    opEndhp = asInt(info, "opEndhp", 0);
    opOriginalAtk = asInt(info, "opOriginalAtk", 0);
    opTotalAtk = asInt(info, "opTotalAtk", 0);
    opLevel = asInt(info, "opLevel", 0);
    win = asInt(info, "win", 0);
    opNick = asString(info, "opNick", "");
}

void Battle_UserInfoModel::parse(const Json::Value& value) {
    if (hasMember(value, "myCardInfo")) fillSlots(value["myCardInfo"], kPlayerSide, mySlots);
    if (hasMember(value, "opCardInfo")) fillSlots(value["opCardInfo"], kOpponentSide, opSlots);
}
