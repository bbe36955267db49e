// The gate screen's side of the demo world: the hub's gates fought by key, the hell gauge an attack
// spends, the prices of the world boss's special attacks, the heart refill and the world-boss result.
#include "host/server/world/HellGateAttack.h"

#include <algorithm>

#include "host/server/Envelope.h"
#include "host/server/world/StageFights.h"
#include "host/server/world/StaminaPools.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

using StageFights::intOf;

constexpr const char* kNotEnoughStamina = "51";
constexpr const char* kNotEnoughMoney = "not enough money";
constexpr int kAttackCost = 1;
constexpr int kFreeAttacksPerPeriod = 1;
// The table of the previous boss, settled; the standing boss's table is still counting.
constexpr int kSettledTable = 1;
constexpr int kAttendanceMaximum = 20;

// Holds the counters used here: "freeAttacksUsed", which chargeAttack raises, and "attacks", which
// getResult reads as attendance points.
Json::Value& worldBossPart(WorldState& world) {
    return world.part("worldboss");
}

// Checks before it writes, so a refusal leaves both the profile and the reply untouched. A balance
// equal to the price is enough: 10 owned at a price of 10 leaves 0. The reply gets the new
// balance, not the price, under its own member name, as the profile's "cash" goes out as "gem".
bool pay(WorldState& world, const char* member, int price, Json::Value& reply, const char* replyMember) {
    const int owned = intOf(world.profile, member);
    if (owned < price) return false;
    world.profile[member] = owned - price;
    reply[replyMember] = owned - price;
    return true;
}

// One heart fills the hell gauge.
std::string useHeart(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int hearts = intOf(world.profile, "heart");
    const int maximum = intOf(world.profile, "maxHellGauge");
    // A full gauge is refused before the heart is taken, so no heart is spent for nothing.
    if (hearts <= 0 || hellGaugeNow(world) >= maximum) return Envelope::error(kWorldRefused);
    world.profile["heart"] = hearts - 1;
    addHellGauge(world, maximum);
    Json::Value data(Json::objectValue);
    // putHellGauge writes its own member names, so it fills a scratch object first and the time
    // goes out as "updateTime" instead of "lastHellGaugeTime".
    Json::Value pool(Json::objectValue);
    putHellGauge(world, pool);
    data["hellGauge"] = pool["hellGauge"];
    data["updateTime"] = pool["lastHellGaugeTime"];
    data["heart"] = hearts - 1;
    return Envelope::ok(data);
}

// A luckyKind of 0 means no lucky prize and sets its chance to 0; other kinds get 30 percent.
Json::Value reward(int gem, int kind, int count, int luckyKind, int luckyCount) {
    Json::Value row(Json::objectValue);
    row["gem"] = gem;
    row["reward"] = kind;
    row["reward_num"] = count;
    row["lucky_type"] = luckyKind;
    row["lucky_num"] = luckyCount;
    row["lucky_percent"] = luckyKind ? 30 : 0;
    return row;
}

// Starts from a copy of the prize and adds the track's members. None of their names occur in what
// reward() builds, so nothing of the prize is overwritten.
Json::Value attendanceRow(int table, int seq, int points, const Json::Value& prize) {
    Json::Value row = prize;
    row["tableid"] = table;
    row["id"] = seq;
    row["seq"] = seq;
    row["reward_pt"] = points;
    row["registered"] = true;
    row["key"] = seq;
    return row;
}

