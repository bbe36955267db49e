#pragma once

#include <array>

#include "battle/PuzzleDataSource.h"

namespace KRV {

// The battle-wide terms of the damage rule that do not belong to one fighter.
struct BattleModifiers {
    static constexpr int kJobSlots = 5;  // indexed by job 1 to 4

    PuzzleDataSource::Stones playerStones{};
    PuzzleDataSource::Stones opponentStones{};
    int cardSetPercent = 0;
    int partyRageTurns = -1;  // -1 while the party's rage is off
    bool monsterRage = false;
    std::array<int, kJobSlots> solderingFactor{1, 1, 1, 1, 1};

    int solderingFor(int job) const { return job >= 0 && job < kJobSlots ? solderingFactor[job] : 1; }
};

}  // namespace KRV
