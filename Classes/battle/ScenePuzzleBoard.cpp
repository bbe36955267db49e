/*
 * Makes the blocks of the puzzle board, refills its holes, changes blocks already lying there and
 * answers which block sits where. initBlockData prepares the generator and the gimmick counters;
 * fillBoard then closes gaps, picks a rail and hands the empty cells to createBlock, which turns a
 * generator piece into a block type and may put a gimmick in its place. Draw position, rail number
 * and gimmick counters are members shared along that path, so the order in which cells are visited
 * decides what lands where. Changes to existing blocks go through changeBlock, which works on
 * listed cells or picks random ones.
 */
#include <algorithm>
#include <cmath>

#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/BoardGeometry.h"
#include "battle/GimmickKinds.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"

namespace KRV {

namespace {

// Refills nested deeper than this (the floor took blocks out and asked for more) stop making
// blocks that leave the board at once, so a rail of such pieces cannot refill for ever.
constexpr int kMaxRefillDepth = 8;
constexpr std::uint8_t kGrey = 128;

// Odd columns have one playable cell fewer: their last row holds a TYPE_EMPTY block, so the cell
// is neither null nor a hole to refill.
bool isPlaceholderCell(int column, int row) {
    return column % 2 != 0 && row == BoardCell::kRows - 1;
}

// A skill block chosen for ice and doors: 1 sword, 2 potion, 3 arrow, otherwise bomb.
int randomFrozenSkill() {
    switch (ZR_ENGINE::ZR_Math::randomBelow(4)) {
        case 1:
            return Block::TYPE_SWORD;
        case 2:
            return Block::TYPE_POTION;
        case 3:
            return Block::TYPE_ARROW;
        default:
            return Block::TYPE_BOMB;
    }
}

}  // namespace

// --- generation data ---------------------------------------------------------------------------------

void ScenePuzzle::initBlockData() {
    // Both counters restart with the new generator data, because a draw position left over from
    // the old data would start in the middle of the new one.
    m_pendingAdvanced = 0;
    m_drawPosition = 0;
    m_generator.build(generationStage, m_inTutorial, gameMode == MODE_PVP);
    for (int board = 0; board < BOARD_COUNT; ++board) {
        // The rails are copied into one flat array, ordered by board, then rail, then place. Board
        // 1, rail 0, place 0 therefore lands at kRails * kRailLength, right behind the last place
        // of board 0.
        for (int rail = 0; rail < RailTable::kRails; ++rail)
            for (int place = 0; place < RailTable::kRailLength; ++place)
                railNromal[(board * RailTable::kRails + rail) * RailTable::kRailLength + place] =
                    m_generator.railPiece(board, rail, place);
        const RailTable::Index& index = m_generator.railIndex(board);
        std::copy(index.begin(), index.end(), railIndex.begin() + board * RailTable::kIndexLength);
    }
    const bool gimmickModes = gameMode == MODE_QUEST || gameMode == MODE_DEVIL || gameMode == MODE_DAILY;
    // Only the value 1 switches falling gimmicks on. With any other value the count stays 0, and
    // plainOrGimmick then makes nothing but plain blocks.
    m_gimmickOn = gimmickModes ? generationStage.gimmickOn : 0;
    m_gimmickCount = m_gimmickOn == 1 ? generationStage.gimmickCount : 0;
    m_gimmickCountdown = m_gimmickOn == 1 ? generationStage.gimmickSpace : 0;
    m_chainBlocks.clear();
}

void ScenePuzzle::resetSpecialBlockData() {
    m_generator.resetSpecialBag();
}

void ScenePuzzle::resetRageBlockData() {
    m_generator.resetRageBag();
}

// --- creating blocks ---------------------------------------------------------------------------------

int ScenePuzzle::pieceForKind(int kind) {
    switch (kind) {
        case 0: {
            // Running out of initial pieces rebuilds all block data, which also restarts the
            // gimmick counters and sets the draw position to 0. The second request then reads from
            // the start, and red is the fallback if that fails too.
            std::optional<int> piece = m_generator.initialPiece(m_boardIndex, m_drawPosition);
            if (!piece) {
                initBlockData();
                piece = m_generator.initialPiece(m_boardIndex, m_drawPosition);
            }
            ++m_drawPosition;
            return piece.value_or(Block::TYPE_RED);
        }
        case 1: {
            // The rail is a ring: after its last place the draw goes on at place 0, so a refill
            // may need more blocks than one rail holds.
            if (m_drawPosition >= RailTable::kRailLength) m_drawPosition = 0;
            const int piece = m_generator.railPiece(m_boardIndex, m_railNumber, m_drawPosition);
            ++m_drawPosition;
            return piece;
        }
        case 2:
            return m_generator.takeRage();
        default:
            return Block::TYPE_RED;
    }
}

// Turns a generator code into a block type. Colours and other plain codes pass through unchanged;
// only the rainbow code, the skill draw and, in deep refills, pieces that drop off are replaced.
int ScenePuzzle::typeForPiece(int code) {
    if (code == RailTable::kPieceRainbow) return Block::TYPE_RAINBOW;
    if (code != RailTable::kPieceSkillDraw) {
        if (m_refillDepth > kMaxRefillDepth && RailTable::dropsOff(code))
            return ZR_ENGINE::ZR_Math::randomBelow(4);
        return code;
    }
    // The special bag is drawn from even in the tutorial, where the result is always a sword, so
    // the bag advances the same way in both cases.
    const int skill = m_generator.takeSpecial();
    if (m_inTutorial) return Block::TYPE_SWORD;
    // Indexed by distance from TYPE_SWORD, so the four skill types must stay consecutive and in
    // this order. A bomb has index 2 and needs job 4; if the party lacks that job, a random colour
    // falls instead of the skill.
    static constexpr std::array<int, 4> kJobOfSkill = {1, 2, 4, 3};  // sword, potion, bomb, arrow
    return jobInParty(kJobOfSkill[skill - Block::TYPE_SWORD]) ? skill : ZR_ENGINE::ZR_Math::randomBelow(4);
}

// The board owns its blocks through raw pointers, so whatever lies in the cell is deleted first.
// Placeholder cells return before a piece is drawn and use up neither rail places nor the gimmick
// countdown.
void ScenePuzzle::createBlock(int kind, int column, int row, bool advanced) {
    if (!BoardCell::isOnBoard(column, row) && !isPlaceholderCell(column, row)) return;
    Block*& cell = cellOf(column, row);
    delete cell;
    cell = nullptr;
    if (isPlaceholderCell(column, row)) {
        cell = new Block(Block::TYPE_EMPTY, column, row, false, 0, Block::STATUS_NONE);
        return;
    }
    const int type = typeForPiece(pieceForKind(kind));
    cell = plainOrGimmick(type, column, row, advanced);
    if (cell) tintNewBlock(cell);
}

// Spaces the gimmicks out among the new blocks. With a space of 3 and a count of 2, three plain
// blocks fall, then a gimmick, three more plain ones, the second gimmick, and from then on only
// plain blocks. The type drawn for a gimmick's cell is dropped, though its piece has already been
// taken from the generator.
Block* ScenePuzzle::plainOrGimmick(int type, int column, int row, bool advanced) {
    if (m_gimmickCount < 1 || m_gimmickCountdown > 0) {
        if (m_gimmickCountdown > 0) --m_gimmickCountdown;
        return new Block(type, column, row, advanced, 0, Block::STATUS_NONE);
    }
    m_gimmickCountdown = generationStage.gimmickSpace;
    --m_gimmickCount;
    return createSpecialBlock(column, row, generationStage.gimmickKind);
}

// Gives a block created on a disabled board half brightness from the start; nothing in this method
// brings the full colour back.
void ScenePuzzle::tintNewBlock(Block* block) {
    if (!getEnableBoard()) block->setColor(kGrey, kGrey, kGrey);
}

// Returns null for a kind without a falling form, which leaves the cell empty. A random choice in
// the form replaces its fixed type, and the notice shows either the status or the final type; a
// plain random colour gets no notice.
Block* ScenePuzzle::createSpecialBlock(int column, int row, int kind) {
    std::optional<GimmickKinds::Falling> form = GimmickKinds::falling(kind);
    if (!form) return nullptr;
    int type = form->type;
    if (form->randomColour) type = ZR_ENGINE::ZR_Math::randomBelow(4);
    if (form->randomSkill) type = ZR_ENGINE::ZR_Math::getRandom(Block::TYPE_SWORD, Block::TYPE_ARROW + 1);
    if (form->swordOrBomb)
        type = ZR_ENGINE::ZR_Math::randomBelow(2) == 0 ? Block::TYPE_SWORD : Block::TYPE_BOMB;
    if (form->status != Block::STATUS_NONE)
        showNewBlockNotice(true, form->status, form->status == Block::STATUS_LOCK && kind > 1 ? 2 : 1);
    else if (!form->randomColour)
        showNewBlockNotice(false, type, 1);
    return new Block(type, column, row, false, form->count, form->status);
}

// --- refilling ---------------------------------------------------------------------------------------

void ScenePuzzle::fillBoard() {
    // Counts nesting, not calls: the outermost refill runs at depth 1, so typeForPiece starts
    // replacing pieces at depth 9. Each path out must lower it again.
    ++m_refillDepth;
    m_drawPosition = 0;
    m_chainMarks = ChainRules::Marks{};
    // Gaps close before the rail is chosen and the holes are filled, so that the rail choice and
    // the new blocks both see the survivors in their final cells.
    closeBoardGaps();
    chooseRefillRail();
    m_drawPosition = 0;
    fillEmptyCells();
    // Cleared before the floor check, so a refill started from there draws from the rails and not
    // from the initial pieces again.
    m_firstFill[m_opponentTurn ? 1 : 0] = false;
    findBlockFloorDown();
    --m_refillDepth;
}

void ScenePuzzle::chooseRefillRail() {
    int skillBlocks = 0;
    int rainbows = 0;
    for (const auto& column : m_board[m_boardIndex])
        for (const Block* block : column) {
            if (!block) continue;
            // Skill blocks count only without a status, while rainbows below count whatever their
            // status.
            if (block->blockType > Block::TYPE_RAINBOW && block->status == Block::STATUS_NONE) ++skillBlocks;
            if (block->blockType == Block::TYPE_RAINBOW) ++rainbows;
        }
    m_railNumber = m_generator.chooseRail(m_boardIndex, skillBlocks, rainbows);
}

void ScenePuzzle::fillEmptyCells() {
    // Read once for the whole pass. A first fill takes precedence over m_rageFill; later, 0 draws
    // from the rail, 1 from the rage bag, and any other value leaves the holes open.
    const bool firstFill = m_firstFill[m_opponentTurn ? 1 : 0];
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            if (cellOf(column, row)) continue;
            if (firstFill)
                createBlock(0, column, row, false);
            else if (m_rageFill == 0)
                createBlock(1, column, row, false);
            else if (m_rageFill == 1)
                createBlock(2, column, row, false);
        }
}

