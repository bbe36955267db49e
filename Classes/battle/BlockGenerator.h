#pragma once

#include <array>
#include <optional>
#include <vector>

#include "battle/RailTable.h"

namespace KRV {

// What a stage brings to block generation: its own rails and rail kinds (the quest list for the
// player's board, the battle record for the opponent's) and its falling gimmick.
struct GenerationStage {
    std::array<std::vector<int>, 2> rails;
    std::array<std::vector<int>, 2> railTypes;
    int gimmickOn = 0;     // the stage's "b2" switch
    int gimmickCount = 0;  // gimmick blocks the stage drops
    int gimmickSpace = 0;  // blocks between two gimmick blocks ("railSpace")
    int gimmickKind = 0;   // the stage's first gimmick
};

// Where new blocks come from: the shuffled first layout of each board, the rails and their group
// table, the skill-block bag and the rage bag. Every draw goes through ZR_Math, so a seeded battle
// generates the same blocks.
class BlockGenerator {
  public:
    static constexpr int kBoards = 2;
    static constexpr int kLayoutRows = 5;
    static constexpr int kPieceKinds = 6;  // colour columns 1 to 4, skill draw, rainbow
    static constexpr int kRealCells = 32;

    using LayoutRow = std::array<int, kPieceKinds>;
    static const std::array<LayoutRow, kLayoutRows> kLayoutCounts;
    static const std::vector<int> kTutorialFirstFill;
    static const std::vector<int> kTutorialRail;

    // Draws the colour permutation and builds the first layouts and the rails (initBlockData).
    void build(const GenerationStage& stage, bool tutorial, bool opponentBoard);

    const RailTable::Permutation& permutation() const { return m_permutation; }
    const std::vector<int>& initialSequence(int board) const { return m_initialSequence[board]; }
    const RailTable::Rails& rails(int board) const { return m_rails[board]; }
    const RailTable::Index& railIndex(int board) const { return m_railIndex[board]; }
    const std::vector<int>& specialBag() const { return m_specialBag; }
    const std::vector<int>& rageBag() const { return m_rageBag; }

    // The piece at a place of the first layout; empty past its end.
    std::optional<int> initialPiece(int board, int position) const;
    // The piece at a place of a rail, read round from its first 20 codes.
    int railPiece(int board, int rail, int position) const;
    // The rail (0 to 11) a refill reads for what the board holds.
    int chooseRail(int board, int skillBlocks, int rainbows) const;

    void resetSpecialBag();
    void resetRageBag();
    int takeSpecial();
    int takeRage();

  private:
    void drawPermutation();
    std::vector<int> shuffledLayout(const LayoutRow& row) const;

    RailTable::Permutation m_permutation{0, 1, 2, 3};
    std::array<std::vector<int>, kBoards> m_initialSequence;
    std::array<RailTable::Rails, kBoards> m_rails;
    std::array<RailTable::Index, kBoards> m_railIndex{};
    std::vector<int> m_specialBag;
    std::vector<int> m_rageBag;
};

}  // namespace KRV
