/*
 * Fills the world-boss models from server replies. WorldBossListModel::parse walks one reply
 * section by section, and apart from the time attack a section missing from the reply keeps its
 * earlier values. The order matters: the restart value is read before the previous bosses and the
 * offers, since both branch on it. The restart and offer steps also write the event notice and
 * opening time into AccountModel.
 */
#include "data/model/WorldBossListModel.h"

#include "Engine/ZR_Util.h"
#include "data/model/AccountModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

// A number where text is expected gives 0, like any empty text.
std::int64_t healthFromText(const Json::Value& value, const char* key) {
    // A missing key takes the same path as empty text.
    return ZR_ENGINE::ZR_Util::zrAtol(asString(value, key, ""));
}

// Starts from a fresh node, so currentHp, which the node's own parse does not read, begins at 0.
WorldBossListNodeModel parseNode(const Json::Value& value) {
    WorldBossListNodeModel node;
    node.parse(value);
    return node;
}

// Leaves exactly one entry whatever the list held before, so front() is valid right after the
// call; parseCurrentBoss relies on that.
void replaceWithOne(std::vector<WorldBossListNodeModel>& list, const Json::Value& value) {
    list.clear();
    list.push_back(parseNode(value));
}

constexpr int kTimeAttackOn = 1;

}  // namespace

void WorldBossListNodeModel::parse(const Json::Value& value) {
    parseNames(value);
    id = asInt(value, "id", 0);
    level = asInt(value, "level", 0);
    size = asInt(value, "size", 0);
    a_type = asInt(value, "a_type", 0);
    atk = asInt(value, "atk", 0);
    hpcount = asInt(value, "hpcount", 0);
    // Unlike its neighbours, the health goes through text into a 64-bit field.
    hp = healthFromText(value, "hp");
    turn = asInt(value, "turn", 0);
    o1Type = asInt(value, "o1Type", 0);
    o1Num = asInt(value, "o1Num", 0);
    o1Pos = asInt(value, "o1Pos", 0);
    weak = asInt(value, "weak", 0);
    stamina = asInt(value, "stamina", 0);
    seq = asInt(value, "seq", 0);
    key = asString(value, "key", "");
    registered = asBool(value, "registered", false);
    ver = asInt(value, "ver", 0);
    tableid = asInt(value, "tableid", 0);
}

void WorldBossAttackPlus::parse(const Json::Value& value) {
    gem = leadingDecimalInt(asString(value, "gem", ""));
    wine = leadingDecimalInt(asString(value, "wine", ""));
    w_attack = leadingDecimalInt(asString(value, "w_attack", ""));
    attack = leadingDecimalInt(asString(value, "attack", ""));
    registered = asBool(value, "registered", false);
}

void worldbossOption::parse(const Json::Value& value) {
    status = asInt(value, "status", 0);
    rankStatus = asInt(value, "rankStatus", 0);
    damageView = asInt(value, "damageView", 0);
}

void WorldbossCountReward::parse(const Json::Value& value) {
    my_point = asInt(value, "my_point", 0);
    reward_pt = asInt(value, "reward_pt", 0);
    reward = asInt(value, "reward", 0);
    reward_num = asInt(value, "reward_num", 0);
    lucky_type = asInt(value, "lucky_type", 0);
    lucky_num = asInt(value, "lucky_num", 0);
}

void WorldBossRewardNodeModel::parse(const Json::Value& value) {
    id = asInt(value, "id", 0);
    rank_type = asInt(value, "rank_type", 0);
    type = asInt(value, "type", 0);
    startRank = asInt(value, "startRank", 0);
    rank = asInt(value, "rank", 0);
    gem = asInt(value, "gem", 0);
    reward = asInt(value, "reward", 0);
    reward_num = asInt(value, "reward_num", 0);
    lucky_type = asInt(value, "lucky_type", 0);
    lucky_num = asInt(value, "lucky_num", 0);
    lucky_percent = asInt(value, "lucky_percent", 0);
}

// Since parse calls this first and nothing is emptied, prevBoss can go on growing from reply to
// reply.
void WorldBossListModel::clearList() {}

