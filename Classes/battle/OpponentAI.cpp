/*
 * Picks the opponent's chain by walking linkable paths depth first and keeping the best dead ends
 * on the way. think() runs findChains(), which builds one PathSearch over a flattened board,
 * starts it from cell after cell and lets finish() turn the raw winners into chains. Block scores
 * come from a table filled before the walk, so the recursion only adds numbers. Two winners are
 * tracked, by base and by total, and the number of special blocks decides which one think() takes.
 * scoreChains() and choose() reach the same choice from a kept list.
 */
#include "battle/OpponentAI.h"

#include <algorithm>

#include "battle/BoardGeometry.h"

namespace KRV::OpponentAI {

namespace {

constexpr int kRainbow = 4;
constexpr int kSword = 5;
constexpr int kPotion = 6;
constexpr int kBomb = 7;
constexpr int kArrow = 8;
constexpr int kLastAIType = 8;
constexpr int kMinimumChain = 3;
// Indexed by rank, not by job; jobWeights() puts them back into job order.
constexpr std::array<float, 4> kRankWeights = {1.5f, 1.2f, 1.1f, 1.0f};
constexpr int kFewSpecials = 3;
constexpr int kLowHealthPercent = 30;

bool isColour(int type) {
    return type >= 0 && type < kRainbow;
}

bool isSkill(int type) {
    return type >= kSword && type <= kArrow;
}

const Cell& cellAt(const Board& board, const BoardCell& cell) {
    return board[static_cast<std::size_t>(cell.column)][static_cast<std::size_t>(cell.row)];
}

constexpr int kCells = BoardCell::kColumns * BoardCell::kRows;

// The neighbour table, the scores and the search's bit mask share this numbering, and cellOf()
// must stay its exact inverse. With five rows, column 2, row 3 is 13, and 13 / 5 and 13 % 5 give 2
// and 3 back.
int indexOf(const BoardCell& cell) {
    return cell.column * BoardCell::kRows + cell.row;
}

// The cells touching each cell, in board order (the search's order), worked out once.
struct NeighbourTable {
    std::array<std::array<BoardCell, 6>, kCells> cells{};
    std::array<int, kCells> count{};
    NeighbourTable() {
        for (int column = 0; column < BoardCell::kColumns; ++column)
            for (int row = 0; row < BoardCell::kRows; ++row) {
                const int at = indexOf({column, row});
                for (int c = column - 1; c <= column + 1; ++c)
                    for (int r = row - 1; r <= row + 1; ++r) {
                        if (!BoardCell::isOnBoard(c, r) || (c == column && r == row)) continue;
                        // A cell has six slots, so the count is checked before the write. The loop
                        // order fixes the neighbour order and with it which of two equal chains is
                        // the later.
                        if (!BoardGeometry::areNeighbours(column, row, c, r) || count[at] >= 6) continue;
                        cells[at][static_cast<std::size_t>(count[at]++)] = {c, r};
                    }
            }
    }
};

const NeighbourTable& neighbourTable() {
    static const NeighbourTable table;
    return table;
}

// Looks at the board, not at the chain: a neighbour counts even when the path never visits it, and
// so do types above the arrow.
bool touchesSpecial(const Board& board, const BoardCell& of) {
    const NeighbourTable& table = neighbourTable();
    const int at = indexOf(of);
    for (int i = 0; i < table.count[at]; ++i)
        if (cellAt(board, table.cells[at][static_cast<std::size_t>(i)]).type >= kSword) return true;
    return false;
}

struct BlockScore {
    float base = 0;
    float bonus = 0;
};

// Base is the block's own worth, bonus what the situation adds. Two plain swords side by side get
// base 4 and bonus 2 each, so the pair is worth 8 by base and 12 by total.
BlockScore scoreOf(const Situation& situation, const BoardCell& at, const std::array<float, 4>& weights,
                   int specials) {
    const Cell& cell = cellAt(situation.board, at);
    const bool low = situation.maxHp * kLowHealthPercent / 100 >= situation.hp;
    switch (cell.type) {
        case kSword:
            return {cell.advanced ? 5.0f : 4.0f, touchesSpecial(situation.board, at) ? 2.0f : 0.0f};
        case kPotion: {
            const bool wanted = specials <= kFewSpecials && low;
            return {cell.advanced ? 5.0f : 2.0f, wanted ? (cell.advanced ? 10.0f : 5.0f) : 0.0f};
        }
        case kBomb:
            return {cell.advanced ? 10.0f : 5.0f, touchesSpecial(situation.board, at) ? 4.0f : 0.0f};
        case kArrow:
            return {cell.advanced ? 10.0f : 5.0f, touchesSpecial(situation.board, at) ? 2.0f : 0.0f};
        default:
            // Colour 0 reads the weight of job 1, colour 1 that of job 2, and so on.
            if (isColour(cell.type)) return {weights[static_cast<std::size_t>(cell.type)], 0};
            // A rainbow ends here: it lengthens a chain without adding to its score.
            return {};
    }
}

// Each cell's score, worked out once per search: a block scores the same in every chain.
using CellScores = std::array<BlockScore, kCells>;

CellScores cellScores(const Situation& situation) {
    const std::array<float, 4> weights = jobWeights(situation.jobAttack);
    const int specials = specialCount(situation.board);
    CellScores scores{};
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row)
            scores[static_cast<std::size_t>(indexOf({column, row}))] =
                scoreOf(situation, {column, row}, weights, specials);
    return scores;
}

// A depth-first walk over cell indices (column × 5 + row) with the path's cells as bits.
class PathSearch {
  public:
    // Copies what the walk reads into flat arrays, so the situation is not needed afterwards; out
    // is held by reference and must outlive the search.
    PathSearch(const Situation& situation, std::size_t budget, bool keep, Search& out)
        : budget_(budget), keep_(keep), out_(out) {
        const NeighbourTable& table = neighbourTable();
        const CellScores scores = cellScores(situation);
        for (int at = 0; at < kCells; ++at) {
            types_[at] = cellAt(situation.board, cellOf(at)).type;
            scores_[at] = scores[static_cast<std::size_t>(at)];
            count_[at] = table.count[at];
            for (int i = 0; i < table.count[at]; ++i)
                next_[at][i] =
                    static_cast<std::uint8_t>(indexOf(table.cells[at][static_cast<std::size_t>(i)]));
        }
        potionsShut_ = situation.hp >= situation.maxHp;
    }

