/*
 * Runs the battle as a state machine driven by a regular tick. Each tick takes in the player's
 * touches, animates the board and the fighters, and then runs the handler of m_state, which moves
 * the battle on through setState. Entering a state resets m_stateTick, the count that the handlers
 * use for their delays, and does the work that belongs to the entry. Player and enemy phases
 * alternate, and resultAction judges whether enemies are beaten, the party is lost or the area is
 * finished. A player-against-player battle shares this path, with an opponent turn in place of the
 * enemy turn.
 */
#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestRaid.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/events/SceneDevilCastle.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kDepthWipe = 31;
constexpr int kDepthTreasure = 30;
constexpr int kDevilLastFloor = 12;
constexpr int kEyeBlinkChance = 100;
// The castle's own monsters have ids above this; the lord of the castle is the first of them.
constexpr int kCastleBossIds = 10000;
// The first id above kCastleBossIds, shown on the castle's first floor even when no such enemy is
// on the field.
constexpr int kCastleLord = 10001;

bool isAttacking(const Unit* fighter) {
    return fighter && fighter->state == Unit::STATE_ATTACK;
}

// Gives null when there is nothing to show. A ticket, kind 100, looks the same in every mode;
// otherwise the kind decides whether there is a chest, and in the castle devilChest decides which.
// Kind 3 with castle chest 2 gives the silver one, kind 5 gives null.
const char* treasureFrame(int kind, bool devil, int devilChest) {
    if (kind == 100) return "icon_ticket_in_puzzle.png";
    if (!((kind >= 1 && kind <= 4) || kind == 6)) return nullptr;
    if (!devil) return "treasurebox.png";
    switch (devilChest) {
        case 1:
            return "treasurebox.png";
        case 2:
            return "treasurebox_silver.png";
        case 3:
            return "treasurebox_gold.png";
        case 6:
            return "treasurebox_platinum.png";
        default:
            return nullptr;
    }
}

}  // namespace

// --- the tick ------------------------------------------------------------------------------------------

void ScenePuzzle::tick(float) {
    // While battle skills are being checked the whole battle stands still: no touches, no
    // animation and no state count.
    if (m_isCheckBattleSkill) {
        ZRLog::log("m_isCheckBattleSkill = true");
        return;
    }
    // During the opponent's own turn the player's touches are not taken. The AI thinks before the
    // state handler runs, so its move counts in the same tick.
    if (gameMode == MODE_PVP && m_opponentTurn && m_state == STATE_OPPONENT_TURN) {
        if (m_aiActive) AI_Think();
        timerPerformed();
        return;
    }
    // The touch steps keep the order of a real touch, and they come before timerPerformed so that
    // the state handler sees the board they leave behind.
    touchBeganPerformed();
    touchMovedPerformed();
    touchEndedPerformed();
    initTouch();
    timerPerformed();
}

void ScenePuzzle::timerPerformed() {
    ZR_ENGINE::ZR_Engine::updateAnimation();
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block) block->animateBlock();
    // Bounded by the party's size and by the slots of the array, since an empty slot or a larger
    // count must not be followed.
    for (int slot = 0; slot < m_userCount && slot < UNIT_SLOTS; ++slot)
        if (userUnit[slot]) userUnit[slot]->animate();
    for (Unit* enemy : enemyUnit)
        if (enemy) enemy->animate();
    if (m_state == STATE_PLAYER_TURN) {
        for (auto& column : m_board[m_boardIndex])
            for (Block* block : column)
                if (block && block->status == Block::STATUS_EYE &&
                    ZR_ENGINE::ZR_Math::getRandom(0, kEyeBlinkChance) == 0)
                    block->blinkEyeBlock(false);
    }
    // Decided before the handler runs, because the handler may change the state. If a counted
    // state switches, the new state's count is already 1 after this tick, so work that waits for n
    // == 0 has to be entered from an uncounted state or from outside the handler.
    const bool counts = stateCounts();
    runStateHandler();
    if (counts) ++m_stateTick;
}

bool ScenePuzzle::stateCounts() const {
    // A state whose handler waits on n has to be listed here, or its count stays at zero. A delay
    // would then never end, and a step at n == 0 would repeat on each tick.
    switch (m_state) {
        case 1:
        case 12:
        case 13:
        case 14:
        case 16:
        case 18:
        case 19:
        case 20:
        case 22:
        case 23:
        case 27:
        case 29:
        case 30:
        case 35:
        case 36:
        case 38:
        case 40:
        case 41:
            return true;
        default:
            return false;
    }
}

