// The hell-gate hub's calls: the raid gates the player and a friend have found (two open inside
// their two hours, one closed with its result rows), this week's raid bosses, the world boss with
// its health and offers, the raid reward tables, and the distribution a cleared difficulty asks for.
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "host/server/Envelope.h"
#include "host/server/world/HellGateAttack.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// This name is also the key of the module's part of the world state, so a changed name would no
// longer reach the finding time and the distributions stored under the old one.
const char* const kModule = "hellgate";
// Seconds a gate stays open. A gate's record carries its beginTime but no end, so here the number
// just helps decide when the gates are found again.
constexpr std::int64_t kGateLife = 7200;
// Gates are found again when less than this is left, so a visit always has open gates to show.
constexpr std::int64_t kReopenMargin = 600;
// How long before their finding the two open gates began: the player's and the friend's.
constexpr std::int64_t kOwnGateAge = 1800;
// The friend's gate is the older one, so its age decides when both are found again: at the finding
// it has 7200 - 4800 = 2400 seconds left.
constexpr std::int64_t kFriendGateAge = 4800;
constexpr int kLevelGroups = 12;
constexpr int kRowsPerGroup = 7;
constexpr int kWeekCard = 39;
constexpr const char* kFriendNick = "Valkyrie";

struct WeekBoss {
    int id;
    const char* name;
    int weak;
    int grade;
    bool cleared;
};

// Positions matter: closedGate takes entry 0, the one marked cleared, and listedOpenGates takes
// entry 1 for the player's gate and entry 2 for the friend's.
const WeekBoss kWeekBosses[] = {
    {1, "Ash Golem", 1, 1, true},
    {2, "Night Hydra", 2, 2, false},
    {3, "Bone Drake", 3, 1, false},
};

