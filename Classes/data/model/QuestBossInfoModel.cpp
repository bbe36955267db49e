/*
 * Reads the boss stage reply: the stage facts, areas and gimmicks come from inside "questInfo",
 * the two friend lists from beside it. Parsing also reaches beyond this object, as it hands the
 * stage to StagePatches for its monsters and stores the assisting friend in QuestInfoModel.
 */
#include "data/model/QuestBossInfoModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/ReplyAccess.h"

void QuestBossInfoModel::parse(const Json::Value& value) {
    const Json::Value& stage = memberOrNull(value, "questInfo");
    stageId = asInt(stage, "stageId", 0);
    ticketDrop = asBool(stage, "ticketDrop", false);
    allClear = asBool(stage, "allClear", false);
    v2AllClear = asBool(stage, "v2AllClear", false);
    StagePatches::readAreas(stage, areas);
    StagePatches::patchMonsters(stage, false);
    // Both stage models write this one shared friend, so the later parse decides which friend is
    // held.
    QuestInfoModel::inst().readAssistingFriend(stage);
    gimmicks = StagePatches::readGimmicks(stage, true);
    // A missing list becomes null here, and refillParsed empties the records before it checks for
    // an array, so no old friends stay.
    refillParsed(memberOrNull(value, "friendCard"), friendCards);
    refillParsed(memberOrNull(value, "friendInfo"), friendInfos);
}

void QuestBossInfoModel::print() const {
    const ModelDump dump("QuestBossInfoModel");
    dump.field("stageId", stageId);
    dump.field("allClear", allClear);
    dump.field("areas", static_cast<int>(areas.size()));
    dump.field("friendCards", static_cast<int>(friendCards.size()));
}