    // Resets the depth, the mask and the first sum, so one PathSearch serves many starts, while
    // the winners and the count carry over.
    void from(const BoardCell& start) {
        const int at = indexOf(start);
        const int type = types_[at];
        // A potion at full health is never a link, so not the first one either.
        if (type == kPotion && potionsShut_) return;
        depth_ = 1;
        path_[0] = static_cast<std::uint8_t>(at);
        taken_ = bit(at);
        sums_[0] = add({}, at);
        // -1 means still free. A chain begun on a sword has its skill bound but may still pick up
        // any colour; one begun on a rainbow has neither bound.
        const int colour = type >= kRainbow ? -1 : type;
        const int skill = type > kRainbow ? type : -1;
        extend(colour, skill);
    }

  private:
    static BoardCell cellOf(int at) { return {at / BoardCell::kRows, at % BoardCell::kRows}; }
    // One bit per cell, so kCells must not exceed 64; the 1 is widened first because an int shift
    // would not reach the higher cells.
    static std::uint64_t bit(int at) { return std::uint64_t{1} << at; }

    // The running score of a path, summed in its order as a score of the whole chain would be.
    tagAICHAINPOINT add(tagAICHAINPOINT sum, int at) const {
        sum.base += scores_[at].base;
        sum.bonus += scores_[at].bonus;
        sum.total = sum.base + sum.bonus;
        return sum;
    }

