/*
 * Copies an account reply into the AccountModel singleton and dumps the model for inspection.
 * parse hands the same JSON object to six readers that write separate members, so their order
 * among themselves is free; the order that matters lies inside readPool, shared by the three
 * refilling pools. Two rules for missing members exist side by side: the main fields take a fixed
 * default, while the counters of parseCountersWhenPresent keep what they hold. Client-side
 * bookkeeping such as reqseq and requestTime is not touched by parse, apart from lastSyncTime,
 * which is stamped from the device clock.
 */
#include "data/model/AccountModel.h"

#include <string>

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"
#include "platform/engine/system/Clock.h"

namespace {

// The members of one refilling pool (quest stamina, battle gauge, hell gauge) in the reply.
struct PoolColumns {
    // The names are given by position and share one type, so a swapped pair would still compile
    // and fill the wrong pool field.
    const char* current;
    const char* max;
    const char* lastTime;
};

// Where the pool lives in the model; the clock counts from the base, the level-up page shows the old maximum.
struct PoolFields {
    // References, so readPool writes straight into the AccountModel members. The four ints are
    // also bound by position: current, base, previous maximum, maximum.
    int& current;
    int& base;
    int& prevMax;
    int& max;
    std::string& lastTime;
};

// Moves one pool on to the new reply. With max at 50 and a reply saying 55, prevMax becomes 50 and
// max 55; if the next reply says 55 again, prevMax becomes 55 too, so the difference lasts for one
// parse.
void readPool(const Json::Value& value, const PoolColumns& columns, const PoolFields& pool) {
    pool.current = asInt(value, columns.current, 0);
    // The base restarts at the server's value, so whatever the clock had added to current since
    // the last reply is dropped rather than counted twice.
    pool.base = pool.current;
    // Has to run before max is overwritten, otherwise both would hold the new maximum and a raise
    // could not be seen.
    pool.prevMax = pool.max;
    pool.max = asInt(value, columns.max, 0);
    pool.lastTime = asString(value, columns.lastTime, "");
}

}  // namespace

void AccountModel::parse(const Json::Value& value) {
    parseProfile(value);
    parseQuestStamina(value);
    parseHoldings(value);
    parseGauges(value);
    parseRecord(value);
    // Taken together with the fresh pool bases: the clock counts from this moment, so a base
    // renewed without a new time would be credited with seconds that already passed.
    lastSyncTime = g2d::Clock::nowSeconds();
    parseCountersWhenPresent(value);
}

void AccountModel::parseProfile(const Json::Value& value) {
    nick = asString(value, "nick", "");
    login = asBool(value, "login", false);
    frCode = asString(value, "frCode", "");
    friendPoint = asInt(value, "friendPoint", 0);
    level = asInt(value, "level", 0);
    exp = asInt(value, "exp", 0);
    nextExp = asInt(value, "nextExp", 0);
}

void AccountModel::parseQuestStamina(const Json::Value& value) {
    // Both brace lists must name the same pool in the order of PoolColumns and PoolFields.
    readPool(value, {"stamina", "maxStamina", "lastStaminaTime"},
             {stamina, staminaBase, prevMaxStamina, maxStamina, lastStaminaTime});
}

void AccountModel::parseHoldings(const Json::Value& value) {
    maxFriend = asInt(value, "maxFriend", 0);
    money = asInt(value, "money", 0);
    cash = asInt(value, "cash", 0);
    wine = asInt(value, "wine", 0);
    staminaPotion = asInt(value, "staminaPotion", 0);
    pushToken = asString(value, "pushToken", "");
    leaderCard = asInt(value, "leaderCard", 0);
    key = asString(value, "key", "");
}

void AccountModel::parseGauges(const Json::Value& value) {
    readPool(value, {"battleGauge", "maxBattleGauge", "lastBattleGaugeTime"},
             {battleGauge, battleGaugeBase, prevMaxBattleGauge, maxBattleGauge, lastBattleGaugeTime});
    readPool(value, {"hellGauge", "maxHellGauge", "lastHellGaugeTime"},
             {hellGauge, hellGaugeBase, prevMaxHellGauge, maxHellGauge, lastHellGaugeTime});
}

