/*
 * Turns touches into chains, tool use, aiming and chest collecting. The engine's callbacks just
 * store a point and a flag, and the Performed methods act on them later; they leave the began and
 * ended flags set, so initTouch has to follow them. A touch first goes to a tool in hand, then to
 * a new tool, then to a block that starts a chain, and last to a fighter. Moving feeds
 * selectBlock, which lengthens or shortens the chain, and lifting ignites or releases it.
 * m_chainBlocks, m_chainMarks and the black hole allowance describe the same chain and must change
 * together.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "Engine/ZR_Engine.h"
#include "battle/BattleSound.h"
#include "battle/Block.h"
#include "battle/BoardGeometry.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/touch/Touch.h"

namespace KRV {

namespace {

constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kGrey = 128;

// Null means the type has no sound of its own, and chainBlock then stays silent.
const char* skillSound(int type) {
    switch (type) {
        case Block::TYPE_SWORD:
            return "sword.mp3";
        case Block::TYPE_POTION:
            return "potion.mp3";
        case Block::TYPE_BOMB:
            return "bomb.mp3";
        case Block::TYPE_ARROW:
            return "bow.mp3";
        default:
            return nullptr;
    }
}

// Null is accepted because releaseChain passes it for an empty chain.
void showRing(Block* block, bool visible) {
    if (block && block->sprRing) block->sprRing->setVisible(visible);
}

}  // namespace

// --- the engine's callbacks: record only -------------------------------------------------------------

void ScenePuzzle::ccTouchesBegan(const std::vector<g2d::Touch*>& touches) {
    if (!touches.empty()) recordTouchBegan(touches.front()->getLocation());
}

void ScenePuzzle::ccTouchesMoved(const std::vector<g2d::Touch*>& touches) {
    if (!touches.empty()) recordTouchMoved(touches.front()->getLocation());
}

void ScenePuzzle::ccTouchesEnded(const std::vector<g2d::Touch*>& touches) {
    if (!touches.empty()) recordTouchEnded(touches.front()->getLocation());
}

void ScenePuzzle::recordTouchBegan(const g2d::Vec2& point) {
    m_touchBegan = true;
    m_touchBeganPoint = point;
}

// A later move overwrites an earlier one that was not yet worked on, so a quick swipe can jump
// over blocks. chainBlock copes by refusing a block that is not next to the last one.
void ScenePuzzle::recordTouchMoved(const g2d::Vec2& point) {
    m_touchMoved = true;
    m_touchMovedPoint = point;
}

void ScenePuzzle::recordTouchEnded(const g2d::Vec2& point) {
    m_touchEnded = true;
    // Ends the repeated handling of the move point, and also drops a move that was still waiting
    // when the finger lifted.
    m_touchMoved = false;
    m_touchEndedPoint = point;
}

// m_touchMoved is left alone: while the finger is down the last point is worked on again, which
// does no harm because selectBlock ignores the block it handled last.
void ScenePuzzle::initTouch() {
    m_touchBegan = false;
    m_touchEnded = false;
}

// --- working on the recorded touch -------------------------------------------------------------------

void ScenePuzzle::touchBeganPerformed() {
    if (!m_touchBegan) return;
    const g2d::Vec2 point = m_touchBeganPoint;
    // The eyes follow the finger even when the board takes no input, so this stands before the
    // checks below.
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block) block->followEyeBlock(point);
    // Tested before getEnableBoard, so the skill dialog can be closed even while the board is
    // disabled.
    if (m_state == 34) {
        cbCloseSkillDialog();
        return;
    }
    if (!getEnableBoard()) return;
    Block* block = getLocatedBlock(point);
    // A tool in hand takes the whole touch, including one that hits no block, so no chain can
    // start until it is used or put away.
    if (m_state == STATE_HAMMER) return selectFromHammer(block);
    if (m_state == STATE_BRUSH) return selectFromPaint(block);
    if (m_state == STATE_SHIFT) return selectFromShift(block);
    // The order matters: a hammer or brush block with STATUS_MOVE is picked up as a mover, because
    // selectShift is asked first.
    if (block && (selectShift(block) || selectHammer(block) || selectPaint(block))) return;
    if (m_inTutorial && !tutorialAllowsStart(block)) return;
    if (block) {
        selectBlock(block);
        dehighlightStage();
        // Without m_isTracing the later move and lift are ignored, so a frozen block cannot begin
        // a trace.
        if (block->status != Block::STATUS_ICE) m_isTracing = true;
        return;
    }
    // This step lets a chain start anywhere but keeps the fighters out of reach.
    if (m_inTutorial && m_tutorialStep == 6) return;
    touchFighter(point);
}

// Decides whether a touch may go on at the current tutorial step, with null standing for a touch
// off the blocks. Steps 1, 2 and 5 insist on the first block of a fixed path whose other cells are
// checked by tutorialAllowsBlock. Step 15 passes here, yet tutorialAllowsBlock refuses each block,
// which leaves just the fighters.
bool ScenePuzzle::tutorialAllowsStart(const Block* block) {
    const auto at = [block](int column, int row) {
        return block && block->column == column && block->row == row;
    };
    switch (m_tutorialStep) {
        case 1:
            return at(5, 0);
        case 2:
        case 5:
            return at(2, 2);
        case 6:
        case 15:
            return true;
        case 10:
        case 12:
            // No chain here, but a fighter may still be touched.
            return block == nullptr;
        default:
            // Any other step refuses the touch and runs the tutorial instead.
            tutorialInGame();
            return false;
    }
}

// On the player's turn a touch opens the skill dialog for any fighter, monsters included. Aiming
// is for monsters that are not gone.
void ScenePuzzle::touchFighter(const g2d::Vec2& point) {
    Unit* fighter = getLocatedUnit(point);
    if (!fighter) return;
    if (m_state == STATE_PLAYER_TURN) skillDialog(fighter);
    if (fighter->side != Unit::SIDE_MONSTER || fighter->state == Unit::STATE_GONE) return;
    // Touching the monster already aimed at clears the aim.
    setAim(aimedUnit() == fighter ? nullptr : fighter);
    playBattleSound("target_on.mp3");
}

void ScenePuzzle::touchMovedPerformed() {
    if (!m_touchMoved) return;
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block) block->followEyeBlock(m_touchMovedPoint);
    if (!getEnableBoard() || !m_isTracing) return;
    // Null is fine here: a finger between blocks leaves the chain as it is.
    selectBlock(getLocatedBlock(m_touchMovedPoint));
    highlightPossibleBlockAsChain();
}

void ScenePuzzle::touchEndedPerformed() {
    if (!m_touchEnded) return;
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block) block->unfollowEyeBlock(m_touchEndedPoint);
    const bool playerChain = getEnableBoard() && m_isTracing;
    // The opponent's trace ends through this same path, though the board may be closed to the
    // player then.
    const bool opponentChain = !playerChain && m_state == STATE_OPPONENT_TURN && m_isTracing;
    if (playerChain || opponentChain) {
        if (m_state == STATE_PLAYER_TURN || opponentChain) {
            dehighlightPossibleBlockAsChain();
            setIgnite();
            clearSelectedBlock();
        } else if (m_chainBlocks.size() < 3) {
            cancelChain();
        }
        m_isTracing = false;
        return;
    }
    if (m_state != STATE_TREASURE || !m_treasureSprite) return;
    if (!m_treasureSprite->boundingBox().containsPoint(m_touchEndedPoint)) return;
    m_treasureSprite->removeAllChildrenWithCleanup(true);
    // Each collected chest sits 20 further right: the first at x 80, the second at 100, the third
    // at 120. The counter goes up only after this position is worked out.
    const g2d::Vec2 shelf(20.0f * m_treasureNumber + 80, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 32);
    m_treasureSprite->stopAllActions();
    m_treasureSprite->runAction(
        g2d::Spawn::create(g2d::MoveTo::create(0.5f, shelf), g2d::ScaleTo::create(0.5f, 0.3f)));
    const int kind = itemType[std::min(m_areaIndex, MAX_AREAS - 1)];
    if ((kind >= 1 && kind <= 4) || kind == 100) playBattleSound("chest_get.mp3");
    // Drops just the scene's reference, so the sprite finishes its flight under its parent. The
    // empty pointer keeps a second touch from collecting the same chest.
    m_treasureSprite.reset();
    dismissTreasureTip();
    ++m_treasureNumber;
    setState(STATE_AREA_CLEARED);
}

// --- the chain ---------------------------------------------------------------------------------------

bool ScenePuzzle::isInChain(const Block* block) const {
    return std::find(m_chainBlocks.begin(), m_chainBlocks.end(), block) != m_chainBlocks.end();
}

bool ScenePuzzle::isSelectableBlock(const Block* block) const {
    return block && ChainRules::isSelectableBlock(*block, m_blackHoleMode || m_state == STATE_SHIFT);
}

// The block must not be null; selectBlock checks that first. Step 1 allows column 5, rows 0 to 2.
// Steps 2 and 5 allow the five cells (2,2), (3,1), (4,1), (5,1) and (6,2), given as column and
// row.
bool ScenePuzzle::tutorialAllowsBlock(const Block* block) const {
    if (m_state != STATE_PLAYER_TURN) return false;
    const int column = block->column;
    const int row = block->row;
    switch (m_tutorialStep) {
        case 1:
            return column == 5 && row <= 2;
        case 2:
        case 5:
            return (row == 2 && (column == 2 || column == 6)) || (row == 1 && column >= 3 && column <= 5);
        case 15:
            return false;
        default:
            return true;
    }
}

// A new block is offered to chainBlock, an earlier link shortens the chain back to itself, and the
// last link changes nothing. The line, unit highlight and counts are then redrawn from the chain,
// even when chainBlock refused.
void ScenePuzzle::selectBlock(Block* block) {
    if (!block || block == m_lastSelected || !isSelectableBlock(block)) return;
    if (m_inTutorial && !tutorialAllowsBlock(block)) return;
    if (!isInChain(block))
        chainBlock(block);
    else if (block != m_chainBlocks.back())
        shortenChainTo(block);
    setPoints(m_chainBlocks);
    highlightUnit();
    updateChainCounts();
    // Set for a refused block too, so a finger resting on it does not try again on every pass.
    m_lastSelected = block;
    highlightPossibleBlockAsChain();
}

// Keeps the given block and drops all links after it: going back to B in A, B, C, D releases C and
// D. The block must be in the chain, since the search result is advanced by one without a check.
void ScenePuzzle::shortenChainTo(Block* block) {
    auto keep = std::find(m_chainBlocks.begin(), m_chainBlocks.end(), block) + 1;
    for (auto dropped = keep; dropped != m_chainBlocks.end(); ++dropped) {
        (*dropped)->unchain();
        hideBlockParticle(*dropped);
        // Each dropped link gives its share of the black hole's allowance back.
        if (m_blackHoleMode) ++m_blackHoleLeft;
    }
    m_chainBlocks.erase(keep, m_chainBlocks.end());
    std::vector<int> types;
    for (const Block* kept : m_chainBlocks) types.push_back(kept->blockType);
    // accept only moves the marks forward, so they are worked out afresh from the types that
    // remain.
    m_chainMarks = ChainRules::marksOf(types);
}

// Credits each fighter on the side whose turn it is with the chained blocks of its colour. Job 1
// takes colour 0 and job 4 takes colour 3, so three blocks of colour 0 and a rainbow give job 1 a
// count of 3. Blocks with a status add nothing, and black hole chains leave the counts alone.
void ScenePuzzle::updateChainCounts() {
    if (m_blackHoleMode) return;
    std::array<int, 4> colourCounts{};
    for (const Block* block : m_chainBlocks)
        if (block->status == Block::STATUS_NONE && Block::isColour(block->blockType))
            ++colourCounts[block->blockType];
    UnitSlots& side = m_opponentTurn ? enemyUnit : userUnit;
    for (int slot = 0; slot < m_userCount && slot < UNIT_SLOTS; ++slot) {
        Unit* fighter = side[slot];
        if (!fighter) continue;
        fighter->chainCount = fighter->job >= 1 && fighter->job <= 4 ? colourCounts[fighter->job - 1] : 0;
    }
}

// Adds a block at the end of the chain, or returns false if the rules refuse it. The first block
// sets the mode: a black hole switches to counting blocks.
bool ScenePuzzle::chainBlock(Block* block) {
    if (!block) return false;
    Block* previous = m_chainBlocks.empty() ? nullptr : m_chainBlocks.back();
    if (!previous) {
        showRing(block, true);
        if (block->blockType == Block::TYPE_BLACKHOLE) {
            m_blackHoleMode = true;
            // The black hole uses up one place itself, hence the extra one. A count of 4 gives a
            // total of 5, with 4 left once the black hole is in the chain.
            m_blackHoleLeft = m_blackHoleTotal = block->count + 1;
            playBattleSound("sb_black_on.mp3");
        }
    }
    if (previous && !getIsNeighborBlock(previous, block)) return false;
    if (m_blackHoleMode && m_blackHoleLeft <= 0) return false;
    // accept also updates m_chainMarks, so it comes after the neighbour and allowance checks; a
    // block refused by those must leave no trace in the marks.
    if (!ChainRules::accept(m_chainMarks, block->blockType, m_blackHoleMode)) return false;
    const int type = block->blockType;
    if (type <= Block::TYPE_RAINBOW || type == Block::TYPE_BLACKHOLE || ChainRules::blockColour(type) >= 0) {
        playBattleSound("block_tap.mp3");
    } else if (const char* sound = skillSound(block->blockType)) {
        playBattleSound(sound);
    }
    m_chainBlocks.push_back(block);
    showBlockParticle(block);
    block->chain(previous);
    // The first block has no predecessor to link to, so its flag is set here;
    // highlightPossibleBlockAsChain relies on it to skip chained blocks.
    if (!previous) block->isChained = true;
    if (m_blackHoleMode) --m_blackHoleLeft;
    return true;
}

void ScenePuzzle::cancelChain() {
    if (m_chainBlocks.empty()) return;
    releaseChain(userUnit, UNIT_SLOTS);
}

// Undoes everything a trace has set on blocks, fighters and display. The blocks are unchained
// before the list is cleared, and the last setPoints gets the empty chain, which hides the line
// and marks.
void ScenePuzzle::releaseChain(UnitSlots& fighters, int slots) {
    showRing(m_chainBlocks.empty() ? nullptr : m_chainBlocks.front(), false);
    for (Block* block : m_chainBlocks) {
        hideBlockParticle(block);
        block->unchain();
    }
    // The caller's slot count is capped so the loop stays inside the array.
    for (int slot = 0; slot < std::min(slots, UNIT_SLOTS); ++slot) {
        Unit* fighter = fighters[slot];
        if (!fighter) continue;
        fighter->chainCount = fighter->multiplier = fighter->powerShown = 0;
        hideFaceCut(fighter);
    }
    highlightStage();
    m_chainMarks = ChainRules::Marks{};
    m_chainBlocks.clear();
    m_lastSelected = nullptr;
    setPoints(m_chainBlocks);
}

// --- shading -----------------------------------------------------------------------------------------

void ScenePuzzle::tintBoard(std::uint8_t shade) {
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block) block->setColor(shade, shade, shade);
    if (m_sprBoardBg) m_sprBoardBg->setColor(g2d::Color3B(shade, shade, shade));
}

// Greys the blocks that no longer fit the chain's marks, where -1 means not yet fixed. With colour
// 1 fixed, blocks of colour 0 turn grey, while skill blocks stay lit until a skill is fixed too.
// Rainbows are exempt from the skill test, and in black hole mode the whole board stays white.
void ScenePuzzle::highlightPossibleBlockAsChain() {
    // Starts from white so that blocks greyed for an earlier state of the chain light up again
    // after it is shortened.
    tintBoard(kWhite);
    if (m_blackHoleMode) return;
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            if (!block || block->isChained) continue;
            const int colour = ChainRules::blockColour(block->blockType);
            const bool otherColour =
                m_chainMarks.colour != -1 && colour >= 0 && colour != m_chainMarks.colour;
            const bool otherSkill = m_chainMarks.skill != -1 && colour < 0 &&
                                    block->blockType != Block::TYPE_RAINBOW &&
                                    block->blockType != m_chainMarks.skill;
            if (otherColour || otherSkill) block->setColor(kGrey, kGrey, kGrey);
        }
    // tintBoard has just whitened the background, so it is darkened again at the end.
    if (m_sprBoardBg) m_sprBoardBg->setColor(g2d::Color3B(kGrey, kGrey, kGrey));
}

void ScenePuzzle::dehighlightPossibleBlockAsChain() {
    tintBoard(kWhite);
}

// --- is a chain possible -----------------------------------------------------------------------------

bool ScenePuzzle::getIsChainBlock(const Block* block) const {
    if (!block || block->blockType == Block::TYPE_EMPTY) return false;
    if (ChainRules::actsAlone(block->blockType)) return true;
    if (!isSelectableBlock(block)) return false;
    ChainRules::Marks start;
    if (!ChainRules::accept(start, block->blockType, false)) return false;
    // Each try starts again from the first block's marks, and every block of it must be one the
    // player could really trace, so the answer never promises a chain that cannot be drawn.
    for (const Block* next : getNeighborBlock(block)) {
        ChainRules::Marks second = start;
        if (!isSelectableBlock(next) || !ChainRules::accept(second, next->blockType, false)) continue;
        for (const Block* third : getNeighborBlock(next)) {
            // The third block must not be the first again, as a neighbour's neighbours include the
            // block itself.
            if (third == block || !isSelectableBlock(third)) continue;
            ChainRules::Marks last = second;
            if (ChainRules::accept(last, third->blockType, false)) return true;
        }
    }
    return false;
}

// Tries each cell on the board as a first block and stops at the first success. The refill of a
// dead board relies on this answer.
bool ScenePuzzle::checkExistChain() const {
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row)
            if (BoardCell::isOnBoard(column, row) && getIsChainBlock(cellOf(column, row))) return true;
    return false;
}

// --- the path display --------------------------------------------------------------------------------

int ScenePuzzle::getAngle(const Block* a, const Block* b) const {
    return BoardGeometry::angleBetween(a->column, a->row, b->column, b->row);
}

// Line pieces belong to cells and not to the chain, so all of them are hidden; otherwise a
// shortened chain would leave its old pieces showing.
void ScenePuzzle::resetPoints() {
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row)
            for (int piece = 0; piece < kChainLinePieces; ++piece)
                if (g2d::Sprite* sprite = chainLinePiece(column, row, piece)) sprite->setVisible(false);
    for (int index = 0; index < kTargetMarks; ++index) {
        g2d::Sprite* mark = targetMark(index);
        if (!mark) continue;
        mark->setVisible(false);
        if (g2d::Node* inner = mark->getChildByTag(TAG_TARGET_INNER)) inner->setVisible(false);
    }
}

// Redraws from nothing each time. A single block shows no line, because an end piece needs a
// second block to point at.
void ScenePuzzle::setPoints(const std::vector<Block*>& chain) {
    resetPoints();
    if (m_blackHoleMode)
        placeBlackHoleTargets(chain);
    else if (chain.size() >= 2)
        drawChainLine(chain);
}

void ScenePuzzle::placeBlackHoleTargets(const std::vector<Block*>& chain) {
    if (chain.empty()) return;
    const int length = static_cast<int>(chain.size());
    // Shows how many blocks may still follow. With a total of 5 the black hole alone shows 4, and
    // with two blocks after it 2.
    chain.front()->showHoleNumber(m_blackHoleTotal - length);
    // Every block after the black hole gets a mark; a chain as long as the black hole allows shows
    // the inner marks too.
    const bool full = length == m_blackHoleTotal;
    for (int k = 1; k < length && k <= kTargetMarks; ++k) {
        g2d::Sprite* mark = targetMark(k - 1);
        if (!mark) continue;
        mark->setPosition(chain[static_cast<std::size_t>(k)]->getPosition());
        mark->setVisible(true);
        if (g2d::Node* inner = mark->getChildByTag(TAG_TARGET_INNER)) inner->setVisible(full);
    }
}

// Needs at least two blocks, which setPoints ensures. Both ends get piece 0, turned towards their
// only neighbour; the links between get a piece chosen by the angle between their two arms.
void ScenePuzzle::drawChainLine(const std::vector<Block*>& chain) {
    auto place = [this](const Block* block, int piece, int angle) {
        g2d::Sprite* sprite = chainLinePiece(block->column, block->row, piece);
        if (!sprite) return;
        sprite->setRotation(static_cast<float>(angle));
        sprite->setVisible(true);
    };
    place(chain.front(), 0, getAngle(chain[0], chain[1]));
    place(chain.back(), 0, getAngle(chain.back(), chain[chain.size() - 2]));
    for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
        const int towardsPrevious = getAngle(chain[i], chain[i - 1]);
        const int towardsNext = getAngle(chain[i], chain[i + 1]);
        const int turn = towardsNext - towardsPrevious;
        // One picture serves both directions of travel, so the rotation comes from the arm that
        // has the other one 60, 120 or 180 degrees further on. Previous at 0 and next at 120 gives
        // a turn of 120 and uses 0; traced backwards the turn is -120, and the next arm, again 0,
        // is used.
        const bool turnedByPrevious =
            turn == 60 || turn == -300 || turn == 120 || turn == -240 || turn == 180;
        // Piece 3 is the straight line, 1 the bend of 60 degrees and 2 the bend of 120. A turn of
        // 300 is 60 the other way round, so it shares piece 1.
        const int bend = std::abs(turn) == 180                                        ? 3
                         : (turn == 60 || turn == -300 || turn == 300 || turn == -60) ? 1
                                                                                      : 2;
        place(chain[i], bend, turnedByPrevious ? towardsPrevious : towardsNext);
    }
}

// --- the move tool's exchange ------------------------------------------------------------------------

void ScenePuzzle::swapBlock(Block* a, Block* b) {
    if (!a || !b) return;
    // Everything needed later is read first, because b is overwritten before a is filled from it.
    const int typeA = a->blockType;
    const int typeB = b->blockType;
    const bool advancedA = a->isAdvanced;
    const bool advancedB = b->isAdvanced;
    const int countB = b->count;
    b->isAdvanced = advancedA;
    b->count = 0;
    b->status = Block::STATUS_NONE;
    b->changeBlockType(typeA, true, 0);
    a->isAdvanced = advancedB;
    a->count = countB;
    a->status = Block::STATUS_NONE;
    a->changeBlockType(typeB, true, 0);
}

}  // namespace KRV
