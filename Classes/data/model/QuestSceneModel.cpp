/*
 * Reads an area's treasure and passes its "enemy" member to refillParsed, which fills enemies with
 * QuestMonsterModel records; print reports just how many there are.
 */
#include "data/model/QuestSceneModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void QuestMonsterModel::parse(const Json::Value& value) {
    // Both {"cardId": 12} and a bare 12 give monsterId 12; an object without an integer "cardId"
    // gives 0.
    monsterId = value.isObject() ? asInt(value, "cardId", 0) : integerOrZero(value);
}

void QuestMonsterModel::print() const {
    const ModelDump dump("QuestMonsterModel");
    dump.field("monsterId", monsterId);
}

void QuestSceneModel::parse(const Json::Value& value) {
    itemId = asInt(value, "itemId", 0);
    itemType = asInt(value, "itemType", 0);
    refillParsed(memberOrNull(value, "enemy"), enemies);
}

void QuestSceneModel::print() const {
    const ModelDump dump("QuestSceneModel");
    dump.field("itemId", itemId);
    dump.field("itemType", itemType);
    dump.field("enemies", static_cast<int>(enemies.size()));
}
