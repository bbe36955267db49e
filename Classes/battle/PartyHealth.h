#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KRV {

// The shared hit-point pools: the party's (and in player against player the opponent's) health
// lives in one pool instead of in the cards.
class PartyHealth {
  public:
    // Below this share of the maximum the bar turns to its low colour.
    static constexpr float kLowShare = 0.3f;
    static constexpr int kLowPercent = 30;
    // Arriving at the first area refreshes the pool by this share of its maximum.
    static constexpr float kArrivalHealShare = 0.3f;

    PartyHealth() = delete;

    // The pool after a heal or a blow, kept between 0 and the maximum. Negative amounts change
    // nothing: a heal never wounds and a blow never heals.
    static std::int64_t healed(std::int64_t pool, std::int64_t maximum, std::int64_t amount);
    static std::int64_t damaged(std::int64_t pool, std::int64_t maximum, std::int64_t amount);
    // The bar's percentage; 0 for an empty maximum.
    static int percentOf(std::int64_t pool, std::int64_t maximum);
    // The number under a bar: the pool alone in player against player and for the opponent,
    // else the pool over its maximum.
    static std::string poolText(std::int64_t pool, std::int64_t maximum, bool playerAgainstPlayer,
                                bool opponent);
    // truncate(maximum * share), in the single-precision arithmetic of the battle.
    static std::int64_t shareOf(std::int64_t maximum, float share);
    // The separate blows of a devil and skull strike, as shares of the maximum.
    static std::vector<float> strikeShares(int devils, int skulls);
};

}  // namespace KRV