void AccountModel::parseRecord(const Json::Value& value) {
    heart = asInt(value, "heart", 0);
    battleWin = asInt(value, "battleWin", 0);
    battleLose = asInt(value, "battleLose", 0);
    questForce = asInt(value, "questForce", 0);
    battleForce = asInt(value, "battleForce", 0);
    hellgateForce = asInt(value, "hellgateForce", 0);
    // The two push switches default to on, as their initialisers in the class do; the other flags
    // read here default to off.
    pushEmblem = asBool(value, "pushEmblem", true);
    pushTrade = asBool(value, "pushTrade", true);
    randomBox = asInt(value, "randomBox", 0);
    facebook = asBool(value, "facebook", false);
    // Latched: once true, the reply is no longer consulted, so a later false or a missing member
    // cannot switch it back within this object.
    if (!reviewServer) reviewServer = asBool(value, "reviewServer", false);
    beta = asBool(value, "beta", false);
}

// Passes each counter's present value as the fallback, so a reply without the member leaves it
// alone. A devilTicket of 3 stays 3 when absent, whereas a 0 sent by the server does replace it.
void AccountModel::parseCountersWhenPresent(const Json::Value& value) {
    devilTicket = asIntIfPresent(value, "devilTicket", devilTicket);
    superRandomBox = asIntIfPresent(value, "superRandomBox", superRandomBox);
    for (std::size_t i = 0; i < superRandomKey.size(); ++i) {
        // Reply names count from 1 and the array from 0: element 0 reads "superRandomKey1" and
        // element 5 "superRandomKey6".
        superRandomKey[i] =
            asIntIfPresent(value, "superRandomKey" + std::to_string(i + 1), superRandomKey[i]);
    }
    hellgateEnvelope = asIntIfPresent(value, "hellgateEnvelope", hellgateEnvelope);
    rankingEnvelope = asIntIfPresent(value, "rankingEnvelope", rankingEnvelope);
    platinumTicket = asIntIfPresent(value, "platinumTicket", platinumTicket);
    goldTicket = asIntIfPresent(value, "goldTicket", goldTicket);
    battleWine = asIntIfPresent(value, "battleWine", battleWine);
    newbattleCoin = asIntIfPresent(value, "newbattleCoin", newbattleCoin);
    hellWine = asIntIfPresent(value, "hellWine", hellWine);
    itemTicket = asIntIfPresent(value, "itemTicket", itemTicket);
}

void AccountModel::print() const {
    const ModelDump dump("AccountModel");
    dump.field("nick", nick);
    dump.field("login", login);
    dump.field("frCode", frCode);
    dump.field("friendPoint", friendPoint);
    dump.field("level", level);
    dump.field("exp", exp);
    dump.field("nextExp", nextExp);
    dump.field("stamina", stamina);
    dump.field("maxStamina", maxStamina);
    dump.field("lastStaminaTime", lastStaminaTime);
    dump.field("maxFriend", maxFriend);
    dump.field("money", money);
    dump.field("cash", cash);
    dump.field("wine", wine);
    dump.field("staminaPotion", staminaPotion);
    // The push token and, below, the account key go through secret instead of field; keep it so
    // when adding credentials to the dump.
    dump.secret("pushToken", pushToken);
    dump.field("leaderCard", leaderCard);
    dump.secret("key", key);
    dump.field("battleGauge", battleGauge);
    dump.field("maxBattleGauge", maxBattleGauge);
    dump.field("lastBattleGaugeTime", lastBattleGaugeTime);
    dump.field("hellGauge", hellGauge);
    dump.field("maxHellGauge", maxHellGauge);
    dump.field("lastHellGaugeTime", lastHellGaugeTime);
    dump.field("heart", heart);
    dump.field("battleWin", battleWin);
    dump.field("battleLose", battleLose);
    dump.field("questForce", questForce);
    dump.field("battleForce", battleForce);
    dump.field("hellgateForce", hellgateForce);
    dump.field("pushEmblem", pushEmblem);
    dump.field("pushTrade", pushTrade);
    dump.field("randomBox", randomBox);
    dump.field("facebook", facebook);
    dump.field("reviewServer", reviewServer);
    dump.field("beta", beta);
    dump.field("devilTicket", devilTicket);
    dump.field("superRandomBox", superRandomBox);
    dump.field("hellgateEnvelope", hellgateEnvelope);
    dump.field("rankingEnvelope", rankingEnvelope);
    dump.field("platinumTicket", platinumTicket);
    dump.field("goldTicket", goldTicket);
    dump.field("battleWine", battleWine);
    dump.field("newbattleCoin", newbattleCoin);
    dump.field("hellWine", hellWine);
    dump.field("itemTicket", itemTicket);
    dump.field("reqseq", reqseq);
    dump.field("startTime", startTime);
}