// Unix seconds from the world's own clock when one is set, else from the system, so the gate times
// follow whatever clock the world runs on.
std::int64_t now(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// Gives the host's local time. The buffer starts empty, so a time that localtime_r cannot convert
// comes back as an empty string.
std::string timeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// When the open gates were found; found again once the older one is nearly over.
std::int64_t gatesFoundAt(WorldState& world) {
    Json::Value& part = world.part(kModule);
    const std::int64_t current = now(world);
    const Json::Value& stored = memberOf(part, "gatesFoundAt");
    std::int64_t found = stored.isInt64() ? stored.asInt64() : 0;
    // The limit is 7200 - 600 - 4800 = 1800 seconds. At exactly 1800 the friend's gate is 6600
    // seconds old and still stands; one second later both gates are found anew. A missing or
    // non-integer time was read as 0 and is replaced here, as is one in the future, which a clock
    // set back would leave.
    if (found <= 0 || found > current || current - found > kGateLife - kReopenMargin - kFriendGateAge) {
        found = current;
        part["gatesFoundAt"] = Json::Int64(found);
    }
    return found;
}

void addNames(Json::Value& record, const char* name) {
    record["name_en"] = name;
    record["name_kr"] = name;
}

// Level 1 is a default: openGate and closedGate overwrite it, while the boss list sends it as it
// is.
Json::Value weekBoss(const WeekBoss& boss) {
    Json::Value record(Json::objectValue);
    record["id"] = boss.id;
    addNames(record, boss.name);
    record["weak"] = boss.weak;
    record["grade"] = boss.grade;
    record["clear"] = boss.cleared;
    record["level"] = 1;
    return record;
}

// The "key" ties a gate to its fight: listedGate compares it and listedOpenGates looks up the
// fought raid by it. The hp passed in is a starting value that such a raid replaces.
Json::Value openGate(const WeekBoss& boss, int level, const std::string& nick, std::int64_t begin,
                     const std::string& key, int hp) {
    Json::Value gate = weekBoss(boss);
    gate["level"] = level;
    gate["state"] = 0;
    gate["nick"] = nick;
    gate["key"] = key;
    gate["beginTime"] = timeText(begin);
    gate["hp"] = hp;
    gate["maxHp"] = 20000;
    return gate;
}

Json::Value resultRow(int rank, const char* nick, const char* code, int leader, int damage) {
    Json::Value row(Json::objectValue);
    row["rank"] = rank;
    row["nick"] = nick;
    row["frCode"] = code;
    row["leaderCard"] = leader;
    row["damage"] = damage;
    return row;
}

// The finder (the player), ranks 1 to 4 and one player past the ranked rows, with their rewards.
Json::Value closedGate(const std::string& nick, std::int64_t begin) {
    // The closed gate has a "raidKey" but no "key", and getList appends it after listedOpenGates
    // has returned, so listedGate does not find it as a gate to attack.
    Json::Value gate = weekBoss(kWeekBosses[0]);
    gate["level"] = 6;
    gate["state"] = 1;
    gate["nick"] = nick;
    gate["raidKey"] = "RAID-CLOSED-1";
    gate["beginTime"] = timeText(begin);
    Json::Value rows(Json::arrayValue);
    rows.append(resultRow(0, nick.c_str(), "ME0001", 30, 5200));
    rows.append(resultRow(1, kFriendNick, "FR0002", 32, 9100));
    // The player also fought it and finished second, so its chest waits to be opened.
    rows.append(resultRow(2, nick.c_str(), "ME0001", 35, 4100));
    rows.append(resultRow(3, "Moonfall", "FR0004", 30, 2500));
    rows.append(resultRow(4, "Cinder", "FR0005", 32, 900));
    rows.append(resultRow(7, "Wanderer", "FR0006", 35, 120));
    // Rewards go by position in the order appended above, not by rank: rows[5] is the player of
    // rank 7. A row added or moved above shifts these indexes. All of them must be set before rows
    // is assigned to the gate, because that assignment copies the array.
    rows[0]["hellchest"] = 1;
    rows[0]["hellchestReward"]["type"] = 5;
    rows[0]["hellchestReward"]["value"] = 30;
    rows[1]["gold"] = 5000;
    rows[2]["dragonchest"] = 1;
    rows[2]["dragonchestReward"]["type"] = 6;
    rows[2]["dragonchestReward"]["value"] = 2;
    rows[3]["gem"] = 10;
    rows[4]["goblinchest"] = 2;
    rows[4]["goblinchestReward"]["type"] = 3;
    rows[4]["goblinchestReward"]["value"] = 800;
    rows[5]["fp"] = 20;
    gate["rewardList"] = rows;
    return gate;
}

std::string getList(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    Json::Value list = listedOpenGates(world, account->nickName);
    // The begin lies 108000 seconds back, far beyond the 7200 a gate lives, so its time fits the
    // closed state whenever the list is asked for.
    list.append(closedGate(account->nickName, now(world) - 30 * 3600));
    Json::Value bosses(Json::arrayValue);
    for (const WeekBoss& boss : kWeekBosses) bosses.append(weekBoss(boss));
    Json::Value data(Json::objectValue);
    data["list"] = list;
    data["bossList"] = bosses;
    return Envelope::ok(data);
}

Json::Value worldBoss(int id, const char* name, int tableId) {
    Json::Value boss(Json::objectValue);
    boss["id"] = id;
    addNames(boss, name);
    boss["level"] = 30;
    boss["hp"] = "50000000";
    boss["weak"] = 4;
    boss["tableid"] = tableId;
    boss["ver"] = 7;
    return boss;
}

std::string getWorldBoss(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    // Table 2 is the standing boss and table 1 the previous one, which getResult in
    // HellGateAttack.cpp treats as settled through kSettledTable; the numbers must agree.
    data["worldbosslist"] = worldBoss(3, "Abyss Tyrant", 2);
    data["worldbossnextlist"] = worldBoss(12, "Crimson Seraph", 3);
    data["worldbossprevlist"] = worldBoss(2, "Frost Warden", 1);
    data["WorldBossCurrentHp"] = "31250000";
    data["worldboosrestart"] = 0;
    data["worldboss_restart_time"] = "";
    data["worldbossOption"]["status"] = 0;
    data["worldbossOption"]["rankStatus"] = 0;
    data["worldbossOption"]["damageView"] = 1;
    // The prices come from the constants chargeAttack charges, so the offer and the charge change
    // together.
    data["attackplus"]["gem"] = std::to_string(HellGateAttack::kSpecialGems);
    data["attackplus"]["wine"] = std::to_string(HellGateAttack::kSpecialWine);
    data["attackplus"]["attack"] = "3";
    data["attackplus"]["w_attack"] = "2";
    data["worldbossFreeattack"] = HellGateAttack::freeAttacksLeft(world);
    data["next_worldboss_attendance"]["my_point"] = 3;
    data["next_worldboss_attendance"]["reward_pt"] = 5;
    data["next_worldboss_attendance"]["reward"] = 5;
    data["next_worldboss_attendance"]["reward_num"] = 20;
    data["period"]["version"] = 7;
    data["period"]["begin"] = "2026-12-21 00:00:00";
    data["period"]["end"] = "2027-01-03 23:59:59";
    data["period"]["registered"] = true;
    addWorldBossFight(world, data);
    return Envelope::ok(data);
}

// Level group g (gate level g + 1): the finder, ranks 1 to 5 and every other player, the prizes
// growing with the level; the first finder's prize of the top table is the week's card.
Json::Value rewardTable(int table) {
    Json::Value rows(Json::arrayValue);
    for (int group = 0; group < kLevelGroups; ++group) {
        const int level = group + 1;
        for (int row = 0; row < kRowsPerGroup; ++row) {
            Json::Value entry(Json::objectValue);
            entry["rank"] = row;
            entry["level"] = level;
            // The share falls from 7 in row 0 to 1 in row 6, so gold stays above zero. Table 2,
            // level 12, row 0 gives 100 * 12 * 7 * 2 = 16800; table 1, level 1, row 6 gives 100.
            const int share = kRowsPerGroup - row;
            entry["gold"] = 100 * level * share * table;
            // The conditions overlap, so a row can hold several prizes: at level 7, row 1 has
            // gold, a gem prize, a hellchest and a hellwine.
            if (row == 0) entry["card"] = kWeekCard;
            if (row <= 2) entry["gem"] = level * table;
            if (row == 1) entry["hellchest"] = 1;
            if (row == 6) entry["fp"] = 10 * level;
            if (level >= 7 && row <= 1) entry["hellwine"] = 1;
            entry["lastreward"] = kWeekCard;
            rows.append(entry);
        }
    }
    return rows;
}

std::string getRewardList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    data["list"] = rewardTable(1);
    data["list2"] = rewardTable(2);
    data["period"]["begin"] = "2026-12-21 00:00:00";
    data["period"]["end"] = "2026-12-27 23:59:59";
    return Envelope::ok(data);
}

