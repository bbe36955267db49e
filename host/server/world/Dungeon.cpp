// The devil's castle and the daily dungeons: a castle run climbs twelve floors, each cleared floor
// paying its gold and experience and answering with the next; a lost floor may be continued for the
// floor's gem price. A daily dungeon is one fight of a chosen difficulty, paid on its clear.
#include <algorithm>

#include "host/server/Envelope.h"
#include "host/server/world/StageFights.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

using StageFights::intOf;

constexpr int kCastleFloors = 12;
constexpr int kStartingTickets = 5;
constexpr int kStartingFreeTickets = 1;
constexpr int kFloorGold = 100;
constexpr int kFloorExp = 10;
constexpr int kContinueBaseGems = 3;
constexpr int kHardFromFloor = 7;
constexpr int kCastleStageIds = 9000;
constexpr int kFirstDevil = 101;
constexpr int kDevilKinds = 6;
constexpr int kDevilsPerFloor = 2;
constexpr int kFirstFloorAttack = 20;
constexpr int kFirstFloorHealth = 600;
constexpr int kDailyDifficulties = 4;
constexpr int kDailyGold = 200;
constexpr int kDailyStageIds = 8000;
constexpr int kDailyFirstFight = 20;

int continuePrice(int floor) {
    return kContinueBaseGems + floor / 4;
}

Json::Value stageBlock(int stageId, int b1) {
    Json::Value stage(Json::objectValue);
    stage["b1"] = b1;
    stage["b2"] = 0;
    stage["railSpace"] = 0;
    stage["stage_id"] = stageId;
    return stage;
}

Json::Value rewardBlock(int gold) {
    Json::Value reward(Json::objectValue);
    reward["chestType"] = 0;
    reward["gold"] = gold;
    reward["chest"]["type"] = 0;
    reward["chest"]["num"] = 0;
    return reward;
}

// Each floor fields two of the castle's own devils; the first floor's are tamed so that a new player
// climbs it, from the second on they fight at their table strength.
Json::Value floorMonsters(int floor, Json::Value& patches) {
    Json::Value area(Json::objectValue);
    area["itemType"] = 0;
    area["itemId"] = 0;
    area["enemy"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kDevilsPerFloor; ++i) {
        const int id = kFirstDevil + ((floor - 1) * kDevilsPerFloor + i) % kDevilKinds;
        area["enemy"].append(id);
        if (floor != 1) continue;
        Json::Value patch(Json::objectValue);
        patch["monsterId"] = id;
        patch["atk"] = kFirstFloorAttack;
        patch["hp"] = kFirstFloorHealth;
        patches.append(patch);
    }
    Json::Value areas(Json::arrayValue);
    areas.append(area);
    return areas;
}

Json::Value floorInfo(int floor, int seq) {
    Json::Value info(Json::objectValue);
    info["floor"] = floor;
    info["seq"] = seq;
    info["continueGem"] = continuePrice(floor);
    info["monster"] = Json::Value(Json::arrayValue);
    info["scene"] = floorMonsters(floor, info["monster"]);
    info["reward"] = rewardBlock(kFloorGold * floor);
    info["stage"] = stageBlock(kCastleStageIds + floor, floor >= kHardFromFloor ? 2 : 1);
    return info;
}

void pay(WorldState& world, int gold, int exp) {
    world.profile["money"] = intOf(world.profile, "money") + gold;
    world.profile["exp"] = intOf(world.profile, "exp") + exp;
}

// --- the devil's castle ---------------------------------------------------------------------------

Json::Value& castle(WorldState& world) {
    Json::Value& part = world.part("devil");
    if (!part.isMember("tickets")) part["tickets"] = kStartingTickets;
    if (!part.isMember("freeTickets")) part["freeTickets"] = kStartingFreeTickets;
    return part;
}

// The run under way when the call names its seq; null otherwise.
Json::Value* runOf(WorldState& world, const FormBody& form) {
    Json::Value& part = castle(world);
    if (!part["run"].isObject()) return nullptr;
    Json::Value& run = part["run"];
    return intOf(run, "seq", -1) == form.getInt("goanftlfgdj_seq", -2) ? &run : nullptr;
}

