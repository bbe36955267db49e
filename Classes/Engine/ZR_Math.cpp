#include "Engine/ZR_Math.h"

#include <atomic>

#include "platform/engine/system/Clock.h"

namespace ZR_ENGINE {

namespace {

// Drawn on the game thread only; atomic so a stray draw elsewhere is still defined behaviour.
std::atomic<std::uint64_t> randomState{0};

}  // namespace

void ZR_Math::initRandom() {
    setState(static_cast<std::uint64_t>(g2d::Clock::nowSeconds()));
}

std::uint64_t ZR_Math::nextValue() {
    const std::uint64_t next = randomState.load() * 214013u + 2531011u;
    randomState.store(next);
    return (next >> 24) & 0x7FFF;
}

std::int32_t ZR_Math::getRandom(std::int32_t min, std::int32_t max) {
    if (min >= max) return max;
    // The span of two 32-bit bounds can exceed 32 bits; the result still fits because it is below max.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    const auto value = static_cast<std::int64_t>(nextValue());
    return static_cast<std::int32_t>(min + value % span);
}

void ZR_Math::setState(std::uint64_t state) {
    randomState.store(state);
}

std::uint64_t ZR_Math::getState() {
    return randomState.load();
}

void ZR_Math::reset() {
    setState(0);
}

}  // namespace ZR_ENGINE