// --- gimmicks on the board ---------------------------------------------------------------------------

void ScenePuzzle::makeSpecialBlock(int kind, int count, std::int64_t cells, bool withEffect) {
    if (kind == GimmickKinds::kDoubleDamageCells) {
        createDoubleDamageBlock(count, cells);
        showNewBlockNotice(true, 6, 1);
        return;
    }
    if (kind == GimmickKinds::kPipes) {
        createPipe(count, cells);
        showNewBlockNotice(true, 7, 1);
        return;
    }
    std::optional<GimmickKinds::Change> change = GimmickKinds::change(kind);
    if (!change) return;
    // No unit is passed, so a lock laid from here uses the block's own position as its origin.
    changeBlock(change->isStatus, change->code, count, change->level, cells, nullptr, withEffect);
    if (!change->isStatus) showNewBlockNotice(false, change->code, 1);
    // layStatusOn shows its own notice for the statuses it lays, apart from STATUS_MOVE; these
    // kinds get one here regardless of how many blocks changed.
    if (kind == 17 || kind == 22 || kind == 25) showNewBlockNotice(true, change->code, 1);
    if (kind == 32) showNewBlockNotice(false, Block::TYPE_DEVIL, 1);
}

Block* ScenePuzzle::changeBlock(bool isStatus, int code, int count, int level, std::int64_t cells, Unit* unit,
                                bool withEffect) {
    // A cell list of 0 means no cells were named, so the targets are drawn at random. That path
    // ignores withEffect and always plays the effect.
    if (cells != 0) return changeListedBlocks(isStatus, code, count, level, cells, unit, withEffect);
    return changeRandomBlocks(isStatus, code, count, level, unit);
}

