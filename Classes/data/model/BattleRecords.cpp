/*
 * Turns the JSON objects of the lobby reply into plain records. Each parse overwrites its record
 * in place, and most numbers missing from the reply fall back to 0 and texts to empty.
 * BattleMyInfo departs from this by keeping two of its fields, and BattleMyInfoReward by emptying
 * the slots the reply does not name.
 */
#include "data/model/BattleRecords.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void BattleRewardNode::parse(const Json::Value& value) {
    id = asInt(value, "id", 0);
    rank_type = asInt(value, "rank_type", 0);
    type = asInt(value, "type", 0);
    startRank = asInt(value, "startRank", 0);
    rank = asInt(value, "rank", 0);
    reward = asInt(value, "reward", 0);
    reward_num = asInt(value, "reward_num", 0);
    reward_1 = asInt(value, "reward_1", 0);
    reward_num_1 = asInt(value, "reward_num_1", 0);
    lucky_type = asInt(value, "lucky_type", 0);
    lucky_num = asInt(value, "lucky_num", 0);
    lucky_percent = asInt(value, "lucky_percent", 0);
}

// BattleMyInfoReward uses this for both its daily and weekly times; BattleModel reads the same
// four keys of the ranking's "leftTime" into its own members instead.
void BattleTime::parse(const Json::Value& value) {
    leftDays = asInt(value, "leftDays", 0);
    leftHours = asInt(value, "leftHours", 0);
    leftMinutes = asInt(value, "leftMinutes", 0);
    leftSeconds = asInt(value, "leftSeconds", 0);
}

namespace {

template <typename Record>
void parseSlotWhenPresent(const Json::Value& value, const char* key, std::optional<Record>& slot) {
    if (!isPresent(value, key)) return;
    // Puts a default record in the slot before parsing, so an engaged slot means that the reply
    // named the key, even if the fields in it are all 0.
    slot.emplace();
    slot->parse(memberOrNull(value, key));
}

}  // namespace

void BattleMyInfoReward::parse(const Json::Value& value) {
    // All four slots are emptied first, because parseSlotWhenPresent leaves a slot alone when its
    // key is absent. A reply with just "daily" therefore ends with weekly and both times empty,
    // even if they were filled before.
    daily.reset();
    weekly.reset();
    dailyLeftTime.reset();
    weeklyLeftTime.reset();
    parseSlotWhenPresent(value, "daily", daily);
    parseSlotWhenPresent(value, "weekly", weekly);
    parseSlotWhenPresent(value, "dailyLeftTime", dailyLeftTime);
    parseSlotWhenPresent(value, "weeklyLeftTime", weeklyLeftTime);
}

void BattleEnemyInfo::parse(const Json::Value& value) {
    alliance = asInt(value, "alliance", 0);
    battleGrade = asInt(value, "battleGrade", 0);
    battleLose = asInt(value, "battleLose", 0);
    battleWin = asInt(value, "battleWin", 0);
    cost = asInt(value, "cost", 0);
    frCode = asString(value, "frCode", "");
    level = asInt(value, "level", 0);
    nick = asString(value, "nick", "");
    getBattlePoint = asInt(value, "getBattlePoint", 0);
    leaderCard = asInt(value, "leaderCard", 0);
}

// The parameter is called json because the record has a member named value; a parameter of that
// name would hide the member in the last assignment.
void BattleItem::parse(const Json::Value& json) {
    key = asInt(json, "key", 0);
    bundle = asInt(json, "bundle", 0);
    price = asInt(json, "price", 0);
    type = asInt(json, "type", 0);
    hasCount = asInt(json, "hasCount", 0);
    value = asInt(json, "value", 0);
}

void BattleAttack::parse(const Json::Value& value) {
    atk = asInt(value, "atk", 0);
    battleSkill = asInt(value, "battleSkill", 0);
    cardId = asInt(value, "cardId", 0);
    hp = asInt(value, "hp", 0);
    // A default that BattleModel's refillParty overwrites after parsing, so the side has to be set
    // after this call and not before it.
    side = kSidePlayer;
}

void BattleSkill::parse(const Json::Value& value) {
    key = asInt(value, "key", 0);
    type = asInt(value, "type", 0);
    ap_type = asInt(value, "ap_type", 0);
    bsk_turn = asInt(value, "bsk_turn", 0);
    con = asInt(value, "con", 0);
    para = asInt(value, "para", 0);
    pos = asInt(value, "pos", 0);
    over = asInt(value, "over", 0);
    loop = asInt(value, "loop", 0);
}

void BattleMyInfo::parse(const Json::Value& value) {
    battleCoin = asInt(value, "battleCoin", 0);
    battleGrade = asInt(value, "battleGrade", 0);
    battleLose = asInt(value, "battleLose", 0);
    battlePoint = asInt(value, "battlePoint", 0);
    // The current value is passed as the fallback, so these two survive a reply that omits them:
    // with 30 held, getBattlePoint stays 30, while an omitted battleCoin drops to 0. This works
    // only if the same object is parsed again, not a new one.
    getBattlePoint = asIntIfPresent(value, "getBattlePoint", getBattlePoint);
    bonusBattlePoint = asIntIfPresent(value, "bonusBattlePoint", bonusBattlePoint);
    battleWin = asInt(value, "battleWin", 0);
    maxWinningStreak = asInt(value, "maxWinningStreak", 0);
    rankDaily = asInt(value, "rankDaily", 0);
    rankWeekly = asInt(value, "rankWeekly", 0);
    winningStreak = asInt(value, "winningStreak", 0);
}

// BattleModel feeds this the same "myBattleInfo" object as BattleMyInfo; battleGauge is the one
// field here that the other record does not read.
void BattleReadyInfo::parse(const Json::Value& value) {
    battleCoin = asInt(value, "battleCoin", 0);
    battleGauge = asInt(value, "battleGauge", 0);
    battlePoint = asInt(value, "battlePoint", 0);
    winningStreak = asInt(value, "winningStreak", 0);
}
