// The tools a player touches instead of tracing a chain (hammer, brush, move), the board that offers
// no chain at all, and the offer of a second shuffle.

#include <cmath>
#include <numbers>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/JobLook.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "frame/PopupDialog.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Localization.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kDepthToolMarker = 22;
constexpr int kDepthBrushStroke = 22;
constexpr std::uint8_t kGrey = 128;
constexpr std::uint8_t kWhite = 255;
constexpr float kMarkerSeconds = 0.2f;
constexpr float kPaintDelay = 0.2f;
// Delay in seconds per row, so the rows of a dead board leave one after another instead of all
// together.
constexpr float kNoMoveRowDelay = 0.2f;
constexpr float kNoMoveDrop = 480;
constexpr float kNoMoveDropSeconds = 0.5f;
// Fixed wait from the start of the drop to the refill; cbNomoreMoves does not check whether the
// falling blocks have finished.
constexpr float kNoMoveRefillSeconds = 2.0f;
constexpr float kNoMoveMessageY = 160;
constexpr int kPlainRefillTries = 100;
// One key schedules the refill, cancels it, and tells handleNoMoveBoard that a refill is already
// waiting.
constexpr const char* kNoMoveKey = "ScenePuzzle::cbNomoreMoves";
const g2d::Vec2 kReshuffleDialogAt(160, 360);

// The move tool exchanges only with a colour or rainbow block that carries no status. Null, for a
// cell without a block, fails as well.
bool isPlainTarget(const Block* block) {
    return block && block->status == Block::STATUS_NONE && Block::isColourOrRainbow(block->blockType);
}

// White is the fallback because tinting with it leaves the stroke's own colours as they are.
g2d::Color3B paintTint(int colour) {
    switch (colour) {
        case Block::TYPE_RED:
            return {255, 28, 64};
        case Block::TYPE_BLUE:
            return {0, 150, 255};
        case Block::TYPE_GREEN:
            return {66, 255, 0};
        case Block::TYPE_YELLOW:
            return {255, 255, 53};
        default:
            return g2d::Color3B::white();
    }
}

// Frames once at a place on the battle layer, tinted and turned, then the sprite goes.
void playStroke(g2d::Node* layer, const char* format, const g2d::Vec2& at, const g2d::Color3B& tint,
                float rotation) {
    char first[64];
    // The format needs exactly one integer placeholder, because it names both this first picture
    // and the frames of the animation below.
    std::snprintf(first, sizeof first, format, 0);
    g2d::Sprite* stroke = BattleSprite::addTo(layer, first, kDepthBrushStroke);
    stroke->setName(ScenePuzzle::kBrushStrokeName);
    stroke->setPosition(at);
    stroke->setColor(tint);
    stroke->setRotation(rotation);
    std::vector<g2d::FiniteTimeAction*> steps;
    // Without an animation the sequence holds just RemoveSelf, so the stroke still goes away
    // instead of staying on the board.
    if (g2d::Animate* frames = BattleSprite::animation(format, 0, 4, 0.1f)) steps.push_back(frames);
    steps.push_back(g2d::RemoveSelf::create());
    stroke->runAction(g2d::Sequence::createWithVector(steps));
}

}  // namespace

// --- markers -------------------------------------------------------------------------------------------

void ScenePuzzle::addToolMarker(std::vector<g2d::RefPtr<g2d::Sprite>>& markers, const g2d::Vec2& from,
                                const g2d::Vec2& to) {
    g2d::Sprite* marker = BattleSprite::addTo(this, "block_hammer_target.png", kDepthToolMarker);
    marker->setName(kToolMarkerName);
    marker->setPosition(from);
    // The marker starts at no size and grows while it travels. selectShift passes the same point
    // twice, so there it grows on the spot.
    marker->setScale(0);
    marker->runAction(g2d::Spawn::create(g2d::MoveTo::create(kMarkerSeconds, to),
                                         g2d::ScaleTo::create(kMarkerSeconds, 1.0f)));
    markers.emplace_back(marker);
}

