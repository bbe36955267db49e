// A land cleared in the desktop host against the demo server: a fixture world whose newest stage is
// its first land's last, played from its stage list through the boss battle to the reveal, the bonus
// roulette pulled by the lever, the land-cleared result and the princess' talk, the new land's
// chapter title and its land map.
#include <gtest/gtest.h>

#include <string>

#include <json/json.h>

#include "battle/ScenePuzzle.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "host/server/world/QuestRewards.h"
#include "scenes/battle/SceneBossRaid.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneRoulette.h"
#include "tests/support/JsonFile.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/QuestRoad.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Localization.h"

namespace {

using KRV::SceneResult;
using KRV::SceneReward;

constexpr int kLandsLastStage = 36;  // a boss stage, as every sixth is
constexpr int kNewLandsFirstStage = 37;
constexpr int kRevealFrames = 600;

// The sample world with a first land of 36 stages, the first 35 cleared, and a second land after it.
Json::Value landClearWorld() {
    Json::Value world = krvtest::readJsonFile(KRV_CONTENT_DIR "/server/world.json");
    for (Json::Value& quests : world["quests"]) {
        if (quests["world"].asInt() != 0) continue;
        const Json::Value sample = quests["lands"][0]["stages"][0];
        Json::Value first(Json::arrayValue);
        for (int id = 1; id <= kLandsLastStage; ++id) {
            Json::Value stage = sample;
            stage["stageId"] = id;
            stage["cleared"] = id < kLandsLastStage;
            stage["item"][0] = "I" + std::to_string(id % 12 + 1);
            first.append(stage);
        }
        Json::Value next = sample;
        next["stageId"] = kNewLandsFirstStage;
        next["cleared"] = false;
        quests["lands"] = Json::Value(Json::arrayValue);
        quests["lands"].append(Json::Value(Json::objectValue))["stages"] = first;
        quests["lands"].append(Json::Value(Json::objectValue))["stages"].append(next);
    }
    return world;
}

class RewardLandClearTest : public krvtest::StartRoadFixture {
  protected:
    void prepareWorld(krvserver::DemoWorld& world) override { ASSERT_TRUE(world.seed(landClearWorld())); }

    template <typename Screen>
    Screen* screen() const {
        return dynamic_cast<Screen*>(harness_->runningScreen());
    }
    static bool dialogOpen() {
        const KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
        return dialog && dialog->isOpen();
    }
    void pressShown(const char* group, const char* key) {
        for (const auto& button : krvhost::ScreenQuery::buttonsShowing(vu::text(group, key)))
            if (button.usable) {
                harness_->tapNode(button.node);
                harness_->runFrames(5);
                return;
            }
        ADD_FAILURE() << "no button shows " << group << "/" << key;
    }
    // The newest dungeon's list → the boss stage screen → a friend's leader → the battle.
    void attackTheLandsLastStage() {
        KRV::SceneQuest* quest = krvtest::openStageList(*harness_, 0);
        ASSERT_NE(quest, nullptr) << krvhost::ScreenQuery::runningScreenName();
        harness_->tapNode(krvtest::attackOf(quest, kLandsLastStage));
        ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneBossRaid>(60));
        harness_->runFrames(10);
        if (dialogOpen()) pressShown("COMMON", "OK");  // the weak-point notice
        auto* boss = screen<KRV::SceneBossRaid>();
        boss->cbSelectFriend(krvtest::rowButton(boss->getList()->childAtIndex(3)));
        harness_->tapNode(boss->getList()->childAtIndex(1)->getChildByTag(KRV::SceneBossRaid::kAttackTag));
        ASSERT_TRUE(harness_->runUntilScreen<KRV::ScenePuzzle>(120));
        ASSERT_EQ(play("play-battle\n", 7000), "");
        ASSERT_TRUE(harness_->screenIs<SceneResult>()) << krvhost::ScreenQuery::runningScreenName();
    }

    // Every reveal touched through to its end, first-time notices answered; done once the reveal has
    // routed on.
    void revealEverything() {
        for (int reveal = 0; reveal < 8 && harness_->screenIs<SceneReward>(); ++reveal) {
            ASSERT_TRUE(harness_->runUntil(
                [this] {
                    return dialogOpen() || !screen<SceneReward>() ||
                           screen<SceneReward>()->state() == SceneReward::kStateDone;
                },
                kRevealFrames));
            if (dialogOpen()) {
                pressShown("BUTTON", "OK");
                harness_->tap(320, 300);
                harness_->runFrames(5);
            }
            harness_->tap(320, 300);
            harness_->runFrames(5);
        }
    }
};

