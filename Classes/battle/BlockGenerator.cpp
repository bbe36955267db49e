/*
 * Supplies the piece codes that fill the boards: the first layouts, the rails that refills read
 * and two bags drawn piece by piece. build has to run first; it draws one colour permutation for
 * both boards, then sets up the rails, the rail index and the first layouts that the const lookups
 * read later. takeSpecial and takeRage work apart from build: they shrink their bag and refill it
 * when it runs out. Battles repeat from a seed only while the number and order of random draws
 * stay the same.
 */
#include "battle/BlockGenerator.h"

#include <algorithm>

#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// Moves the codes one at a time, each picked at random, to the end of the result.
std::vector<int> shuffled(std::vector<int> bag) {
    std::vector<int> out;
    out.reserve(bag.size());
    while (!bag.empty()) {
        // The bag loses one code each turn, so the bound is read again for each pick; n codes cost
        // n calls to randomBelow.
        const int pick = ZR_ENGINE::ZR_Math::randomBelow(static_cast<int>(bag.size()));
        out.push_back(bag[pick]);
        bag.erase(bag.begin() + pick);
    }
    return out;
}

void append(std::vector<int>& bag, int code, int times) {
    bag.insert(bag.end(), times, code);
}

}  // namespace

// Every row adds up to 32, the real cells of a board, as in 12 + 9 + 4 + 6 + 1 + 0. A smaller
// total would make initialPiece run out before the board is full.
const std::array<BlockGenerator::LayoutRow, BlockGenerator::kLayoutRows> BlockGenerator::kLayoutCounts = {{
    {12, 9, 4, 6, 1, 0},
    {10, 8, 7, 6, 1, 0},
    {10, 8, 6, 5, 2, 1},
    {10, 9, 6, 5, 2, 0},
    {8, 8, 6, 6, 3, 1},
}};

// 32 codes, one for each real cell. They are used as they stand, neither shuffled nor permuted, so
// their order is part of the tutorial.
const std::vector<int> BlockGenerator::kTutorialFirstFill = {1, 2, 8, 0, 2, 0, 0, 7, 2, 1, 3, 1, 0, 2, 3, 1,
                                                             2, 3, 4, 5, 3, 0, 2, 2, 2, 2, 3, 0, 3, 0, 3, 2};

// Seven set codes, then three rounds of seven of each colour: 7 + 3 * 28 = 91 codes.
const std::vector<int> BlockGenerator::kTutorialRail = [] {
    std::vector<int> rail = {3, 0, 1, 3, 2, 3, 1};
    for (int round = 0; round < 3; ++round)
        for (int colour = 0; colour < 4; ++colour) append(rail, colour, 7);
    return rail;
}();

void BlockGenerator::build(const GenerationStage& stage, bool tutorial, bool opponentBoard) {
    // This has to come first: the rails and shuffledLayout below both read m_permutation.
    drawPermutation();
    for (int board = 0; board < kBoards; ++board) {
        // Without opponentBoard the second board leaves both optionals empty and takes the
        // defaults, even if the stage carries data for it.
        const bool ownData = board == 0 || opponentBoard;
        std::optional<RailTable::Rails> rails;
        std::optional<RailTable::Index> index;
        if (ownData) {
            rails = RailTable::stageRails(stage.rails[board], m_permutation);
            index = RailTable::stageIndex(stage.railTypes[board]);
            // A stage without rails falls back quietly; only data that was given and refused is
            // logged.
            if (!stage.rails[board].empty() && !rails) ZRLog::log("BlockGenerator: stage rails refused");
            if (!stage.railTypes[board].empty() && !index) ZRLog::log("BlockGenerator: rail kinds refused");
        }
        // Rails and index fall back separately, so a stage may bring one and use the default for
        // the other. The argument of value_or is evaluated even when the stage's own rails win.
        m_rails[board] = rails.value_or(RailTable::defaultRails(m_permutation));
        m_railIndex[board] = index.value_or(RailTable::defaultIndex());
    }
    if (tutorial) {
        // This follows the loop, which would otherwise overwrite it. With all rails of board 0
        // alike, the rail that chooseRail picks makes no difference; board 1 gets no first layout,
        // so initialPiece returns empty for it.
        for (RailTable::Rail& rail : m_rails[0]) rail = kTutorialRail;
        m_initialSequence[0] = kTutorialFirstFill;
        m_initialSequence[1].clear();
        return;
    }
    // One row serves both boards, so they start with equal counts of each code, but each board is
    // shuffled by itself.
    const LayoutRow& row = kLayoutCounts[ZR_ENGINE::ZR_Math::randomBelow(kLayoutRows)];
    for (int board = 0; board < kBoards; ++board) m_initialSequence[board] = shuffledLayout(row);
}

