// The boss fights of the hell gate: a raid boss is opened by its first attack and fought by the
// player and a helping ally, each turn's damage list holding the blows since the player's last turn;
// the world boss is one shared boss whose health every turn lowers, with the player's damage and
// block ranks on the period's board, a bought special time and "10000" for a turn on a fallen
// boss. The hub's lists come from their own module; this one answers the fights.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/HellGateAttack.h"
#include "host/server/world/StageFights.h"
#include "host/server/world/WorldBossStanding.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

using StageFights::intOf;

constexpr const char* kBossFallen = "10000";
// Answers an opening attack on a world boss with no health left; kBossFallen instead answers a
// turn that finds its raid or world boss already at zero.
constexpr const char* kBossGone = "20000";

// --- raids ------------------------------------------------------------------------------------------

constexpr int kRaidFirstFight = 40;
// Health grows in step with the level: a level 10 raid starts with 30000, and the top level, 99,
// with 297000.
constexpr int kRaidHealthPerLevel = 3000;
constexpr int kRaidMaxLevel = 99;
// The ally takes a fifth of the boss's health a turn, so every raid ends within five turns.
constexpr int kAllyShare = 5;
constexpr const char* kAllyNick = "Ally Knight";

// The "raid" part holds this map from raid key to raid record, next to the "nextRaid" counter that
// numbers new ones.
Json::Value& raids(WorldState& world) {
    return world.part("raid")["raids"];
}

// The pointer leads into the saved world, so what a caller changes through it stays. It is null
// for an empty or unknown key, and callers answer that with a refusal.
Json::Value* raidOf(WorldState& world, const FormBody& form) {
    Json::Value& all = raids(world);
    const std::string key = form.get("goanftlfgdj_raidKey");
    // Membership is tested first because a non-const Json::Value adds a null member when indexed
    // with a key it does not have, which would leave an empty raid behind for a mistyped key.
    if (key.empty() || !all.isObject() || !all.isMember(key)) return nullptr;
    return &all[key];
}

// Works on a copy, so the stored raid keeps its log and its first-attack flag. The blows reach the
// player only through the damageList of raidTurnOver.
Json::Value raidInfo(const Json::Value& raid) {
    Json::Value info = raid;
    info.removeMember("log");
    info.removeMember("firstAttackOpen");
    return info;
}

// A raid of the week boss at that level, at full health, found by nick now.
Json::Value newRaid(WorldState& world, int bossId, int level, const std::string& nick,
                    const std::string& key) {
    // The fight number is the base plus the boss, so boss 3 looks up fight 43. raidFirstAttack has
    // already refused a boss without monsters, but a listed gate comes here unchecked, hence the 0
    // below.
    const std::vector<int> monsters = StageFights::monsters(world, kRaidFirstFight + bossId);
    Json::Value raid(Json::objectValue);
    raid["key"] = key;
    raid["id"] = monsters.empty() ? 0 : monsters.front();
    raid["level"] = level;
    raid["state"] = 0;
    raid["nick"] = nick;
    raid["name_en"] = "Raid Boss " + std::to_string(bossId);
    raid["beginTime"] = world.serverTimeText();
    raid["size"] = 3;
    raid["a_type"] = 0;
    raid["atk"] = 20 * level;
    raid["hp"] = kRaidHealthPerLevel * level;
    raid["maxHp"] = kRaidHealthPerLevel * level;
    raid["lastSeq"] = 0;
    raid["turn"] = 2;
    raid["weak"] = -1;
    raid["firstAttackOpen"] = false;
    raid["log"] = Json::Value(Json::arrayValue);
    return raid;
}

// Opens a new raid. The session, boss and level are checked before the attack point is spent, so a
// request refused for one of those costs nothing, and the raid's number is taken only after the
// point is paid.
std::string raidFirstAttack(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int bossId = form.getInt("goanftlfgdj_bossId");
    const int level = form.getInt("goanftlfgdj_level");
    if (bossId < 1 || level < 1 || level > kRaidMaxLevel ||
        StageFights::monsters(world, kRaidFirstFight + bossId).empty())
        return Envelope::error(kWorldRefused);
    Json::Value data(Json::objectValue);
    if (!HellGateAttack::spendAttackPoint(world, data)) return Envelope::error("51");
    Json::Value& part = world.part("raid");
    // Numbers start at 1 and go up by one with each raid opened, giving keys "raid-1", "raid-2"
    // and so on. The counter lives in the saved part, so a key is not given out a second time
    // after a reload.
    const int number = intOf(part, "nextRaid", 1);
    part["nextRaid"] = number + 1;
    const std::string key = "raid-" + std::to_string(number);
    Json::Value raid = newRaid(world, bossId, level, account->nickName, key);
    // Only a raid opened here carries the flag, and raidFirstAttackEnd needs it. It must be set
    // before the record is copied into the map.
    raid["firstAttackOpen"] = true;
    raids(world)[key] = raid;
    data["raidInfo"] = raidInfo(raid);
    return Envelope::ok(data);
}

