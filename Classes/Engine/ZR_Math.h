#pragma once

#include <cstdint>

namespace ZR_ENGINE {

// The game's one random-number generator: a 64-bit linear congruential state. Everything that
// draws a random number goes through it, so a test that sets the state replays a run exactly.
class ZR_Math {
  public:
    ZR_Math() = delete;

    // Seeds the state with the current wall-clock second.
    static void initRandom();
    // A number in [min, max - 1]; max itself when min >= max, leaving the state untouched.
    static std::int32_t getRandom(std::int32_t min, std::int32_t max);
    // getRandom(0, bound): a number in [0, bound - 1].
    static std::int32_t randomBelow(std::int32_t bound) { return getRandom(0, bound); }

    static void setState(std::uint64_t state);
    static std::uint64_t getState();
    // Back to the state of a fresh process (0).
    static void reset();

  private:
    static std::uint64_t nextValue();
};

}  // namespace ZR_ENGINE
