#pragma once

namespace KRV {

// The devil's-castle run's sums for the result screen: zeroed when a run starts, raised by each floor
// cleared. Kept apart until the castle screen holds them itself.
class DevilCastleTotals {
  public:
    static int totalExp;
    static int totalGold;
    static void resetStatics();
};

}  // namespace KRV
