/*
 * Defines the two sums, which start at zero and return to it through resetStatics.
 */
#include "scenes/events/DevilCastleTotals.h"

namespace KRV {

int DevilCastleTotals::totalExp = 0;
int DevilCastleTotals::totalGold = 0;

void DevilCastleTotals::resetStatics() {
    totalExp = 0;
    totalGold = 0;
}

}  // namespace KRV
