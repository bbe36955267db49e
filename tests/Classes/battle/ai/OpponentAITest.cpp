#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "battle/BoardGeometry.h"
#include "battle/OpponentAI.h"

namespace KRV {
namespace {

using OpponentAI::Situation;

// Columns of five letters, row 0 first (the fifth letter of an odd column is off the board):
// r b g y colours, w rainbow, s sword, p potion, B bomb, a arrow, capitals S P A advanced, '.' no block.
Situation boardOf(const std::vector<std::string>& columns, std::int64_t hp = 100, std::int64_t maxHp = 100) {
    Situation situation;
    situation.hp = hp;
    situation.maxHp = maxHp;
    situation.jobAttack = {40, 30, 20, 10};
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            if (!BoardCell::isOnBoard(column, row)) continue;
            const char code = column < static_cast<int>(columns.size()) ? columns[column][row] : '.';
            OpponentAI::Cell& cell = situation.board[column][row];
            const std::string codes = "rbgywspBa";
            cell.advanced = code == 'S' || code == 'P' || code == 'A';
            const char plain = code == 'S' ? 's' : code == 'P' ? 'p' : code == 'A' ? 'a' : code;
            const std::size_t at = codes.find(plain);
            cell.type = at == std::string::npos ? -1 : static_cast<int>(at);
        }
    return situation;
}

int typeAt(const Situation& situation, const BoardCell& cell) {
    return situation.board[cell.column][cell.row].type;
}

Situation randomBoard(std::mt19937& random, int specials) {
    Situation situation = boardOf({});
    std::uniform_int_distribution<int> colour(0, 3);
    for (auto& column : situation.board)
        for (auto& cell : column) cell.type = colour(random);
    std::uniform_int_distribution<int> column(0, BoardCell::kColumns - 1);
    std::uniform_int_distribution<int> row(0, 3);
    std::uniform_int_distribution<int> special(4, 8);
    for (int i = 0; i < specials; ++i) situation.board[column(random)][row(random)].type = special(random);
    return situation;
}

TEST(OpponentAITest, APotionJoinsNoChainWhileTheOpponentsHealthIsFull) {
    const std::vector<std::string> columns = {"rpr.."};
    EXPECT_TRUE(OpponentAI::findChains(boardOf(columns, 100, 100)).candidates.empty());
    const OpponentAI::Search hurt = OpponentAI::findChains(boardOf(columns, 99, 100));
    ASSERT_EQ(hurt.candidates.size(), 2u);  // from either red, through the potion
    EXPECT_EQ(hurt.candidates[0], (OpponentAI::Chain{{0, 0}, {0, 1}, {0, 2}}));
    // Nor does a chain start on one.
    EXPECT_TRUE(OpponentAI::findChains(boardOf({"prr.."}, 100, 100)).candidates.empty());
    EXPECT_FALSE(OpponentAI::findChains(boardOf({"prr.."}, 99, 100)).candidates.empty());
}

TEST(OpponentAITest, TwoTouchingBombsNeverStandInOneChain) {
    // Bombs two rows apart chain through the red between them; bombs side by side do not.
    EXPECT_EQ(OpponentAI::findChains(boardOf({"BrB.."})).candidates.size(), 2u);
    EXPECT_TRUE(OpponentAI::findChains(boardOf({"BBr.."})).candidates.empty());
    std::mt19937 random(7);
    for (int board = 0; board < 20; ++board) {
        Situation situation = randomBoard(random, 0);
        for (int i = 0; i < 8; ++i) situation.board[(i * 3) % 7][i % 4].type = 7;
        for (const OpponentAI::Chain& chain : OpponentAI::findChains(situation).candidates)
            for (const BoardCell& a : chain)
                for (const BoardCell& b : chain)
                    if (!(a == b) && typeAt(situation, a) == 7 && typeAt(situation, b) == 7) {
                        EXPECT_FALSE(BoardGeometry::areNeighbours(a.column, a.row, b.column, b.row));
                    }
    }
}

TEST(OpponentAITest, CandidatesAreTheDeadEndPathsOfThreeOrMoreInSearchOrder) {
    // Three reds in a column: each end starts one path of three; the middle one's paths are two long.
    const OpponentAI::Search search = OpponentAI::findChains(boardOf({"rrr.."}));
    ASSERT_EQ(search.candidates.size(), 2u);
    EXPECT_EQ(search.candidates[0], (OpponentAI::Chain{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(search.candidates[1], (OpponentAI::Chain{{0, 2}, {0, 1}, {0, 0}}));
    EXPECT_FALSE(search.cut);
    // A board with no three-block path has no candidate: the opponent passes.
    EXPECT_TRUE(OpponentAI::think(boardOf({"rb...", "gy..."})).chain.empty());
}

TEST(OpponentAITest, JobWeightsFollowTheStableSortOfTheAttackTotals) {
    const std::array<float, 4> weights = OpponentAI::jobWeights({10, 40, 40, 5});
    // Jobs 2 and 3 tie: job 2 keeps its place before job 3.
    EXPECT_FLOAT_EQ(weights[1], 1.5f);
    EXPECT_FLOAT_EQ(weights[2], 1.2f);
    EXPECT_FLOAT_EQ(weights[0], 1.1f);
    EXPECT_FLOAT_EQ(weights[3], 1.0f);
}

TEST(OpponentAITest, BlocksScoreByJobWeightTypeAndNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::string> columns;
        std::int64_t hp;
        float base;
        float bonus;
    };
    const std::vector<Case> cases = {
        // jobs 1..4 weigh 1.5, 1.2, 1.1, 1.0 (attack totals 40, 30, 20, 10).
        {"colours", {"rbgy."}, 100, 1.5f + 1.2f + 1.1f + 1.0f, 0},
        {"sword beside a special", {"rsa.."}, 100, 1.5f + 4 + 5, 2 + 2},
        {"advanced sword and arrow", {"rSA.."}, 100, 1.5f + 5 + 10, 2 + 2},
        {"bomb", {"rBr.."}, 100, 1.5f + 5 + 1.5f, 0},
        {"potion, opponent low", {"rpr.."}, 30, 1.5f + 2 + 1.5f, 5},
        {"advanced potion, opponent low", {"rPr.."}, 30, 1.5f + 5 + 1.5f, 10},
        {"potion, opponent above 30 %", {"rpr.."}, 31, 1.5f + 2 + 1.5f, 0},
    };
    for (const Case& c : cases) {
        const Situation situation = boardOf(c.columns, c.hp, 100);
        OpponentAI::Chain chain;
        for (int row = 0; row < 5 && c.columns[0][row] != '.'; ++row) chain.push_back({0, row});
        const tagAICHAINPOINT score = OpponentAI::scoreChains(situation, {chain}).front();
        EXPECT_FLOAT_EQ(score.base, c.base) << c.name;
        EXPECT_FLOAT_EQ(score.bonus, c.bonus) << c.name;
        EXPECT_FLOAT_EQ(score.total, c.base + c.bonus) << c.name;
    }
}

TEST(OpponentAITest, TheChoiceGoesByTotalWithMoreThanThreeSpecialsAndTiesGoToTheLater) {
    struct Case {
        std::vector<tagAICHAINPOINT> scores;
        int specials;
        int chosen;
    };
    const std::vector<Case> cases = {
        {{{5, 9, 4}, {6, 6, 0}}, 4, 0},  // by total
        {{{5, 9, 4}, {6, 6, 0}}, 3, 1},  // by base
        {{{3, 3, 0}, {3, 3, 0}, {2, 2, 0}}, 0, 1},
        {{{0, 0, 0}}, 0, 0},
        {{}, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(OpponentAI::choose(c.scores, c.specials), c.chosen);
}

TEST(OpponentAITest, TheSearchBudgetCutsOnlyBoardsThatWouldFreezeTheGame) {
    std::mt19937 random(46);
    for (int board = 0; board < 200; ++board) {
        // Up to three specials, as the combos and skills of a battle leave them.
        const Situation situation = randomBoard(random, board % 4);
        const OpponentAI::Move move = OpponentAI::think(situation);
        EXPECT_FALSE(move.cut) << "board " << board;
        // The same choice as scoring every candidate afterwards, and the same move every time.
        const OpponentAI::Search all = OpponentAI::findChains(situation);
        EXPECT_EQ(move.index, OpponentAI::choose(OpponentAI::scoreChains(situation, all.candidates),
                                                 OpponentAI::specialCount(situation.board)))
            << "board " << board;
        EXPECT_EQ(OpponentAI::think(situation).chain, move.chain);
    }
    // Rainbows and swords chain to anything: billions of paths. The search stops and still moves.
    const OpponentAI::Move worst =
        OpponentAI::think(boardOf({"wswsw", "swsw.", "wswsw", "swsw.", "wswsw", "swsw.", "wswsw"}));
    EXPECT_TRUE(worst.cut);
    EXPECT_GE(worst.chain.size(), 3u);
}

}  // namespace
}  // namespace KRV