    // A dead end of three blocks or more: a candidate, and the best so far by base and by total
    // (scores are never negative; of equal ones the later is kept).
    void found() {
        const tagAICHAINPOINT& score = sums_[depth_ - 1];
        // Counted even when no list is kept, so the index equals the position in candidates when
        // there is one.
        const int index = static_cast<int>(out_.count++);
        if (keep_) {
            out_.candidates.emplace_back();
            copyPath(out_.candidates.back());
        }
        // With >=, even a chain of three rainbows, which scores 0, replaces the initial index of
        // -1.
        if (score.base >= byBase_.score.base) keep(byBase_, score, index);
        if (score.total >= byTotal_.score.total) keep(byTotal_, score, index);
    }

    void copyPath(Chain& chain) const {
        chain.clear();
        for (int i = 0; i < depth_; ++i) chain.push_back(cellOf(path_[i]));
    }

    // A best path kept as raw cells: ties come often on crowded boards, so no list is built for them.
    struct RawBest {
        std::array<std::uint8_t, kCells> path{};
        int depth = 0;
        tagAICHAINPOINT score;
        int index = -1;
    };

    // The score refers into sums_, which the walk overwrites, so it is copied at once. Cells of
    // the path beyond depth are leftovers and must not be read.
    void keep(RawBest& best, const tagAICHAINPOINT& score, int index) const {
        best.path = path_;
        best.depth = depth_;
        best.score = score;
        best.index = index;
    }

  public:
    // Must run after the walk, cut short or not: until then out_ holds no winner. Without a
    // candidate the depth is 0, leaving an empty chain and index -1.
    void finish() {
        for (auto [raw, best] : {std::pair{&byBase_, &out_.byBase}, std::pair{&byTotal_, &out_.byTotal}}) {
            best->chain.clear();
            for (int i = 0; i < raw->depth; ++i) best->chain.push_back(cellOf(raw->path[i]));
            best->score = raw->score;
            best->index = raw->index;
        }
    }

  private:
    // A chain may hold several bombs, but no two that touch, even if they are not consecutive in
    // the path.
    bool bombBeside(int bomb) const {
        for (int i = 0; i < count_[bomb]; ++i) {
            const int next = next_[bomb][i];
            if ((taken_ & bit(next)) && types_[next] == kBomb) return true;
        }
        return false;
    }

    // Colour and skill are bound separately: a skill block fits whatever the colour, and a colour
    // block whatever the skill.
    bool joins(int next, int colour, int skill) const {
        const int type = types_[next];
        if (!isAIBlock(type) || (taken_ & bit(next))) return false;
        const bool fits = (isColour(type) && (colour < 0 || type == colour)) || type == kRainbow ||
                          (isSkill(type) && (skill < 0 || type == skill));
        if (!fits) return false;
        if (type == kBomb && bombBeside(next)) return false;
        return !(type == kPotion && potionsShut_);
    }

    // True when a neighbour was taken; the search is over once the budget is spent.
    bool extend(int colour, int skill) {
        bool tookOne = false;
        const int at = path_[depth_ - 1];
        for (int i = 0; i < count_[at]; ++i) {
            const int next = next_[at][i];
            if (out_.cut) return true;
            if (!joins(next, colour, skill)) continue;
            // Steps count, starting cells do not: with a budget of 40000, step 40001 sets cut.
            // Returning true keeps the unfinished path from passing for a dead end.
            if (++out_.visited > budget_) {
                out_.cut = true;
                return true;
            }
            tookOne = true;
            const int type = types_[next];
            // A rainbow frees the colour, so colour 0, rainbow, colour 2 is a valid chain. It does
            // not free the skill: once a sword is in, only swords can join as skill blocks.
            const int nextColour = type == kRainbow ? -1 : (isSkill(type) ? colour : type);
            const int nextSkill = isSkill(type) ? type : skill;
            sums_[depth_] = add(sums_[depth_ - 1], next);
            path_[depth_++] = static_cast<std::uint8_t>(next);
            taken_ |= bit(next);
            // depth_ still includes next here, so a three-block path is tested with depth_ at 3.
            if (!extend(nextColour, nextSkill) && depth_ >= kMinimumChain && !out_.cut) found();
            taken_ &= ~bit(next);
            --depth_;
        }
        return tookOne;
    }