std::string devilAttack(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value& part = castle(world);
    const char* kind = form.getInt("goanftlfgdj_freePlay") == 1 ? "freeTickets" : "tickets";
    const int tickets = intOf(part, kind);
    if (tickets <= 0) return Envelope::error(kWorldRefused);
    part[kind] = tickets - 1;
    const int seq = intOf(part, "nextSeq", 1);
    part["nextSeq"] = seq + 1;
    part["run"]["seq"] = seq;
    part["run"]["floor"] = 1;
    Json::Value data(Json::objectValue);
    data["devilInfo"] = floorInfo(1, seq);
    data["devilTicket"] = intOf(part, "tickets");
    data["freeTicket"] = intOf(part, "freeTickets");
    return Envelope::ok(data);
}

std::string devilClear(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value* run = runOf(world, form);
    const int floor = run ? intOf(*run, "floor") : 0;
    if (!run || form.getInt("goanftlfgdj_floor") != floor) return Envelope::error(kWorldRefused);
    pay(world, kFloorGold * floor, kFloorExp * floor);
    Json::Value& part = castle(world);
    part["bestFloor"] = std::max(intOf(part, "bestFloor"), floor);
    Json::Value data(Json::objectValue);
    data["gainedExp"] = kFloorExp * floor;
    if (floor >= kCastleFloors) {
        part.removeMember("run");
        part["allClears"] = intOf(part, "allClears") + 1;
        return Envelope::ok(data);
    }
    (*run)["floor"] = floor + 1;
    data["devilInfo"] = floorInfo(floor + 1, intOf(*run, "seq"));
    return Envelope::ok(data);
}

std::string devilFail(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    if (!runOf(world, form)) return Envelope::error(kWorldRefused);
    castle(world).removeMember("run");
    return Envelope::ok(Json::Value(Json::objectValue));
}

std::string devilContinue(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Json::Value& run = castle(world)["run"];
    if (!run.isObject()) return Envelope::error(kWorldRefused);
    const int price = continuePrice(intOf(run, "floor"));
    const int gems = intOf(world.profile, "cash");
    if (gems < price) return Envelope::error(kWorldRefused);
    world.profile["cash"] = gems - price;
    Json::Value data(Json::objectValue);
    data["gem"] = gems - price;
    return Envelope::ok(data);
}

// --- the daily dungeons ---------------------------------------------------------------------------

std::string dailyAttack(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int level = form.getInt("level");
    if (level < 1 || level > kDailyDifficulties) return Envelope::error(kWorldRefused);
    Json::Value& part = world.part("dailydungeon");
    const int seq = intOf(part, "nextSeq", 1);
    part["nextSeq"] = seq + 1;
    part["attack"]["level"] = level;
    part["attack"]["seq"] = seq;
    Json::Value data(Json::objectValue);
    data["seq"] = seq;
    data["scene"] = StageFights::areas(world, kDailyFirstFight + level);
    data["monster"] = Json::Value(Json::arrayValue);
    data["reward"] = rewardBlock(kDailyGold * level);
    data["stage"] = stageBlock(kDailyStageIds + level, 1);
    return Envelope::ok(data);
}

std::string dailyAttackEnd(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value& part = world.part("dailydungeon");
    if (!part["attack"].isObject()) return Envelope::error(kWorldRefused);
    const int level = intOf(part["attack"], "level");
    part.removeMember("attack");
    Json::Value data(Json::objectValue);
    if (form.getInt("clear") != 1) return Envelope::ok(data);
    pay(world, kDailyGold * level, 0);
    Json::Value& clears = part["clears"];
    const std::string key = std::to_string(level);
    clears[key] = intOf(clears, key.c_str()) + 1;
    data["gainedGold"] = kDailyGold * level;
    return Envelope::ok(data);
}

}  // namespace

WorldModule devilModule() {
    WorldModule module;
    module.name = "devil";
    module.routes = {{WorldModule::path("devil", "devil_attack"), devilAttack},
                     {WorldModule::path("devil", "devil_clear"), devilClear},
                     {WorldModule::path("devil", "devil_fail"), devilFail},
                     {WorldModule::path("devil", "devil_continue"), devilContinue}};
    return module;
}

WorldModule dailyDungeonModule() {
    WorldModule module;
    module.name = "dailydungeon";
    module.routes = {{WorldModule::path("dailydungeon", "dailydungeon_attack"), dailyAttack},
                     {WorldModule::path("dailydungeon", "dailydungeon_attackEnd"), dailyAttackEnd}};
    return module;
}

}  // namespace krvserver