Block* ScenePuzzle::changeListedBlocks(bool isStatus, int code, int count, int level, std::int64_t cells,
                                       Unit* unit, bool withEffect) {
    Block* last = nullptr;
    const std::vector<BoardCell> listed = BoardCell::fromCodeList(cells);
    // Skipped cells still use up the count: with a count of 3 and one empty cell among the first
    // three listed, two blocks at most are changed.
    for (int i = 0; i < count && i < static_cast<int>(listed.size()); ++i) {
        Block* block = cellOf(listed[i].column, listed[i].row);
        if (!block || block->blockType == Block::TYPE_EMPTY) continue;
        last = block;
        // The level is stored even on a block that already has a status; only its type and status
        // are left alone. Such a block can also be the one returned.
        block->count = level;
        if (block->status != Block::STATUS_NONE) continue;
        if (!isStatus)
            block->changeBlockType(code, withEffect, 0);
        else
            layStatusOn(block, code, level, unit, withEffect);
    }
    return last;
}

Block* ScenePuzzle::changeRandomBlocks(bool isStatus, int code, int count, int level, Unit* unit) {
    std::vector<Block*> candidates;
    // Only colours and rainbows without a status in the first two rows can be picked.
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < 2; ++row) {
            Block* block = cellOf(column, row);
            if (block && block->status == Block::STATUS_NONE && Block::isColourOrRainbow(block->blockType))
                candidates.push_back(block);
        }
    Block* last = nullptr;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int pick = ZR_ENGINE::ZR_Math::randomBelow(static_cast<int>(candidates.size()));
        last = candidates[pick];
        // A picked block leaves the list, so none is chosen twice. A count of 5 with three
        // candidates ends after three.
        candidates.erase(candidates.begin() + pick);
        last->count = level;
        // A door is not laid on random blocks: the picked block only has its count set.
        if (!isStatus)
            last->changeBlockType(code, true, 0);
        else if (code != Block::STATUS_DOOR)
            layStatusOn(last, code, level, unit, true);
    }
    return last;
}

