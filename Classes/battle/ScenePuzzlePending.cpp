// Steps of the battle that later work fills: the player-against-player judgement and the battle
// skills' drain after a turn.
#include "battle/ScenePuzzle.h"

namespace KRV {

// --- filled by the player-against-player steps -------------------------------------------------------

void ScenePuzzle::resultAction_Battle() {}
void ScenePuzzle::cbChangeBattleSkillStat_AfterTurn(std::int32_t) {}

}  // namespace KRV