// Starting from the identity and only swapping keeps each of 0 to 3 exactly once. Draws of 2, 0,
// 3, 3 give {2, 1, 0, 3}, {1, 2, 0, 3}, {1, 2, 3, 0} and then no change.
void BlockGenerator::drawPermutation() {
    m_permutation = {0, 1, 2, 3};
    for (int place = 0; place < 4; ++place)
        std::swap(m_permutation[place], m_permutation[ZR_ENGINE::ZR_Math::randomBelow(4)]);
}

std::vector<int> BlockGenerator::shuffledLayout(const LayoutRow& row) const {
    std::vector<int> bag;
    // The permutation decides which column a colour takes its count from. With {1, 2, 3, 0} and a
    // row starting 12, 9, 4, 6, colour 0 gets 9 blocks, colour 1 gets 4, colour 2 gets 6 and
    // colour 3 gets 12.
    for (int colour = 0; colour < 4; ++colour) append(bag, colour, row[m_permutation[colour]]);
    append(bag, RailTable::kPieceSkillDraw, row[4]);
    append(bag, RailTable::kPieceRainbow, row[5]);
    return shuffled(std::move(bag));
}

std::optional<int> BlockGenerator::initialPiece(int board, int position) const {
    const std::vector<int>& sequence = m_initialSequence[board];
    if (position < 0 || position >= static_cast<int>(sequence.size())) return std::nullopt;
    return sequence[position];
}

int BlockGenerator::railPiece(int board, int rail, int position) const {
    const RailTable::Rail& codes = m_rails[board][rail];
    // A rail shorter than kRailLength is read to its own end, and codes past kRailLength are not
    // reached.
    const int length = std::min<int>(RailTable::kRailLength, static_cast<int>(codes.size()));
    if (length == 0) return 0;
    // A position outside the length gives the first code and not a remainder: with 20 codes,
    // positions 20 and 25 both give codes[0].
    return codes[position >= 0 && position < length ? position : 0];
}

int BlockGenerator::chooseRail(int board, int skillBlocks, int rainbows) const {
    const int group = RailTable::groupFor(skillBlocks, rainbows);
    // Rail 0 is returned here before any random number is used.
    if (group < 0) return 0;
    const int choice = ZR_ENGINE::ZR_Math::randomBelow(RailTable::kChoicesPerGroup);
    // The index holds kChoicesPerGroup entries in a row for each group and numbers rails from 1,
    // so an entry of 12 means rail 11.
    return m_railIndex[board][group * RailTable::kChoicesPerGroup + choice] - 1;
}

// A full bag holds 5 + 3 + 5 + 3 = 16 types, so 16 takes in a row give exactly these counts. A
// reset discards what was left.
void BlockGenerator::resetSpecialBag() {
    std::vector<int> bag;
    append(bag, Block::TYPE_SWORD, 5);
    append(bag, Block::TYPE_POTION, 3);
    append(bag, Block::TYPE_BOMB, 5);
    append(bag, Block::TYPE_ARROW, 3);
    m_specialBag = shuffled(std::move(bag));
}

void BlockGenerator::resetRageBag() {
    // Both sets of the rage refill together, in code order; these colours are not permuted.
    std::vector<int> bag;
    // Sixteen colour codes, fourteen skill draws and two rainbows make 32.
    append(bag, 0, 3);
    append(bag, 1, 4);
    append(bag, 2, 3);
    append(bag, 3, 6);
    append(bag, RailTable::kPieceSkillDraw, 14);
    append(bag, RailTable::kPieceRainbow, 2);
    m_rageBag = shuffled(std::move(bag));
}

int BlockGenerator::takeSpecial() {
    // The refill keeps back() from being called on an empty vector. The bag is already shuffled,
    // so taking from the end is random and moves no other element.
    if (m_specialBag.empty()) resetSpecialBag();
    const int type = m_specialBag.back();
    m_specialBag.pop_back();
    return type;
}

int BlockGenerator::takeRage() {
    if (m_rageBag.empty()) resetRageBag();
    const int code = m_rageBag.back();
    m_rageBag.pop_back();
    return code;
}

}  // namespace KRV
