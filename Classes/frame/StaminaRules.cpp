/*
 * Arithmetic and decisions over values passed in; nothing is stored between calls, and the current
 * time comes from the caller. A grant time is parsed to seconds, turned into points and clamped to
 * the pool, with belowZero recording that the clamp hid a negative value. syncDue() takes such a
 * flag to bring a sync forward.
 */
#include "frame/StaminaRules.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "frame/GameData.h"
#include "platform/engine/system/Clock.h"

namespace KRV {

namespace {

// A default CalendarTime counts as a failed parse. Like an empty string it gives nullopt, and the
// caller then skips the elapsed-time sum.
std::optional<std::int64_t> grantSeconds(const std::string& grantTime) {
    if (grantTime.empty()) return std::nullopt;
    const g2d::CalendarTime time = GameData::strToTime(grantTime);
    if (time == g2d::CalendarTime()) return std::nullopt;  // unreadable
    return g2d::Clock::fromLocal(time);
}

// The flag is taken before clamping, since the result no longer shows it: -3 with maximum 10
// returns 0 and sets belowZero. The floor is applied last, so even a negative maximum gives 0.
int bounded(std::int64_t value, int maximum, bool& belowZero) {
    belowZero = value < 0;
    value = std::min<std::int64_t>(value, maximum);
    return static_cast<int>(std::max<std::int64_t>(value, 0));
}

}  // namespace

StaminaRules::Pool StaminaRules::currentValue(int granted, int maximum, const std::string& grantTime,
                                              std::int64_t now) {
    Pool pool;
    const std::optional<std::int64_t> grant = grantSeconds(grantTime);
    if (!grant) {
        pool.value = bounded(granted, maximum, pool.belowZero);
        return pool;
    }
    // Both sides are 64-bit, so a wild grant year cannot overflow the difference of plausible times;
    // the quotient is clamped before it meets the 32-bit pool.
    const std::int64_t elapsed = now - *grant;
    // With 5 granted, 150 seconds elapsed add 150 / 60 = 2, giving 7. A grant 30 seconds ahead
    // adds 0 and the value stays 5; one 400 seconds ahead adds -6, so the raw value is -1 and the
    // pool shows 0 with the flag set.
    const std::int64_t points = elapsed / kSecondsPerPoint;
    const std::int64_t raw = std::clamp<std::int64_t>(static_cast<std::int64_t>(granted) + points,
                                                      std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
    pool.value = bounded(raw, maximum, pool.belowZero);
    return pool;
}

bool StaminaRules::syncDue(bool pending, std::int64_t since, bool poolBelowZero) {
    if (since < 0) return true;
    // This test precedes the below-zero one, so a negative pool cannot start a second sync while
    // the pending one is at most 59 seconds old. At 60 seconds only a negative pool is due; at 61
    // any pool is.
    if (pending && since <= kPendingSyncAge) return false;
    if (since <= kSyncInterval && !poolBelowZero) return false;
    return true;
}

StaminaRules::WineAnswer StaminaRules::questWineAnswer(int stamina, int maxStamina, int battleGauge,
                                                       int maxBattleGauge, int wine) {
    // Fullness is tested before the wine count, so a full player gets the notice even with no
    // wine.
    if (stamina >= maxStamina && battleGauge >= maxBattleGauge) return WineAnswer::kFullNotice;
    if (!canSpend(wine)) return WineAnswer::kWineNone;
    return WineAnswer::kUseQuestion;
}

StaminaRules::WineAnswer StaminaRules::gaugeWineAnswer(int gauge, int maxGauge, int gaugeWine) {
    if (gauge >= maxGauge) return WineAnswer::kFullNotice;
    if (canSpend(gaugeWine)) return WineAnswer::kWineChoice;
    return WineAnswer::kWineNone;
}

}  // namespace KRV