void WorldBossListModel::parse(const Json::Value& value) {
    clearList();
    // A null or empty reply changes nothing at all, not even the time-attack state.
    if (!value.isObject() || value.empty()) return;
    parseCurrentBoss(value);
    if (hasMember(value, "worldbossnextlist")) replaceWithOne(nextBoss, value["worldbossnextlist"]);
    parseRestart(value);
    parsePreviousBosses(value);
    // The event keeps its own copy of the health. A reply with the health but no "worldbosslist"
    // updates this copy and leaves the one in currentBoss alone.
    if (hasMember(value, "WorldBossCurrentHp")) currentHp = healthFromText(value, "WorldBossCurrentHp");
    parseOffers(value);
    if (hasMember(value, "list") && value["list"].isArray()) refillParsed(value["list"], rewardList);
    parseTimeAttack(value);
    if (hasMember(value, "ranklist")) refillParsed(value["ranklist"], rankList);
}

void WorldBossListModel::parseCurrentBoss(const Json::Value& value) {
    if (!hasMember(value, "worldbosslist")) return;
    replaceWithOne(currentBoss, value["worldbosslist"]);
    if (hasMember(value, "WorldBossCurrentHp")) {
        currentBoss.front().currentHp = healthFromText(value, "WorldBossCurrentHp");
    }
}

// A seen notice stays seen while restart is 0. A nonzero restart sets it back to none, so the next
// reply with 0 opens it again: seen, then restart 1 gives none, then restart 0 gives open.
void WorldBossListModel::parseRestart(const Json::Value& value) {
    if (!hasMember(value, "worldboosrestart")) return;
    restart = asInt(value, "worldboosrestart", 0);
    int& notice = AccountModel::inst().worldBossNotice;
    if (restart != 0) {
        notice = AccountModel::kWorldBossNoticeNone;
    } else if (notice != AccountModel::kWorldBossNoticeSeen) {
        notice = AccountModel::kWorldBossNoticeOpen;
    }
}

// Tests the stored restart, which may come from an earlier reply when this one has no
// "worldboosrestart". At 0 the sent previous boss replaces the list; otherwise the boss under
// "worldbosslist" is appended, so two such replies add two entries.
void WorldBossListModel::parsePreviousBosses(const Json::Value& value) {
    if (restart == 0) {
        if (hasMember(value, "worldbossprevlist")) replaceWithOne(prevBoss, value["worldbossprevlist"]);
    } else if (hasMember(value, "worldbosslist")) {
        // While the event restarts, each fallen boss joins the previous ones.
        prevBoss.push_back(parseNode(value["worldbosslist"]));
    }
}

void WorldBossListModel::parseOffers(const Json::Value& value) {
    if (hasMember(value, "attackplus")) {
        // The vector holds one offer at most, and stays empty until a reply brings one.
        attackPlus.clear();
        WorldBossAttackPlus offer;
        offer.parse(value["attackplus"]);
        attackPlus.push_back(offer);
    }
    if (hasMember(value, "worldbossFreeattack")) freeAttack = asInt(value, "worldbossFreeattack", 0);
    if (hasMember(value, "worldboss_restart_time")) {
        restartTime = asString(value, "worldboss_restart_time", "");
        if (restart > 0) AccountModel::inst().worldBossOpenTime = restartTime;
    }
    if (hasMember(value, "worldbossOption")) option.parse(value["worldbossOption"]);
    if (hasMember(value, "next_worldboss_attendance"))
        nextAttendance.parse(value["next_worldboss_attendance"]);
}

// Here absence has a meaning: a reply without "s_attack" switches the time attack off and clears
// its text.
void WorldBossListModel::parseTimeAttack(const Json::Value& value) {
    if (!hasMember(value, "s_attack")) {
        timeAttackTimeText.clear();
        timeAttackOn = false;
        return;
    }
    const Json::Value& offer = value["s_attack"];
    timeAttackTimeText = asString(offer, "s_attack_time", "");
    // Just the value 1 switches it on; 0, a missing member or another number leaves it off.
    timeAttackOn = asInt(offer, "time_attack", 0) == kTimeAttackOn;
}