void ScenePuzzle::runStateHandler() {
    // Steps tested with == happen once per entry, while those tested with > repeat on each tick
    // until the state changes, so their handlers have to leave the state.
    const int n = m_stateTick;
    switch (m_state) {
        case STATE_AREA_LOCKS:
            if (n > 30) handleAreaLocks();
            break;
        case STATE_AFTER_CLEAR:
            if (n == 0) zeroWorldBossDamage(true);
            if (n > 30) handleAfterClear();
            break;
        case 13:
            if (n == 0) zeroWorldBossDamage(true);
            break;
        case STATE_ARRIVAL:
            if (n == 75) handleArrival();
            break;
        case STATE_ATTACK:
            handleAttackPhase(userUnit, m_userCount, false);
            break;
        case STATE_TURN_END:
            if (n > 25) handleTurnEnd();
            break;
        case 18:
            // handleTurnEnd comes here when devilCountDown reports something, and the enemies wait
            // about 50 ticks before they act.
            if (n > 50) {
                curCombo = -1;
                setState(STATE_ENEMY_TURN);
            }
            break;
        case STATE_ENEMY_TURN:
            handleEnemyTurn();
            break;
        case STATE_AREA_CLEARED:
            if (n == 30) handleAreaCleared();
            break;
        case STATE_TREASURE:
            if (n == 0) handleTreasure();
            break;
        case STATE_FEVER:
            if (n == 10) feverAttack();
            break;
        case STATE_VICTORY:
            if (n == 10) handleVictory();
            break;
        case STATE_DEFEAT:
            if (n == 100) handleDefeat();
            break;
        case 35:
            if (n == 10) handlePvpEnd(true);
            break;
        case 36:
            if (n == 100) handlePvpEnd(false);
            break;
        case 37:
            handleAttackPhase(enemyUnit, m_enemyCount, true);
            break;
        case 38:
            // The opponent's counterpart of STATE_TURN_END, which hands the turn back to the
            // player.
            if (n > 25) {
                curCombo = -1;
                MoveBattleBlockPos();
                setState(STATE_PLAYER_TURN);
            }
            break;
        case STATE_RULE_DIALOG:
            askRuleOnce();
            break;
        case STATE_COIN:
            // Asked on every tick until m_initiativeShown is set, so the coin is not shown twice.
            if (!m_initiativeShown) {
                displayInitiative();
                RemoveBattleSkill_OVER();
            }
            break;
        default:
            break;
    }
}

// --- entering a state ----------------------------------------------------------------------------------

void ScenePuzzle::setState(int state) {
    // Asking for the present state again changes nothing, so its count and entry work are not
    // restarted. State 0 is exempt and can be entered repeatedly.
    if (state != 0 && state == m_state) return;
    bool sideTurnStarts = false;
    if (gameMode == MODE_PVP) {
        // Shared handlers ask for the enemy turn in every mode; here the request becomes the
        // opponent's turn. The renaming comes first so that the side's turn begins below.
        if (state == STATE_ENEMY_TURN) state = STATE_OPPONENT_TURN;
        if (state == STATE_PLAYER_TURN) sideTurnStarts = beginSideTurn(0);
        if (state == STATE_OPPONENT_TURN) sideTurnStarts = beginSideTurn(1);
    }
    if (state == STATE_PLAYER_TURN && m_inTutorial) tutorialInGame();
    if (state == STATE_PLAYER_TURN && m_comboTutorial) {
        // The first turn waits on the combo tutorial's pages.
        tutorialCombo();
        state = STATE_COMBO_TUTORIAL;
    }
    // State and count are set before the entry work, because that work reads m_state and may
    // itself call setState.
    m_state = state;
    m_stateTick = 0;
    enterStateEffects(state);
    // If the entry work has already moved the battle to another state, the turn's start must not
    // be carried out for the state it left.
    if (gameMode != MODE_PVP || m_state != state) return;
    if (state == STATE_PLAYER_TURN || state == STATE_OPPONENT_TURN) {
        if (sideTurnStarts)
            CheckBattleSkillsAtTurnStart();
        else if (state == STATE_OPPONENT_TURN && !m_isCheckBattleSkill && !m_aiActive)
            AI_Init();  // back in its turn after a pass of skill blocks: it moves on
    }
}

