// Skills, card sets and the in-battle tutorial played as the tour plays them: the start road, then a
// quest battle or the tutorial's battle of the demo world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptBattle.h"
#include "host/desktop/ScriptPlayer.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/support/HostHarness.h"
#include "tests/support/StartRoadFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using KRV::ScenePuzzle;
using krvhost::InputScript;
using krvhost::ScriptBattle;

class SkillBattleScriptTest : public krvtest::StartRoadFixture {
  protected:
    void TearDown() override { KRV::SceneTuto::saveIndexTutorial = 0; }

    static int swordsOn(const ScenePuzzle* battle) {
        int swords = 0;
        for (const auto& column : battle->board()[battle->boardIndex()])
            for (const KRV::Block* block : column)
                if (block && block->blockType == KRV::Block::TYPE_SWORD) ++swords;
        return swords;
    }
};

TEST_F(SkillBattleScriptTest, TheLeadersSkillIsUsedByTapsAndTheQuestSetRaisesThePartysAttack) {
    ASSERT_EQ(play("battle quest 4\nexpect ScenePuzzle\n"), "");
    ScenePuzzle* battle = ScriptBattle::running();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(harness_->runUntil(
        [&] {
            if (g2d::Node* answer = ScriptBattle::answerNode(battle)) harness_->tapNode(answer);
            return ScriptBattle::waitsForChain(battle);
        },
        900));
    // The sample's sets in force for the quest party: the quest set raises every attack by 15 % of its
    // base, the set of every party a thief's by 10 % more.
    for (int slot = 0; slot < battle->userCount(); ++slot) {
        const KRV::Unit* fighter = ScenePuzzle::userUnit[slot];
        ASSERT_NE(fighter, nullptr);
        const int thiefRaise = fighter->job == KRV::Unit::JOB_THIEF ? fighter->baseAtk * 10 / 100 : 0;
        EXPECT_EQ(fighter->atk, fighter->baseAtk + fighter->baseAtk * 15 / 100 + thiefRaise)
            << "slot " << slot;
    }
    EXPECT_GT(battle->attackChange(), 0);

    const int swordsBefore = swordsOn(battle);
    ASSERT_EQ(play("tapfighter 0\nwait 10\n"), "");
    ASSERT_NE(battle->skillDialogRoot(), nullptr) << "the tap opened no skill dialog";
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_SKILL_DIALOG);
    ASSERT_EQ(play("press BUTTON/USE_SKILL\nwait 20\n"), "");
    EXPECT_EQ(battle->skillDialogRoot(), nullptr);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_PLAYER_TURN);
    EXPECT_EQ(swordsOn(battle), swordsBefore + 3) << "the leader's skill makes three swords";
    EXPECT_GE(ScenePuzzle::userUnit[0]->skillTurn, 10000);
}

TEST_F(SkillBattleScriptTest, TheTutorialsBattleIsPlayedFromItsFirstStepToItsEnd) {
    analytics::AnalyticsClient::getInstance()->clearRecords();
    ASSERT_EQ(
        play("battle tutorial\nexpect ScenePuzzle\nplay-battle\nexpect SceneResult\nwait 60\ntap 320 480\n"
             "wait 15\nopen SceneMyPage\nwait 15\n",
             9000),
        "");
    std::vector<std::string> flow;
    for (const analytics::AnalyticsRecord& event : analytics::AnalyticsClient::getInstance()->getEvents())
        if (event.value == "TUTORIAL") flow.push_back(event.parameters.at("FLOW"));
    const std::vector<std::string> expected = {
        "1-2. START_PUZZLE",         "1-3. PUZZLE_MAKE_SUPER_BLOCK", "1-5. PUZZLE_MONSTER_AIM",
        "1-6. PUZZLE_MONSTER_UNAIM", "1-7. PUZZLE_USE_SKILL",        "1-8. PUZZLE_TUTO_END",
    };
    EXPECT_EQ(flow, expected);
    EXPECT_EQ(harness_->settings().getIntegerForKey("saveIndexTutorial", 0), 4);
    // The result page was left for home; the host hands the account back past its tutorial.
    EXPECT_TRUE(krvhost::ScreenQuery::namesScreen("SceneMyPage", krvhost::ScreenQuery::runningScreenName()));
    EXPECT_EQ(KRV::SceneTuto::saveIndexTutorial, 0);
}

}  // namespace
