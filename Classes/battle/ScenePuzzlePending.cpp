// Steps of the battle that later work fills: skills, the in-battle tutorial and the player-against-
// player judgement. Each body here is the least that keeps a battle running headless: a dialog closes
// at once as if answered.
#include "battle/ScenePuzzle.h"
#include "platform/engine/actions/Actions.h"
#include "ui/ZRLog.h"

namespace KRV {

// --- filled by the skill steps -----------------------------------------------------------------------

void ScenePuzzle::skillDialog(Unit*) {}
void ScenePuzzle::cbReSuffle(g2d::Ref*) {
    ZRLog::log("ScenePuzzle::cbReSuffle: no shuffle skill yet");
}
void ScenePuzzle::cbCloseSkillDialog() {
    setState(STATE_PLAYER_TURN);
}
void ScenePuzzle::useSkillBlocks() {
    // The skill blocks that went off are cleared in the next pass, with the blocks their skills hit.
    m_chainBlocks = m_skillBlocks;
    m_skillBlocks.clear();
}

// --- filled by the tutorial steps --------------------------------------------------------------------

void ScenePuzzle::tutorialInGame() {}
void ScenePuzzle::tutorialCombo() {
    // No pages yet: the turn goes on, and the tutorial is still due in a later battle.
    m_comboTutorial = false;
    runAction(g2d::CallFunc::create([this] { setState(STATE_PLAYER_TURN); }));
}

// --- filled by the player-against-player steps -------------------------------------------------------

void ScenePuzzle::resultAction_Battle() {}
void ScenePuzzle::cbChangeBattleSkillStat_AfterTurn(std::int32_t) {}

}  // namespace KRV