// Does the work tied to arriving in a state. Any step may change the state again through another
// setState, which is why m_state is compared with the argument after the chain is cleared.
void ScenePuzzle::enterStateEffects(int state) {
    if (state == 0 || state == STATE_WALK) moveField();
    if (getEnableBoard()) {
        // The hammer keeps the tint that marks its targets.
        if (state != STATE_HAMMER) setIsEnableBoard(true);
    } else {
        setIsEnableBoard(false);
    }
    // A chain still selected when a turn opens, with no finger tracing it, is cleared as if the
    // player had let go.
    if ((state == STATE_AREA_LOCKS || state == STATE_PLAYER_TURN) && !m_chainBlocks.empty() && !m_isTracing) {
        dehighlightPossibleBlockAsChain();
        clearSelectedBlock();
        // The clear has moved the battle on; the board it leaves is not the player's to judge.
        if (m_state != state) return;
    }
    if (state == STATE_PLAYER_TURN || state == STATE_OPPONENT_TURN) {
        // A turn cannot open on a board without a possible chain, so handleNoMoveBoard takes over
        // in that case.
        if (!checkExistChain()) handleNoMoveBoard();
        return;
    }
    if (state == STATE_ATTACK) hideAllFaceCut();
    // Pending advanced blocks are held until either side's turn has ended; zeroing the count keeps
    // the next turn end from making them again.
    if ((state == STATE_TURN_END || state == 38) && m_pendingAdvanced > 0) {
        createAdvancedBlock(-1);
        m_pendingAdvanced = 0;
    }
}

// The player may work on the board in these four states; in the others enterStateEffects darkens
// it.
bool ScenePuzzle::getEnableBoard() const {
    return m_state == STATE_PLAYER_TURN || m_state == STATE_HAMMER || m_state == STATE_BRUSH ||
           m_state == STATE_SHIFT;
}

// Tints the board at full brightness, 255, or half, 128. A closed door keeps its own colour while
// the rest is darkened, but is set to full brightness with the others.
void ScenePuzzle::setIsEnableBoard(bool enable) {
    const std::uint8_t shade = enable ? 255 : 128;
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            if (!block) continue;
            const bool closedDoor = block->status == Block::STATUS_DOOR && block->isDoorClosed;
            if (enable || !closedDoor) block->setColor(shade, shade, shade);
        }
    if (m_sprBoardBg) m_sprBoardBg->setColor(g2d::Color3B(shade, shade, shade));
}

// --- per-state work ------------------------------------------------------------------------------------

void ScenePuzzle::handleAreaLocks() {
    // The banner does not hold up the battle: blocks are locked and the player's turn starts in
    // the same call, while it is still sliding.
    if (m_isBackAttack) {
        g2d::Sprite* banner = BattleSprite::create("backattack.png");
        const g2d::Size win = winSize();
        const float half = banner->getContentSize().width / 2;
        banner->setPosition(g2d::Vec2(win.width + half, 1.09f * win.width));
        addChild(banner, 30);
        // Each of the two moves covers half the screen and half the banner. With a width of 320
        // and a half banner of 100 it goes from 420 to the centre at 160, and then to -100, just
        // out of sight.
        const g2d::Vec2 step(-(win.width / 2 + half), 0);
        banner->runAction(g2d::Sequence::create(
            g2d::MoveBy::create(0.3f, step), g2d::DelayTime::create(1.5f), g2d::MoveBy::create(0.3f, step),
            g2d::CallFunc::create([this] { cbBackAttackPopup(); }), g2d::RemoveSelf::create()));
    }
    lockBlock();
    setState(STATE_PLAYER_TURN);
}

