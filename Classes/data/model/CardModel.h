#pragma once

#include <string>

#include "data/model/ModelBase.h"

// The item worn in one slot of a card; itemId 0 is an empty slot.
class ItemSlotInfo : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int itemId = 0;
    int hp = 0;
    int atk = 0;
};

// One card the player owns, as the server lists it.
class CardModel : public ModelBase {
  public:
    // Settings-store flag that keeps a card locked across replies.
    static std::string lockSettingKey(const std::string& cardKey);

    void parse(const Json::Value& value) override;
    void print() const override;

    int seq = 0;
    std::string key;
    int cardId = 0;
    int level = 0;
    int atk = 0;
    int def = 0;
    int hp = 0;
    int atkInherited = 0;
    int hpInherited = 0;
    int exp = 0;
    int neededExp = 0;
    int fusionExp = 0;
    int price = 0;
    int exIngre = 0;
    int inhPrice = 0;
    int invPrice = 0;
    int force = 0;
    bool trade = false;
    bool lock = false;
    ItemSlotInfo itemSlot1;  // a slot missing from the reply keeps its content
    ItemSlotInfo itemSlot2;
    bool isNew = false;  // set only by the reward parser for cards it adds
    int b_skill = 0;
    int b_skill_type = 0;
    int b_skill_para = 0;
    int b_skill_pos = 0;

  private:
    void parseStats(const Json::Value& value);
    void parseBattleSkill(const Json::Value& value);
};
