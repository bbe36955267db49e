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

// The cells touching a cell that hold a block, in board order.
std::vector<BoardCell> neighbours(const Board& board, const BoardCell& of) {
    std::vector<BoardCell> found;
    for (int column = of.column - 1; column <= of.column + 1; ++column)
        for (int row = of.row - 1; row <= of.row + 1; ++row) {
            if (!BoardCell::isOnBoard(column, row) || (column == of.column && row == of.row)) continue;
            const BoardCell cell{column, row};
            if (cellAt(board, cell).type < 0) continue;
            if (BoardGeometry::areNeighbours(of.column, of.row, column, row)) found.push_back(cell);
        }
    return found;
}

bool touchesSpecial(const Board& board, const BoardCell& of) {
    for (const BoardCell& next : neighbours(board, of))
        if (cellAt(board, next).type >= kSword) return true;
    return false;
}

class PathSearch {
  public:
    PathSearch(const Situation& situation, std::size_t budget, Search& out)
        : situation_(situation), budget_(budget), out_(out) {}

    void from(const BoardCell& start) {
        const int type = cellAt(situation_.board, start).type;
        path_ = {start};
        const int colour = type >= kRainbow ? -1 : type;
        const int skill = type > kRainbow ? type : -1;
        extend(colour, skill);
    }

  private:
    bool taken(const BoardCell& cell) const {
        return std::find(path_.begin(), path_.end(), cell) != path_.end();
    }

    bool bombBeside(const BoardCell& bomb) const {
        return std::any_of(path_.begin(), path_.end(), [&](const BoardCell& in) {
            return cellAt(situation_.board, in).type == kBomb &&
                   BoardGeometry::areNeighbours(in.column, in.row, bomb.column, bomb.row);
        });
    }

    bool joins(const BoardCell& next, int colour, int skill) const {
        const int type = cellAt(situation_.board, next).type;
        if (!isAIBlock(type) || taken(next)) return false;
        const bool fits = (isColour(type) && (colour < 0 || type == colour)) || type == kRainbow ||
                          (isSkill(type) && (skill < 0 || type == skill));
        if (!fits) return false;
        if (type == kBomb && bombBeside(next)) return false;
        return !(type == kPotion && situation_.hp >= situation_.maxHp);
    }

    // True when a neighbour was taken; the search is over once the budget is spent.
    bool extend(int colour, int skill) {
        bool tookOne = false;
        for (const BoardCell& next : neighbours(situation_.board, path_.back())) {
            if (out_.cut) return true;
            if (!joins(next, colour, skill)) continue;
            if (++out_.visited > budget_) {
                out_.cut = true;
                return true;
            }
            tookOne = true;
            const int type = cellAt(situation_.board, next).type;
            const int nextColour = type == kRainbow ? -1 : (isSkill(type) ? colour : type);
            const int nextSkill = isSkill(type) ? type : skill;
            path_.push_back(next);
            if (!extend(nextColour, nextSkill) && path_.size() >= kMinimumChain && !out_.cut)
                out_.candidates.push_back(path_);
            path_.pop_back();
        }
        return tookOne;
    }

    const Situation& situation_;
    std::size_t budget_;
    Search& out_;
    Chain path_;
};

struct BlockScore {
    float base = 0;
    float bonus = 0;
};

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
            if (isColour(cell.type)) return {weights[static_cast<std::size_t>(cell.type)], 0};
            return {};
    }
}

}  // namespace

bool isAIBlock(int type) {
    return type >= 0 && type <= kLastAIType;
}

Search findChains(const Situation& situation, std::size_t budget) {
    Search out;
    PathSearch search(situation, budget, out);
    for (int column = 0; column < BoardCell::kColumns && !out.cut; ++column)
        for (int row = 0; row < BoardCell::kRows && !out.cut; ++row) {
            if (!BoardCell::isOnBoard(column, row)) continue;
            if (!isAIBlock(cellAt(situation.board, {column, row}).type)) continue;
            search.from({column, row});
        }
    return out;
}

bool jobAttackSort(const tagAIJOBATTACK& a, const tagAIJOBATTACK& b) {
    return a.total > b.total;
}

std::array<tagAIJOBATTACK, 4> sortedJobTotals(const std::array<int, 4>& jobAttack) {
    std::array<tagAIJOBATTACK, 4> totals{};
    for (int job = 1; job <= 4; ++job)
        totals[static_cast<std::size_t>(job - 1)] = {job, jobAttack[static_cast<std::size_t>(job - 1)]};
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

int specialCount(const Board& board) {
    int count = 0;
    for (const auto& column : board)
        for (const Cell& cell : column)
            if (cell.type > kRainbow) ++count;
    return count;
}

std::vector<tagAICHAINPOINT> scoreChains(const Situation& situation, const std::vector<Chain>& candidates) {
    const std::array<float, 4> weights = jobWeights(situation.jobAttack);
    const int specials = specialCount(situation.board);
    std::vector<tagAICHAINPOINT> scores(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        tagAICHAINPOINT& score = scores[i];
        for (const BoardCell& cell : candidates[i]) {
            const BlockScore block = scoreOf(situation, cell, weights, specials);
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
        if (score < best) continue;
        best = score;
        chosen = static_cast<int>(i);
    }
    return chosen;
}

Move think(const Situation& situation, std::size_t budget) {
    Search search = findChains(situation, budget);
    Move move;
    move.candidates = search.candidates.size();
    move.cut = search.cut;
    move.index = choose(scoreChains(situation, search.candidates), specialCount(situation.board));
    if (move.index >= 0) move.chain = std::move(search.candidates[static_cast<std::size_t>(move.index)]);
    return move;
}

}  // namespace KRV::OpponentAI
