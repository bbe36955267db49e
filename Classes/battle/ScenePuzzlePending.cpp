// Steps of the battle that later work fills: new-block notices, skills, fever, dialogs, the tutorial
// and the exits. Each body here is the least that keeps a battle running headless: a dialog closes
// at once as if answered and a notice shows nothing.
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace KRV {

// --- filled by the notice step ------------------------------------------------------------------------

void ScenePuzzle::showNewBlockNotice(bool, int, int) {}

// --- filled by the skill and fever steps -------------------------------------------------------------

void ScenePuzzle::skillDialog(Unit*) {}
void ScenePuzzle::cbReSuffle(g2d::Ref*) {
    ZRLog::log("ScenePuzzle::cbReSuffle: no shuffle skill yet");
}
void ScenePuzzle::cbCloseSkillDialog() {
    setState(STATE_PLAYER_TURN);
}
void ScenePuzzle::feverAttack() {
    // No fever yet: the gauge empties and the turn ends as an ordinary one.
    m_comboGauge.count = 0;
    setComboBar();
    setState(STATE_TURN_END);
}
void ScenePuzzle::useSkillBlocks() {
    // The skill blocks that went off are cleared in the next pass, with the blocks their skills hit.
    m_chainBlocks = m_skillBlocks;
    m_skillBlocks.clear();
}
void ScenePuzzle::setComboBar() {}
void ScenePuzzle::startRage() {}
void ScenePuzzle::startEnemyRage(const g2d::Vec2&) {}

// --- filled by the dialog and tutorial steps ---------------------------------------------------------

void ScenePuzzle::meetBossDialog(int) {
    // Closed as soon as shown: new monsters, locks or play follow as after a tap.
    runAction(g2d::CallFunc::create([this] {
        if (checkNewMonster())
            setState(STATE_NEW_MONSTER);
        else
            setState(checkLockBlock() ? STATE_AREA_LOCKS : STATE_PLAYER_TURN);
    }));
}
void ScenePuzzle::friendDialog() {
    // Answered with the farewell: the party walks on to the first area.
    runAction(g2d::CallFunc::create([this] { setState(STATE_WALK); }));
}
void ScenePuzzle::clearBossDialog(Unit*) {
    runAction(g2d::CallFunc::create([this] { setState(STATE_TREASURE); }));
}
bool ScenePuzzle::checkNewMonster() {
    return false;
}
void ScenePuzzle::cbBackAttackPopup() {}
void ScenePuzzle::tutorialInGame() {}
void ScenePuzzle::tutorialCombo() {
    // No pages yet: the turn goes on, and the tutorial is still due in a later battle.
    m_comboTutorial = false;
    runAction(g2d::CallFunc::create([this] { setState(STATE_PLAYER_TURN); }));
}
void ScenePuzzle::initDialogNewBlock() {
    // Only the healer notice's flag so far; the new-block notices bring theirs.
    m_healNoticeShown = g2d::UserDefault::getInstance()->getBoolForKey("isNewHealMonster", false);
}
void ScenePuzzle::cbPauseButtonPushed(g2d::Ref*) {
    // No pause menu yet: the button itself pauses the battle and, pressed again, resumes it.
    if (m_inTutorial || (m_state != STATE_PLAYER_TURN && m_state != STATE_TREASURE)) return;
    m_running = !m_running;
    if (m_running)
        g2d::Director::getInstance()->resume();
    else
        g2d::Director::getInstance()->pause();
}

// --- filled by the exits and player-against-player steps ---------------------------------------------

void ScenePuzzle::ncbTurnOver(const std::string&, const Json::Value&) {
    vu::hideLoadingBar();
    // The turn counted: a world boss's turn goes on as an ordinary turn end.
    if (m_state == STATE_TURN_OVER_REPLY) setState(STATE_TURN_END);
}
void ScenePuzzle::sendBattleEnd(bool won) {
    ZRLog::log("ScenePuzzle::sendBattleEnd %s", won ? "win" : "defeat");
}
void ScenePuzzle::cbGiveup() {
    setState(STATE_DEFEAT);
}
void ScenePuzzle::cbHealthZero() {
    // No revive yet: the offer counts as refused.
    setState(STATE_DEFEAT);
}
void ScenePuzzle::resultAction_Battle() {}
void ScenePuzzle::cbChangeBattleSkillStat_AfterTurn(std::int32_t) {}
void ScenePuzzle::dialogSpecialTime() {
    m_specialTimeReady = false;
}

}  // namespace KRV
