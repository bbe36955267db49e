#pragma once

class RaidListResultModel;
class RaidRewardNodeModel;

// The closed gates' result lists, as the gate reward table and the gate chest read them.
namespace KRV::RaidResults {

// The result list of the raid at that raid-list position; null for none or a gate still open.
const RaidListResultModel* of(int raid);
// Row `row` of that result list; null outside it.
const RaidRewardNodeModel* row(int raid, int row);

}  // namespace KRV::RaidResults
