// The turns of a player-against-player battle: the rule dialog and the coin toss that open it, whose
// turn it is, the count of turns of the side that moved first, the two boards sliding on and off the
// screen with the banner naming the next side, and the end when one side's pool is empty.
#include <algorithm>
#include <cstdint>

#include "Engine/ZR_Engine.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "frame/PopupDialog.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/Localization.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// This time is both the length of the slide and the delay before displayWhoTurn, so the banner
// enters just as the boards come to rest.
constexpr float kBoardSlideSeconds = 0.5f;
constexpr float kBannerEntry = 160;
constexpr float kBannerY = 290;
constexpr const char* kWhoTurnKey = "ScenePuzzle::displayWhoTurn";
constexpr const char* kInitiativeEndKey = "ScenePuzzle::tickDisplayInitiativeEnd";
constexpr float kCoinAbove = 130;
constexpr int kCoinDepth = 30;
constexpr int kCoinFrames = 5;  // frames 0 to 5
constexpr float kCoinFrameSeconds = 0.05f;
constexpr unsigned kCoinTurns = 5;
constexpr float kInitiativeSeconds = 3.0f;
constexpr int kEndCaptionDepth = 31;
constexpr int kEndCaptionSize = 30;
constexpr float kEndCaptionAbove = 50;

// The coin, its backing, the emblem and the caption all take this point, so they stay stacked on
// one spot when it moves.
g2d::Vec2 coinPoint() {
    const g2d::Size win = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    return g2d::Vec2(win.width / 2, win.height - kCoinAbove);
}

}  // namespace

// Any value other than 1 means side 0. The board index and the opponent flag are written together
// here so that they can't disagree.
void ScenePuzzle::SetTurn(int turn) {
    m_boardIndex = turn == 1 ? 1 : 0;
    m_opponentTurn = m_boardIndex == 1;
}

// Returns true when a new turn begins, and counts only the turns of the side that moved first.
// With side 1 first, the calls 1, 0, 0, 1 return true, true, false, true and leave the count at 1,
// 1, 1, 2.
bool ScenePuzzle::beginSideTurn(int turn) {
    // Back to the player's turn after a skill is the same turn, not a new one.
    const bool starts = m_turnCount == 0 || GetTurn() != turn;
    // The comparison above must come first, since this call overwrites the side it compares with.
    SetTurn(turn);
    if (starts && turn == m_firstMover) ++m_turnCount;
    return starts;
}

// SetTurn already puts the first mover in place here, so beginSideTurn would see no change of
// side. The zero count is what makes its first call register as a new turn.
void ScenePuzzle::drawFirstMover(int first) {
    m_firstMover = first == 1 ? 1 : 0;
    m_turnCount = 0;
    SetTurn(m_firstMover);
}

// The percentage is taken off in whole numbers and the cut is rounded down: 99 damage at 30
// percent loses 2970 / 100 = 29 and leaves 70. The product is formed in 64 bits because a large
// damage times the percentage could overflow 32. A percentage above 100 stops at zero instead of
// turning into healing.
std::int32_t ScenePuzzle::guardByBattleSkills(std::int32_t damage) const {
    std::int64_t guarded = damage;
    if (m_battleSkillDamageDown)
        guarded = std::max<std::int64_t>(guarded - guarded * m_damageDownPercent / 100, 0);
    // The shield comes last, so it brings the damage to zero whether or not the reduction applied.
    if (m_battleSkillShield) guarded = 0;
    return static_cast<std::int32_t>(guarded);
}

// Parks the board of the side that is not on turn, so the turn must be set before the call. Board
// 0 is shifted by minus kParkedBoardShift and board 1 by plus. Positions are worked out from the
// cell centres, so a repeated call gives the same result and doesn't add up shifts.
void ScenePuzzle::InitBattleBlockPos() {
    const int parked = m_boardIndex == 1 ? 0 : 1;
    const float shift = parked == 0 ? -kParkedBoardShift : kParkedBoardShift;
    for (BoardColumns::value_type& column : m_board[parked])
        for (Block* block : column) {
            if (!block || block->blockType == Block::TYPE_EMPTY) continue;
            block->holdStill();
            const g2d::Vec2 rest = Block::cellCentre(block->column, block->row);
            block->setPosition(g2d::Vec2(rest.x + shift, rest.y));
            block->setVisible(true);
        }
}

