/*
 * Builds the world boss requests and gathers the battle state they report. Some values come from
 * the caller, others from shared models: the boss version, the running scores and ranks, and the
 * counters of the live battle. The live battle and the ranking version can each be replaced by an
 * installed source, with a built-in fallback when none is set. During a fight turnOver records
 * each turn before sending it, and attackEnd reports the battle's totals. Only getList adds the
 * request counter.
 */
#include "net/HttpRequest/HttpRequestWorldBoss.h"

#include <utility>

#include "battle/ScenePuzzle.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

namespace {

// An empty member means that no source is installed, and its reader then uses the fallback.
struct Sources {
    WorldBoss::LiveBattleSource liveBattle;
    WorldBoss::RankingVersionSource rankingVersion;
};

// A static inside the function is created on first use, so a source can be installed even while
// other globals are still being set up.
Sources& sources() {
    static Sources installed;
    return installed;
}

// The cast gives null both when no puzzle scene exists and when the running one doesn't carry
// world boss counters, so callers need just one null test.
KRV::WorldBossBattleCounters* battleCountersOfLivePuzzle() {
    return dynamic_cast<KRV::WorldBossBattleCounters*>(KRV::ScenePuzzle::getInstance());
}

int bossVersion() {
    return WorldBossListModel::inst().bossVersion;
}

RequestBuilder worldBossCall(const std::string& action, const std::string& loginKey) {
    const RequestBuilder call = keyedCall("worldboss", action, loginKey);
    return call;
}

}  // namespace

// An installed source has the last word: if it returns null, there is no live battle, and the
// puzzle scene isn't asked.
KRV::WorldBossBattleCounters* WorldBoss::liveBattle() {
    const LiveBattleSource& source = sources().liveBattle;
    return source ? source() : battleCountersOfLivePuzzle();
}

void WorldBoss::setLiveBattleSource(LiveBattleSource source) {
    sources().liveBattle = std::move(source);
}

void WorldBoss::setRankingVersionSource(RankingVersionSource source) {
    sources().rankingVersion = std::move(source);
}

// Assigning a fresh Sources empties both members at once, which brings back the puzzle scene and
// the listed boss version.
void WorldBoss::reset() {
    sources() = Sources();
}

// Used by the two ranking calls only. turnOver and attackEnd read bossVersion directly, so an
// installed ranking source doesn't change what a fight reports.
int WorldBoss::rankingVersion() {
    const RankingVersionSource& source = sources().rankingVersion;
    return source ? source() : bossVersion();
}

HttpConnector* WorldBoss::getList(const std::string& loginKey, HttpCallbackDelegate* target,
                                  SEL_HttpCallback handler) {
    return worldBossCall("worldboss_getlist", loginKey)
        .counter()
        .send("HttpRequest::WorldBoss::getList", &DefaultCallBack::worldBossGetList, target, handler);
}

// The version comes from the caller here, while the later calls of the fight take it from the list
// model.
HttpConnector* WorldBoss::attack(const std::string& loginKey, int version, int attackKind,
                                 HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return worldBossCall("worldboss_attack", loginKey)
        .integer("xnelakstp_bossversion", version)
        .integer("xnelakstp_attack_jong", attackKind)
        .send("HttpRequest::WorldBoss::attack", &DefaultCallBack::worldAttack, target, handler);
}

HttpConnector* WorldBoss::turnOver(const std::string& loginKey, int damage, int blockCount,
                                   HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    WorldBossResult& standing = WorldBossResult::inst();
    // Must run before the request is built, because the scores and ranks sent below are read from
    // this same object and should include the turn.
    standing.addTurnOverScores(damage, blockCount);
    if (KRV::WorldBossBattleCounters* battle = liveBattle()) {
        // These hold the latest turn and are overwritten, not summed: after turns of 300 and 200
        // damage the field holds 200. Without a live battle they are skipped, but the request
        // still goes out.
        battle->wbTurnDamage = damage;
        battle->wbTurnBlockCount = blockCount;
    }
    // Carries both the turn's own damage and blocks and the standing after it, along with the list
    // model's turnOverSeq.
    return worldBossCall("worldboss_turnover", loginKey)
        .integer("xnelakstp_bossversion", bossVersion())
        .integer("xnelakstp_damage", damage)
        .integer("xnelakstp_block", blockCount)
        .integer("xnelakstp_damage_score", standing.damageScore)
        .integer("xnelakstp_damage_rank", standing.damageRank)
        .integer("xnelakstp_block_score", standing.blockScore)
        .integer("xnelakstp_block_rank", standing.blockRank)
        .integer("xnelakstp_seq", WorldBossListModel::inst().turnOverSeq)
        .send("HttpRequest::WorldBoss::turnOver", &DefaultCallBack::worldTurnOver, target, handler);
}