// The list is emptied at once, while the sprites live on under their parent until they have
// shrunk. A new set can therefore be added to the same list while the old one is still leaving.
void ScenePuzzle::dropToolMarkers(std::vector<g2d::RefPtr<g2d::Sprite>>& markers) {
    for (g2d::RefPtr<g2d::Sprite>& marker : markers) {
        // A marker dropped soon after it was added may still be growing, and that ScaleTo would
        // work against the shrinking one.
        marker->stopAllActions();
        marker->setName("");
        marker->runAction(
            g2d::Sequence::create(g2d::ScaleTo::create(kMarkerSeconds, 0), g2d::RemoveSelf::create()));
    }
    markers.clear();
}

// Takes a tool in hand: remembers it, collects the neighbouring blocks it may act on, and greys
// the rest of the board, the tool included. Types from greyFrom upwards are refused, and
// colourOnly narrows the choice to plain colours. The selectFrom methods later accept a touch only
// if its block is in m_toolTargets, so this list decides what is legal, not the shading.
void ScenePuzzle::markToolTargets(Block* tool, int greyFrom, bool colourOnly) {
    tool->onSkillTrigger();
    m_toolTargets.clear();
    m_toolBlock = tool;
    // Picking up a tool while an earlier one is still marked must not leave two sets of markers on
    // the board.
    dropToolMarkers(m_targetMarkers);
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            if (!block || block->blockType == Block::TYPE_EMPTY) continue;
            const bool target = block->blockType < greyFrom && getIsNeighborBlock(tool, block) &&
                                block != tool && (!colourOnly || Block::isColour(block->blockType));
            if (!target) {
                block->setColor(kGrey, kGrey, kGrey);
                continue;
            }
            block->setColor(kWhite, kWhite, kWhite);
            m_toolTargets.push_back(block);
            addToolMarker(m_targetMarkers, tool->getPosition(), block->getPosition());
        }
}

// Undoes the shading of markToolTargets and forgets the tool. Whatever still needs m_toolBlock or
// m_toolTargets has to run before this. The markers are not touched here; callers drop them
// separately.
void ScenePuzzle::putDownTool() {
    m_toolTargets.clear();
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block) block->setColor(kWhite, kWhite, kWhite);
    m_toolBlock = nullptr;
}

// --- hammer --------------------------------------------------------------------------------------------

bool ScenePuzzle::selectHammer(Block* block) {
    // False means the touch was not for this tool, and touchBeganPerformed goes on to the next
    // possibility.
    if (m_state != STATE_PLAYER_TURN && m_state != STATE_HAMMER) return false;
    if (!block || block->blockType != Block::TYPE_HAMMER) return false;
    markToolTargets(block, Block::TYPE_HOLYWATER, false);
    setState(STATE_HAMMER);
    return true;
}

// A touch that hits no block leaves the hammer in hand. A block outside the targets puts it away,
// and a target is smashed along with its whole colour.
void ScenePuzzle::selectFromHammer(Block* block) {
    if (!block) return;
    Block* hammer = m_toolBlock;
    if (!hammer || std::find(m_toolTargets.begin(), m_toolTargets.end(), block) == m_toolTargets.end()) {
        if (hammer) {
            // Takes back the triggered look of the hammer, since it was not used and stays on the
            // board.
            hammer->isSkillTriggered = false;
            if (hammer->sprGlow) hammer->sprGlow->setVisible(false);
        }
        putDownTool();
        setState(STATE_PLAYER_TURN);
        dropToolMarkers(m_targetMarkers);
        return;
    }
    smashColour(block);
}