void ScenePuzzle::MoveBattleBlockPos() {
    // Called while the turn that ends is still set: its board leaves, the other one comes back.
    const bool opponentEnds = GetTurn() == 1;
    for (int board = 0; board < BOARD_COUNT; ++board)
        for (BoardColumns::value_type& column : m_board[board])
            for (Block* block : column) {
                if (!block || block->blockType == Block::TYPE_EMPTY) continue;
                const bool comesBack = (board == 0) == opponentEnds;
                const float away = board == 0 ? -kParkedBoardShift : kParkedBoardShift;
                // The returning block gets its exact cell centre, which clears any offset it had.
                // The leaving block moves relative to where it stands now, so this must run once
                // for each change of turn.
                const g2d::Vec2 to = comesBack ? Block::cellCentre(block->column, block->row)
                                               : block->getPosition() + g2d::Vec2(away, 0);
                block->holdStill();
                block->moveBlock(to, kBoardSlideSeconds);
            }
    // The banner reads GetTurn when the timer fires, not now. The next side therefore has to be
    // set within the slide time, or the banner names the side that has just finished.
    schedule([this](float dt) { displayWhoTurn(dt); }, kWhoTurnKey, 0, 0, kBoardSlideSeconds);
}

void ScenePuzzle::displayWhoTurn(float) {
    unschedule(kWhoTurnKey);
    const bool opponent = GetTurn() == 1;
    g2d::Sprite* banner =
        BattleSprite::addTo(this, opponent ? "battle_enemyturn.png" : "battle_yourturn.png", kBannerDepth);
    banner->setName(kWhoTurnBannerName);
    // The anchor is the edge the banner comes in from. On a screen 320 wide the opponent's right
    // edge goes from 480 to 320, and the player's left edge from -160 to 0, so either one ends
    // flush with its side whatever the picture's width.
    banner->setAnchorPoint(g2d::Vec2(opponent ? 1.0f : 0.0f, 0.5f));
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    banner->setPosition(g2d::Vec2(opponent ? width + kBannerEntry : -kBannerEntry, kBannerY));
    // The banner is gone after 0.2 + 1.0 + 0.2 = 1.4 seconds. It folds flat by scaling its height
    // to zero and then removes itself, so nothing else has to take it down.
    banner->runAction(g2d::Sequence::create(
        g2d::MoveBy::create(0.2f, g2d::Vec2(opponent ? -kBannerEntry : kBannerEntry, 0)),
        g2d::DelayTime::create(1.0f), g2d::ScaleTo::create(0.2f, 1.0f, 0.0f), g2d::RemoveSelf::create()));
}

// --- the opening ---------------------------------------------------------------------------------------

void ScenePuzzle::askRuleOnce() {
    // Further calls return at once, so a second dialog can't be stacked on the first. The battle
    // goes on to STATE_COIN either directly below or from the dialog's callback.
    if (m_ruleAsked) return;
    m_ruleAsked = true;
    if (g2d::UserDefault::getInstance()->getBoolForKey(kFirstNewBattleKey, false)) {
        setState(STATE_COIN);
        return;
    }
    vu::Localization* texts = vu::Localization::instance();
    PopupDialog::addOKDialog(this, texts->getValue("BATTLE", "NEW_PUZZLE_RULE"),
                             texts->getValue("BATTLE", "NEW_PUZZLE_RULE_DCS1"), this,
                             menu_selector(ScenePuzzle::cbFirstNewBattle));
}

void ScenePuzzle::cbFirstNewBattle(g2d::Ref*) {
    // The flag is set when the dialog is answered, not when it is shown, so a player who leaves
    // before answering gets the rule again in the next battle.
    g2d::UserDefault::getInstance()->setBoolForKey(kFirstNewBattleKey, true);
    setState(STATE_COIN);
}

// Two separate clocks start here. The coin's own sequence reveals the result, and a timer of
// kInitiativeSeconds moves the battle on, so the opening continues even if the coin's actions
// don't finish.
void ScenePuzzle::displayInitiative() {
    if (m_initiativeShown) return;
    m_initiativeShown = true;
    playBattleSound("battle_turn_coin.mp3");
    g2d::Sprite* coin = BattleSprite::addTo(this, "battle_startcoin_0.png", kCoinDepth);
    coin->setName(kCoinName);
    coin->setPosition(coinPoint());
    // This plain wait stands in when the frames can't be loaded. It lasts as long as the spin,
    // 0.05 * 6 * 5 = 1.5 seconds, so the result still appears at the same time.
    g2d::FiniteTimeAction* spin = g2d::DelayTime::create(kCoinFrameSeconds * (kCoinFrames + 1) * kCoinTurns);
    if (g2d::Animate* turn =
            BattleSprite::animation("battle_startcoin_%d.png", 0, kCoinFrames, kCoinFrameSeconds))
        spin = g2d::Repeat::create(turn, kCoinTurns);
    // The callback comes before RemoveSelf, because removing the coin also ends the sequence that
    // runs on it.
    coin->runAction(g2d::Sequence::create(spin, g2d::CallFunc::create([this] { cbDisplayInitiative(); }),
                                          g2d::RemoveSelf::create()));
    schedule([this](float dt) { tickDisplayInitiativeEnd(dt); }, kInitiativeEndKey, 0, 0, kInitiativeSeconds);
}

