// Gravity and the floor: the board falls inside each column, and floor blocks that reach the bottom
// drop out with their effect stored for later.

#include <string>

#include "Engine/ZR_Engine.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/BoardGravity.h"
#include "battle/BoardGrid.h"
#include "battle/ScenePuzzle.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/VuLayout.h"

namespace KRV {

namespace {

constexpr int kDepthDrop = 22;
constexpr float kDropDistance = 240;
constexpr float kDropSeconds = 0.4f;

// Copies the live blocks into a plain value grid for the BoardGravity rules. An empty cell is left
// as BoardGrid made it, and changes to the grid do not reach the blocks themselves.
BoardGrid gridOf(const ScenePuzzle::BoardColumns& columns) {
    BoardGrid grid;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row)
            if (const Block* block = columns[column][row])
                grid.at(column, row) = GridBlock{block->blockType, block->status, block->count};
    return grid;
}

// The picture that falls off the board in place of a floor block; its child, if any, sits behind it.
struct DropPicture {
    std::string main;
    std::string behind;
};

// The default case numbers the remaining craft pictures from one: a block of TYPE_CRAFT_FIRST
// gives "block_v1.png", the next type "block_v2.png". A new block type without its own case also
// lands there.
DropPicture dropPictureOf(const Block& block) {
    switch (block.blockType) {
        case Block::TYPE_HOLYWATER:
            return {"block_holywater.png", ""};
        case Block::TYPE_DEVIL:
            return {"block_devil0.png", "block_devil1.png"};
        case Block::TYPE_BLOODWATER:
            return {"block_devilholywater.png", ""};
        case Block::TYPE_SHIELD:
            return {"shield_block.png", ""};
        case Block::TYPE_CANNON:
            // The cannon's count selects the picture behind the base, so a count of 3 gives
            // "block_canon_3.png".
            return {"block_canon_base.png", "block_canon_" + std::to_string(block.count) + ".png"};
        case Block::TYPE_CRAFT_S:
            return {"block_s.png", ""};
        case Block::TYPE_CRAFT_M:
            return {"block_m.png", ""};
        default:
            return {"block_v" + std::to_string(block.blockType - Block::TYPE_CRAFT_FIRST + 1) + ".png", ""};
    }
}

// The fall is shown by a separate sprite at the block's place, so the caller can remove the block
// at once without cutting the animation short.
void dropOffTheBoard(const Block& block) {
    const DropPicture picture = dropPictureOf(block);
    g2d::Sprite* drop =
        BattleSprite::addTo(ZR_ENGINE::ZR_Engine::getCurrentLayer(), picture.main, kDepthDrop);
    drop->setPosition(block.getPosition());
    if (!picture.behind.empty()) {
        // Depth -1 draws the child behind its parent. As a child it falls and is removed together
        // with the main picture.
        g2d::Sprite* back = BattleSprite::addTo(drop, picture.behind, -1);
        back->setPosition(vu::contentCentre(drop));
    }
    drop->runAction(g2d::Sequence::create(g2d::MoveBy::create(kDropSeconds, g2d::Vec2(0, -kDropDistance)),
                                          g2d::RemoveSelf::create()));
}

}  // namespace

int ScenePuzzle::getBlankRow(int column) const {
    return BoardGravity::blankRow(gridOf(m_board[m_boardIndex]), column);
}

int ScenePuzzle::getRowFloor(int column) const {
    return BoardGravity::rowFloor(gridOf(m_board[m_boardIndex]), column);
}

// Asks BoardGravity for the moves and repeats them on the real pointers, in the order given. Only
// the row and the pointers change here; isFalling marks the blocks whose pictures still have to
// follow.
void ScenePuzzle::closeBoardGaps() {
    BoardColumns& columns = m_board[m_boardIndex];
    BoardGrid grid = gridOf(columns);
    for (const GravityMove& move : BoardGravity::closeGaps(grid)) {
        Block*& from = columns[move.column][move.fromRow];
        // The pointer is saved before the old cell is emptied, because from is a reference into
        // the board.
        Block* block = from;
        from = nullptr;
        block->row = move.toRow;
        block->isFalling = true;
        columns[move.column][move.toRow] = block;
    }
}

void ScenePuzzle::findBlockFloorDown() {
    // The list is complete before the first block goes, so removals cannot change which blocks
    // leave. The board is refilled once, after all of them are gone.
    const std::vector<BoardCell> leaving = BoardGravity::floorBlocksLeaving(gridOf(m_board[m_boardIndex]));
    for (const BoardCell& cell : leaving) removeBlockFloorDown(m_board[m_boardIndex][cell.column][cell.row]);
    if (!leaving.empty()) fillBoard();
}

void ScenePuzzle::removeBlockFloorDown(Block* block) {
    if (!block) return;
    playBattleSound("sb_falldown.mp3");
    // The picture needs the block's type and position, and the switch below its type, so
    // removeBlock has to stay the last step.
    dropOffTheBoard(*block);
    switch (block->blockType) {
        case Block::TYPE_HOLYWATER:
            // The water counters only record what fell; checkPreEffect later finds them above zero
            // and starts the effect.
            ++m_holyWaterLevel;
            break;
        case Block::TYPE_BLOODWATER:
            ++m_bloodWaterPending;
            break;
        case Block::TYPE_SHIELD:
            // The party is covered from this moment, before the shield's own effect plays.
            m_shieldPending = true;
            raiseShield();
            break;
        default:
            if (block->blockType >= Block::TYPE_CRAFT_FIRST && block->blockType <= Block::TYPE_CRAFT_M)
                regCraftBlock(block->blockType);
            break;
    }
    removeBlock(block, false);
}

}  // namespace KRV