// Recorded, so a run shows which difficulties asked for their rewards.
std::string distribute(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    // atoi gives 0 for empty or non-numeric text, which the range check below then refuses along
    // with other values outside 1 to 3.
    const int difficulty = std::atoi(form.get("difficulty").c_str());
    if (difficulty < 1 || difficulty > 3) return Envelope::error(kWorldRefused);
    // Each accepted call appends its number, repeats included, so the array keeps the order of the
    // calls.
    Json::Value& record = world.part(kModule)["distributed"];
    if (!record.isArray()) record = Json::Value(Json::arrayValue);
    record.append(difficulty);
    return Envelope::ok(Json::Value(Json::objectValue));
}

}  // namespace

// Stands outside the unnamed namespace because HellGateAttack.cpp calls it too. Even a plain
// lookup through it can store a new finding time, since gatesFoundAt runs first.
Json::Value listedOpenGates(WorldState& world, const std::string& nick) {
    const std::int64_t found = gatesFoundAt(world);
    Json::Value list(Json::arrayValue);
    list.append(openGate(kWeekBosses[1], 4, nick, found - kOwnGateAge, "RAID-OWN-1", 14000));
    list.append(openGate(kWeekBosses[2], 9, kFriendNick, found - kFriendGateAge, "RAID-FRIEND-1", 6500));
    const Json::Value& fought = memberOf(world.part("raid"), "raids");
    for (Json::Value& gate : list) {
        const Json::Value& raid = memberOf(fought, gate["key"].asString().c_str());
        // A gate with no raid record, or one without an integer hp, keeps its starting health,
        // 14000 or 6500. The gate stays in the list whatever health the fight left.
        if (raid.isObject() && raid["hp"].isInt()) gate["hp"] = raid["hp"];
    }
    return list;
}

WorldModule hellGateModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {{WorldModule::path("raid", "raid_getlist"), getList},
                     {WorldModule::path("raid", "raid_getrewardlist"), getRewardList},
                     {WorldModule::path("worldboss", "worldboss_getlist"), getWorldBoss},
                     {"/hellgate_distribute", distribute}};
    return module;
}

}  // namespace krvserver
