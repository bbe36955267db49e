// The turns of a player-against-player battle: whose turn it is, the count of turns of the side that
// moved first, and the two boards sliding on and off the screen with the banner naming the next side.
#include <algorithm>
#include <cstdint>

#include "Engine/ZR_Engine.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprite/Sprite.h"

namespace KRV {

namespace {

constexpr float kBoardSlideSeconds = 0.5f;
constexpr float kBannerEntry = 160;
constexpr float kBannerY = 290;
constexpr int kBannerDepth = 30;
constexpr const char* kWhoTurnKey = "ScenePuzzle::displayWhoTurn";

}  // namespace

void ScenePuzzle::SetTurn(int turn) {
    m_boardIndex = turn == 1 ? 1 : 0;
    m_opponentTurn = m_boardIndex == 1;
}

void ScenePuzzle::beginSideTurn(int turn) {
    // Back to the player's turn after a skill is the same turn, not a new one.
    const bool starts = m_turnCount == 0 || GetTurn() != turn;
    SetTurn(turn);
    if (starts && turn == m_firstMover) ++m_turnCount;
}

void ScenePuzzle::drawFirstMover(int first) {
    m_firstMover = first == 1 ? 1 : 0;
    m_turnCount = 0;
    SetTurn(m_firstMover);
}

std::int32_t ScenePuzzle::guardByBattleSkills(std::int32_t damage) const {
    std::int64_t guarded = damage;
    if (m_battleSkillDamageDown)
        guarded = std::max<std::int64_t>(guarded - guarded * m_damageDownPercent / 100, 0);
    if (m_battleSkillShield) guarded = 0;
    return static_cast<std::int32_t>(guarded);
}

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
                const g2d::Vec2 to = comesBack ? Block::cellCentre(block->column, block->row)
                                               : block->getPosition() + g2d::Vec2(away, 0);
                block->holdStill();
                block->moveBlock(to, kBoardSlideSeconds);
            }
    schedule([this](float dt) { displayWhoTurn(dt); }, kWhoTurnKey, 0, 0, kBoardSlideSeconds);
}

void ScenePuzzle::displayWhoTurn(float) {
    unschedule(kWhoTurnKey);
    const bool opponent = GetTurn() == 1;
    g2d::Sprite* banner =
        BattleSprite::addTo(this, opponent ? "battle_enemyturn.png" : "battle_yourturn.png", kBannerDepth);
    banner->setName(kWhoTurnBannerName);
    banner->setAnchorPoint(g2d::Vec2(opponent ? 1.0f : 0.0f, 0.5f));
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    banner->setPosition(g2d::Vec2(opponent ? width + kBannerEntry : -kBannerEntry, kBannerY));
    banner->runAction(g2d::Sequence::create(
        g2d::MoveBy::create(0.2f, g2d::Vec2(opponent ? -kBannerEntry : kBannerEntry, 0)),
        g2d::DelayTime::create(1.0f), g2d::ScaleTo::create(0.2f, 1.0f, 0.0f), g2d::RemoveSelf::create()));
}

}  // namespace KRV