// Builds a chain out of every block on the board that shares the target's type, wherever it lies
// and whatever its status, with the hammer as the last link. The turn then goes on from
// m_chainBlocks as if the player had traced it. selectFromHammer has already made sure that
// m_toolBlock is set.
void ScenePuzzle::smashColour(Block* target) {
    Block* hammer = m_toolBlock;
    // A rainbow has no colour of its own, so one is drawn at random.
    const int colour =
        target->blockType == Block::TYPE_RAINBOW ? ZR_ENGINE::ZR_Math::getRandom(0, 4) : target->blockType;
    m_toolTurn = true;
    m_chainBlocks.clear();
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block && block->blockType == colour) m_chainBlocks.push_back(block);
    m_chainBlocks.push_back(hammer);
    // The hammer counts as a link of the chain it starts.
    const int credited = static_cast<int>(m_chainBlocks.size());
    // Colours count from 0 and jobs from 1. With five blocks of colour 2 on the board, credited is
    // 6 and goes to the fighters of job 3; the others get 0. If the type is not a colour, nobody
    // is credited.
    for (int slot = 0; slot < std::min(m_userCount, UNIT_SLOTS); ++slot)
        if (Unit* fighter = userUnit[slot])
            fighter->chainCount = Block::isColour(colour) && fighter->job == colour + 1 ? credited : 0;
    m_toolTargets.clear();
    m_toolBlock = nullptr;
    clearSelectedBlock();
    dropToolMarkers(m_targetMarkers);
    playBattleSound("sb_hammer_on.mp3");
}

// --- brush ---------------------------------------------------------------------------------------------

bool ScenePuzzle::selectPaint(Block* block) {
    if (m_state != STATE_PLAYER_TURN && m_state != STATE_BRUSH) return false;
    if (!block || block->blockType != Block::TYPE_BRUSH) return false;
    markToolTargets(block, Block::TYPE_RAINBOW, true);
    setState(STATE_BRUSH);
    return true;
}

// As with the hammer, a touch off the blocks changes nothing and a block outside the targets puts
// the brush away. Painting comes before putDownTool, which clears the brush and the target list
// that paintFrom reads.
void ScenePuzzle::selectFromPaint(Block* block) {
    if (!block) return;
    Block* brush = m_toolBlock;
    const bool target = std::find(m_toolTargets.begin(), m_toolTargets.end(), block) != m_toolTargets.end();
    if (brush && target) {
        paintFrom(block);
    } else if (brush) {
        brush->isSkillTriggered = false;
        if (brush->sprGlow) brush->sprGlow->setVisible(false);
    }
    putDownTool();
    setState(STATE_PLAYER_TURN);
    dropToolMarkers(m_targetMarkers);
}

// The touched block only chooses the colour: all the marked neighbours and the brush itself take
// it on. Two neighbours of another colour, the touched one and the brush thus become four blocks
// of one colour.
void ScenePuzzle::paintFrom(Block* target) {
    Block* brush = m_toolBlock;
    playBattleSound("block_paint.mp3");
    const int colour = target->blockType;
    const g2d::Color3B tint = paintTint(colour);
    for (Block* painted : m_toolTargets) {
        if (!Block::isColour(painted->blockType)) continue;
        // Painting also removes whatever status the block carried.
        painted->status = Block::STATUS_NONE;
        painted->changeBlockType(colour, false, kPaintDelay);
        const g2d::Vec2 towardsBrush = brush->getPosition() - painted->getPosition();
        // Turns the stroke towards the brush. A block straight below the brush gives an angle of
        // 90 and a rotation of -360, which is upright; one straight to its left gives 0 and -270,
        // a quarter turn.
        const float angle = std::atan2(towardsBrush.y, towardsBrush.x) * 180.0f / std::numbers::pi_v<float>;
        playStroke(this, "block_brush_b%d.png", painted->getPosition(), tint, -angle - 270.0f);
    }
    brush->isSkillTriggered = false;
    brush->status = Block::STATUS_NONE;
    brush->changeBlockType(colour, false, kPaintDelay);
    playStroke(this, "block_brush_a%d.png", brush->getPosition(), tint, 0);
}

