#pragma once

#include <vector>

class QuestBossInfoModel;
class QuestInfoModel;
class QuestSceneModel;

namespace KRV {

// Fills the battle's inputs (the ScenePuzzle statics) from a quest stage reply: areas, their enemies
// and treasures. Shared by the stage list, the boss stage and the host's scripted quest start.
class QuestBattleInputs {
  public:
    // False, with the inputs left as they were, when the stage has no area: no battle can start.
    // Areas beyond six and enemies beyond four an area are dropped (and logged); the reply's
    // "ticketDrop" puts the ticket (100/100) into the first treasure slot.
    static bool fill(const QuestInfoModel& quest);
    // The same from a boss stage reply.
    static bool fill(const QuestBossInfoModel& boss);

  private:
    static bool fill(int stageId, const std::vector<QuestSceneModel>& areas, bool ticketDrop);
};

}  // namespace KRV
