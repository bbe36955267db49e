// Steps of the battle that later work fills: obstacles, tools, skills, fever, dialogs, the tutorial and
// the exits. Each body here is the least that keeps a battle running headless: a dialog closes at
// once as if answered, an obstacle does nothing, a stored board effect is spent and the chain goes on.
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr float kPreEffectSeconds = 1.0f;
constexpr int kNoMoveRefills = 10;

}  // namespace

// --- filled by the obstacle step ---------------------------------------------------------------------

bool ScenePuzzle::checkLockBlock() {
    return false;
}
void ScenePuzzle::lockBlock() {}
void ScenePuzzle::hellBustBlocks() {}
void ScenePuzzle::closeDoorBlock() {}
void ScenePuzzle::closeDoorBlock(Block* block) {
    // Only the door's state for now: it shuts, and the skill behind it waits for the next hit.
    if (!block || block->status != Block::STATUS_DOOR || block->isDoorClosed) return;
    block->isDoorClosed = true;
    block->isSkillTriggered = false;
}
void ScenePuzzle::ivyBlock() {}
void ScenePuzzle::canonFireBlock() {}
void ScenePuzzle::boneBlock() {}
void ScenePuzzle::hollyCountDown() {}
void ScenePuzzle::shieldCountDown() {}
bool ScenePuzzle::devilCountDown() {
    return false;
}
void ScenePuzzle::activePipe() {}
void ScenePuzzle::blinkEyeBlocks() {}
void ScenePuzzle::resetSolderingBlock() {
    m_modifiers.solderingFactor.fill(1);
}
void ScenePuzzle::setIgnite() {}
void ScenePuzzle::removeSmoke() {
    m_smokeActive = false;
}
void ScenePuzzle::removeSmokeBlock(Block* block) {
    removeBlock(block, false);
}
bool ScenePuzzle::isCraftReady() const {
    return false;
}
bool ScenePuzzle::regCraftBlock(int) {
    return false;  // no craft slots yet: the piece simply leaves
}
void ScenePuzzle::craft() {}
bool ScenePuzzle::countDownTimeBomb() {
    return false;
}
void ScenePuzzle::showNewBlockNotice(bool, int, int) {}

void ScenePuzzle::playPreEffect(int) {
    // Spend one stored effect, then let the chain look for the next.
    if (m_shieldPending)
        m_shieldPending = false;
    else if (m_holyWaterLevel > 0)
        m_holyWaterLevel = 0;
    else if (m_bloodWaterPending > 0)
        m_bloodWaterPending = 0;
    else if (m_smokePending)
        m_smokePending = false;
    runAction(g2d::Sequence::create(g2d::DelayTime::create(kPreEffectSeconds),
                                    g2d::CallFunc::create([this] { checkPreEffect(); })));
}

// --- filled by the tools step ------------------------------------------------------------------------

void ScenePuzzle::handleNoMoveBoard() {
    for (int tries = 0; tries < kNoMoveRefills && !checkExistChain(); ++tries) {
        for (auto& column : m_board[m_boardIndex])
            for (Block* block : column)
                if (block && block->blockType != Block::TYPE_EMPTY) destroyBlock(block);
        fillBoard();
    }
}
bool ScenePuzzle::selectShift(Block*) {
    return false;
}
bool ScenePuzzle::selectHammer(Block*) {
    return false;
}
bool ScenePuzzle::selectPaint(Block*) {
    return false;
}
void ScenePuzzle::selectFromHammer(Block*) {}
void ScenePuzzle::selectFromPaint(Block*) {}
void ScenePuzzle::selectFromShift(Block*) {}

// --- filled by the skill and fever steps -------------------------------------------------------------

void ScenePuzzle::skillDialog(Unit*) {}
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