// --- move ----------------------------------------------------------------------------------------------

bool ScenePuzzle::selectShift(Block* block) {
    // Unlike hammer and brush, this tool is recognised by the status of a block and not by its
    // type, so a block of any type can be the mover.
    if (m_state != STATE_PLAYER_TURN && m_state != STATE_HAMMER) return false;
    if (!block || block->status != Block::STATUS_MOVE) return false;
    m_toolBlock = block;
    setState(STATE_SHIFT);
    playBattleSound("ew_btn_01.mp3");
    dropToolMarkers(m_moveMarkers);
    // The exchange is not limited to neighbours: each plain block on the board is offered.
    for (const auto& column : m_board[m_boardIndex])
        for (Block* other : column)
            if (other != block && isPlainTarget(other))
                addToolMarker(m_moveMarkers, other->getPosition(), other->getPosition());
    return true;
}

// Here a touch off the blocks cancels, as does touching the mover again or a block that is not
// plain. The markers and m_toolBlock are cleared first, so every way out leaves no tool in hand.
void ScenePuzzle::selectFromShift(Block* block) {
    dropToolMarkers(m_moveMarkers);
    Block* mover = m_toolBlock;
    m_toolBlock = nullptr;
    if (!mover || !block || block == mover || !isPlainTarget(block)) {
        setState(STATE_PLAYER_TURN);
        return;
    }
    // Moving a block earns no chain credit, so counts left from earlier tracing are wiped.
    for (int slot = 0; slot < std::min(m_userCount, UNIT_SLOTS); ++slot)
        if (Unit* fighter = userUnit[slot]) fighter->chainCount = 0;
    swapBlock(mover, block);
    m_toolTurn = true;
    // swapBlock exchanges contents, not places, so the touched block now holds the mover's type
    // and is the one to set off.
    m_chainBlocks = {block};
    clearSelectedBlock();
    playBattleSound("ew_btn_01.mp3");
}

// --- the board with no chain ---------------------------------------------------------------------------

void ScenePuzzle::handleNoMoveBoard() {
    if (isScheduled(kNoMoveKey)) return;  // the board is already on its way out
    ++m_deadBoards;
    for (auto& column : m_board[m_boardIndex])
        for (Block*& cell : column) {
            Block* block = cell;
            if (!block || block->blockType == Block::TYPE_EMPTY) continue;
            // The cell lets go before dropBlockOffBoard hands the block to m_leavingBlocks;
            // otherwise the board would keep a pointer to a block that is deleted after its fall.
            // Blocks of TYPE_EMPTY stay in their cells.
            cell = nullptr;
            dropBlockOffBoard(block);
        }
    showBoardMessage("NOBLOCK_CONNECT", kNoMoveMessageY, nullptr);
    schedule([this](float dt) { cbNomoreMoves(dt); }, kNoMoveKey, kNoMoveRefillSeconds);
}

// Takes ownership of a block already removed from its cell and lets it fall. The chain, the skill
// list, the last selection and the gimmick records forget it first, because the block is deleted
// when the fall ends.
void ScenePuzzle::dropBlockOffBoard(Block* block) {
    if (block->status == Block::STATUS_ICE) block->unlockBlock();
    std::erase(m_chainBlocks, block);
    std::erase(m_skillBlocks, block);
    if (m_lastSelected == block) m_lastSelected = nullptr;
    forgetGimmickBlock(block);
    m_leavingBlocks.emplace_back(block);
    // Lower row numbers wait longer: each step down in row adds 0.2 seconds, and the fall itself
    // takes 0.5.
    const float wait = static_cast<float>(BoardCell::kRows - block->row) * kNoMoveRowDelay;
    for (g2d::Sprite* sprite : {block->sprRing.get(), block->sprGlow.get(), block->sprEffect.get(),
                                block->sprOverlay.get(), block->sprOverlay2.get()})
        if (sprite)
            sprite->runAction(
                g2d::Sequence::create(g2d::DelayTime::create(wait),
                                      g2d::MoveBy::create(kNoMoveDropSeconds, g2d::Vec2(0, -kNoMoveDrop))));
    g2d::Sprite* body = block->sprBlock.get();
    // With no body sprite there is no action to end the fall, so the block is deleted right away
    // and must not be used after this call.
    if (!body) {
        cbNomoreMovesBlockRemove(nullptr, block);
        return;
    }
    body->stopAllActions();
    body->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(wait), g2d::MoveBy::create(kNoMoveDropSeconds, g2d::Vec2(0, -kNoMoveDrop)),
        g2d::CallFunc::create([this, body, block] { cbNomoreMovesBlockRemove(body, block); })));
}