// The toss is only a display: the result was fixed by drawFirstMover, which must have run before.
// The pictures share one depth, so the order of adding puts the backing lowest and the caption on
// top.
void ScenePuzzle::cbDisplayInitiative() {
    const bool opponentFirst = m_firstMover == 1;
    g2d::Sprite* back = BattleSprite::addTo(this, "battle_startcoin_bg.png", kCoinDepth);
    back->setPosition(coinPoint());
    back->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.2f), g2d::FadeOut::create(0.5f),
                                          g2d::RemoveSelf::create()));
    g2d::Sprite* emblem = BattleSprite::addTo(
        this, opponentFirst ? "battle_startcoin_shield.png" : "battle_startcoin_sword.png", kCoinDepth);
    emblem->setName(kCoinEmblemName);
    emblem->setPosition(coinPoint());
    emblem->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.0f), g2d::ScaleTo::create(0.2f, 2.0f),
                                            g2d::DelayTime::create(1.0f), g2d::FadeOut::create(0.5f),
                                            g2d::RemoveSelf::create()));
    g2d::Sprite* caption = BattleSprite::addTo(
        this, opponentFirst ? "battle_startcoin_enemyturn.png" : "battle_startcoin_yourturn.png", kCoinDepth);
    caption->setName(kCoinCaptionName);
    caption->setPosition(coinPoint());
    caption->setOpacity(0);
    caption->setScale(2.0f);
    // The caption waits one second and then shrinks into place while the emblem starts to grow,
    // with the sound on the same beat. It ends 2.7 seconds after the reveal, about 4.2 after the
    // toss began, so it is still on screen when the 3 second timer changes the state.
    caption->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(1.0f), g2d::CallFunc::create([this] { cbDisplayInitiativeSound(); }),
        g2d::Spawn::create(g2d::ScaleTo::create(0.2f, 1.0f), g2d::FadeIn::create(0.2f)),
        g2d::DelayTime::create(1.0f), g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
}

void ScenePuzzle::cbDisplayInitiativeSound() {
    playBattleSound(m_firstMover == 1 ? "battle_turn_enemy.mp3" : "battle_turn_mine.mp3");
}

void ScenePuzzle::tickDisplayInitiativeEnd(float) {
    unschedule(kInitiativeEndKey);
    setState(STATE_BATTLE_ITEMS);
    displayBattleItem();
}

// --- the end -------------------------------------------------------------------------------------------

int ScenePuzzle::resultAction_Battle() {
    // Returns 1 while the battle goes on and 0 once it has ended. The player's pool is tested
    // first, so when both are empty the result is a defeat.
    if (m_partyHP <= 0) {
        cbBattle_Defeat(nullptr);
        return 0;
    }
    if (m_enemyHp > 0) return 1;
    cbBattle_Win(nullptr);
    return 0;
}

void ScenePuzzle::cbBattle_Win(g2d::Ref*) {
    showPvpEndCaption(STATE_PVP_WON, kWinText, kWinFont);
}

void ScenePuzzle::cbBattle_Defeat(g2d::Ref*) {
    showPvpEndCaption(STATE_PVP_LOST, vu::Localization::instance()->getValue("QUEST", "DEFEAT"), "");
}

void ScenePuzzle::showPvpEndCaption(int state, const std::string& words, const std::string& font) {
    ZRLog::log("ScenePuzzle: the battle ends in state %d", state);
    setState(state);
    const g2d::Size win = winSize();
    if (g2d::LabelTTF* label = g2d::LabelTTF::create(words, font, kEndCaptionSize)) {
        label->setPosition(g2d::Vec2(-win.width / 2, win.height - kEndCaptionAbove));
        label->setOpacity(0);
        label->setName(kEndCaptionName);
        addChild(label, kEndCaptionDepth);
        label->runAction(g2d::FadeIn::create(2.0f));
    }
    // The wipe is looked up by its tag, so one already on the scene is faded further instead of a
    // second being laid over it. A new one starts fully transparent.
    auto* wipe = static_cast<g2d::LayerColor*>(getChildByTag(TAG_WIPE));
    if (!wipe) {
        wipe = g2d::LayerColor::create(g2d::Color4B(255, 0, 0, 0), win.width, win.height);
        addChild(wipe, kEndCaptionDepth, TAG_WIPE);
    }
    wipe->runAction(g2d::FadeTo::create(3.0f, 255));
    cancelChain();
}

}  // namespace KRV
