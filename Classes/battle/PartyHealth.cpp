/*
 * Does the arithmetic of a shared health pool without holding any state: callers pass the pool and
 * its maximum and store the result themselves. Pools outside the range are first brought into it,
 * and a negative maximum counts as 0.
 */
#include "battle/PartyHealth.h"

#include <algorithm>
#include <array>

namespace KRV {

namespace {

constexpr std::array<float, 3> kDevilShares = {0.4f, 0.7f, 1.0f};
constexpr std::array<float, 5> kSkullShares = {0.3f, 0.5f, 0.7f, 0.9f, 1.0f};

template <std::size_t N>
float shareForCount(const std::array<float, N>& shares, int count) {
    // The count must be at least 1, or the index would wrap; counts past the table use its last
    // share, so five devils read index 2, 1.0.
    return shares[static_cast<std::size_t>(std::min<int>(count, N)) - 1];
}

}  // namespace

std::int64_t PartyHealth::healed(std::int64_t pool, std::int64_t maximum, std::int64_t amount) {
    const std::int64_t top = std::max<std::int64_t>(maximum, 0);
    const std::int64_t start = std::clamp<std::int64_t>(pool, 0, top);
    if (amount <= 0) return start;
    // Comparing with the room left avoids overflow in start + amount: at 90 of 100, a heal of 20
    // exceeds the 10 left and gives 100.
    return amount >= top - start ? top : start + amount;
}

std::int64_t PartyHealth::damaged(std::int64_t pool, std::int64_t maximum, std::int64_t amount) {
    const std::int64_t start = std::clamp<std::int64_t>(pool, 0, std::max<std::int64_t>(maximum, 0));
    if (amount <= 0) return start;
    return amount >= start ? 0 : start - amount;
}

int PartyHealth::percentOf(std::int64_t pool, std::int64_t maximum) {
    if (maximum <= 0 || pool <= 0) return 0;
    // Below the maximum the result is cut, not rounded: 299 of 1000 gives 29.
    if (pool >= maximum) return 100;
    // Wide enough for a world-sized pool: pool < maximum, so pool / (maximum / 100) stays small.
    return static_cast<int>(static_cast<long double>(pool) * 100 / maximum);
}

std::string PartyHealth::poolText(std::int64_t pool, std::int64_t maximum, bool playerAgainstPlayer,
                                  bool opponent) {
    if (playerAgainstPlayer || opponent) return std::to_string(pool);
    return std::to_string(pool) + "/" + std::to_string(maximum);
}

std::int64_t PartyHealth::shareOf(std::int64_t maximum, float share) {
    return static_cast<std::int64_t>(static_cast<float>(maximum) * share);
}

// The devil blow comes first; two devils and one skull give 0.7 and 0.3.
std::vector<float> PartyHealth::strikeShares(int devils, int skulls) {
    std::vector<float> shares;
    if (devils > 0) shares.push_back(shareForCount(kDevilShares, devils));
    if (skulls > 0) shares.push_back(shareForCount(kSkullShares, skulls));
    return shares;
}

}  // namespace KRV