// Reports the turn's damage to the server. In a raid a turn without damage sends nothing, while a
// world boss turn is reported even at zero. The counts are cleared once they are handed over, so
// the next turn starts afresh.
void ScenePuzzle::sendTurnOver() {
    const std::string& loginKey = LoginInfoModel::inst().key;
    if (gameMode == MODE_RAID && hellGateDamage > 0) {
        const RaidListGameModel& raid = RaidListGameModel::inst();
        vu::showLoadingBar(this);
        HttpRequest::Raid::turnOver(loginKey, raid.key, hellGateDamage, raid.lastSeq, this,
                                    httpcallback_selector(ScenePuzzle::ncbTurnOver));
        hellGateDamage = 0;
        return;
    }
    // For the world boss the state has to be entered before this is called, as
    // endPlayerAttackPhase does.
    if (gameMode != MODE_WORLD_BOSS || m_state != STATE_TURN_OVER_REPLY) return;
    vu::showLoadingBar(this);
    const int blocks = m_turnBlocks;
    m_turnBlocks = 0;
    HttpRequest::WorldBoss::turnOver(loginKey, hellGateDamage, blocks, this,
                                     httpcallback_selector(ScenePuzzle::ncbTurnOver));
    hellGateDamage = 0;
}

// Only marks the shield as hit and leaves it up, so it can take every blow of the same enemy turn.
// handleEnemyTurn lowers it when the enemies have finished.
bool ScenePuzzle::shieldTakesBlow() {
    if (!m_shieldUp) return false;
    m_shieldHit = true;
    return true;
}

// Slot 0 holds the world boss. The damage count is cleared in either case, while the number on
// screen is reset just when showZero asks for it.
void ScenePuzzle::zeroWorldBossDamage(bool showZero) {
    Unit* boss = enemyUnit[0];
    if (gameMode != MODE_WORLD_BOSS || !boss) return;
    boss->wbDamage = 0;
    if (showZero && boss->lblHP) boss->lblHP->setNumber(0);
}

void ScenePuzzle::handleAfterClear() {
    closeDoorBlock();
    ivyBlock();
    canonFireBlock();
    for (int tag : {TAG_COMBO, TAG_COMBO_NUMBER})
        if (g2d::Node* shown = getChildByTag(tag)) shown->setVisible(false);
    // Crafting goes first when it is ready; otherwise the effects stored by fallen floor blocks
    // are looked at straight away.
    if (isCraftReady())
        craft();
    else
        checkPreEffect();
}

// Chooses what comes between a clear and the attack, and returns 1 when an effect is to play
// first. One fallen holy water block makes the level 1, so state 19 is entered. With nothing
// waiting it returns 0 and the side whose turn it is attacks.
int ScenePuzzle::checkPreEffect() {
    // A pending shield is handled by itself and returns early, so the time bombs are not counted
    // down on that pass.
    if (m_shieldPending) {
        playPreEffect(20);
        setState(20);
        return 1;
    }
    // Kept apart from the test below, because the countdown has to happen whatever else is due.
    const bool timeBombDue = countDownTimeBomb();
    const bool due = timeBombDue || m_holyWaterLevel > 0 || m_bloodWaterPending > 0 || m_smokePending;
    if (due) {
        playPreEffect(19);
        setState(19);
        return 1;
    }
    if (m_holyWaterLevel == 0 && m_bloodWaterPending == 0 && !m_shieldPending)
        setState(m_opponentTurn ? 37 : STATE_ATTACK);
    return 0;
}

// Called on every tick of an attack state, and starts at most one new attack each time. A fighter
// in phase 0 holds back the slots after it; once it has left that phase, the next may start while
// it finishes. With slot 0 in phase 1 and slots 1 and 2 ready, slot 1 starts now and slot 2 waits.
void ScenePuzzle::handleAttackPhase(UnitSlots& side, int slots, bool opponent) {
    const int count = std::min(slots, UNIT_SLOTS);
    for (int slot = 0; slot < count; ++slot) {
        Unit* fighter = side[slot];
        if (!fighter) continue;
        if (isAttacking(fighter)) {
            if (fighter->phase == 0) break;
            continue;
        }
        if (!fighter->isLive || fighter->multiplier <= 0) continue;
        if (Unit* target = getTarget(fighter)) fighter->attack(target);
        break;
    }
    // The phase ends when nobody is attacking. This relies on attack() having put the fighter in
    // STATE_ATTACK by now, or the phase would close before the blow.
    for (int slot = 0; slot < count; ++slot)
        if (isAttacking(side[slot])) return;
    if (opponent)
        endOpponentAttackPhase();
    else
        endPlayerAttackPhase();
}

