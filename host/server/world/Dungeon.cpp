// The devil's castle and the daily dungeons: a castle run climbs twelve floors, each cleared floor
// paying its gold and experience and answering with the next; a lost floor may be continued for the
// floor's gem price. A daily dungeon is one fight of a chosen difficulty, paid on its clear.
#include <algorithm>
#include <ctime>

#include "host/server/Envelope.h"
#include "host/server/world/StageFights.h"
#include "host/server/world/StaminaPools.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

using StageFights::intOf;

// A run ends at this floor: clearing it drops the run and counts a full climb, where a lower floor
// would answer with the next one.
constexpr int kCastleFloors = 12;
constexpr int kStartingTickets = 5;
constexpr int kStartingFreeTickets = 1;
// Gold and experience are multiplied by the floor number, so floor 3 pays 300 gold and 30
// experience. The same gold figure is announced in floorInfo and paid in devilClear; keep the two
// in step.
constexpr int kFloorGold = 100;
constexpr int kFloorExp = 10;
constexpr int kContinueBaseGems = 3;
constexpr int kHardFromFloor = 7;
// Base of the castle's stage ids, 9001 to 9012 once the floor is added. The daily stages sit at
// 8001 to 8004, so the two ranges do not meet.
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
constexpr int kDailyCycleDays = 7;
constexpr int kDaySeconds = 24 * 60 * 60;
// Minimum levels of easy, normal, expert and chaos: the sample player (level 3) meets the first two.
constexpr int kDailyMinLevels[kDailyDifficulties] = {1, 3, 10, 20};
// Member names of the difficulties in the daily answers, indexed by level minus one like the
// minimum levels above, so both tables must keep the same order and length.
const char* const kDailyNames[kDailyDifficulties] = {"easy", "normal", "hard", "chaos"};
constexpr int kDungeonStamina = 5;
// Answered by both dungeons when the stamina cannot be spent, apart from the general refusal used
// for every other failed condition.
constexpr const char* kNotEnoughStamina = "51";
constexpr int kRewardGold = 3;
constexpr int kRewardGem = 5;
constexpr int kRewardWine = 6;

// Integer division makes the price climb in steps: 3 gems on floors 1 to 3, 4 on floors 4 to 7, 5
// on floors 8 to 11 and 6 on floor 12.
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

// Only announces the gold of a fight and an empty chest. Nothing is credited here; the profile
// changes in pay, once the clear is reported.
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
        // Walks the six ids in pairs and wraps round: floor 1 gives 101 and 102, floor 3 gives 105
        // and 106, and floor 4 is back at 101 and 102, so the line-up repeats every three floors.
        const int id = kFirstDevil + ((floor - 1) * kDevilsPerFloor + i) % kDevilKinds;
        area["enemy"].append(id);
        // Above the first floor nothing is added to the patches, so the caller's list stays as it
        // was.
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
    // Made an array before floorMonsters fills it through the reference, so that floors without
    // patches still answer with an empty list instead of null.
    info["monster"] = Json::Value(Json::arrayValue);
    info["scene"] = floorMonsters(floor, info["monster"]);
    info["reward"] = rewardBlock(kFloorGold * floor);
    info["stage"] = stageBlock(kCastleStageIds + floor, floor >= kHardFromFloor ? 2 : 1);
    return info;
}

// Adds to the running totals in the profile. The castle passes both amounts, the daily dungeon
// passes zero experience.
void pay(WorldState& world, int gold, int exp) {
    world.profile["money"] = intOf(world.profile, "money") + gold;
    world.profile["exp"] = intOf(world.profile, "exp") + exp;
}

// --- the devil's castle ---------------------------------------------------------------------------

// The castle's part, with the tickets started on first use. Devil tickets live in the profile,
// where the shop adds the ones it sells; free entries are the castle's own.
Json::Value& castle(WorldState& world) {
    Json::Value& part = world.part("devil");
    // Tested by presence and not by value: a count used down to 0 stays 0 and is not filled up
    // again on the next call.
    if (!world.profile.isMember("devilTicket")) world.profile["devilTicket"] = kStartingTickets;
    if (!part.isMember("freeTickets")) part["freeTickets"] = kStartingFreeTickets;
    return part;
}

// Going through castle first makes sure both counts exist. The result is a reference into the
// world's state, so assigning to it, as devilAttack does, takes the ticket from the right place.
Json::Value& ticketsOf(WorldState& world, bool freePlay) {
    Json::Value& part = castle(world);
    return freePlay ? part["freeTickets"] : world.profile["devilTicket"];
}

void putTickets(WorldState& world, Json::Value& data) {
    data["devilTicket"] = ticketsOf(world, false).asInt();
    data["freeTicket"] = ticketsOf(world, true).asInt();
}

