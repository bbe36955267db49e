/*
 * Assembles the demo world's module list by calling each module's factory function once and
 * collecting the returned values in a vector. The push order is the order in which the modules'
 * parts are loaded, so the sequence carries meaning and is not just a listing. No state is kept
 * here between calls.
 */
#include "host/server/world/WorldModules.h"

namespace krvserver {

// Each call runs all the factories again and hands the caller a new vector of its own. Insert a
// new module at the place where its part should load, not simply at the end.
std::vector<WorldModule> worldModules() {
    std::vector<WorldModule> modules;
    modules.push_back(accountModule());
    modules.push_back(commonModule());
    modules.push_back(staminaModule());
    modules.push_back(questModule());
    modules.push_back(cardModule());
    modules.push_back(cardGrowthModule());
    modules.push_back(partyModule());
    modules.push_back(optionsModule());
    modules.push_back(eventModule());
    modules.push_back(boardModule());
    modules.push_back(battleNewModule());
    modules.push_back(devilModule());
    modules.push_back(dailyDungeonModule());
    modules.push_back(raidModule());
    modules.push_back(worldBossModule());
    modules.push_back(inviteModule());
    modules.push_back(hellGateModule());
    modules.push_back(friendModule());
    modules.push_back(shopModule());
    modules.push_back(tradeModule());
    modules.push_back(fuseModule());
    modules.push_back(hellGateAttackModule());
    modules.push_back(giftModule());
    modules.push_back(missionModule());
    modules.push_back(rankingsModule());
    modules.push_back(worldBossRankingModule());
    modules.push_back(battleGaugeModule());
    modules.push_back(randomBoxModule());
    modules.push_back(itemModule());
    modules.push_back(codeFriendModule());
    modules.push_back(socialNetworkModule());
    modules.push_back(summonModule());
    return modules;
}

}  // namespace krvserver