void ScenePuzzle::countDownFighterSkills(UnitSlots& side, int slots) {
    for (int slot = 0; slot < std::min(slots, UNIT_SLOTS); ++slot) {
        Unit* fighter = side[slot];
        if (!fighter || fighter->skillType <= 0) continue;
        fighter->skillTurnCount(-1);
        if (fighter->skillTurn > 0) continue;
        // Held at exactly zero, because showReadySkillIcons compares with zero to find the skills
        // that are ready.
        fighter->skillTurn = 0;
        fighter->skillOnOff(true);
    }
}

void ScenePuzzle::endPlayerAttackPhase() {
    // A turn whose chains reach the boss's combo goal earns the special-time offer of the enemy turn.
    const int comboGoal = WorldBossListModel::inst().timeAttackCombo;
    // Has to be tested before curCombo is reset on the next line. A goal of zero means that no
    // offer exists.
    if (gameMode == MODE_WORLD_BOSS && comboGoal > 0 && curCombo >= comboGoal) m_specialTimeReady = true;
    curCombo = -1;
    resetSolderingBlock();
    CardSet_EndTurnBoost();
    for (Unit* enemy : enemyUnit)
        if (enemy && enemy->isLive) enemy->multiplier = enemy->size == 1 ? 2 : 3;
    countDownFighterSkills(userUnit, m_userCount);
    countDownRage();
    endEnemyRage();
    // A full combo gauge leads to the fever attack instead of the turn's end, so the turn is not
    // reported and the board is not refilled on this pass.
    if (gameMode == MODE_WORLD_BOSS && m_comboGauge.target > 0 && m_comboGauge.count >= m_comboGauge.target) {
        setState(STATE_FEVER);
        playBattleSound("hb_bugle.mp3");
        return;
    }
    // Has to come before sendTurnOver, which reports a world boss turn only while the state is
    // STATE_TURN_OVER_REPLY.
    setState(gameMode == MODE_WORLD_BOSS ? STATE_TURN_OVER_REPLY : STATE_TURN_END);
    activePipe();
    blinkEyeBlocks();
    sendTurnOver();
    if (gameMode == MODE_PVP)
        resultAction_Battle();
    else if (gameMode != MODE_WORLD_BOSS)
        resultAction();
    // A world boss battle waits in its reply state, so the refill below is not done here.
    if (gameMode == MODE_WORLD_BOSS) return;
    fillBoard();
    highlightStage();
}

// The shorter counterpart of endPlayerAttackPhase: the opponent's skills count down and the board
// is refilled, without card set boosts, rage or a report to the server.
void ScenePuzzle::endOpponentAttackPhase() {
    curCombo = -1;
    countDownFighterSkills(enemyUnit, m_enemyCount);
    setState(38);
    activePipe();
    blinkEyeBlocks();
    resultAction_Battle();
    fillBoard();
    highlightStage();
}

void ScenePuzzle::handleTurnEnd() {
    // The turn's damage stays on the boss's number until the next clear.
    zeroWorldBossDamage(false);
    curCombo = -1;
    hollyCountDown();
    shieldCountDown();
    // A true result sends the battle through state 18, which gives it time before the enemies act.
    if (devilCountDown()) {
        setState(18);
        return;
    }
    if (gameMode == MODE_PVP) MoveBattleBlockPos();
    setState(STATE_ENEMY_TURN);
}

// Runs on every tick of the enemy turn. Each pass may start one action and then leaves while
// anyone is still acting, so the lines after that check are reached when all enemies have
// finished.
void ScenePuzzle::handleEnemyTurn() {
    if (m_specialTimeReady) {
        dialogSpecialTime();
        return;
    }
    // A turn spent on a tool does not let the enemies act; the flag is used up and the player goes
    // on.
    if (m_toolTurn) {
        m_toolTurn = false;
        setState(STATE_PLAYER_TURN);
        highlightStage();
        return;
    }
    startEnemyAction();
    for (const Unit* enemy : enemyUnit)
        if (enemy && (enemy->state == Unit::STATE_ATTACK || enemy->state == Unit::STATE_HEAL)) return;
    if (const Unit* boss = enemyUnit[0];
        gameMode == MODE_WORLD_BOSS && boss && boss->attackTurn == boss->attackTurnMax)
        cbHellBossTurnDownPopup(0);
    // Lowered here and not at the first blow, so that shieldTakesBlow covers the party against all
    // attacks of this turn.
    if (m_shieldHit) {
        m_shieldHit = false;
        m_shieldUp = false;
        dropShieldMarkers();
    }
    // Zero means that resultAction has ended the fight or handed it over, and going on would
    // overwrite its state with the player's turn.
    if (resultAction() == 0) {
        highlightStage();
        return;
    }
    boneBlock();
    setState(STATE_PLAYER_TURN);
    // The player's turn is entered first so that its entry work is done; state 33 then takes its
    // place while the smoke is removed.
    if (m_smokeActive) {
        setState(33);
        removeSmoke();
    } else {
        highlightStage();
    }
}

