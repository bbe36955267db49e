// The rules behind the battle's exits, dialogs and fever: continue prices, the counting ranks, the
// notice keys, the gauge and the fever's length and blows.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "battle/ScenePuzzle.h"

namespace {

using KRV::ScenePuzzle;

TEST(BattleExitRulesTest, AContinueCostsFiveGemsInAQuestAndThePriceInTheCastleAndIsNeverOfferedElsewhere) {
    struct Case {
        int mode;
        int gems;
        int price;
        bool possible;
    };
    // The quest and castle cases come in pairs around the limit: 5 gems pass and 4 do not, 30 pass
    // and 29 do not. Quests are given a price of 0, so their 5 comes from the rule itself. The
    // other modes refuse even 100 gems.
    for (const Case& c :
         {Case{ScenePuzzle::MODE_QUEST, 5, 0, true}, Case{ScenePuzzle::MODE_QUEST, 4, 0, false},
          Case{ScenePuzzle::MODE_DEVIL, 30, 30, true}, Case{ScenePuzzle::MODE_DEVIL, 29, 30, false},
          Case{ScenePuzzle::MODE_RAID, 100, 0, false}, Case{ScenePuzzle::MODE_WORLD_BOSS, 100, 0, false},
          Case{ScenePuzzle::MODE_DAILY, 100, 0, false}, Case{ScenePuzzle::MODE_PVP, 100, 0, false}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", gems " + std::to_string(c.gems));
        EXPECT_EQ(ScenePuzzle::canContinue(c.mode, c.gems, c.price), c.possible);
    }
}

// Collects every value shown on the way, the target included; equal ends give an empty list. The
// guard stops after 100 steps, so a count that never arrives fails the comparison instead of
// looping for ever.
std::vector<int> countingSteps(int from, int to) {
    std::vector<int> steps;
    for (int guard = 0; from != to && guard < 100; ++guard)
        steps.push_back(from = ScenePuzzle::calcCounting(from, to));
    return steps;
}

TEST(BattleExitRulesTest, ARankCountsDigitByDigitFromTheLowestTowardsItsTarget) {
    // Digits turn without a carry: 19 goes to 10, then up to 15, and only then does the ten change
    // to reach 25. Counting down, 100 wraps to 109 and falls to 105 before the hundred goes.
    EXPECT_EQ(countingSteps(19, 25), (std::vector<int>{10, 11, 12, 13, 14, 15, 25}));
    EXPECT_EQ(countingSteps(100, 5), (std::vector<int>{109, 108, 107, 106, 105, 5}));
    EXPECT_EQ(countingSteps(5, 123), (std::vector<int>{6, 7, 8, 9, 0, 1, 2, 3, 13, 23, 123}));
    EXPECT_EQ(ScenePuzzle::calcCounting(7, 7), 7);
    // Ten-digit ranks count without overflow.
    EXPECT_EQ(ScenePuzzle::calcCounting(INT_MAX - 1, INT_MAX), INT_MAX);
}

TEST(BattleExitRulesTest, EachNoticeHasItsKeyAndALockAboveLevelTwoUsesTheLevelTwoNotice) {
    EXPECT_STREQ(ScenePuzzle::newBlockNoticeFlag(true, 1, 1), "isNewBlockChain1");
    EXPECT_STREQ(ScenePuzzle::newBlockNoticeFlag(true, 1, 2), "isNewBlockChain2");
    EXPECT_STREQ(ScenePuzzle::newBlockNoticeFlag(true, 1, 3), "isNewBlockChain2");
    // Level 0 and a type without a notice, such as 23 below, give a null pointer, so a caller has
    // to test the key before using it.
    EXPECT_EQ(ScenePuzzle::newBlockNoticeFlag(true, 1, 0), nullptr);
    EXPECT_STREQ(ScenePuzzle::newBlockNoticeFlag(true, 8, 1), "isNewBlockShift");
    EXPECT_STREQ(ScenePuzzle::newBlockNoticeFlag(false, 12, 1), "isNewBlockBlackHole");
    EXPECT_STREQ(ScenePuzzle::newBlockNoticeFlag(false, 28, 1), "isNewBlockCannon");
    EXPECT_EQ(ScenePuzzle::newBlockNoticeFlag(false, 23, 1), nullptr);
    EXPECT_EQ(ScenePuzzle::newBlockNoticeKeys().size(), 27u);
}

TEST(BattleExitRulesTest, TheGaugeStopsFullAndAFeverLastsAQuarterSecondACardAndASecond) {
    EXPECT_FLOAT_EQ(ScenePuzzle::comboBarScale(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(ScenePuzzle::comboBarScale(12, 10), 1.0f);
    // A target of 0 gives an empty gauge instead of a division by zero.
    EXPECT_FLOAT_EQ(ScenePuzzle::comboBarScale(3, 0), 0.0f);
    // 20 cards at 0.25 s make 5 s, and the fixed second makes 6.
    EXPECT_FLOAT_EQ(ScenePuzzle::feverSeconds(20), 6.0f);
    EXPECT_FLOAT_EQ(ScenePuzzle::feverSeconds(0), 1.0f);
}

TEST(BattleExitRulesTest, AFeverBlowTakesTheSpecialAttackAndSpecialTimeAndSaturates) {
    ScenePuzzle::resetStatics();
    ScenePuzzle::isSpecialDamage = true;
    ScenePuzzle::wbSpecialDamageX = 3;
    ScenePuzzle::wbSpecialTimeDamageX = 2;
    // 1000 x 3 x 2 = 6000. Without the special attack only the 2 is left, giving 2000. Half of
    // INT_MAX times 6 no longer fits an int and must stop at INT_MAX instead of wrapping.
    EXPECT_EQ(ScenePuzzle::feverHitDamage(1000), 6000);
    EXPECT_EQ(ScenePuzzle::feverHitDamage(INT_MAX / 2), INT_MAX);
    ScenePuzzle::isSpecialDamage = false;
    EXPECT_EQ(ScenePuzzle::feverHitDamage(1000), 2000);
    // These factors are statics, so they are cleared again for the tests that follow in the same
    // run.
    ScenePuzzle::resetStatics();
}

}  // namespace