TEST_F(RewardLandClearTest, TheLandsLastStageSpinsTheRouletteThenOpensTheNewLandsChapter) {
    attackTheLandsLastStage();
    // The win panel, then the clear of the land's last stage leads to its rewards.
    harness_->runFrames(60);
    harness_->tapNode(screen<SceneResult>()->getChildByName(SceneResult::kContinueName));
    ASSERT_TRUE(harness_->runUntilScreen<SceneReward>(30)) << krvhost::ScreenQuery::runningScreenName();
    EXPECT_EQ(SceneResult::mode, SceneResult::MODE_LAND_CLEARED);
    revealEverything();

    // The spin the clear won: the lever dragged down by the player's finger, the reels, the prize.
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneRoulette>(30))
        << krvhost::ScreenQuery::runningScreenName();
    harness_->runFrames(20);
    auto* machine = screen<KRV::SceneRoulette>();
    ASSERT_EQ(play("drag 556 400 556 580 10\n"), "");
    EXPECT_TRUE(machine->isSpinning());
    ASSERT_TRUE(
        harness_->runUntil([machine] { return krvtest::nodeNamed(machine, "popup") != nullptr; }, 480));
    const int number = krvserver::QuestRewards::rouletteNumber(kLandsLastStage);
    const auto reels = KRV::SceneRoulette::reelsOf(number);
    EXPECT_EQ(machine->stoppedSymbols()[0], reels[0]);
    EXPECT_EQ(machine->stoppedSymbols()[1], reels[1]);
    EXPECT_EQ(krvtest::shownTextOf(machine, "amount"),
              "X " + std::to_string(krvserver::QuestRewards::roulettePrize(number)));
    pressShown("ROULETTE", "BTN_OK");

    // The land-cleared result: the princess' two lines, the land's bonus, the stone offer declined.
    ASSERT_TRUE(harness_->runUntilScreen<SceneResult>(30)) << krvhost::ScreenQuery::runningScreenName();
    harness_->runFrames(90);
    EXPECT_EQ(screen<SceneResult>()->panel(), SceneResult::Panel::ClearLand);
    EXPECT_EQ(krvtest::shownTextOf(harness_->runningScreen(), SceneResult::kTalkName),
              vu::text("RESULT", "PRINCESS_TALK_1"));
    harness_->tap(320, 480);
    harness_->runFrames(5);
    EXPECT_EQ(krvtest::shownTextOf(harness_->runningScreen(), SceneResult::kTalkName),
              vu::text("RESULT", "PRINCESS_TALK_2"));
    harness_->tap(320, 480);
    harness_->runFrames(10);
    ASSERT_TRUE(dialogOpen());
    pressShown("COMMON", "OK");
    harness_->runFrames(10);
    pressShown("RESULT", "WYRDGEM_BTN_CANCEL");
    // The level the clear reached comes after the land's panel.
    ASSERT_TRUE(harness_->runUntilScreen<SceneResult>(30));
    harness_->runFrames(60);
    EXPECT_EQ(screen<SceneResult>()->panel(), SceneResult::Panel::LevelUp);
    harness_->tapNode(screen<SceneResult>()->getChildByName(SceneResult::kContinueName));

    // The new land's chapter title, then its land map.
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneEyeCatch>(60))
        << krvhost::ScreenQuery::runningScreenName();
    harness_->runFrames(10);
    EXPECT_TRUE(krvtest::showsText(harness_->runningScreen(), vu::text("QUEST", "CHAPTER_TITLE")));
    EXPECT_TRUE(krvtest::showsText(harness_->runningScreen(), "2"));
    const QuestListModel* quests = QuestListModel::CreateInstance(0);
    EXPECT_EQ(quests->stages.back().stageId, kNewLandsFirstStage) << "the clear opened the new land";
    harness_->tap(320, 480);
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneLandMap>(30)) << krvhost::ScreenQuery::runningScreenName();
    EXPECT_EQ(KRV::SceneLandMap::curLand, 1);
}

}  // namespace
