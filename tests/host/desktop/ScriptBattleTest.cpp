// The board verbs on a real battle: the start road of the tour, then a quest battle of the demo world.
#include <gtest/gtest.h>

#include "battle/ScenePuzzle.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptBattle.h"
#include "host/desktop/ScriptPlayer.h"
#include "tests/support/HostHarness.h"
#include "tests/support/StartRoadFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using krvhost::InputScript;
using krvhost::ScriptBattle;

using ScriptBattleTest = krvtest::StartRoadFixture;

TEST_F(ScriptBattleTest, ChainTracesItsCellsAndFailsWhenTheBattleTakesOthers) {
    ASSERT_EQ(play("battle quest 3\nexpect ScenePuzzle\n"), "");
    KRV::ScenePuzzle* battle = ScriptBattle::running();
    ASSERT_NE(battle, nullptr);
    // The battle is told the stage's place in its world's list, whose first stage is stage 1.
    EXPECT_EQ(KRV::ScenePuzzle::stageID, 2);
    // The stage's monsters are new: their cards are tapped away first, as a player would.
    int wait = 0;
    ASSERT_TRUE(harness_->runUntil(
        [&] {
            if (g2d::Node* answer = ScriptBattle::answerNode(battle); answer && ++wait % 15 == 0)
                harness_->tapNode(answer);
            return ScriptBattle::waitsForChain(battle);
        },
        900));
    const std::vector<int> chain = ScriptBattle::codesOf(ScriptBattle::findChain(battle));
    ASSERT_GE(chain.size(), 3u);

    // A cell across the board from the first one cannot follow it.
    const int far = chain[0] / 10 <= 4 ? 71 : 11;
    const std::string first = std::to_string(chain[0]);
    const std::string bad = "chain " + first + " " + std::to_string(far);
    const std::string failure = play(bad);
    EXPECT_NE(failure.find("script line 1: " + bad + ": the battle took cells " + first + ", not " + first +
                           " " + std::to_string(far) + " (on screen: KRV::ScenePuzzle"),
              std::string::npos)
        << failure;

    std::string line = "chain";
    for (int code : chain) line += " " + std::to_string(code);
    ASSERT_TRUE(harness_->runUntil([battle] { return ScriptBattle::waitsForChain(battle); }, 600));
    EXPECT_EQ(play(line), "");
    harness_->runFrames(2);
    EXPECT_FALSE(ScriptBattle::waitsForChain(battle)) << "the traced chain did not start a turn";
}

}  // namespace

namespace {

TEST_F(ScriptBattleTest, ATappedCellGivesTheHammerItsTarget) {
    ASSERT_EQ(play("battle quest 101\nexpect ScenePuzzle\ntapcell 43\n"), "");
    KRV::ScenePuzzle* battle = ScriptBattle::running();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->getState(), KRV::ScenePuzzle::STATE_HAMMER);
    ASSERT_TRUE(ScriptBattle::takesTouches(battle));
    EXPECT_FALSE(ScriptBattle::waitsForChain(battle));
    ASSERT_EQ(play("tapcell 42\n"), "");
    EXPECT_TRUE(battle->toolTurn());
    EXPECT_NE(battle->getState(), KRV::ScenePuzzle::STATE_HAMMER);
}

}  // namespace
