#pragma once

#include <set>
#include <string>
#include <vector>

#include "host/server/world/WorldState.h"

namespace krvserver {

// What no sequence of calls may make of the world, one line per broken rule (empty when it holds):
// - no negative number in the profile (currency, stamina, gauges) or in a card, item or quest record
//   (levels, counts, clears);
// - no card or item held twice, and no party seat naming a card that is not held (sold or used up);
// - no store receipt granted twice: a module that grants purchases lists each receipt it granted in
//   its part's "grantedReceipts" array.
std::vector<std::string> brokenWorldInvariants(const WorldState& world);

// The store order ids the shop granted gems for (each once), for the check that every order a store
// charged was granted or is still kept.
std::set<std::string> grantedStoreOrders(const WorldState& world);

}  // namespace krvserver
