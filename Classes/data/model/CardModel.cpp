/*
 * Fills one card from its JSON object and joins it with state kept on the device. The numbers come
 * from the reply, while the lock flag is read from the settings store under a name built from the
 * card's key. Parsing can also switch on a flag in ShopPricesModel.
 */
#include "data/model/CardModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"
#include "data/model/ShopPricesModel.h"
#include "platform/engine/system/UserDefault.h"

void ItemSlotInfo::parse(const Json::Value& value) {
    itemId = asInt(value, "itemId", 0);
    hp = asInt(value, "hp", 0);
    atk = asInt(value, "atk", 0);
}

void ItemSlotInfo::print() const {
    const ModelDump dump("ItemSlotInfo");
    dump.field("itemId", itemId);
    dump.field("hp", hp);
    dump.field("atk", atk);
}

// Code that saves the lock has to build the name here too, or parse will not find it: a card with
// key "a12" is looked up as "card_lock_a12".
std::string CardModel::lockSettingKey(const std::string& cardKey) {
    return "card_lock_" + cardKey;
}

void CardModel::parse(const Json::Value& value) {
    parseStats(value);
    // A parsed card starts as not new, so whoever wants the mark must set it after parse.
    isNew = false;
    // Needs the key that parseStats has just read; moved above it, this would look up the lock of
    // the object's former key. A card with no stored flag is unlocked.
    lock = g2d::UserDefault::getInstance()->getBoolForKey(lockSettingKey(key), false);
    // The slots are parsed in place, so when a card object is parsed again and the reply omits a
    // slot, the old item remains.
    asModel(value, "itemSlot1", &itemSlot1);
    asModel(value, "itemSlot2", &itemSlot2);
    parseBattleSkill(value);
    // The mere presence of "matchCard" counts, not its value. One such card turns the shop flag
    // on, and cards without it do not turn it off.
    if (hasMember(value, "matchCard")) ShopPricesModel::inst().matchCardOn = true;
}

void CardModel::parseStats(const Json::Value& value) {
    seq = asInt(value, "seq", 0);
    key = asString(value, "key", "");
    cardId = asInt(value, "cardId", 0);
    level = asInt(value, "level", 0);
    atk = asInt(value, "atk", 0);
    def = asInt(value, "def", 0);
    hp = asInt(value, "hp", 0);
    atkInherited = asInt(value, "atkInherited", 0);
    hpInherited = asInt(value, "hpInherited", 0);
    exp = asInt(value, "exp", 0);
    neededExp = asInt(value, "neededExp", 0);
    fusionExp = asInt(value, "fusionExp", 0);
    price = asInt(value, "price", 0);
    exIngre = asInt(value, "exIngre", 0);
    inhPrice = asInt(value, "inhPrice", 0);
    invPrice = asInt(value, "invPrice", 0);
    force = asInt(value, "force", 0);
    trade = asBool(value, "trade", false);
}

// Unlike the item slots, these four fall back to 0 when missing, so a reparsed card does not keep
// an old skill.
void CardModel::parseBattleSkill(const Json::Value& value) {
    b_skill = asInt(value, "b_skill", 0);
    b_skill_type = asInt(value, "b_skill_type", 0);
    b_skill_para = asInt(value, "b_skill_para", 0);
    b_skill_pos = asInt(value, "b_skill_pos", 0);
}

void CardModel::print() const {
    const ModelDump dump("CardModel");
    dump.field("seq", seq);
    dump.field("key", key);
    dump.field("cardId", cardId);
    dump.field("level", level);
    dump.field("atk", atk);
    dump.field("def", def);
    dump.field("hp", hp);
    dump.field("atkInherited", atkInherited);
    dump.field("hpInherited", hpInherited);
    dump.field("exp", exp);
    dump.field("neededExp", neededExp);
    dump.field("fusionExp", fusionExp);
    dump.field("price", price);
    dump.field("exIngre", exIngre);
    dump.field("inhPrice", inhPrice);
    dump.field("invPrice", invPrice);
    dump.field("force", force);
    dump.field("trade", trade);
    dump.field("lock", lock);
    dump.field("itemSlot1.itemId", itemSlot1.itemId);
    dump.field("itemSlot2.itemId", itemSlot2.itemId);
    dump.field("isNew", isNew);
    dump.field("b_skill", b_skill);
    dump.field("b_skill_type", b_skill_type);
    dump.field("b_skill_para", b_skill_para);
    dump.field("b_skill_pos", b_skill_pos);
}
