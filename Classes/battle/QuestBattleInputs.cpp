/*
 * Turns a stage reply into the static inputs the battle reads. The fill() overloads go through
 * fillQuest() or fillWithChest(), and both call fillAreas() first, then adjust the treasures it
 * wrote. A false return from fillAreas() is passed straight up, before anything is changed.
 */
#include "battle/QuestBattleInputs.h"

#include <algorithm>

#include "battle/ScenePuzzle.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DevilInfoModel.h"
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
    // Each area owns a fixed run of slots: with four enemies an area, enemy 1 of area 2 goes to
    // slot 9.
    for (std::size_t e = 0; e < kept; ++e)
        ScenePuzzle::enemyCardID[index * ScenePuzzle::ENEMIES_PER_AREA + e] = area.enemies[e].monsterId;
    ScenePuzzle::itemType[index] = area.itemType;
    ScenePuzzle::itemValue[index] = area.itemId;
}

bool castleChest(int kind) {
    return kind == 1 || kind == 2 || kind == 3 || kind == 6;
}

}  // namespace

bool QuestBattleInputs::fillAreas(int mode, int stageId, const std::vector<QuestSceneModel>& areas) {
    if (areas.empty()) {
        ZRLog::log("QuestBattleInputs: stage %d has no area, no battle", stageId);
        return false;
    }
    ScenePuzzle::totalArea = ScenePuzzle::checkedAreaCount(mode, static_cast<int>(areas.size()));
    ScenePuzzle::clearTreasure();
    // Areas may have fewer enemies than slots, so ids from an earlier battle would otherwise
    // remain in the unused ones.
    ScenePuzzle::enemyCardID.fill(0);
    for (int a = 0; a < ScenePuzzle::totalArea; ++a) fillArea(a, areas[static_cast<std::size_t>(a)]);
    ScenePuzzle::gameMode = mode;
    return true;
}

bool QuestBattleInputs::fillQuest(int stageId, const std::vector<QuestSceneModel>& areas, bool ticketDrop) {
    if (!fillAreas(ScenePuzzle::MODE_QUEST, stageId, areas)) return false;
    // Has to follow fillAreas(), which writes the first area's own treasure into the same slot;
    // the ticket replaces it.
    if (ticketDrop) {
        ScenePuzzle::itemType[0] = kTicketCode;
        ScenePuzzle::itemValue[0] = kTicketCode;
    }
    return true;
}

bool QuestBattleInputs::fill(const QuestInfoModel& quest) {
    return fillQuest(quest.stageId, quest.areas, quest.ticketDrop);
}

bool QuestBattleInputs::fill(const QuestBossInfoModel& boss) {
    return fillQuest(boss.stageId, boss.areas, boss.ticketDrop);
}

// The castle's and the daily dungeon's only treasure is the stage's chest, in its last area.
bool QuestBattleInputs::fillWithChest(int mode, int stageId, const std::vector<QuestSceneModel>& areas,
                                      const StageChest& chest) {
    if (!fillAreas(mode, stageId, areas)) return false;
    // Drops the treasures fillAreas() has just copied from the areas, so only the chest can
    // remain.
    ScenePuzzle::clearTreasure();
    // Uses the checked area count, not the reply's: with six areas kept, the chest goes to index
    // 5. A chest of another kind is not placed, yet the fill still succeeds.
    const auto last = static_cast<std::size_t>(ScenePuzzle::totalArea - 1);
    if (castleChest(chest.kind)) {
        ScenePuzzle::itemType[last] = chest.kind;
        ScenePuzzle::itemValue[last] = chest.count;
    }
    return true;
}

bool QuestBattleInputs::fill(const DevilInfoModel& floor) {
    return fillWithChest(ScenePuzzle::MODE_DEVIL, floor.stage.stageId, floor.areas, floor.chest);
}

bool QuestBattleInputs::fill(const DayDungeonInfoModel& dungeon) {
    return fillWithChest(ScenePuzzle::MODE_DAILY, dungeon.stage.stageId, dungeon.areas, dungeon.chest);
}

}  // namespace KRV
