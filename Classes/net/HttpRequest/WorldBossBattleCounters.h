#pragma once

#include <cstdint>

namespace KRV {

// The running world-boss battle's scores as the server has confirmed them (totals, sent when the
// battle ends) and the turn last reported, which joins the totals once its reply is back. The battle
// carries them by deriving from this, so a turn reply finds them through the live battle.
struct WorldBossBattleCounters {
    std::int32_t wbTotalDamage = 0;
    std::int32_t wbTotalBlockCount = 0;
    std::int32_t wbTurnDamage = 0;
    std::int32_t wbTurnBlockCount = 0;
};

}  // namespace KRV