    std::size_t budget_;
    bool keep_;
    Search& out_;
    std::array<int, kCells> types_{};
    std::array<BlockScore, kCells> scores_{};
    std::array<std::array<std::uint8_t, 6>, kCells> next_{};
    std::array<int, kCells> count_{};
    bool potionsShut_ = false;
    std::array<std::uint8_t, kCells> path_{};
    int depth_ = 0;
    // sums_[d] scores the first d + 1 cells, so stepping back needs no subtraction and brings no
    // rounding error.
    std::array<tagAICHAINPOINT, kCells> sums_{};
    std::uint64_t taken_ = 0;
    RawBest byBase_;
    RawBest byTotal_;
};

}  // namespace

bool isAIBlock(int type) {
    return type >= 0 && type <= kLastAIType;
}

Search findChains(const Situation& situation, std::size_t budget, bool keepCandidates) {
    Search out;
    PathSearch search(situation, budget, keepCandidates, out);
    for (int column = 0; column < BoardCell::kColumns && !out.cut; ++column)
        for (int row = 0; row < BoardCell::kRows && !out.cut; ++row) {
            if (!BoardCell::isOnBoard(column, row)) continue;
            if (!isAIBlock(cellAt(situation.board, {column, row}).type)) continue;
            search.from({column, row});
        }
    search.finish();
    return out;
}

bool jobAttackSort(const tagAIJOBATTACK& a, const tagAIJOBATTACK& b) {
    return a.total > b.total;
}

std::array<tagAIJOBATTACK, 4> sortedJobTotals(const std::array<int, 4>& jobAttack) {
    std::array<tagAIJOBATTACK, 4> totals{};
    for (int job = 1; job <= 4; ++job)
        totals[static_cast<std::size_t>(job - 1)] = {job, jobAttack[static_cast<std::size_t>(job - 1)]};
    // Stable, because the comparison leaves equal totals undecided and the lower job number should
    // then rank first.
    std::stable_sort(totals.begin(), totals.end(), jobAttackSort);
    return totals;
}

std::array<float, 4> jobWeights(const std::array<int, 4>& jobAttack) {
    std::array<float, 4> weights{};
    const std::array<tagAIJOBATTACK, 4> ranked = sortedJobTotals(jobAttack);
    for (std::size_t rank = 0; rank < ranked.size(); ++rank)
        weights[static_cast<std::size_t>(ranked[rank].job - 1)] = kRankWeights[rank];
    return weights;
}

// Types above 8 count too, though no chain can hold them, so they can tip the choice towards the
// total.
int specialCount(const Board& board) {
    int count = 0;
    for (const auto& column : board)
        for (const Cell& cell : column)
            if (cell.type > kRainbow) ++count;
    return count;
}

// Adds the blocks in chain order from the same table as the search. Float sums depend on order, so
// another order could break ties differently.
std::vector<tagAICHAINPOINT> scoreChains(const Situation& situation, const std::vector<Chain>& candidates) {
    const CellScores cells = cellScores(situation);
    std::vector<tagAICHAINPOINT> scores(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        tagAICHAINPOINT& score = scores[i];
        for (const BoardCell& cell : candidates[i]) {
            const BlockScore& block = cells[static_cast<std::size_t>(indexOf(cell))];
            score.base += block.base;
            score.bonus += block.bonus;
            score.total = score.base + score.bonus;
        }
    }
    return scores;
}

int choose(const std::vector<tagAICHAINPOINT>& scores, int specials) {
    const bool byTotal = specials > kFewSpecials;
    int chosen = -1;
    float best = 0;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const float score = byTotal ? scores[i].total : scores[i].base;
        // Only lower scores are passed over, so bases of 4, 6 and 6 choose index 2.
        if (score < best) continue;
        best = score;
        chosen = static_cast<int>(i);
    }
    return chosen;
}

Move think(const Situation& situation, std::size_t budget) {
    Search search = findChains(situation, budget, false);
    Move move;
    move.candidates = search.count;
    move.cut = search.cut;
    const Search::Best& best = specialCount(situation.board) > kFewSpecials ? search.byTotal : search.byBase;
    move.index = best.index;
    move.chain = best.chain;
    move.score = best.score;
    return move;
}

}  // namespace KRV::OpponentAI
