#pragma once

#include <vector>

#include "host/server/world/WorldModule.h"

namespace krvserver {

// One function per module file of host/server/world.
WorldModule accountModule();
WorldModule commonModule();
WorldModule staminaModule();
WorldModule questModule();
WorldModule cardModule();
WorldModule cardGrowthModule();
WorldModule partyModule();
WorldModule optionsModule();
WorldModule eventModule();
WorldModule boardModule();
WorldModule battleNewModule();
WorldModule devilModule();
WorldModule dailyDungeonModule();
WorldModule raidModule();
WorldModule worldBossModule();
WorldModule inviteModule();

// The fight's side of the standing world boss in the hub's boss list: its blows, the health the
// turns have left it and the player's ranking.
void addWorldBossFight(WorldState& world, Json::Value& list);
WorldModule hellGateModule();
WorldModule friendModule();
WorldModule shopModule();
WorldModule tradeModule();
WorldModule fuseModule();
// The recipe table and the collection from the seed document ("fusionRecipes", "collection"), after
// the seed's cards are in.
void seedFuse(WorldState& world, const Json::Value& seed);
WorldModule hellGateAttackModule();
WorldModule giftModule();
// A new level-1 card of a sample card id, added to the holdings under a key of its own.
Json::Value grantCard(WorldState& world, int cardId);
WorldModule missionModule();
WorldModule rankingsModule();
WorldModule worldBossRankingModule();
WorldModule battleGaugeModule();
WorldModule randomBoxModule();
WorldModule itemModule();
WorldModule codeFriendModule();
WorldModule socialNetworkModule();
WorldModule summonModule();
// The summon stock of the price list (type 2): the pack slots, their windows and the sale flags.
void addSummonPrices(WorldState& world, Json::Value& data);

// The account's user-data record ("userInfo"), as the log-in and the calls that change the account
// answer it.
Json::Value userInfo(const WorldState& world, const WorldAccount& account, const std::string& now);

// Every module of the demo world, in the order their parts are loaded.
std::vector<WorldModule> worldModules();

}  // namespace krvserver