// The previous boss's settled ranks and prizes, or the standing boss's running ranks; both with the
// attendance track, the player's points being the standing boss's attacks.
std::string getResult(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int table = form.getInt("xnelakstp_boss_tableid");
    Json::Value data(Json::objectValue);
    // A scratch object takes all that addWorldBossFight adds, so that just its "ranking" reaches
    // the reply.
    Json::Value fight(Json::objectValue);
    addWorldBossFight(world, fight);
    data["ranking"] = fight["ranking"];
    // Any table number other than 1 gets the standing boss's answer, without "finalrank".
    if (table == kSettledTable) {
        Json::Value& settled = data["finalrank"];
        settled["damageScore"] = 15400;
        settled["damageRank"] = 3;
        settled["blockScore"] = 210;
        settled["blockRank"] = 12;
        settled["finaldamagetable"] = reward(20, 6, 2, 3, 3000);
        settled["finaldamagetable"]["type"] = 1;
        settled["finaldamagetable"]["rank"] = 3;
        settled["finalblocktable"] = reward(0, 3, 5000, 0, 0);
        settled["finalblocktable"]["type"] = 3;
        settled["finalblocktable"]["rank"] = 20;
        // Must follow the assignment of "ranking" above, which would otherwise replace the object
        // and drop this count.
        data["ranking"]["totalUsers"] = 1284;
        data["time"]["day"] = 1;
        data["time"]["hour"] = 2;
        data["time"]["minute"] = 5;
    } else {
        data["time"]["day"] = 0;
        data["time"]["hour"] = 5;
        data["time"]["minute"] = 40;
    }
    Json::Value rows(Json::arrayValue);
    // The steps lie at 4, 12 and 20 points. The settled table reports a fixed 12, which reaches
    // the first two; the standing one reports the attacks made, capped at 20, so 25 attacks show
    // as 20.
    rows.append(attendanceRow(table, 1, 4, reward(0, 5, 20, 0, 0)));
    rows.append(attendanceRow(table, 2, 12, reward(0, 6, 1, 3, 3000)));
    rows.append(attendanceRow(table, 3, kAttendanceMaximum, reward(0, 5, 50, 0, 0)));
    data["attendance_reward"] = rows;
    data["worldbossuserpoint"]["maxpoint"] = kAttendanceMaximum;
    data["worldbossuserpoint"]["userpoint"] =
        std::min(kAttendanceMaximum, table == kSettledTable ? 12 : intOf(worldBossPart(world), "attacks"));
    return Envelope::ok(data);
}

}  // namespace

// Returns a copy, since the list is a temporary built for this call: changing the result does not
// change the gate. Its hp already includes earlier fights.
std::optional<Json::Value> HellGateAttack::listedGate(WorldState& world, const std::string& nick,
                                                      const std::string& key) {
    for (const Json::Value& gate : listedOpenGates(world, nick))
        if (gate["key"].asString() == key) return gate;
    return std::nullopt;
}

// The gauge is put into the reply after the spending, so it shows what is left.
bool HellGateAttack::spendAttackPoint(WorldState& world, Json::Value& reply) {
    if (!spendHellGauge(world, kAttackCost)) return false;
    putHellGauge(world, reply);
    return true;
}

// Each kind checks its means before taking anything, so a non-empty result means nothing was
// charged. A free attack changes the stored counter but adds nothing to the reply.
std::string HellGateAttack::chargeAttack(WorldState& world, int kind, Json::Value& reply) {
    switch (kind) {
        case 0:
            return spendAttackPoint(world, reply) ? "" : kNotEnoughStamina;
        case 1:
            return pay(world, "cash", HellGateAttack::kSpecialGems, reply, "gem") ? "" : kNotEnoughMoney;
        case 2: {
            if (freeAttacksLeft(world) <= 0) return kWorldRefused;
            Json::Value& part = worldBossPart(world);
            part["freeAttacksUsed"] = intOf(part, "freeAttacksUsed") + 1;
            return "";
        }
        case 3:
            return pay(world, "wine", HellGateAttack::kSpecialWine, reply, "wine") ? "" : kNotEnoughMoney;
        default:
            return kWorldRefused;
    }
}

int HellGateAttack::freeAttacksLeft(WorldState& world) {
    // The floor of 0 keeps a used count above the allowance from showing as a negative number.
    return std::max(0, kFreeAttacksPerPeriod - intOf(worldBossPart(world), "freeAttacksUsed"));
}

WorldModule hellGateAttackModule() {
    WorldModule module;
    module.name = "hellgateattack";
    module.routes = {{WorldModule::path("battle", "raid_chargehellgaugebyheart"), useHeart},
                     {WorldModule::path("worldboss", "worldboss_getresult"), getResult}};
    return module;
}

}  // namespace krvserver
