/*
 * Checks the random generator against a fixed sequence, at the edges of its range and after
 * seeding from the clock. The state is shared by static calls, so each test sets it first and the
 * fixture resets it afterwards.
 */
#include "Engine/ZR_Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

using ZR_ENGINE::ZR_Math;

class ZR_MathTest : public ::testing::Test {
  protected:
    void TearDown() override { ZR_Math::reset(); }
};

TEST_F(ZR_MathTest, EmptyRangeReturnsMaxAndLeavesTheState) {
    ZR_Math::setState(12345);
    EXPECT_EQ(ZR_Math::getRandom(5, 5), 5);
    // A reversed range counts as empty too and gives its second argument, 3.
    EXPECT_EQ(ZR_Math::getRandom(7, 3), 3);
    EXPECT_EQ(ZR_Math::getState(), 12345u);
}

TEST_F(ZR_MathTest, FollowsTheLinearCongruentialSequence) {
    ZR_Math::setState(0);
    EXPECT_EQ(ZR_Math::getRandom(0, 32768), 0);  // (2531011 >> 24) & 0x7FFF
    EXPECT_EQ(ZR_Math::getState(), 2531011u);

    std::uint64_t state = 0xDEADBEEFCAFEULL;
    ZR_Math::setState(state);
    for (int i = 0; i < 1000; ++i) {
        // The test steps its own copy of the state, wrapping modulo 2^64, and takes 15 bits from
        // bit 24 up. Their remainder by the width 150 is shifted by -50, giving -50 to 99.
        state = state * 214013u + 2531011u;
        const auto expected =
            static_cast<std::int32_t>(-50 + static_cast<std::int32_t>((state >> 24) & 0x7FFF) % 150);
        ASSERT_EQ(ZR_Math::getRandom(-50, 100), expected) << i;
    }
    EXPECT_EQ(ZR_Math::getState(), state);
}

TEST_F(ZR_MathTest, ResultsStayBelowMax) {
    ZR_Math::setState(99);
    bool sawTop = false;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(ZR_Math::getRandom(0, 1), 0);
        const int value = ZR_Math::getRandom(0, 100);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 100);
        // Without this, a generator that stopped short of 99 would still pass the bounds.
        sawTop = sawTop || value == 99;
    }
    EXPECT_TRUE(sawTop);
}

TEST_F(ZR_MathTest, FullIntegerRangeDoesNotOverflow) {
    ZR_Math::setState(7);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit a signed 32-bit integer.
        const std::int32_t value = ZR_Math::getRandom(INT_MIN, INT_MAX);
        // The draw is at most 15 bits, so the result stays just above the minimum.
        ASSERT_GE(static_cast<std::int64_t>(value), static_cast<std::int64_t>(INT_MIN));
        ASSERT_LT(static_cast<std::int64_t>(value), static_cast<std::int64_t>(INT_MIN) + 32768);
    }
}

TEST_F(ZR_MathTest, InitRandomSeedsFromTheClock) {
    ZR_Math::setState(0);
    ZR_Math::initRandom();
    // Compared with the 0 set above, so a call that left the state alone would fail.
    EXPECT_NE(ZR_Math::getState(), 0u);
}

}  // namespace