// Lets the enemies act in slot order, one start per call. An enemy still in phase 0 blocks the
// rest, and later phases let the next one begin.
void ScenePuzzle::startEnemyAction() {
    for (Unit* enemy : enemyUnit) {
        if (!enemy) continue;
        if (enemy->state == Unit::STATE_ATTACK || enemy->state == Unit::STATE_HEAL) {
            if (enemy->phase == 0) return;
            continue;
        }
        // Beaten or doomed enemies are passed over, as are those with no multiplier left for this
        // turn.
        if (!enemy->isLive || enemy->multiplier <= 0 || enemy->isDoomed || enemy->hp <= 0) continue;
        // A healer helps the first hurt ally in slot order, not itself. When no ally is hurt it
        // goes on to attack like the others.
        if (enemy->attackKind == Unit::ATTACK_KIND_HEALER) {
            for (Unit* ally : enemyUnit)
                if (ally && ally != enemy && ally->isLive && ally->hp < ally->maxHp) {
                    enemy->heal(ally);
                    return;
                }
        }
        Unit* target = getTarget(enemy);
        if (target && (target->isLive || target->hp > 0)) enemy->attack(target);
        return;
    }
    return;
}

void ScenePuzzle::handleAreaCleared() {
    // Counted up before the comparison: with three areas, clearing index 2 gives 3 and the battle
    // is won, while clearing index 1 leads on to the last area.
    ++m_areaIndex;
    if (m_areaIndex >= totalArea) {
        runPartyOff();
        setAim(nullptr);
        if (gameMode == MODE_DEVIL)
            SceneDevilCastle::curPartyHP =
                static_cast<int>(std::clamp<std::int64_t>(m_partyHP, 0, INT32_MAX));
        setState(STATE_VICTORY);
        return;
    }
    showAreaNumber();
    startAreaBanner();
    m_enemyOffsetX = 320;
    setAim(nullptr);
    setState(STATE_WALK);
}

void ScenePuzzle::runPartyOff() {
    const float width = winSize().width;
    for (int slot = 0; slot < std::min(m_userCount, UNIT_SLOTS); ++slot) {
        Unit* fighter = userUnit[slot];
        if (!fighter || !fighter->isLive) continue;
        const float height = static_cast<float>(ZR_ENGINE::ZR_Math::getRandom(4, 8));
        // Each living fighter moves a full screen width to the right in 20 hops over three
        // seconds. The random height keeps them from hopping alike.
        fighter->runAction(g2d::JumpBy::create(3.0f, g2d::Vec2(width, 0), height, 20));
    }
}

void ScenePuzzle::handleTreasure() {
    // The index is clamped so that it stays inside the list of areas.
    const int kind = itemType[std::clamp(m_areaIndex, 0, MAX_AREAS - 1)];
    const bool devil = gameMode == MODE_DEVIL;
    // The castle's chest kind is asked for in castle mode alone; elsewhere treasureFrame ignores
    // the zero.
    const char* frame =
        treasureFrame(kind, devil, devil ? PuzzleDataSource::current().devilTreasureKind() : 0);
    setAim(nullptr);
    if (!frame) {
        // Nothing to tap: the area moves on by itself.
        setState(STATE_AREA_CLEARED);
        return;
    }
    g2d::Sprite* box = BattleSprite::create(frame);
    box->setAnchorPoint(g2d::Vec2(0.5f, 0));
    box->setPosition(g2d::Vec2(256, winSize().height));
    addChild(box, kDepthTreasure);
    box->runAction(g2d::Sequence::create(g2d::MoveTo::create(0.4f, g2d::Vec2(256, 320)),
                                         g2d::ScaleTo::create(0.2f, 1.2f), g2d::ScaleTo::create(0.2f, 1.0f)));
    playBattleSound("chest_drop.mp3");
    g2d::Sprite* hand = BattleSprite::addTo(box, "hand_click_0.png", 1);
    hand->setPosition(g2d::Vec2(box->getContentSize().width / 2 + 10, box->getContentSize().height - 50));
    hand->setVisible(false);
    // The hand waits 0.4 seconds, the time the box takes to fall, so it appears when the box has
    // landed.
    hand->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.4f), g2d::Show::create()));
    BattleSprite::loop(hand, "hand_click_%d.png", 0, 2, 0.1f);
    m_treasureSprite = box;
    if (m_inTutorial && m_treasureNumber == 0) showTreasureTip();
}

