/*
 * Rebuilds the state of the daily dungeon from one reply: number, areas, chest, stage switches and
 * gimmicks. Areas and monsters are read from the reply itself, whereas the switches and the
 * gimmicks share its "stage" object. The reward queues are emptied before any of it is read.
 */
#include "data/model/DayDungeonInfoModel.h"

#include "data/RewardQueueHook.h"
#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void DayDungeonInfoModel::parse(const Json::Value& value) {
    KRV::RewardQueueHook::clearRewardQueues();
    areas.clear();
    seq = asInt(value, "seq", 0);
    StagePatches::readAreas(value, areas);
    StagePatches::patchMonsters(value, false);
    chest.parse(memberOrNull(value, "reward"));
    const Json::Value& stageBlock = memberOrNull(value, "stage");
    stage.parse(stageBlock);
    gimmicks = StagePatches::readGimmicks(stageBlock, false);
}

void DayDungeonInfoModel::print() const {
    const ModelDump dump("DayDungeonInfoModel");
    dump.field("seq", seq);
    dump.field("stageId", stage.stageId);
    dump.field("areas", static_cast<int>(areas.size()));
}