// A gate of the hub's list becomes a raid at its first attack, with the health the list shows.
Json::Value* raidOrListedGate(WorldState& world, const FormBody& form, const std::string& nick) {
    // A stored raid wins over the list. Otherwise a second attack on the same gate would copy the
    // listed health again and undo the blows already struck.
    if (Json::Value* raid = raidOf(world, form)) return raid;
    const std::string key = form.get("goanftlfgdj_raidKey");
    const std::optional<Json::Value> gate = HellGateAttack::listedGate(world, nick, key);
    if (!gate) return nullptr;
    Json::Value raid =
        newRaid(world, intOf(*gate, "id"), intOf(*gate, "level"), (*gate)["nick"].asString(), key);
    raid["hp"] = (*gate)["hp"];
    raid["maxHp"] = (*gate)["maxHp"];
    raid["beginTime"] = (*gate)["beginTime"];
    // Stored under the gate's own key, so later calls with that key find this record through
    // raidOf.
    raids(world)[key] = raid;
    // Points at the stored copy rather than the local record, which ends with this function.
    return &raids(world)[key];
}

std::string raidAttack(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    Json::Value* raid = raidOrListedGate(world, form, account->nickName);
    // A fallen raid is turned away before the attack point is spent.
    if (!raid || intOf(*raid, "hp") <= 0) return Envelope::error(kWorldRefused);
    Json::Value data(Json::objectValue);
    // A gate seen for the first time is already stored by now. If no point can be spent it stays
    // as a raid with its health untouched, ready for the next try.
    if (!HellGateAttack::spendAttackPoint(world, data)) return Envelope::error("51");
    data["raidInfo"] = raidInfo(*raid);
    data["mission"] = 0;
    return Envelope::ok(data);
}

void logBlow(Json::Value& raid, const std::string& nick, int damage) {
    Json::Value& log = raid["log"];
    Json::Value entry(Json::objectValue);
    // Taken before the append, so the numbers run 1, 2, 3 without gaps as long as entries are only
    // added at the end.
    entry["seq"] = static_cast<int>(log.size()) + 1;
    entry["nick"] = nick;
    entry["damage"] = damage;
    log.append(entry);
    // Health stops at zero, while the log entry keeps the full damage of the blow.
    raid["hp"] = std::max(0, intOf(raid, "hp") - damage);
}

// Plays one exchange: the player's blow, then the ally's if the boss still stands, then the state
// and the reply. For a raid of 30000, a player's blow of 4000 leaves 26000 and the ally's 6000
// leaves 20000.
std::string raidTurnOver(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    Json::Value* raid = raidOf(world, form);
    // A missing damage reads as -1 and is refused, while a turn of 0 damage is valid and still
    // brings on the ally's blow.
    const int damage = form.getInt("goanftlfgdj_damage", -1);
    if (!raid || damage < 0) return Envelope::error(kWorldRefused);
    if (intOf(*raid, "hp") <= 0) return Envelope::error(kBossFallen);
    const int lastSeq = form.getInt("goanftlfgdj_lastSeq");
    logBlow(*raid, account->nickName, damage);
    // The share comes from the full health, not from what is left, so the ally's blow stays the
    // same size from turn to turn. At least 1 is struck even when the division gives 0.
    if (intOf(*raid, "hp") > 0) logBlow(*raid, kAllyNick, std::max(1, intOf(*raid, "maxHp") / kAllyShare));
    if (intOf(*raid, "hp") <= 0) {
        (*raid)["state"] = 1;
        (*raid)["clear"] = true;
    }
    Json::Value data(Json::objectValue);
    data["remainHP"] = intOf(*raid, "hp");
    data["damageList"] = Json::Value(Json::arrayValue);
    // The bound includes lastSeq itself: with four blows logged, a lastSeq of 3 returns blows 3
    // and 4, and 0 returns the whole log.
    for (const Json::Value& entry : (*raid)["log"])
        if (intOf(entry, "seq") >= lastSeq) data["damageList"].append(entry);
    return Envelope::ok(data);
}

