/*
 * Fills the friend-battle opponent list from a JSON array, each entry reading its own fields with
 * defaults for missing ones; medal is left as it was, and both print overrides do nothing.
 */
#include "data/model/BattleInfoListModel.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void BattleInfoModel::parse(const Json::Value& value) {
    nick = asString(value, "nick", "");
    frCode = asString(value, "frCode", "");
    level = asInt(value, "level", 0);
    battleWin = asInt(value, "battleWin", 0);
    battleLose = asInt(value, "battleLose", 0);
    battleForce = asInt(value, "battleForce", 0);
    leaderCard = asInt(value, "leaderCard", 0);
}

void BattleInfoModel::print() const {}

void BattleInfoListModel::parse(const Json::Value& value) {
    refillParsed(value, list);
}

void BattleInfoListModel::print() const {}
