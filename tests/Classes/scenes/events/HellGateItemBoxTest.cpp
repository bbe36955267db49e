/*
 * Checks the chest screen shown between the hub and the reward screen, from its static ranking
 * helpers to the full opening animation. Raid rows are loaded as JSON, the raid index is set in
 * SceneHellGateReward::indexHellGate, and entering the screen either shows the chest or passes
 * straight on to the rewards. Opening the chest stores the raid's key in the same UserDefault
 * slots the hub uses, and a later visit finds it there and skips the chest.
 */
#include <gtest/gtest.h>

#include "Engine/ZR_Math.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "scenes/events/SceneHellGateReward.h"
#include "tests/Classes/scenes/events/HellGateOpenFixture.h"
#include "ui/Button.h"

namespace hellgatetest {
namespace {

using KRV::SceneHellGateItemBox;

// Row 0 of a reward list is the finder's and carries no rank; rank r is found at row r.
class HellGateItemBoxTest : public HellGateOpenFixture {
  protected:
    // One closed raid whose rows are given; the player is "Hero".
    static void closedRaid(const std::string& rows) {
        // The raid is at index 0 and its key is "RK", the text to store when a test wants the
        // chest already shown.
        loadRaids(R"({"list":[{"id":1,"state":1,"raidKey":"RK","rewardList":[)" + rows + "]}]}");
    }
    static std::string row(const std::string& nick, const std::string& members = "") {
        // The members are raw JSON without braces, joined by a comma when there are some: row("A")
        // gives {"nick":"A"}.
        return R"({"nick":")" + nick + R"(")" + (members.empty() ? "" : "," + members) + "}";
    }
    // The finder, then the player ranked at `rank` with a dragon chest among four others.
    static void rankedAt(int rank) {
        // For rank 4 the rows read Hero, P1, P2, P3, Hero, P5, so the player stands on the
        // finder's row as well and the search has to skip row 0.
        std::string rows = row("Hero");
        for (int r = 1; r <= 5; ++r)
            rows +=
                "," + (r == rank ? row("Hero", R"("dragonchest":1,"gem":7)") : row("P" + std::to_string(r)));
        closedRaid(rows);
    }
    // The index must be set before the scene is made. Tests that expect to pass through ignore the
    // pointer and ask runningName instead.
    SceneHellGateItemBox* openBox() {
        KRV::SceneHellGateReward::indexHellGate = 0;
        auto* box = dynamic_cast<SceneHellGateItemBox*>(enter(SceneHellGateItemBox::scene()));
        frame(2);
        return box;
    }
};

// The first reward that is not zero wins: row 1 skips card 0 and gold 0 and takes the item before
// the gems. Row 3 has two chests, and the hell chest comes before the dragon chest.
TEST_F(HellGateItemBoxTest, RankingHelpersReadTheRowsInTheirOrder) {
    closedRaid(row("Hero") + "," + row("A", R"("card":0,"gold":0,"item":1001,"gem":50)") + "," +
               row("B", R"("dragonchest":1,"dragonchestReward":{"type":6,"value":3})") + "," +
               row("C", R"("hellchest":1,"hellchestReward":{"type":5,"value":9},"dragonchest":1,
                           "dragonchestReward":{"type":6,"value":3})") +
               "," + row("D", R"("goblinchest":2,"batchest":1)") + "," + row("E"));
    // Row 4 has a chest without a reward object, which reads as kind 0, value 0. Row 5 has no
    // reward and row 9 does not exist; both leave the value untouched.
    struct Case {
        int row, kind, value, chest;
    } cases[] = {{1, 2, 1001, -3}, {2, 6, 3, 1},    {3, 5, 9, 0},
                 {4, 0, 0, 2},     {5, -3, -1, -3}, {9, -2, -1, -2}};
    for (const Case& c : cases) {
        // Set anew for each case, so a value that was not written can be recognised by the -1.
        int value = -1;
        EXPECT_EQ(SceneHellGateItemBox::GetItemByRanking(0, c.row, &value), c.kind) << c.row;
        EXPECT_EQ(value, c.value) << c.row;
        EXPECT_EQ(SceneHellGateItemBox::GetChestKind(0, c.row), c.chest) << c.row;
    }
    EXPECT_EQ(SceneHellGateItemBox::GetChestKind(3, 1), -1);
    // The player's nick on the finder's row only is no rank.
    EXPECT_EQ(SceneHellGateItemBox::GetMyRaidRanking(0), -1);
    rankedAt(4);
    EXPECT_EQ(SceneHellGateItemBox::GetMyRaidRanking(0), 4);
    EXPECT_EQ(SceneHellGateItemBox::GetMyRaidRanking(-1), -1);
}

// Replays the draws from the same seed. Both sides must draw twice per swap in the same order, or
// the sequences drift apart. The shuffled numbers are the rows 2 to 5, as rank 1 has its own
// reward.
TEST_F(HellGateItemBoxTest, TheShuffleIsAHundredSwapsOfTheSeededDraws) {
    ZR_ENGINE::ZR_Math::setState(42);
    std::array<int, 4> expected = {2, 3, 4, 5};
    for (int i = 0; i < SceneHellGateItemBox::kShuffleSwaps; ++i) {
        const int a = ZR_ENGINE::ZR_Math::getRandom(0, 4);
        const int b = ZR_ENGINE::ZR_Math::getRandom(0, 4);
        std::swap(expected[static_cast<std::size_t>(a)], expected[static_cast<std::size_t>(b)]);
    }
    ZR_ENGINE::ZR_Math::setState(42);
    EXPECT_EQ(SceneHellGateItemBox::shuffledRows(), expected);
}

// The first raid has a chest on the finder's row alone, so the player has no rank to open it with.
TEST_F(HellGateItemBoxTest, NoChestARowOutsideTheRanksOrAShownChestGoStraightToTheRewardScreen) {
    closedRaid(row("Hero", R"("hellchest":1)") + "," + row("P1"));
    openBox();
    EXPECT_EQ(runningName(), "SceneHellGateReward");

    rankedAt(3);
    // The key is put in slot 4 to show that the slots are searched, not just the one with the
    // raid's index.
    g2d::UserDefault::getInstance()->setStringForKey("HellGateKey_4", "RK");
    openBox();
    EXPECT_EQ(runningName(), "SceneHellGateReward");
}

// The title joins two texts: a dragon chest is kind 1 and takes its name from BOXTYPE_2.
TEST_F(HellGateItemBoxTest, ATapOnTheChestOpensItOnceStoresItsKeyAndFliesTheFourRewards) {
    rankedAt(3);
    SceneHellGateItemBox* box = openBox();
    ASSERT_EQ(runningName(), "SceneHellGateItemBox");
    EXPECT_TRUE(shows(box, "A dragon chest!"));
    // The dragon chest's own halves, not the missing-picture mark.
    EXPECT_TRUE(showsFrame(box->getBase(), "hellgate_box_b_down.png"));
    EXPECT_TRUE(showsFrame(box->getLid(), "hellgate_box_b_up.png"));
    EXPECT_FALSE(KRV::SceneHellGate::ChestEven_WasShown(0));
    // Outside the chest nothing happens.
    tap(g2d::Point(10, 10));
    EXPECT_FALSE(box->isOpened());
    // The key is stored at the tap itself, before the animation ends, so leaving early does not
    // bring the chest back.
    tapNode(box->getLid());
    EXPECT_TRUE(box->isOpened());
    EXPECT_TRUE(KRV::SceneHellGate::ChestEven_WasShown(0));
    EXPECT_TRUE(shows(box, "What is inside?"));
    // Taken before the flight starts, as the player's own reward must land on this spot at the
    // end.
    const g2d::Point rest = box->getRewards()[0]->getPosition();
    tick(45);
    for (g2d::Node* reward : box->getRewards()) EXPECT_TRUE(reward->isVisible());
    EXPECT_NE(box->getRewards()[0]->getPosition(), rest);
    EXPECT_EQ(buttonWith(box, "Close"), nullptr);
    // After 135 ticks in total the flight is over; the Close button appears now and was absent at
    // 45.
    tick(90);
    EXPECT_TRUE(shows(box, "Yours"));
    EXPECT_EQ(box->getRewards()[static_cast<std::size_t>(box->getMyPosition())]->getPosition(), rest);
    vu::Button* close = buttonWith(box, "Close");
    ASSERT_NE(close, nullptr);
    box->cbClose(close);
    frame(2);
    EXPECT_EQ(runningName(), "SceneHellGateReward");
    // The second visit passes straight on.
    openBox();
    EXPECT_EQ(runningName(), "SceneHellGateReward");
}

// A single reward needs no shuffle, so the other places stay null and Close is there after 45
// ticks already.
TEST_F(HellGateItemBoxTest, RankOneShowsItsOwnRewardWithoutFlying) {
    rankedAt(1);
    SceneHellGateItemBox* box = openBox();
    ASSERT_EQ(runningName(), "SceneHellGateItemBox");
    EXPECT_EQ(box->getRewards()[1], nullptr);
    box->OpenBoxAnimation();
    tick(45);
    EXPECT_TRUE(box->getRewards()[0]->isVisible());
    EXPECT_NE(buttonWith(box, "Close"), nullptr);
}

}  // namespace
}  // namespace hellgatetest
