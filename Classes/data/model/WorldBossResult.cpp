/*
 * Keeps the player's world-boss standing apart from the counters of the battle under way. parse
 * overwrites the standing with what the reply carries, while startBattle, addClearedBlocks and
 * addDamage touch just the battle counters. addTurnOverScores raises the standing locally until a
 * later reply replaces it.
 */
#include "data/model/WorldBossResult.h"

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void WorldBossAttendanceRow::parse(const Json::Value& value) {
    tableid = asInt(value, "tableid", 0);
    id = asInt(value, "id", 0);
    reward_pt = asInt(value, "reward_pt", 0);
    reward = asInt(value, "reward", 0);
    reward_num = asInt(value, "reward_num", 0);
    lucky_type = asInt(value, "lucky_type", 0);
    lucky_num = asInt(value, "lucky_num", 0);
    lucky_percent = asInt(value, "lucky_percent", 0);
    seq = asInt(value, "seq", 0);
    registered = asBool(value, "registered", false);
    // The key is a number here, whereas the key of a boss node is text.
    key = asInt(value, "key", 0);
}

namespace {

// A final table names only what was won; the row's rank members stay 0.
WorldBossRewardNodeModel finalRewardRow(const Json::Value& table) {
    // The table's type and rank are not copied into the row; parseFinalTables stores them in
    // members of their own.
    WorldBossRewardNodeModel row;
    row.gem = asInt(table, "gem", 0);
    row.reward = asInt(table, "reward", 0);
    row.reward_num = asInt(table, "reward_num", 0);
    row.lucky_type = asInt(table, "lucky_type", 0);
    row.lucky_num = asInt(table, "lucky_num", 0);
    row.lucky_percent = asInt(table, "lucky_percent", 0);
    return row;
}

}  // namespace

void WorldBossResult::parse(const Json::Value& value) {
    if (hasMember(value, "ranking")) {
        const Json::Value& ranking = value["ranking"];
        parseScores(ranking);
        totalUsers = asInt(ranking, "totalUsers", 0);
    }
    if (hasMember(value, "time")) {
        const Json::Value& time = value["time"];
        day = asInt(time, "day", 0);
        hour = asInt(time, "hour", 0);
        minute = asInt(time, "minute", 0);
    }
    // Cleared on each reply and set again only by a final table. The final members themselves keep
    // their older values, so this flag tells whether the latest reply brought a result.
    hasFinalResult = false;
    if (hasMember(value, "finalrank")) {
        // Runs after "ranking", so when a reply has both, the final ranks win.
        parseScores(value["finalrank"]);
        parseFinalTables(value["finalrank"]);
    }
    const Json::Value& attendance = memberOrNull(value, "attendance_reward");
    // An empty array keeps the rewards already held.
    if (attendance.isArray() && !attendance.empty()) refillParsed(attendance, attendanceRewards);
    if (hasMember(value, "worldbossuserpoint")) {
        const Json::Value& points = value["worldbossuserpoint"];
        maxpoint = asInt(points, "maxpoint", 0);
        userpoint = asInt(points, "userpoint", 0);
    }
    if (hasMember(value, "reward_type")) rewardType = asInt(value, "reward_type", 0);
}

// With blockScore at 500, a reply lacking both block members leaves the score at 500 but sets
// blockRank to 0.
void WorldBossResult::parseScores(const Json::Value& scores) {
    // The scores are only sent when they changed; the ranks always.
    blockScore = asIntIfPresent(scores, "blockScore", blockScore);
    blockRank = asInt(scores, "blockRank", 0);
    damageScore = asIntIfPresent(scores, "damageScore", damageScore);
    damageRank = asInt(scores, "damageRank", 0);
}

// The two tables are independent, and either one is enough to mark a final result.
void WorldBossResult::parseFinalTables(const Json::Value& finalRank) {
    if (hasMember(finalRank, "finaldamagetable")) {
        const Json::Value& table = finalRank["finaldamagetable"];
        hasFinalResult = true;
        finalDamageType = asInt(table, "type", 0);
        finalDamageRank = asInt(table, "rank", 0);
        finalDamageReward = finalRewardRow(table);
    }
    if (hasMember(finalRank, "finalblocktable")) {
        const Json::Value& table = finalRank["finalblocktable"];
        hasFinalResult = true;
        finalBlockType = asInt(table, "type", 0);
        finalBlockRank = asInt(table, "rank", 0);
        finalBlockReward = finalRewardRow(table);
    }
}

void WorldBossResult::startBattle() {
    blockCount = 0;
    damageCount = 0;
}

void WorldBossResult::addClearedBlocks(int blocks) {
    blockCount = addClamped(blockCount, blocks);
}

void WorldBossResult::addDamage(int damage) {
    damageCount = addClamped(damageCount, damage);
}

// With damageScore at 1000, a turn of 200 shows 1200 at once. A reply that carries the score then
// assigns it rather than adding to it, so the turn is not counted twice.
void WorldBossResult::addTurnOverScores(int damage, int blocks) {
    damageScore = addClamped(damageScore, damage);
    blockScore = addClamped(blockScore, blocks);
}
