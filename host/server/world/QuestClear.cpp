// The end of a quest battle: the clear answers like the game server (the counted stage, the next stage
// on a first clear, the gold and experience with a level reached, and the reward object the reveal
// shows), the fail only closes the attack.
#include "host/server/world/QuestClear.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "host/server/Envelope.h"
#include "host/server/world/QuestRewards.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr int kGoldPerStage = 100;
// Experience is counted from the start of the game: level L needs 5 x (L - 1) x (3 x (L - 1) + 1)
// (20, 70, 150, 260, ...), so each level asks for more than the one before.
constexpr int kExpStep = 5;
constexpr int kMaxLevel = 99;
constexpr int kStaminaPerLevel = 2;
constexpr int kGaugePerLevel = 1;

int intOf(const Json::Value& value, const char* name, int fallback = 0) {
    const Json::Value& member = memberOf(value, name);
    return member.isInt() ? member.asInt() : fallback;
}

int stageGold(const WorldState& world, int stageId) {
    const auto described = world.stageBattles.find(stageId);
    return intOf(described != world.stageBattles.end() ? described->second : Json::Value(), "gold",
                 kGoldPerStage);
}

// The stage after this one in its world's list, or null for the last.
const Json::Value* stageAfter(const WorldState& world, int worldId, const Json::Value& stage) {
    const Json::Value& list = world.quests[worldId];
    for (Json::ArrayIndex i = 0; i + 1 < list.size(); ++i)
        if (&list[i] == &stage) return &list[i + 1];
    return nullptr;
}

// The stage a first clear opens: the next of its world, or after a world's last stage the first of
// the next world (named by its world in "land", counted from 1); null when none follows.
const Json::Value* openedByClear(const WorldState& world, int worldId, const Json::Value& stage, int& nextWorld) {
    nextWorld = worldId;
    if (const Json::Value* next = stageAfter(world, worldId, stage)) return next;
    if (worldId + 1 >= static_cast<int>(std::size(world.quests))) return nullptr;
    const Json::Value& following = world.quests[worldId + 1];
    if (!following.isArray() || following.empty()) return nullptr;
    nextWorld = worldId + 1;
    return &following[0];
}

// Whether the stage is the last of its land: the land's 36th in its world's list. A stage record's
// "stage" counts within its dungeon only.
bool isLandsLastStage(const WorldState& world, int worldId, const Json::Value& stage) {
    const int land = intOf(stage, "location");
    int position = 0;
    for (const Json::Value& listed : world.quests[worldId]) {
        if (intOf(listed, "location") != land) continue;
        ++position;
        if (&listed == &stage) return position == QuestRewards::kStagesPerLand;
    }
    return false;
}

// What the clear grants, as one reward object: the gold always, and on a first clear what the stage
// pays the first time (its item or card, a bonus, a counted reward, a land's last-stage roulette).
Json::Value clearReward(WorldState& world, int worldId, const Json::Value& stage, int gold, bool firstClear) {
    Json::Value reward(Json::objectValue);
    if (firstClear)
        QuestRewards::addFirstClear(world, stage, isLandsLastStage(world, worldId, stage), reward);
    // The stage's gold and a first clear's bonus reach the player as one gold reward.
    const int bonus = reward.isMember("money") ? intOf(reward["money"], "count") : 0;
    reward["money"]["count"] = gold + bonus;
    reward["money"]["total"] = intOf(world.profile, "money");
    return reward;
}

// Each level reached raises the stamina maxima and fills both pools.
bool raiseLevel(WorldState& world, WorldAccount& account) {
    const int reached = levelForExperience(account.level, intOf(world.profile, "exp"));
    if (reached == account.level) return false;
    const int levels = reached - account.level;
    account.level = reached;
    Json::Value& profile = world.profile;
    profile["maxStamina"] = intOf(profile, "maxStamina") + kStaminaPerLevel * levels;
    profile["maxBattleGauge"] = intOf(profile, "maxBattleGauge") + kGaugePerLevel * levels;
    profile["stamina"] = std::max(intOf(profile, "stamina"), intOf(profile, "maxStamina"));
    profile["battleGauge"] = std::max(intOf(profile, "battleGauge"), intOf(profile, "maxBattleGauge"));
    return true;
}

}  // namespace

int experienceForNextLevel(int level) {
    const int from = std::clamp(level, 1, kMaxLevel);
    return kExpStep * from * (3 * from + 1);
}

int levelForExperience(int level, int experience) {
    int reached = std::max(level, 1);
    while (reached < kMaxLevel && experience >= experienceForNextLevel(reached)) ++reached;
    return reached;
}

Json::Value* attackedStage(WorldState& world, const FormBody& form) {
    const int worldId = form.getInt("goanftlfgdj_worldId");
    if (worldId < 0 || worldId > 1 || !world.quests[worldId].isArray()) return nullptr;
    const Json::Value& last = memberOf(world.part("quest"), "lastAttack");
    const bool attacked = intOf(last, "worldId", -1) == worldId;
    const char* member = attacked ? "stageId" : "stage";
    const int wanted = attacked ? intOf(last, "questId", -1) : form.getInt("goanftlfgdj_questId");
    for (Json::Value& stage : world.quests[worldId])
        if (intOf(stage, member, -1) == wanted) return &stage;
    return nullptr;
}

std::string questClear(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    Json::Value* stage = attackedStage(world, form);
    if (!stage) return Envelope::error(kWorldRefused);
    const int worldId = form.getInt("goanftlfgdj_worldId");
    const int gold = stageGold(world, intOf(*stage, "stageId"));
    const int exp = intOf(*stage, "exp");
    const bool firstClear = intOf(*stage, "clearCount") == 0;
    (*stage)["clearCount"] = intOf(*stage, "clearCount") + 1;
    world.profile["money"] = intOf(world.profile, "money") + gold;
    world.profile["exp"] = intOf(world.profile, "exp") + exp;
    const bool levelUp = raiseLevel(world, *account);
    world.part("quest").removeMember("lastAttack");
    // The reward object's members stand at the top of the reply.
    Json::Value data = clearReward(world, worldId, *stage, gold, firstClear);
    data["quest"] = *stage;
    int nextWorld = worldId;
    if (const Json::Value* next = firstClear ? openedByClear(world, worldId, *stage, nextWorld) : nullptr) {
        data["nextQuest"] = *next;
        data["nextQuest"]["land"] = nextWorld + 1;
    }
    data["gainedGold"] = gold;
    data["gainedExp"] = exp;
    data["levelUp"] = levelUp;
    data["accountInfo"] = userInfo(world, *account, world.serverTimeText());
    return Envelope::ok(data);
}

std::string questFail(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    if (!attackedStage(world, form)) return Envelope::error(kWorldRefused);
    world.part("quest").removeMember("lastAttack");
    return Envelope::ok(Json::Value(Json::objectValue));
}

}  // namespace krvserver