std::string raidFirstAttackEnd(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value* raid = raidOf(world, form);
    // The end is accepted once for each first attack. A repeated end, or one for a raid that came
    // from a listed gate, finds the flag false and is refused.
    if (!raid || !memberOf(*raid, "firstAttackOpen").asBool()) return Envelope::error(kWorldRefused);
    (*raid)["firstAttackOpen"] = false;
    return Envelope::ok(Json::Value(Json::objectValue));
}

// --- the world boss ---------------------------------------------------------------------------------

// The hub's list names the standing boss (its version and health); the fight keeps what the turns
// leave of it.
constexpr int kWorldBossVersion = 7;
constexpr std::int64_t kWorldBossHealth = 31250000;
constexpr int kWorldBossAttack = 30;
// The price quoted in the attack reply and the price charged by worldBossBuyTimeAttack are this
// one constant, so they cannot drift apart.
constexpr int kSpecialTimeGems = 5;
constexpr int kSpecialTimeCombo = 1;
constexpr int kSpecialTimeSeconds = 60;

// A turn or an end for another boss than the one standing (an event gone by) is refused.
bool ofStandingBoss(const FormBody& form) {
    // kVersion in WorldBossStanding.cpp holds the same number for the ranking pages. Change both
    // together, or those pages refuse the boss being fought here.
    return form.getInt("xnelakstp_bossversion") == kWorldBossVersion;
}

// Gives the boss its full health the first time it is asked for. Fight code reaches the part
// through here, since healthOf reads a missing health as 0, which means fallen.
Json::Value& worldBossPart(WorldState& world) {
    Json::Value& part = WorldBossStanding::part(world);
    if (!part.isMember("health")) part["health"] = static_cast<Json::Int64>(kWorldBossHealth);
    return part;
}

std::int64_t healthOf(const Json::Value& part) {
    const Json::Value& health = memberOf(part, "health");
    return health.isIntegral() ? std::max<std::int64_t>(0, health.asInt64()) : 0;
}

// Ranks are worked out from the stored scores at each call. A damage score of 100000 gives rank
// 11: ten rivals scored more, and the one with exactly 100000 does not count as above.
Json::Value ranking(const Json::Value& part) {
    const int damage = intOf(part, "damageScore");
    const int blocks = intOf(part, "blockScore");
    Json::Value scores(Json::objectValue);
    scores["damageScore"] = damage;
    scores["damageRank"] = WorldBossStanding::rankOf(WorldBossStanding::kDamage, damage);
    scores["blockScore"] = blocks;
    scores["blockRank"] = WorldBossStanding::rankOf(WorldBossStanding::kBlocks, blocks);
    scores["totalUsers"] = WorldBossStanding::kBoardSize;
    return scores;
}

std::string worldBossAttack(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    if (!ofStandingBoss(form)) return Envelope::error(kWorldRefused);
    Json::Value& part = worldBossPart(world);
    // Checked before the charge, so an attack on a fallen boss costs nothing.
    if (healthOf(part) <= 0) return Envelope::error(kBossGone);
    Json::Value data(Json::objectValue);
    // An empty text means the attack was paid for; otherwise the text is the error code to answer
    // with, and neither the attack count nor the turn number has changed.
    const std::string refusal =
        HellGateAttack::chargeAttack(world, form.getInt("xnelakstp_attack_jong"), data);
    if (!refusal.empty()) return Envelope::error(refusal.c_str());
    part["attacks"] = intOf(part, "attacks") + 1;
    // Each attack starts its turns afresh, so the first worldBossTurnOver after it answers seq 1.
    part["seq"] = 0;
    data["WorldBossCurrentHp"] = std::to_string(healthOf(part));
    data["gem"] = intOf(world.profile, "cash");
    data["wine"] = intOf(world.profile, "wine");
    data["ranking"] = ranking(part);
    data["s_attack"]["time_attack"] = 0;
    data["s_attack"]["time_attack_combo"] = kSpecialTimeCombo;
    data["s_attack"]["time_attack_time"] = kSpecialTimeSeconds;
    data["s_attack"]["time_attack_gem"] = kSpecialTimeGems;
    data["mission"] = 0;
    return Envelope::ok(data);
}

