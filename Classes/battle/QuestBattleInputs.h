#pragma once

#include <vector>

class DayDungeonInfoModel;
class DevilInfoModel;
class QuestBossInfoModel;
class QuestInfoModel;
class QuestSceneModel;
struct StageChest;

namespace KRV {

// Fills the battle's inputs (the ScenePuzzle statics) from a stage reply: areas, their enemies and
// treasures, and the mode. Shared by the stage list, the boss stage, the castle's next floor and the
// host's scripted battle starts.
class QuestBattleInputs {
  public:
    // False, with the inputs left as they were, when the stage has no area: no battle can start.
    // Areas beyond six and enemies beyond four an area are dropped (and logged); the reply's
    // "ticketDrop" puts the ticket (100/100) into the first treasure slot.
    static bool fill(const QuestInfoModel& quest);
    // The same from a boss stage reply.
    static bool fill(const QuestBossInfoModel& boss);
    // A castle floor: its chest (kinds 1, 2, 3 and 6) waits in the last area.
    static bool fill(const DevilInfoModel& floor);
    // A daily dungeon: its chest waits in the last area as on a castle floor.
    static bool fill(const DayDungeonInfoModel& dungeon);

  private:
    static bool fillQuest(int stageId, const std::vector<QuestSceneModel>& areas, bool ticketDrop);
    static bool fillAreas(int mode, int stageId, const std::vector<QuestSceneModel>& areas);
    static bool fillWithChest(int mode, int stageId, const std::vector<QuestSceneModel>& areas,
                              const StageChest& chest);
};

}  // namespace KRV