void ScenePuzzle::handleVictory() {
    ZRLog::log("KRV:ScenePuzzle:WIN!");
    // The tick stops before the result is sent, so no handler can run again while the answer is
    // awaited.
    stopTick();
    if (gameMode == MODE_DEVIL) {
        // Winning on floor 12 finishes the castle and ends the visit; on an earlier floor inDevil
        // keeps its value.
        const bool allClear = PuzzleDataSource::current().devilFloor() == kDevilLastFloor;
        SceneDevilCastle::isAllClear = allClear ? 1 : 0;
        if (allClear) SceneDevilCastle::inDevil = false;
    }
    m_outcome = Outcome::Victory;
    sendBattleEnd(true);
}

void ScenePuzzle::handleDefeat() {
    ZRLog::log("KRV:ScenePuzzle:DEFEAT!");
    stopTick();
    m_outcome = Outcome::Defeat;
    sendBattleEnd(false);
}

// One ending serves both results, and the outcome is stored before sendBattleEnd is called.
void ScenePuzzle::handlePvpEnd(bool won) {
    ZRLog::log(won ? "KRV:ScenePuzzle:WIN!" : "KRV:ScenePuzzle:DEFEAT!");
    stopTick();
    m_outcome = won ? Outcome::Victory : Outcome::Defeat;
    sendBattleEnd(won);
}

void ScenePuzzle::handleArrival() {
    showReadySkillIcons();
    // A quest boss ends the arrival here, before the healer notice. After a castle boss the notice
    // may still appear, and the state check below then stops the battle from moving on.
    if (meetQuestBoss()) return;
    meetCastleBoss();
    noticeHealMonster();
    // A boss meeting holds the battle; closing it moves on.
    if (m_state == STATE_BOSS_MEETING) return;
    if (gameMode == MODE_PVP)
        setState(40);
    else if (gameMode == MODE_QUEST && checkNewMonster())
        setState(STATE_NEW_MONSTER);
    else
        setState(checkLockBlock() ? STATE_AREA_LOCKS : STATE_PLAYER_TURN);
}

void ScenePuzzle::showReadySkillIcons() {
    // The walk hid them.
    for (int slot = 0; slot < std::min(m_userCount, 4); ++slot)
        if (Unit* fighter = userUnit[slot]; fighter && fighter->skillTurn == 0) fighter->skillOnOff(true);
}

// Searches from the highest slot down, so with slots 0 and 2 filled it gives slot 2. Meeting and
// clearing a boss both use it and so agree on which enemy is the boss. An empty field gives null.
Unit* ScenePuzzle::lastFieldEnemy() const {
    for (int slot = ENEMIES_PER_AREA - 1; slot >= 0; --slot)
        if (enemyUnit[slot]) return enemyUnit[slot];
    return nullptr;
}

bool ScenePuzzle::meetQuestBoss() {
    const bool bossArea = gameMode == MODE_QUEST && isBossStage(GameData::getInstance()->getStageIndex()) &&
                          m_areaIndex == totalArea - 1;
    Unit* boss = bossArea ? lastFieldEnemy() : nullptr;
    if (!boss) return false;
    meetBossDialog(boss->unitId);
    setState(STATE_BOSS_MEETING);
    return true;
}

// On a boss floor the first enemy in slot order with an id above 10000 is introduced; 10001
// counts, 10000 does not.
bool ScenePuzzle::meetCastleBoss() {
    if (gameMode != MODE_DEVIL) return false;
    PuzzleDataSource& data = PuzzleDataSource::current();
    // The castle's lord greets the party on the way in.
    if (m_areaIndex == 0 && data.devilFloor() == 1) {
        meetBossDialog(kCastleLord);
        setState(STATE_BOSS_MEETING);
        return true;
    }
    if (!data.devilBoss()) return false;
    for (int slot = 0; slot < ENEMIES_PER_AREA; ++slot) {
        const Unit* enemy = enemyUnit[slot];
        if (!enemy || enemy->unitId <= kCastleBossIds) continue;
        meetBossDialog(enemy->unitId);
        setState(STATE_BOSS_MEETING);
        return true;
    }
    return false;
}

