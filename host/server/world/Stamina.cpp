// The stamina calls: the periodic sync and the three wine refills. Each pool keeps the value it was
// granted (in the profile, as the user-data reply shows it) and the time of that grant (in this
// module's part); it grows by one point a minute up to its maximum.
#include <algorithm>
#include <cstdint>
#include <ctime>

#include "host/server/Envelope.h"
#include "host/server/world/StaminaPools.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr std::int64_t kSecondsPerPoint = 60;

struct Pool {
    const char* value;      // profile member: the granted value
    const char* maximum;    // profile member
    const char* infoTime;   // userInfo member of the grant time
    const char* replyTime;  // member of the refill replies
};

const Pool kQuest{"stamina", "maxStamina", "lastStaminaTime", "staminaTime"};
const Pool kBattle{"battleGauge", "maxBattleGauge", "lastBattleGaugeTime", "battleTime"};
const Pool kHell{"hellGauge", "maxHellGauge", "lastHellGaugeTime", "hellTime"};

std::int64_t now(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

int profileInt(const WorldState& world, const char* name) {
    const Json::Value& value = memberOf(world.profile, name);
    return value.isInt() ? value.asInt() : 0;
}

std::string timeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

struct PoolState {
    int value = 0;
    std::int64_t grantTime = 0;
};

// The pool now: whole minutes since its grant become points and the rest of the minute is kept; a
// full pool's grant is now. A pool with no grant time yet was granted now.
PoolState current(const WorldState& world, const Pool& pool) {
    const std::int64_t at = now(world);
    const Json::Value& saved = memberOf(world.parts["stamina"], pool.value);
    const std::int64_t granted = saved.isInt64() ? saved.asInt64() : at;
    const std::int64_t since = std::max<std::int64_t>(0, at - granted);
    const int maximum = profileInt(world, pool.maximum);
    PoolState state{profileInt(world, pool.value), granted + since / kSecondsPerPoint * kSecondsPerPoint};
    if (state.value < maximum)
        state.value =
            static_cast<int>(std::min<std::int64_t>(maximum, state.value + since / kSecondsPerPoint));
    if (state.value >= maximum) state.grantTime = at;
    return state;
}

void store(WorldState& world, const Pool& pool, const PoolState& state) {
    world.profile[pool.value] = state.value;
    world.part("stamina")[pool.value] = static_cast<Json::Int64>(state.grantTime);
}

void rebaseAll(WorldState& world) {
    for (const Pool* pool : {&kQuest, &kBattle, &kHell}) store(world, *pool, current(world, *pool));
}

void refill(WorldState& world, const Pool& pool) {
    store(world, pool, PoolState{profileInt(world, pool.maximum), now(world)});
}

void putPool(const WorldState& world, const Pool& pool, Json::Value& data, const char* timeMember) {
    const PoolState state = current(world, pool);
    data[pool.value] = state.value;
    data[timeMember] = timeText(state.grantTime);
}

// The cost taken from the pool as it stands now, or false with nothing spent when it holds less.
bool spendPool(WorldState& world, const Pool& pool, int cost) {
    PoolState state = current(world, pool);
    if (cost < 0 || state.value < cost) return false;
    state.value -= cost;
    store(world, pool, state);
    return true;
}

// The points added to the pool as it stands now, up to its maximum.
void addToPool(WorldState& world, const Pool& pool, int points) {
    PoolState state = current(world, pool);
    state.value = std::min(profileInt(world, pool.maximum), state.value + std::max(0, points));
    store(world, pool, state);
}

// One wine of the kind spent, or false when none is left.
bool spendWine(WorldState& world, const char* wine) {
    const int owned = profileInt(world, wine);
    if (owned <= 0) return false;
    world.profile[wine] = owned - 1;
    return true;
}

std::string update(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    rebaseAll(world);
    // The same account record as the log-in's, so the top bar keeps every value it shows.
    Json::Value info = userInfo(world, *account, world.serverTimeText());
    for (const Pool* pool : {&kQuest, &kBattle, &kHell}) putPool(world, *pool, info, pool->infoTime);
    Json::Value data(Json::objectValue);
    data["userInfo"] = info;
    data["gold"] = profileInt(world, "money");
    data["missionCount"] = 0;
    data["giftCount"] = 0;
    data["startTime"] = world.serverTimeText();
    return Envelope::ok(data);
}

// Quest wine fills quest stamina and the battle gauge; the reply carries all three pools.
std::string wine(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    if (!spendWine(world, "wine")) return Envelope::error(kWorldRefused);
    rebaseAll(world);
    refill(world, kQuest);
    refill(world, kBattle);
    refill(world, kHell);
    Json::Value data(Json::objectValue);
    for (const Pool* pool : {&kQuest, &kBattle, &kHell}) putPool(world, *pool, data, pool->replyTime);
    data["wine"] = profileInt(world, "wine");
    data["cash"] = profileInt(world, "cash");
    return Envelope::ok(data);
}

std::string gaugeWine(WorldState& world, const FormBody& form, const Pool& pool, const char* wineName) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    if (!spendWine(world, wineName)) return Envelope::error(kWorldRefused);
    refill(world, pool);
    Json::Value data(Json::objectValue);
    putPool(world, pool, data, pool.replyTime);
    data[wineName] = profileInt(world, wineName);
    return Envelope::ok(data);
}

std::string battleWine(WorldState& world, const FormBody& form) {
    return gaugeWine(world, form, kBattle, "battleWine");
}

std::string hellWine(WorldState& world, const FormBody& form) {
    return gaugeWine(world, form, kHell, "hellWine");
}

// The user-data reply shows the pools as this module keeps them, not freshly granted; the pools' clock
// starts with the first one.
void addPools(WorldState& world, const WorldAccount& /*account*/, Json::Value& data) {
    rebaseAll(world);
    for (const Pool* pool : {&kQuest, &kBattle, &kHell})
        putPool(world, *pool, data["userInfo"], pool->infoTime);
}

}  // namespace

bool spendQuestStamina(WorldState& world, int cost) {
    return spendPool(world, kQuest, cost);
}

void putQuestStamina(const WorldState& world, Json::Value& data) {
    putPool(world, kQuest, data, kQuest.infoTime);
}

bool spendHellGauge(WorldState& world, int cost) {
    return spendPool(world, kHell, cost);
}

int hellGaugeNow(const WorldState& world) {
    return current(world, kHell).value;
}

void addHellGauge(WorldState& world, int points) {
    addToPool(world, kHell, points);
}

void putHellGauge(const WorldState& world, Json::Value& data) {
    putPool(world, kHell, data, kHell.infoTime);
}

bool spendBattleGauge(WorldState& world, int cost) {
    return spendPool(world, kBattle, cost);
}

int battleGaugeNow(const WorldState& world) {
    return current(world, kBattle).value;
}

void addBattleGauge(WorldState& world, int points) {
    addToPool(world, kBattle, points);
}

void putBattleGauge(const WorldState& world, Json::Value& data) {
    putPool(world, kBattle, data, kBattle.infoTime);
}

WorldModule staminaModule() {
    WorldModule module;
    module.name = "stamina";
    module.routes = {
        {WorldModule::path("stamina", "stamina_update"), update},
        {WorldModule::path("stamina", "stamina_wine"), wine},
        {WorldModule::path("stamina", "stamina_battleWine"), battleWine},
        {WorldModule::path("stamina", "stamina_hellWine"), hellWine},
    };
    module.addToUserInfos = addPools;
    return module;
}

}  // namespace krvserver
