/*
 * Finds result lists and their rows by position, answering null for a position out of range.
 */
#include "scenes/events/RaidResults.h"

#include "data/model/RaidListModel.h"

namespace KRV::RaidResults {

const RaidListResultModel* of(int raid) {
    const auto& raids = RaidListModel::inst().raids;
    if (raid < 0 || raid >= static_cast<int>(raids.size())) return nullptr;
    // The cast also gives null when the entry is of another model type.
    return dynamic_cast<const RaidListResultModel*>(raids[static_cast<std::size_t>(raid)].get());
}

const RaidRewardNodeModel* row(int raid, int row) {
    const RaidListResultModel* result = of(raid);
    if (result == nullptr || row < 0 || row >= static_cast<int>(result->rewardList.size())) return nullptr;
    // Points into the model's own list, so it must not be kept across a change to that list.
    return &result->rewardList[static_cast<std::size_t>(row)];
}

}  // namespace KRV::RaidResults