// The run under way when the call names its seq; null otherwise.
Json::Value* runOf(WorldState& world, const FormBody& form) {
    Json::Value& part = castle(world);
    if (!part["run"].isObject()) return nullptr;
    Json::Value& run = part["run"];
    // The fallbacks differ, -1 for the run and -2 for the call, so a run without a seq and a call
    // without one do not match each other.
    return intOf(run, "seq", -1) == form.getInt("goanftlfgdj_seq", -2) ? &run : nullptr;
}

std::string devilAttack(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value& part = castle(world);
    Json::Value& tickets = ticketsOf(world, form.getInt("goanftlfgdj_freePlay") == 1);
    // The ticket is checked before the stamina is spent and taken only afterwards, so a refusal
    // for either reason leaves both untouched.
    if (!tickets.isInt() || tickets.asInt() <= 0) return Envelope::error(kWorldRefused);
    if (!spendQuestStamina(world, kDungeonStamina)) return Envelope::error(kNotEnoughStamina);
    tickets = tickets.asInt() - 1;
    const int seq = intOf(part, "nextSeq", 1);
    part["nextSeq"] = seq + 1;
    // Starting again overwrites a run still under way. Its old seq then no longer matches in
    // runOf, and calls that name it are refused.
    part["run"]["seq"] = seq;
    part["run"]["floor"] = 1;
    Json::Value data(Json::objectValue);
    data["devilInfo"] = floorInfo(1, seq);
    putTickets(world, data);
    putQuestStamina(world, data);
    return Envelope::ok(data);
}

