/*
 * Checks the rules under the board without opening a scene: which cells touch and at what angle,
 * how rails are chosen and validated, what the block generator deals, which blocks chain, and what
 * each gimmick kind becomes. Most tests walk a table of inputs and expected results. The parts
 * lean on one another: the generator picks a rail through the group that RailTable gives, and
 * chain checks pass one set of marks from block to block. The generator draws from the shared
 * random state, so its tests have a fixture that resets it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/BlockGenerator.h"
#include "battle/BoardGeometry.h"
#include "battle/ChainRules.h"
#include "battle/GimmickKinds.h"
#include "battle/RailTable.h"

namespace KRV {
namespace {

TEST(BoardGeometryTest, NeighboursFollowTheShiftedOddColumns) {
    struct Case {
        int columnA, rowA, columnB, rowB;
        bool neighbours;
    };
    // Odd columns sit half a cell lower. Cell (1, 0) therefore touches rows 0 and 1 of columns 0
    // and 2, while (0, 0) does not touch (1, 1). The order of the two cells makes no difference,
    // and a cell is not its own neighbour.
    const Case cases[] = {
        {0, 4, 1, 3, true},  {1, 3, 0, 4, true},  {1, 0, 0, 0, true},  {1, 0, 0, 1, true},
        {1, 0, 2, 0, true},  {1, 0, 2, 1, true},  {0, 1, 1, 0, true},  {2, 2, 2, 3, true},
        {1, 1, 0, 0, false}, {0, 0, 1, 1, false}, {2, 2, 2, 4, false}, {0, 0, 2, 0, false},
        {3, 3, 3, 3, false}, {2, 1, 3, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardGeometry::areNeighbours(c.columnA, c.rowA, c.columnB, c.rowB), c.neighbours)
            << c.columnA << "," << c.rowA << " / " << c.columnB << "," << c.rowB;
}

TEST(BoardGeometryTest, AnglesRunClockwiseFromUp) {
    struct Case {
        int columnA, rowA, columnB, rowB, degrees;
    };
    // The same row means different things by column: from (2, 2) the cell (3, 2) lies lower right
    // at 120 degrees, but from (1, 1) the cell (2, 1) lies upper right at 60. Direction counts
    // too, so up is 0 and down is 180.
    const Case cases[] = {
        {2, 2, 2, 1, 0},   {2, 2, 2, 3, 180}, {2, 2, 3, 1, 60},  {2, 2, 3, 2, 120}, {2, 2, 1, 2, 240},
        {2, 2, 1, 1, 300}, {1, 1, 2, 1, 60},  {1, 1, 2, 2, 120}, {1, 1, 0, 2, 240}, {1, 1, 0, 1, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardGeometry::angleBetween(c.columnA, c.rowA, c.columnB, c.rowB), c.degrees)
            << c.columnA << "," << c.rowA << " -> " << c.columnB << "," << c.rowB;
}

TEST(RailTableTest, GroupFollowsSkillAndRainbowCounts) {
    struct Case {
        int skills, rainbows, group;
    };
    // Up to two skills and two rainbows the group is skills * 3 + rainbows, so 2 and 1 give 7.
    // Three skills give 9 and four or more give 10, whatever the rainbows. With fewer than three
    // skills, three or more rainbows have no group and give -1.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1},  {0, 2, 2},  {1, 0, 3},  {1, 1, 4},
                          {1, 2, 5}, {2, 0, 6},  {2, 1, 7},  {2, 2, 8},  {3, 0, 9},
                          {3, 5, 9}, {4, 0, 10}, {9, 3, 10}, {0, 3, -1}, {2, 4, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(RailTable::groupFor(c.skills, c.rainbows), c.group) << c.skills << " " << c.rainbows;
}

TEST(RailTableTest, DefaultRailsAreWrittenInThePermutedColours) {
    const RailTable::Rails rails = RailTable::defaultRails({2, 0, 3, 1});
    // Rail 1 opens "ABSCDAB": A is colour 2, B colour 0, S a skill draw, C colour 3, D colour 1.
    EXPECT_EQ(std::vector<int>(rails[0].begin(), rails[0].begin() + 7),
              (std::vector<int>{2, 0, 4, 3, 1, 2, 0}));
    for (const RailTable::Rail& rail : rails) EXPECT_EQ(rail.size(), 20u);
}

TEST(RailTableTest, StageRailsAreCheckedBeforeUse) {
    std::vector<int> good(240, 0);
    good[0] = 3;
    good[1] = 9;  // a holy water kept as it is
    // Colour codes pass through the permutation: 3 becomes entry 3, which is 0, and 0 becomes
    // entry 0, which is 1. Codes that are not colours stay as they are.
    const auto rails = RailTable::stageRails(good, {1, 2, 3, 0});
    ASSERT_TRUE(rails);
    EXPECT_EQ((*rails)[0][0], 0);
    EXPECT_EQ((*rails)[0][1], 9);
    EXPECT_EQ((*rails)[1][0], 1);

    EXPECT_FALSE(RailTable::stageRails(std::vector<int>(239, 0), {0, 1, 2, 3})) << "short";
    std::vector<int> unknown = good;
    // Index 45 is in the third rail, and this single code is enough to have the whole set refused.
    unknown[45] = 29;
    EXPECT_FALSE(RailTable::stageRails(unknown, {0, 1, 2, 3})) << "no such block";
    unknown[45] = -3;
    EXPECT_FALSE(RailTable::stageRails(unknown, {0, 1, 2, 3})) << "negative code";
    std::vector<int> onlyDrops = good;
    // Indices 20 to 39 are exactly the second rail. The other eleven are fine, but a rail made
    // only of pieces that drop off could never fill a cell.
    std::fill(onlyDrops.begin() + 20, onlyDrops.begin() + 40, 10);
    EXPECT_FALSE(RailTable::stageRails(onlyDrops, {0, 1, 2, 3})) << "a rail of devils never stays";

    // Sixty entries from 1 to 12 are accepted. One entry of 13 or 0, or a list one short, refuses
    // the whole table.
    std::vector<int> kinds(60, 12);
    EXPECT_TRUE(RailTable::stageIndex(kinds));
    kinds[7] = 13;
    EXPECT_FALSE(RailTable::stageIndex(kinds));
    kinds[7] = 0;
    EXPECT_FALSE(RailTable::stageIndex(kinds));
    EXPECT_FALSE(RailTable::stageIndex(std::vector<int>(59, 1)));
}

class BlockGeneratorTest : public ::testing::Test {
  protected:
    // setState changes random state shared by the whole program, so it is reset to keep a seed
    // from leaking into later tests.
    void TearDown() override { ZR_ENGINE::ZR_Math::reset(); }
};

TEST_F(BlockGeneratorTest, FirstFillCountsFollowTheLayoutThroughThePermutation) {
    for (std::uint64_t seed : {1u, 7u, 99u, 12345u}) {
        ZR_ENGINE::ZR_Math::setState(seed);
        BlockGenerator generator;
        generator.build(GenerationStage{}, false, false);
        for (int board = 0; board < 2; ++board) {
            const std::vector<int>& sequence = generator.initialSequence(board);
            // One code for each real cell of a board; the three placeholders get none.
            ASSERT_EQ(sequence.size(), 32u);
            std::map<int, int> counts;
            for (int code : sequence) ++counts[code];
            // Some layout row must explain every count, colour c reading column p[c].
            const bool explained =
                std::any_of(BlockGenerator::kLayoutCounts.begin(), BlockGenerator::kLayoutCounts.end(),
                            [&](const BlockGenerator::LayoutRow& row) {
                                // With a permutation of 2, 0, 3, 1 the number of colour 0 blocks
                                // must equal column 2 of the row. A colour that never came up
                                // reads as 0, since the map creates the entry.
                                for (int colour = 0; colour < 4; ++colour)
                                    if (counts[colour] != row[generator.permutation()[colour]]) return false;
                                // Codes 4 and 5 are not permuted, so they are compared with their
                                // own columns.
                                return counts[4] == row[4] && counts[5] == row[5];
                            });
            EXPECT_TRUE(explained) << "seed " << seed << " board " << board;
        }
    }
}

TEST_F(BlockGeneratorTest, TutorialAndBagsHoldTheirFixedPieces) {
    BlockGenerator generator;
    generator.build(GenerationStage{}, true, false);
    EXPECT_EQ(generator.initialSequence(0), BlockGenerator::kTutorialFirstFill);
    EXPECT_EQ(generator.rails(0)[11].size(), 91u);
    // Index 20 wraps to the first code of a twenty-code rail, so a caller may keep counting up
    // without a range check.
    EXPECT_EQ(generator.railPiece(0, 0, 20), 3) << "a rail is read round from its 20th code";

    generator.resetSpecialBag();
    std::map<int, int> skills;
    // The bag is shuffled, so the pieces are counted instead of compared in order: 5 + 3 + 5 + 3
    // makes 16.
    for (int type : generator.specialBag()) ++skills[type];
    EXPECT_EQ(skills, (std::map<int, int>{{5, 5}, {6, 3}, {7, 5}, {8, 3}}));
    generator.resetRageBag();
    std::map<int, int> rage;
    for (int code : generator.rageBag()) ++rage[code];
    EXPECT_EQ(rage, (std::map<int, int>{{0, 3}, {1, 4}, {2, 3}, {3, 6}, {4, 14}, {5, 2}}));
    // The counts above add up to 32, so 32 takes empty the bag. The 33rd refills it first and then
    // takes one, leaving 31.
    for (int i = 0; i < 33; ++i) generator.takeRage();
    EXPECT_EQ(generator.rageBag().size(), 31u) << "an empty bag is refilled before it is read";
}

TEST_F(BlockGeneratorTest, RailChoiceReadsTheGroupOfTheBoard) {
    BlockGenerator generator;
    generator.build(GenerationStage{}, false, false);
    // The group is -1 here, and the choice falls back to the first rail instead of failing.
    EXPECT_EQ(generator.chooseRail(0, 0, 3), 0) << "three rainbows: no group";
    for (int i = 0; i < 20; ++i) {
        // The comment numbers rails from 1 and the code from 0, so 4, 1, 2, 3, 12 are indices 3,
        // 0, 1, 2, 11. The pick is random, hence the repeated draws.
        const int rail = generator.chooseRail(0, 4, 0);  // group 10: rails 4, 1, 2, 3, 12
        EXPECT_TRUE(rail == 3 || rail == 0 || rail == 1 || rail == 2 || rail == 11) << rail;
    }
}

// A chain is checked block by block from empty marks, as tracing does.
bool chains(const std::vector<int>& types) {
    // The marks carry colour and skill from one block to the next, so the order of the list
    // matters. The check ends at the first refusal, and an empty list passes.
    ChainRules::Marks marks;
    return std::all_of(types.begin(), types.end(),
                       [&marks](int type) { return ChainRules::accept(marks, type, false); });
}

TEST(ChainRulesTest, AcceptsOneColourWithRainbowsAndOneSkillKind) {
    const int R = 0, B = 1, G = 2, RAINBOW = 4, SWORD = 5, POTION = 6;
    // Blue may follow red only because the rainbow between them opens the colour again.
    EXPECT_TRUE(chains({R, R, RAINBOW, B, B}));
    EXPECT_FALSE(chains({R, B}));
    // A skill may repeat among the colours, but a second kind of skill ends the chain.
    EXPECT_TRUE(chains({R, SWORD, R, SWORD}));
    EXPECT_FALSE(chains({R, SWORD, POTION}));
    EXPECT_TRUE(chains({RAINBOW, G, RAINBOW, R}));
    EXPECT_TRUE(chains({22, 0, 0})) << "a red soldering block chains as red";
    EXPECT_FALSE(chains({R, Block::TYPE_BLACKHOLE}));

    // With the last argument true, as when a black hole is swallowing, colours and skill kinds mix
    // freely, even red, blue, sword and potion.
    ChainRules::Marks swallow;
    EXPECT_TRUE(ChainRules::accept(swallow, Block::TYPE_BLACKHOLE, true));
    for (int type : {R, B, SWORD, POTION, G}) EXPECT_TRUE(ChainRules::accept(swallow, type, true));

    // marksOf works the marks out again from a list of blocks, giving what accept would have left
    // behind.
    const ChainRules::Marks rebuilt = ChainRules::marksOf({R, SWORD});
    EXPECT_EQ(rebuilt.colour, R);
    EXPECT_EQ(rebuilt.skill, SWORD);
    // A rainbow at the end clears the colour to -1, so any colour may come next.
    EXPECT_EQ(ChainRules::marksOf({R, RAINBOW}).colour, -1);
}

TEST(ChainRulesTest, SelectableBlocksByTypeAndStatus) {
    struct Case {
        int type, status;
        bool anyAllowed, selectable;
    };
    // Allowing anything opens blocks behind a door and type 9, but types 11, 20 and -1 stay closed
    // even then. A lock does not stop a block from being chosen, while ice does.
    const Case cases[] = {
        {0, 0, false, true},
        {0, Block::STATUS_LOCK, false, true},
        {0, Block::STATUS_ICE, false, false},
        {5, Block::STATUS_DOOR, false, false},
        {5, Block::STATUS_DOOR, true, true},
        {9, 0, false, false},
        {9, 0, true, true},
        {11, 0, true, false},
        {20, 0, true, false},
        {12, 0, false, true},
        {17, 0, false, true},
        {22, 0, false, true},
        {35, 0, false, false},
        {-1, 0, true, false},
    };
    for (const Case& c : cases) {
        Block block(Block::TYPE_EMPTY, 0, 0, false, 0, 0);
        // Type and status are set on a finished block, so the rule is tested on these two fields
        // without a board or a scene.
        block.blockType = c.type;
        block.status = c.status;
        EXPECT_EQ(ChainRules::isSelectableBlock(block, c.anyAllowed), c.selectable)
            << c.type << "/" << c.status;
    }
}

TEST(GimmickKindsTest, FallingAndBoardFormsOfTheKinds) {
    // A false result means that the kind has no falling form, so callers have to test it before
    // reading the fields.
    EXPECT_FALSE(GimmickKinds::falling(27));
    EXPECT_FALSE(GimmickKinds::falling(32));
    EXPECT_TRUE(GimmickKinds::falling(0)->randomColour);
    // A kind outside the table is treated like 0 and falls as a random colour.
    EXPECT_TRUE(GimmickKinds::falling(99)->randomColour);
    EXPECT_EQ(GimmickKinds::falling(14)->count, 7);
    EXPECT_EQ(GimmickKinds::falling(2)->status, Block::STATUS_LOCK);
    EXPECT_EQ(GimmickKinds::falling(2)->count, 2);
    EXPECT_TRUE(GimmickKinds::falling(9)->randomSkill);
    EXPECT_EQ(GimmickKinds::change(29)->code, 24);
    // Kind 32 can change a block on the board although it has no falling form, so the two lookups
    // must not be swapped.
    EXPECT_TRUE(GimmickKinds::change(32)->isStatus);
    EXPECT_FALSE(GimmickKinds::change(21));
    EXPECT_FALSE(GimmickKinds::change(0));
}

}  // namespace
}  // namespace KRV