HttpConnector* WorldBoss::attackEnd(const std::string& loginKey, int /*unusedDamage*/,
                                    int /*unusedBlockCount*/, HttpCallbackDelegate* target,
                                    SEL_HttpCallback handler) {
    // Without a live battle there are no confirmed totals to report.
    const KRV::WorldBossBattleCounters* battle = liveBattle();
    // A named object lets totals refer to either choice without copying, and it must live until
    // the fields are added. The two int parameters are ignored, so the battle's counters are what
    // gets sent.
    const KRV::WorldBossBattleCounters none;
    const KRV::WorldBossBattleCounters& totals = battle != nullptr ? *battle : none;
    return worldBossCall("worldboss_attack_end", loginKey)
        .integer("xnelakstp_bossversion", bossVersion())
        .integer("xnelakstp_total_damage", totals.wbTotalDamage)
        .integer("xnelakstp_total_blockcount", totals.wbTotalBlockCount)
        .send("HttpRequest::WorldBoss::attackEnd", &DefaultCallBack::worldAttackEnd, target, handler);
}

HttpConnector* WorldBoss::specialTime(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return worldBossCall("worldboss_buy_timeattack", loginKey)
        .send("HttpRequest::WorldBoss::specialTime", &DefaultCallBack::worldSpecialTime, target, handler);
}

// Needs both the version and the table id, whereas getRewardList asks by table id alone.
HttpConnector* WorldBoss::getResult(const std::string& loginKey, int version, int tableId,
                                    HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return worldBossCall("worldboss_getresult", loginKey)
        .integer("xnelakstp_bossversion", version)
        .integer("xnelakstp_boss_tableid", tableId)
        .send("HttpRequest::WorldBoss::getResult", &DefaultCallBack::worldGetResult, target, handler);
}

HttpConnector* WorldBoss::getRewardList(const std::string& loginKey, int tableId,
                                        HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return worldBossCall("worldboss_getrewardlist", loginKey)
        .integer("xnelakstp_boss_tableid", tableId)
        .send("HttpRequest::WorldBoss::getRewardList", &DefaultCallBack::worldBossGetRewardList, target,
              handler);
}

// Asks for a stretch of ranks by its two ends: 1 and 50 go out as rank_min and rank_max, unchecked
// and in the order given.
HttpConnector* WorldBoss::getTopRanking(const std::string& loginKey, int rankingKind, int firstRank,
                                        int lastRank, HttpCallbackDelegate* target,
                                        SEL_HttpCallback handler) {
    return worldBossCall("worldboss_gettoprank", loginKey)
        .integer("xnelakstp_bossversion", rankingVersion())
        .integer("xnelakstp_rankjong", rankingKind)
        .integer("xnelakstp_rank_min", firstRank)
        .integer("xnelakstp_rank_max", lastRank)
        .send("HttpRequest::WorldBoss::getTopRanking", &DefaultCallBack::worldGetTopRanking, target, handler);
}

// Sends a row count in place of rank bounds, so the caller needn't know the player's rank
// beforehand.
HttpConnector* WorldBoss::getMineRanking(const std::string& loginKey, int rankingKind, int rowCount,
                                         HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    return worldBossCall("worldboss_getmyrank", loginKey)
        .integer("xnelakstp_bossversion", rankingVersion())
        .integer("xnelakstp_rankjong", rankingKind)
        .integer("xnelakstp_listcount", rowCount)
        .send("HttpRequest::WorldBoss::getMineRanking", &DefaultCallBack::worldGetMineRanking, target,
              handler);
}

}  // namespace HttpRequest
