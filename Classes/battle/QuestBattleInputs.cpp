#include "battle/QuestBattleInputs.h"

#include <algorithm>

#include "battle/ScenePuzzle.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kTicketCode = 100;

void fillArea(int index, const QuestSceneModel& area) {
    const std::size_t kept = std::min<std::size_t>(area.enemies.size(), ScenePuzzle::ENEMIES_PER_AREA);
    if (kept != area.enemies.size())
        ZRLog::log("QuestBattleInputs: area %d has %d enemies, kept %d", index,
                   static_cast<int>(area.enemies.size()), static_cast<int>(kept));
    for (std::size_t e = 0; e < kept; ++e)
        ScenePuzzle::enemyCardID[index * ScenePuzzle::ENEMIES_PER_AREA + e] = area.enemies[e].monsterId;
    ScenePuzzle::itemType[index] = area.itemType;
    ScenePuzzle::itemValue[index] = area.itemId;
}

}  // namespace

bool QuestBattleInputs::fill(const QuestInfoModel& quest) {
    return fill(quest.stageId, quest.areas, quest.ticketDrop);
}

bool QuestBattleInputs::fill(const QuestBossInfoModel& boss) {
    return fill(boss.stageId, boss.areas, boss.ticketDrop);
}

bool QuestBattleInputs::fill(int stageId, const std::vector<QuestSceneModel>& areas, bool ticketDrop) {
    if (areas.empty()) {
        ZRLog::log("QuestBattleInputs: stage %d has no area, no battle", stageId);
        return false;
    }
    const int count = static_cast<int>(areas.size());
    ScenePuzzle::totalArea = ScenePuzzle::checkedAreaCount(ScenePuzzle::MODE_QUEST, count);
    ScenePuzzle::clearTreasure();
    ScenePuzzle::enemyCardID.fill(0);
    for (int a = 0; a < ScenePuzzle::totalArea; ++a) fillArea(a, areas[a]);
    if (ticketDrop) {
        ScenePuzzle::itemType[0] = kTicketCode;
        ScenePuzzle::itemValue[0] = kTicketCode;
    }
    ScenePuzzle::gameMode = ScenePuzzle::MODE_QUEST;
    return true;
}

}  // namespace KRV
