#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/BoardCell.h"

namespace KRV {

// The AI's score of one candidate chain.
struct tagAICHAINPOINT {
    float base = 0;
    float total = 0;
    float bonus = 0;
};

// One job of the opponent's party with the summed attack of its fighters.
struct tagAIJOBATTACK {
    int job = 0;  // 1 to 4
    int total = 0;
};

// The opponent's move in a player-against-player battle worked out on board data alone: the search
// for chains, their scores and the choice. The battle copies its board into a Situation, so tests and
// the bench call these without sprites.
namespace OpponentAI {

// One cell as the AI sees it: the block type (-1 for no block) and whether it is advanced.
struct Cell {
    int type = -1;
    bool advanced = false;
};
using Board = std::array<std::array<Cell, BoardCell::kRows>, BoardCell::kColumns>;
using Chain = std::vector<BoardCell>;

struct Situation {
    Board board{};
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    // The summed attack of the opponent's fighters of jobs 1 to 4.
    std::array<int, 4> jobAttack{};
};

// A board of plain colours and a few specials holds some thousands of paths (under ten thousand on
// every seeded board the tests try), but rainbows and skill blocks chain to anything: a board of
// them holds billions. Past this many visited paths the search stops and the best candidate found
// so far is taken; the worst case stays within a small share of a frame.
constexpr std::size_t kPathBudget = 40000;

struct Search {
    // The best candidate by one score (of equal scores the later), -1 when there is none.
    struct Best {
        Chain chain;
        tagAICHAINPOINT score;
        int index = -1;
    };
    std::vector<Chain> candidates;  // only when kept
    std::size_t count = 0;
    Best byBase;
    Best byTotal;
    std::size_t visited = 0;
    bool cut = false;  // the budget ran out
};

// Blocks of type 0 to 8 take part in the AI's chains.
bool isAIBlock(int type);
// The dead-end paths of three blocks or more, in the order of the search: column by column, row by
// row, neighbours in board order. Each is scored as it is found; the list is kept only when asked
// (tests), the best by base and by total always.
Search findChains(const Situation& situation, std::size_t budget = kPathBudget, bool keepCandidates = true);

// Larger totals first; equal totals keep their order.
bool jobAttackSort(const tagAIJOBATTACK& a, const tagAIJOBATTACK& b);
std::array<tagAIJOBATTACK, 4> sortedJobTotals(const std::array<int, 4>& jobAttack);
// The weight of each job (index job − 1) by its rank: 1.5, 1.2, 1.1, 1.0.
std::array<float, 4> jobWeights(const std::array<int, 4>& jobAttack);
// Cells whose block has a type above 4.
int specialCount(const Board& board);
std::vector<tagAICHAINPOINT> scoreChains(const Situation& situation, const std::vector<Chain>& candidates);
// The index of the chosen candidate: by total with more than three specials, else by base; of equal
// scores the later wins. -1 when there is none.
int choose(const std::vector<tagAICHAINPOINT>& scores, int specials);

struct Move {
    Chain chain;  // empty: the opponent passes
    tagAICHAINPOINT score;
    int index = -1;
    std::size_t candidates = 0;
    bool cut = false;
};
// Search, score and choice in one, the same choice as choose() over every candidate's score.
Move think(const Situation& situation, std::size_t budget = kPathBudget);

}  // namespace OpponentAI

}  // namespace KRV