void ScenePuzzle::layStatusOn(Block* block, int status, int level, Unit* unit, bool withEffect) {
    if (status == Block::STATUS_MOVE) {
        // Moving blocks are the one status that accepts skill types, up to but not including
        // TYPE_HOLYWATER. The block becomes a sword or a bomb first, and the method returns
        // without a notice.
        if (block->blockType >= Block::TYPE_HOLYWATER) return;
        block->changeBlockType(ZR_ENGINE::ZR_Math::randomBelow(2) == 0 ? Block::TYPE_SWORD : Block::TYPE_BOMB,
                               withEffect, 0);
        block->shiftBlock();
        if (level == 1) block->isAdvanced = true;
        return;
    }
    if (!Block::isColourOrRainbow(block->blockType)) return;
    switch (status) {
        case Block::STATUS_LOCK:
            // The lock starts from the unit that casts it, or from the block itself when there is
            // none.
            block->lockBlock(unit ? unit->getPosition() : block->getPosition(), level, withEffect);
            break;
        case Block::STATUS_IVY:
            block->ivyBlock(withEffect);
            break;
        case Block::STATUS_ICE:
            block->isAdvanced = true;
            block->iceBlock(randomFrozenSkill(), withEffect);
            break;
        case Block::STATUS_EYE:
            if (block->blockType != Block::TYPE_RAINBOW) block->openEyeBlock(withEffect);
            break;
        case Block::STATUS_BONE:
            block->boneBlock(withEffect);
            break;
        case Block::STATUS_DOOR:
            block->isAdvanced = true;
            block->doorBlock(randomFrozenSkill());
            break;
        default:
            return;
    }
    showNewBlockNotice(true, status, status == Block::STATUS_LOCK ? level : 1);
}

// --- where blocks are --------------------------------------------------------------------------------

Block* ScenePuzzle::getLocatedBlock(const g2d::Vec2& point) const {
    for (const auto& column : m_board[m_boardIndex])
        for (Block* block : column) {
            if (!block || block->blockType == Block::TYPE_EMPTY) continue;
            const g2d::Vec2 offset = block->getPosition() - point;
            // The distance must be strictly below the radius; the first match in column order
            // wins, so a point gives one block at most.
            if (std::hypot(offset.x, offset.y) < Block::BLOCK_RADIUS) return block;
        }
    return nullptr;
}

bool ScenePuzzle::getIsNeighborBlock(const Block* a, const Block* b) const {
    // A missing block counts as a neighbour. Callers for whom null should mean no must test for it
    // first, as getNeighborBlock does.
    if (!a || !b) return true;
    // Only the second block is tested for being empty, so the order of the arguments matters.
    if (b->blockType == Block::TYPE_EMPTY) return false;
    return BoardGeometry::areNeighbours(a->column, a->row, b->column, b->row);
}

std::vector<Block*> ScenePuzzle::getNeighborBlock(const Block* block) const {
    std::vector<Block*> neighbours;
    if (!block) return neighbours;
    // Scans the 3 by 3 window around the block and lets getIsNeighborBlock drop the cells that do
    // not touch it. At column 0, row 0 the clipping leaves three cells besides the block itself.
    for (int column = block->column - 1; column <= block->column + 1; ++column)
        for (int row = block->row - 1; row <= block->row + 1; ++row) {
            if (column < 0 || column >= BoardCell::kColumns || row < 0 || row >= BoardCell::kRows) continue;
            Block* other = cellOf(column, row);
            if (other && other != block && getIsNeighborBlock(block, other)) neighbours.push_back(other);
        }
    return neighbours;
}

}  // namespace KRV
