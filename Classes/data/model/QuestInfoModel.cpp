/*
 * Reads the quest stage reply from its "questInfo" member and keeps the assisting friend, which
 * the boss stage model also sets through readAssistingFriend.
 */
#include "data/model/QuestInfoModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void QuestInfoModel::parse(const Json::Value& value) {
    // Without "questInfo" this is the null value, so the reads below give their fallbacks instead
    // of needing a check each.
    const Json::Value& stage = memberOrNull(value, "questInfo");
    stageId = asInt(stage, "stageId", 0);
    gold = asInt(stage, "getGold", 0);
    ticketDrop = asBool(stage, "ticketDrop", false);
    StagePatches::readAreas(stage, areas);
    StagePatches::patchMonsters(stage, false);
    readAssistingFriend(stage);
    gimmicks = StagePatches::readGimmicks(stage, true);
}

void QuestInfoModel::readAssistingFriend(const Json::Value& stage) {
    if (hasMember(stage, "friendRequest")) {
        asModel(stage, "friendRequest", &assistingFriend);
        return;
    }
    // The shared instance outlives a stage, so without this the name and level of an earlier
    // stage's friend would remain.
    assistingFriend.nick.clear();
    assistingFriend.level = 0;
}

void QuestInfoModel::print() const {
    const ModelDump dump("QuestInfoModel");
    dump.field("stageId", stageId);
    dump.field("gold", gold);
    dump.field("areas", static_cast<int>(areas.size()));
    dump.field("ticketDrop", ticketDrop);
    dump.field("friend", assistingFriend.nick);
}