std::string worldBossTurnOver(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value& part = worldBossPart(world);
    const int damage = form.getInt("xnelakstp_damage", -1);
    const int blocks = form.getInt("xnelakstp_block", -1);
    if (!ofStandingBoss(form) || damage < 0 || blocks < 0) return Envelope::error(kWorldRefused);
    if (healthOf(part) <= 0) return Envelope::error(kBossFallen);
    // The boss loses at most what it has left, but the score below gains the full damage: a blow
    // of 2000 on 500 health leaves 0 and still adds 2000.
    part["health"] = static_cast<Json::Int64>(std::max<std::int64_t>(0, healthOf(part) - damage));
    // Added in 64 bits and capped, because a score past the int range would turn negative and drop
    // the player down the board. 2000000000 plus 500000000 is kept as 2147483647.
    part["damageScore"] = static_cast<int>(
        std::min<std::int64_t>(INT32_MAX, static_cast<std::int64_t>(intOf(part, "damageScore")) + damage));
    part["blockScore"] = static_cast<int>(
        std::min<std::int64_t>(INT32_MAX, static_cast<std::int64_t>(intOf(part, "blockScore")) + blocks));
    part["seq"] = intOf(part, "seq") + 1;
    Json::Value data(Json::objectValue);
    data["WorldBossCurrentHp"] = std::to_string(healthOf(part));
    data["seq"] = intOf(part, "seq");
    data["ranking"] = ranking(part);
    return Envelope::ok(data);
}

// The totals sent at the end are only kept as a record. The scores have already grown turn by
// turn, so adding the totals here would count the same blows twice.
std::string worldBossAttackEnd(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    if (!ofStandingBoss(form)) return Envelope::error(kWorldRefused);
    Json::Value& part = worldBossPart(world);
    Json::Value end(Json::objectValue);
    end["totalDamage"] = form.getInt("xnelakstp_total_damage");
    end["totalBlocks"] = form.getInt("xnelakstp_total_blockcount");
    part["lastAttackEnd"] = end;
    part["attackEnds"] = intOf(part, "attackEnds") + 1;
    Json::Value data(Json::objectValue);
    data["ranking"] = ranking(part);
    return Envelope::ok(data);
}

std::string worldBossBuyTimeAttack(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int gems = intOf(world.profile, "cash");
    // Holding exactly the price is enough. With fewer gems nothing is taken, so the balance cannot
    // go below zero here.
    if (gems < kSpecialTimeGems) return Envelope::error(kWorldRefused);
    world.profile["cash"] = gems - kSpecialTimeGems;
    Json::Value data(Json::objectValue);
    data["gem"] = gems - kSpecialTimeGems;
    return Envelope::ok(data);
}

}  // namespace

// Adds the fight's figures to a list the caller has begun. Before any turn has been played the
// health shown is the full 31250000, as worldBossPart fills it in on the first look.
void addWorldBossFight(WorldState& world, Json::Value& list) {
    Json::Value& boss = list["worldbosslist"];
    boss["size"] = 3;
    boss["a_type"] = 0;
    boss["atk"] = kWorldBossAttack;
    boss["turn"] = 2;
    list["WorldBossCurrentHp"] = std::to_string(healthOf(worldBossPart(world)));
    list["ranking"] = ranking(worldBossPart(world));
}

// No save or load is set, so the part is saved as it stands. The name must stay the one raids()
// reads, or the raids would no longer be this module's saved part.
WorldModule raidModule() {
    WorldModule module;
    module.name = "raid";
    module.routes = {{WorldModule::path("raid", "raid_firstattack"), raidFirstAttack},
                     {WorldModule::path("raid", "raid_attack"), raidAttack},
                     {WorldModule::path("raid", "raid_turnover"), raidTurnOver},
                     {WorldModule::path("raid", "raid_firstattackend"), raidFirstAttackEnd}};
    return module;
}

// The name is also the part WorldBossStanding::part opens, which is how the ranking pages see the
// scores kept here. Their own module answers under the same path group but has another name.
WorldModule worldBossModule() {
    WorldModule module;
    module.name = "worldboss";
    module.routes = {{WorldModule::path("worldboss", "worldboss_attack"), worldBossAttack},
                     {WorldModule::path("worldboss", "worldboss_turnover"), worldBossTurnOver},
                     {WorldModule::path("worldboss", "worldboss_attack_end"), worldBossAttackEnd},
                     {WorldModule::path("worldboss", "worldboss_buy_timeattack"), worldBossBuyTimeAttack}};
    return module;
}

}  // namespace krvserver
