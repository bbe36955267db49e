/*
 * Rebuilds the state of a castle floor from the "devilInfo" object of a reply, after emptying the
 * reward queues. Areas, monsters, chest and stage block all come from inside that object, not from
 * the top of the reply. The monster pass also decides whether this is a boss floor.
 */
#include "data/model/DevilInfoModel.h"

#include "data/RewardQueueHook.h"
#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void DevilInfoModel::parse(const Json::Value& value) {
    KRV::RewardQueueHook::clearRewardQueues();
    boss = false;
    areas.clear();
    // Without "devilInfo" this is the null value, so floor, seq and continueGem become 0 instead
    // of keeping the last floor's numbers.
    const Json::Value& info = memberOrNull(value, "devilInfo");
    floor = asInt(info, "floor", 0);
    seq = asInt(info, "seq", 0);
    continueGem = asInt(info, "continueGem", 0);
    StagePatches::readAreas(info, areas);
    boss = StagePatches::patchMonsters(info, true);
    chest.parse(memberOrNull(info, "reward"));
    const Json::Value& stageBlock = memberOrNull(info, "stage");
    stage.parse(stageBlock);
    gimmicks = StagePatches::readGimmicks(stageBlock, false);
}

void DevilInfoModel::print() const {
    const ModelDump dump("DevilInfoModel");
    dump.field("floor", floor);
    dump.field("stageId", stage.stageId);
    dump.field("boss", boss);
    dump.field("areas", static_cast<int>(areas.size()));
}
