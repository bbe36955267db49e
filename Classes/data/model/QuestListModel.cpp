/*
 * Keeps one quest list per world in a static array and hands out pointers to its elements. The
 * first CreateInstance call also registers the reset with ModelRegistry, so resetAll covers the
 * worlds too. A parse replaces the stages, location rewards and perfect-clear flags of its world
 * and leaves continueGem alone.
 */
#include "data/model/QuestListModel.h"

#include <algorithm>
#include <array>

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ModelRegistry.h"
#include "data/model/ReplyAccess.h"

namespace {

std::array<QuestListModel, QuestListModel::kWorldCount>& worlds() {
    static std::array<QuestListModel, QuestListModel::kWorldCount> instances;
    return instances;
}

}  // namespace

QuestListModel* QuestListModel::CreateInstance(int index) {
    [[maybe_unused]] static const bool joined = ModelRegistry::join(&QuestListModel::resetInstances);
    // Index 1 picks the second world; any other index, such as 0, 2 or -1, picks the first, so the
    // result is never null.
    const std::size_t world = index == 1 ? 1 : 0;
    return &worlds()[world];
}

void QuestListModel::resetInstances() {
    // Assigned in place, so pointers from CreateInstance stay valid across a reset.
    for (QuestListModel& world : worlds()) world = QuestListModel();
}

void QuestListModel::parse(const Json::Value& value) {
    // Emptied before the members are looked up, so a list the reply leaves out ends empty.
    stages.clear();
    locationRewards.clear();
    perfectClears.clear();
    if (const Json::Value* list = memberOf(value, "questList")) refillParsed(*list, stages);
    if (const Json::Value* list = memberOf(value, "localReward")) refillParsed(*list, locationRewards);
    if (const Json::Value* flags = memberOf(value, "perfectClears"); flags && flags->isArray()) {
        for (Json::ArrayIndex i = 0; i < flags->size(); ++i) {
            // An element that cannot be read as a flag still adds false, which keeps each position
            // equal to that in the reply.
            perfectClears.push_back(asBool(*flags, static_cast<int>(i), false));
        }
    }
}

const QuestModel* QuestListModel::getQuest(int stageId) const {
    const auto found = std::find_if(stages.begin(), stages.end(),
                                    [stageId](const QuestModel& stage) { return stage.stageId == stageId; });
    // The pointer leads into stages, so it must not be kept across the next parse or reset.
    return found == stages.end() ? nullptr : &*found;
}

void QuestListModel::print() const {
    const ModelDump dump("QuestListModel");
    dump.field("stages", static_cast<int>(stages.size()));
    dump.field("locationRewards", static_cast<int>(locationRewards.size()));
    dump.field("continueGem", continueGem);
}