std::string devilClear(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value* run = runOf(world, form);
    // Copied out as a number because the run may be removed below. Without a run it is 0, and the
    // next line refuses the call.
    const int floor = run ? intOf(*run, "floor") : 0;
    // The call must name the floor the run stands on. As the floor moves up after payment,
    // repeating the same clear is refused and cannot pay twice.
    if (!run || form.getInt("goanftlfgdj_floor") != floor) return Envelope::error(kWorldRefused);
    pay(world, kFloorGold * floor, kFloorExp * floor);
    Json::Value& part = castle(world);
    part["bestFloor"] = std::max(intOf(part, "bestFloor"), floor);
    Json::Value data(Json::objectValue);
    data["gainedExp"] = kFloorExp * floor;
    if (floor >= kCastleFloors) {
        // From here the run pointer is dangling, so this branch works only with the copied floor.
        // The answer carries no devilInfo, as no floor follows.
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
    // Ends the climb for good: the ticket and stamina stay spent, while the gold and experience of
    // the floors already cleared are kept.
    castle(world).removeMember("run");
    return Envelope::ok(Json::Value(Json::objectValue));
}

std::string devilContinue(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Json::Value& run = castle(world)["run"];
    if (!run.isObject()) return Envelope::error(kWorldRefused);
    // Priced by the floor stored in the run, not by anything the call says. The run itself is left
    // unchanged, so the same floor can still be cleared under the same seq.
    const int price = continuePrice(intOf(run, "floor"));
    const int gems = intOf(world.profile, "cash");
    if (gems < price) return Envelope::error(kWorldRefused);
    world.profile["cash"] = gems - price;
    Json::Value data(Json::objectValue);
    data["gem"] = gems - price;
    return Envelope::ok(data);
}

// --- the daily dungeons ---------------------------------------------------------------------------

// A day's prize of a difficulty (1..4) on a cycle day (1..7): gold growing with both, and from
// normal up a second prize of gems or wine.
Json::Value dailyPrize(int level, int day) {
    Json::Value prize(Json::objectValue);
    prize["reward"] = kRewardGold;
    // For example, level 3 on day 4 gives 3400 gold and, the day being even, 2 gems. Level 1 has
    // no second prize, shown as type 0 and number 0.
    prize["reward_num"] = 1000 * level + 100 * day;
    prize["lucky_type"] = level >= 2 ? (day % 2 == 0 ? kRewardGem : kRewardWine) : 0;
    prize["lucky_num"] = level >= 2 ? level - 1 : 0;
    return prize;
}

// The world's own clock goes first when one is set, otherwise the system time is used. The day
// number and the next opening both come from here, so they follow the same clock.
std::int64_t nowOf(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// A time as the server writes it, local time.
std::string timeText(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    // If the conversion fails the text stays empty.
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

int cycleDay(const WorldState& world) {
    // Whole days since the epoch, so the day turns at midnight UTC whatever the local zone. A time
    // of 1000000 seconds is 11 full days, and 11 % 7 + 1 gives day 5.
    const std::int64_t now = nowOf(world);
    return static_cast<int>((now / kDaySeconds) % kDailyCycleDays) + 1;
}

// Today's dungeon is played once: a clear of any difficulty closes it until the next day.
bool dailyPlayable(Json::Value& part, int day) {
    return intOf(part, "clearedDay") != day;
}

std::string dailyInfo(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value& part = world.part("dailydungeon");
    const int day = cycleDay(world);
    // Start of the next UTC day: 100000 seconds lies in day 1, so the result is 172800. Exactly at
    // midnight it is already the following midnight. It is then written out in local time.
    const std::int64_t next = (nowOf(world) / kDaySeconds + 1) * kDaySeconds;
    Json::Value data(Json::objectValue);
    data["nextDailyDungeonDate"] = timeText(next);
    data["isChaosOpen"] = true;
    data["isPlayable"] = dailyPlayable(part, day);
    // The stored level is shown only while today's clear holds; on an open day it reads 0, even if
    // an older level is still stored.
    data["lastClearlevel"] = dailyPlayable(part, day) ? 0 : intOf(part, "clearedLevel");
    data["day"] = day;
    for (int level = 1; level <= kDailyDifficulties; ++level) {
        Json::Value& row = data[kDailyNames[level - 1]];
        row["minLevel"] = kDailyMinLevels[level - 1];
        row["reward"] = dailyPrize(level, day);
    }
    data["chaos"]["closeDate"] = data["nextDailyDungeonDate"];
    return Envelope::ok(data);
}

std::string dailyRewardTable(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    for (int level = 1; level <= kDailyDifficulties; ++level) {
        // Each difficulty gets a list of seven prizes in day order, so the entry at index 0
        // belongs to day 1. dailyInfo shows the single entry of the current day from the same
        // dailyPrize.
        Json::Value& rows = data[kDailyNames[level - 1]] = Json::Value(Json::arrayValue);
        for (int day = 1; day <= kDailyCycleDays; ++day) rows.append(dailyPrize(level, day));
    }
    return Envelope::ok(data);
}

std::string dailyAttack(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int level = form.getInt("level");
    // Must come before the level is used as an index into the minimum levels. It also turns away
    // anything outside 1 to 4.
    if (level < 1 || level > kDailyDifficulties) return Envelope::error(kWorldRefused);
    const WorldAccount* account = world.accountOfSession(form);
    // The pointer needs no check of its own, since the same lookup has already succeeded at the
    // top.
    if (account->level < kDailyMinLevels[level - 1]) return Envelope::error(kWorldRefused);
    Json::Value& part = world.part("dailydungeon");
    // Spent after the level checks, so a refused difficulty costs no stamina.
    if (!spendQuestStamina(world, kDungeonStamina)) return Envelope::error(kNotEnoughStamina);
    const int seq = intOf(part, "nextSeq", 1);
    part["nextSeq"] = seq + 1;
    // Remembers the chosen difficulty for dailyAttackEnd, which pays by this stored level and not
    // by one sent with the result. A new attack replaces a pending one.
    part["attack"]["level"] = level;
    part["attack"]["seq"] = seq;
    Json::Value data(Json::objectValue);
    data["seq"] = seq;
    putQuestStamina(world, data);
    // The four difficulties take fights 21 to 24 from the shared stage fights.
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
    // Removed before the outcome is looked at, so one attack is settled once, won or lost, and a
    // repeated call is refused. The level has to be read out first.
    part.removeMember("attack");
    Json::Value data(Json::objectValue);
    // A loss answers with empty data and leaves the cleared day alone, so the dungeon stays open;
    // the stamina is not given back.
    if (form.getInt("clear") != 1) return Envelope::ok(data);
    pay(world, kDailyGold * level, 0);
    // These two fields are what dailyInfo reads to close the dungeon and show the level. A clear
    // at level 3 pays 600 gold and stores 3.
    part["clearedDay"] = cycleDay(world);
    part["clearedLevel"] = level;
    Json::Value& clears = part["clears"];
    const std::string key = std::to_string(level);
    // Clears are counted per difficulty under the keys 1 to 4, written as text because JSON
    // members are named by strings.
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
    // Adds both ticket counts to the user data. The free entries are named devilFreeTicket here
    // but freeTicket in the attack answer, though both read the same count. Reading them also
    // starts the tickets of a new world.
    module.addToUserInfos = [](WorldState& world, const WorldAccount& /*account*/, Json::Value& data) {
        data["devilTicket"] = ticketsOf(world, false).asInt();
        data["devilFreeTicket"] = ticketsOf(world, true).asInt();
    };
    return module;
}

WorldModule dailyDungeonModule() {
    WorldModule module;
    module.name = "dailydungeon";
    module.routes = {{WorldModule::path("dailydungeon", "dailydungeon_getInfo"), dailyInfo},
                     {WorldModule::path("dailydungeon", "dailydungeon_getRewardTable"), dailyRewardTable},
                     {WorldModule::path("dailydungeon", "dailydungeon_attack"), dailyAttack},
                     {WorldModule::path("dailydungeon", "dailydungeon_attackEnd"), dailyAttackEnd}};
    return module;
}

}  // namespace krvserver