void ScenePuzzle::noticeHealMonster() {
    const bool healer = std::any_of(enemyUnit.begin(), enemyUnit.end(), [](const Unit* enemy) {
        return enemy && enemy->attackKind == Unit::ATTACK_KIND_HEALER;
    });
    // The notice appears once while m_healNoticeShown stays set, and not in the tutorial, which
    // shows its own pages.
    if (m_inTutorial || m_healNoticeShown || !healer) return;
    m_healNoticeShown = true;
    g2d::UserDefault::getInstance()->setBoolForKey("isNewHealMonster", true);
    vu::Localization* texts = vu::Localization::instance();
    PopupDialog::addAlertDialog(this, texts->getValue("COMMON", "NOTICE"),
                                texts->getValue("PUZZLE", "POPUP_HEAL_MON"));
}

// --- the judgement after every blow --------------------------------------------------------------------

int ScenePuzzle::resultAction() {
    if (m_inTutorial && m_tutorialStep == 15) tutorialInGame();
    for (Unit* enemy : enemyUnit) {
        // Beaten means exactly zero or doomed, so hp has to be held at zero: the test for whether
        // the fight goes on would count a negative value as still standing.
        if (!enemy || !enemy->isLive || !(enemy->hp == 0 || enemy->isDoomed)) continue;
        enemy->setState(Unit::STATE_DEFEATED);
        if (aimedUnit() == enemy) setAim(nullptr);
    }
    // The party is judged before the victory, so if both sides fall to the same blow the battle is
    // lost.
    if (m_partyHP <= 0) {
        if (gameMode == MODE_RAID || gameMode == MODE_WORLD_BOSS || gameMode == MODE_DAILY) {
            cbGiveup();
            return 0;
        }
        setState(STATE_PARTY_WIPED);
        showWipeLayer();
        return 0;
    }
    const bool fightGoesOn = std::any_of(enemyUnit.begin(), enemyUnit.end(), [](const Unit* enemy) {
        return enemy && enemy->hp != 0 && !enemy->isDoomed;
    });
    // The value 1 is the sole answer that lets the caller carry on with the turn; each 0 means the
    // fight is over.
    if (fightGoesOn) return 1;
    cancelChain();
    removeFieldObject();
    // Raid and world boss battles have no treasure, so no new state is set for them here.
    if (gameMode == MODE_WORLD_BOSS || gameMode == MODE_RAID) return 0;
    if (!clearAreaBoss()) setState(STATE_TREASURE);
    return 0;
}

// Applies to the last area of a boss quest or castle boss floor, and returns false otherwise so
// that the treasure follows.
bool ScenePuzzle::clearAreaBoss() {
    const bool lastArea = m_areaIndex == totalArea - 1;
    const bool questBoss = gameMode == MODE_QUEST && isBossStage(GameData::getInstance()->getStageIndex());
    const bool castleBoss = gameMode == MODE_DEVIL && PuzzleDataSource::current().devilBoss();
    Unit* boss = lastArea && (questBoss || castleBoss) ? lastFieldEnemy() : nullptr;
    if (!boss) return false;
    clearBossDialog(boss);
    setState(STATE_BOSS_CLEAR);
    return true;
}

void ScenePuzzle::showWipeLayer() {
    // An existing layer is found by its tag and used again, so a second call does not stack
    // another one. The red starts fully clear and reaches about half strength in one second, and
    // then cbHealthZero takes over.
    auto* wipe = static_cast<g2d::LayerColor*>(getChildByTag(TAG_WIPE));
    if (!wipe) {
        const g2d::Size win = winSize();
        wipe = g2d::LayerColor::create(g2d::Color4B(255, 0, 0, 0), win.width, win.height);
        addChild(wipe, kDepthWipe, TAG_WIPE);
    }
    wipe->runAction(g2d::Sequence::create(g2d::FadeTo::create(1.0f, 128),
                                          g2d::CallFunc::create([this] { cbHealthZero(); })));
}

}  // namespace KRV