// Erasing the owning pointer deletes the block, so this is the end of its life.
void ScenePuzzle::cbNomoreMovesBlockRemove(g2d::Node*, Block* block) {
    std::erase_if(m_leavingBlocks,
                  [block](const std::unique_ptr<Block>& leaving) { return leaving.get() == block; });
}

void ScenePuzzle::cbNomoreMoves(float) {
    // Comes first because handleNoMoveBoard returns at once while this key is scheduled; a new
    // board that is dead again could then not be cleared.
    unschedule(kNoMoveKey);
    refillDeadBoard();
    const int turnState = m_opponentTurn ? STATE_OPPONENT_TURN : STATE_PLAYER_TURN;
    if (m_state != turnState) {
        setState(turnState);
        return;
    }
    // Entering the turn again looks at the new board once more.
    m_stateTick = 0;
    enterStateEffects(turnState);
}

// A refill that offers a chain ends the run of dead boards. One that does not is left lying, to be
// dropped in its turn, until m_deadBoards reaches the limit and plain colours are laid instead.
void ScenePuzzle::refillDeadBoard() {
    fillBoard();
    if (checkExistChain()) {
        m_deadBoards = 0;
        return;
    }
    if (m_deadBoards < kDeadBoardsBeforePlainRefill) return;
    ZRLog::log("ScenePuzzle: %d dead boards in a row, refilling with plain colours", m_deadBoards);
    layPlainColours();
    m_deadBoards = 0;
}

// Lays random blocks without status over the whole board until a chain exists. After 100 failed
// tries it keeps the last layout and overwrites three cells of column 0 with red, so the loop
// cannot run forever.
void ScenePuzzle::layPlainColours() {
    for (int attempt = 0; attempt < kPlainRefillTries; ++attempt) {
        for (int column = 0; column < BoardCell::kColumns; ++column)
            for (int row = 0; row < BoardCell::kRows; ++row)
                if (BoardCell::isOnBoard(column, row))
                    putBlock(new Block(ZR_ENGINE::ZR_Math::getRandom(0, 4), column, row, false, 0,
                                       Block::STATUS_NONE));
        if (checkExistChain()) return;
    }
    // A column of one colour always chains.
    for (int row = 0; row < 3; ++row)
        putBlock(new Block(Block::TYPE_RED, 0, row, false, 0, Block::STATUS_NONE));
}

// --- the second shuffle --------------------------------------------------------------------------------

void ScenePuzzle::dialogReSuffle() {
    const vu::Localization* texts = vu::Localization::instance();
    PopupDialog* dialog = PopupDialog::addConfirmDialog(this, texts->getValue("CARD", "UNIT_SKILL_25"),
                                                        texts->getValue("CARD", "SHUFFLE_AGAIN"), this,
                                                        menu_selector(ScenePuzzle::cbReSuffle));
    // Moves the dialog from its default place; without a dialog or background there is nothing to
    // move.
    if (dialog && dialog->getBg()) dialog->getBg()->setPosition(kReshuffleDialogAt);
}

}  // namespace KRV
