#pragma once

#include <functional>
#include <string>

#include "net/HttpCallbackDelegate.h"
#include "net/HttpRequest/WorldBossBattleCounters.h"

class HttpConnector;

namespace HttpRequest {

// The world-boss module: one boss for all players over a period, its attacks, the per-turn report
// with the running scores, the rankings and the reward tables. Only getList carries the request
// counter. The boss version the calls send is WorldBossListModel's, from the boss-list reply.
class WorldBoss {
  public:
    // The live battle's counters, or none when no world-boss battle runs.
    using LiveBattleSource = std::function<KRV::WorldBossBattleCounters*()>;
    // The boss version the ranking page shows.
    using RankingVersionSource = std::function<int()>;

    WorldBoss() = delete;

    static HttpConnector* getList(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                  SEL_HttpCallback handler = nullptr);
    // attackKind: 0 plain, 1 special, 2 special while free attacks are left, 3 special paid with wine.
    static HttpConnector* attack(const std::string& loginKey, int version, int attackKind,
                                 HttpCallbackDelegate* target = nullptr, SEL_HttpCallback handler = nullptr);
    // Counts the turn into the standing and holds it in the live battle's turn fields until its
    // reply folds it into the totals.
    static HttpConnector* turnOver(const std::string& loginKey, int damage, int blockCount,
                                   HttpCallbackDelegate* target = nullptr,
                                   SEL_HttpCallback handler = nullptr);
    // The two integers are not sent: the body carries the live battle's confirmed totals.
    static HttpConnector* attackEnd(const std::string& loginKey, int unusedDamage, int unusedBlockCount,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* specialTime(const std::string& loginKey, HttpCallbackDelegate* target = nullptr,
                                      SEL_HttpCallback handler = nullptr);
    static HttpConnector* getResult(const std::string& loginKey, int version, int tableId,
                                    HttpCallbackDelegate* target = nullptr,
                                    SEL_HttpCallback handler = nullptr);
    static HttpConnector* getRewardList(const std::string& loginKey, int tableId,
                                        HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    // rankingKind: 0 damage, 1 blocks.
    static HttpConnector* getTopRanking(const std::string& loginKey, int rankingKind, int firstRank,
                                        int lastRank, HttpCallbackDelegate* target = nullptr,
                                        SEL_HttpCallback handler = nullptr);
    static HttpConnector* getMineRanking(const std::string& loginKey, int rankingKind, int rowCount,
                                         HttpCallbackDelegate* target = nullptr,
                                         SEL_HttpCallback handler = nullptr);

    // The running battle's counters; null when none runs. By default the live battle, when it
    // carries them.
    static KRV::WorldBossBattleCounters* liveBattle();
    static void setLiveBattleSource(LiveBattleSource source);
    // By default WorldBossListModel's version; the ranking page installs its own.
    static void setRankingVersionSource(RankingVersionSource source);
    // Both sources back to their defaults (tests).
    static void reset();

  private:
    static int rankingVersion();
};

}  // namespace HttpRequest
