/*
 * Drives the roulette scene through the fixture's simulated touches and frames, and checks its
 * outcome table, lever, reels, prize popup and exits. The tests that open the scene do so through
 * enterRoulette, which fills the shared SpinOfWheelModel first, because the outcome number and
 * amount come from there. A spin starts either by dragging the lever or by calling cbBosang
 * directly; advancing time then stops the reels and brings up the prize. SceneResult::mode and
 * SceneWorldMap::curWorld are static and steer where the closed result leads, so they are set
 * before closing and cleared in TearDown.
 */
#include <gtest/gtest.h>

#include "Engine/ZR_Math.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneRoulette.h"
#include "scenes/battle/SceneWorldMap.h"
#include "tests/Classes/scenes/battle/RewardFixture.h"
#include "ui/VuFormat.h"

namespace battletest {
namespace {

using KRV::SceneRoulette;

class SceneRouletteTest : public RewardFixture {
  protected:
    void SetUp() override {
        RewardFixture::SetUp();
        addFrame("roulette_mid_button.png", 30, 60);
        addFrame("popup_ui_1.png", 240, 200);
        addFrame("join_des.png", 220, 60);
        for (int symbol = 1; symbol <= 7; ++symbol)
            addFrame(vu::format("roulette_item_%d.png", symbol), 40, 40);
        // A fixed random state makes each run repeatable; a test that wants other rolls must set
        // its own state after SetUp.
        ZR_ENGINE::ZR_Math::setState(12345);
    }
    void TearDown() override {
        // These statics outlive the scene, so a value left here would change the route that
        // close_result takes in the next test.
        KRV::SceneResult::mode = 0;
        KRV::SceneWorldMap::curWorld = 0;
        RewardFixture::TearDown();
    }
    // Fills the model before the scene is created. The done flag goes in as true, and the
    // full-pull test expects entering to clear it. The result is null when another screen is
    // running.
    SceneRoulette* enterRoulette(int number, int amount = 500) {
        SpinOfWheelModel& wheel = SpinOfWheelModel::inst();
        wheel.number = number;
        wheel.value = amount;
        wheel.rewardList = {500, 400, 300};
        wheel.done = true;
        enter(SceneRoulette::scene());
        return dynamic_cast<SceneRoulette*>(runningScreen());
    }
    // Takes the touch phase as a member pointer, so begin, move and end share one path and the
    // same touch id, 1, which ties them into a single drag.
    static void touchAt(void (g2d::TouchDispatcher::*phase)(int, const int[], const float[], const float[]),
                        const g2d::Point& p) {
        const int ids[] = {1};
        const float xs[] = {p.x};
        const float ys[] = {p.y};
        (g2d::TouchDispatcher::getInstance().*phase)(1, ids, xs, ys);
    }
    // Drags the lever down by `pull` points in 5-point steps from its rest, one frame each, and lets it go.
    static void pullLever(SceneRoulette* screen, float pull) {
        // The rest position is read once, before the lever moves, so every later touch is measured
        // from the same point.
        const g2d::Point start = named(screen, "lever")->getPosition();
        touchAt(&g2d::TouchDispatcher::handleTouchesBegin, start);
        for (float down = 0; down <= pull; down += 5) {
            touchAt(&g2d::TouchDispatcher::handleTouchesMove, start - g2d::Vec2(0, down));
            frame();
        }
        touchAt(&g2d::TouchDispatcher::handleTouchesEnd, start - g2d::Vec2(0, pull));
    }
    // Tries the seven symbol pictures on the reel node itself and returns the match, or 0 when the
    // node is absent or shows none of them.
    static int reelShows(SceneRoulette* screen, int reel) {
        g2d::Node* node = named(screen, vu::format("reel%d", reel));
        for (int symbol = 1; symbol <= 7; ++symbol)
            if (node && node == spriteOf(node, vu::format("roulette_item_%d.png", symbol))) return symbol;
        return 0;
    }
    static bool showsFrame(g2d::Node* node, const std::string& frameName) {
        auto* sprite = dynamic_cast<g2d::Sprite*>(node);
        return sprite && sprite->getDisplayFrame() ==
                             g2d::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    }
    // Counts the node itself as well as its whole subtree, so nested effects are included.
    static int count(g2d::Node* node, const std::string& name) {
        int found = node->getName() == name ? 1 : 0;
        for (g2d::Node* child : node->getChildren()) found += count(child, name);
        return found;
    }
};

TEST_F(SceneRouletteTest, OutcomeRowsAndPrizePictures) {
    struct Case {
        int number;
        std::array<int, 3> reels;
        int picture;
    };
    // Numbers 1 to 7 give three of a kind. From 8 to 14 the pair is the number minus 7, so 10
    // gives 3, 3 and a 9 in the third place, which is no symbol but marks a near miss. 0 and 15
    // sit just outside the table on either side.
    const Case cases[] = {{1, {1, 1, 1}, 2},  {3, {3, 3, 3}, 3}, {6, {6, 6, 6}, 7},
                          {7, {7, 7, 7}, 7},  {8, {1, 1, 9}, 7}, {10, {3, 3, 9}, 7},
                          {14, {7, 7, 9}, 7}, {0, {1, 2, 3}, 7}, {15, {1, 2, 3}, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(SceneRoulette::reelsOf(c.number), c.reels) << c.number;
        EXPECT_EQ(SceneRoulette::prizePicture(c.number), c.picture) << c.number;
    }
}

TEST_F(SceneRouletteTest, AFullPullSpinsOnceAndTheReelsStopOnTheServersOutcomeOneASecond) {
    SceneRoulette* screen = enterRoulette(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(SpinOfWheelModel::inst().done);
    // Gives the princess time to reach her resting place before positions are compared.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(named(screen, "princess")->getPosition().x, 40);
    // The talk stays inside its panel, right of the princess.
    const g2d::Rect talk = named(screen, "talk")->boundingBox();
    EXPECT_GT(talk.getMinX(), 0);
    EXPECT_LE(talk.getMaxX(), named(screen, "panel")->getContentSize().width);
    pullLever(screen, 70);
    EXPECT_TRUE(screen->isSpinning());
    EXPECT_EQ(screen->leverOffset(), SceneRoulette::kLeverTravel);
    EXPECT_FALSE(named(screen, "arrow")->isVisible());
    // A second pull changes nothing.
    pullLever(screen, 70);
    // Reel n stops on tick n, so after each second the tick count and the reel just stopped carry
    // the same number.
    for (int second = 1; second <= 3; ++second) {
        seconds(1);
        EXPECT_EQ(screen->tickCount(), second);
        EXPECT_EQ(reelShows(screen, second), 3) << second;
    }
    // Fireworks begin with the third reel and come four per tick: 4 at tick 3, then three more
    // ticks add 12, making 16 at tick 6.
    EXPECT_EQ(count(screen, "fireworks"), 4);
    seconds(3);
    EXPECT_EQ(count(screen, "fireworks"), 16);
    EXPECT_EQ(screen->stoppedSymbols(), (std::array<int, 3>{3, 3, 3}));
    g2d::Node* popup = named(screen, "popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(showsFrame(named(popup, "prize"), "roulette_item_3.png"));
    EXPECT_TRUE(shows(popup, "X 500"));
    EXPECT_TRUE(shows(popup, "You won"));
    // The tick count must stay at 6, which shows that the timer ends once the prize is up.
    seconds(2);
    EXPECT_EQ(screen->tickCount(), 6);
}

TEST_F(SceneRouletteTest, ANearMissNeverMatchesItsThirdReelAndBringsNoFireworks) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // The framework already runs SetUp and TearDown around the whole test, so these calls nest
        // inside that pair and both methods must bear running twice in a row.
        SetUp();
        // Has to follow SetUp, which puts the state back to 12345; otherwise all twelve rounds
        // would roll the same third reel.
        ZR_ENGINE::ZR_Math::setState(seed * 7919);
        SceneRoulette* screen = enterRoulette(10, 100);
        screen->cbBosang();
        // Slightly more than six seconds, so the sixth and last tick has passed and the popup
        // exists.
        seconds(6.1f);
        const auto reels = screen->stoppedSymbols();
        EXPECT_EQ(reels[0], 3);
        EXPECT_EQ(reels[1], 3);
        EXPECT_NE(reels[2], 3) << seed;
        EXPECT_GE(reels[2], 1);
        EXPECT_LE(reels[2], 7);
        EXPECT_EQ(count(screen, "fireworks"), 0);
        EXPECT_TRUE(showsFrame(named(screen, "prize"), "roulette_item_7.png"));
        TearDown();
    }
}

TEST_F(SceneRouletteTest, AnOutcomeOffTheTableShowsThreeDifferentSymbols) {
    // 20 lies beyond the last near miss, 14, so the fallback row 1, 2, 3 and picture 7 apply.
    SceneRoulette* screen = enterRoulette(20);
    screen->cbBosang();
    seconds(6.1f);
    EXPECT_EQ(screen->stoppedSymbols(), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(count(screen, "fireworks"), 0);
    EXPECT_TRUE(showsFrame(named(screen, "prize"), "roulette_item_7.png"));
}

TEST_F(SceneRouletteTest, AShortPullSpringsBackTenPointsAFrame) {
    SceneRoulette* screen = enterRoulette(3);
    const g2d::Point rest = named(screen, "lever")->getPosition();
    pullLever(screen, 40);
    EXPECT_EQ(screen->leverOffset(), 40);
    EXPECT_FALSE(screen->isSpinning());
    // Nothing moves between the release and this call, so the offset is still 40; three frames at
    // 10 points leave 10, and the fourth brings the lever to rest.
    frame(3);
    EXPECT_EQ(screen->leverOffset(), 10);
    EXPECT_FLOAT_EQ(named(screen, "lever")->getPosition().y, rest.y - 10);
    frame();
    EXPECT_EQ(screen->leverState(), 0);
    EXPECT_EQ(named(screen, "lever")->getPosition(), rest);
    seconds(2);
    EXPECT_EQ(screen->tickCount(), 0);
}

TEST_F(SceneRouletteTest, ThePrizeTableShowsTheServersListAndIsClosedToASpinningMachine) {
    SceneRoulette* screen = enterRoulette(3);
    screen->cbViewbosang(nullptr);
    EXPECT_TRUE(screen->isTableOpen());
    g2d::Node* table = named(screen, "table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(dynamic_cast<g2d::LabelTTF*>(named(table, "row2"))->getString(),
              "2.                         =         X 400 ");
    // The list holds three amounts, so the fourth row has only its number, and the model's list
    // must not be padded to fill the table.
    EXPECT_EQ(dynamic_cast<g2d::LabelTTF*>(named(table, "row4"))->getString(), "4.");
    EXPECT_EQ(SpinOfWheelModel::inst().rewardList, (std::vector<int>{500, 400, 300}));
    // The lever does not move while the table is open.
    pullLever(screen, 70);
    EXPECT_FALSE(screen->isSpinning());
    screen->cbClosebosang(nullptr);
    EXPECT_EQ(named(screen, "table"), nullptr);
    screen->cbBosang();
    screen->cbViewbosang(nullptr);
    EXPECT_FALSE(screen->isTableOpen());
    EXPECT_EQ(named(screen, "table"), nullptr);
}

TEST_F(SceneRouletteTest, ClosingTheResultLeadsOn) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string screen;
        // Compared in full only for SceneResult. Otherwise just the first page is checked, and an
        // empty list means the history is not checked.
        std::vector<std::string> history;
    };
    const Case cases[] = {
        {"whole world cleared", [] { QuestBossInfoModel::inst().allClear = true; }, "SceneCelebration", {}},
        {"a stage cleared", [] {}, "SceneLandMap", {"SceneWorldMap"}},
        {"first land of world 0",
         [] { KRV::SceneResult::mode = KRV::SceneResult::MODE_LAND_CLEARED; },
         "SceneResult",
         {"SceneWorldMap", "SceneLandMap", "SceneQuest", "SceneEyeCatch", "SceneResult"}},
        {"a land of world 1",
         [] {
             KRV::SceneResult::mode = KRV::SceneResult::MODE_LAND_CLEARED;
             KRV::SceneWorldMap::curWorld = 1;
         },
         "SceneWorldMap",
         {}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Must come after SetUp and before the result closes, since TearDown of the previous round
        // has reset the mode and world.
        c.arrange();
        SceneRoulette* screen = enterRoulette(3);
        screen->close_result();
        frame(2);
        EXPECT_EQ(runningName(), c.screen) << c.name;
        std::vector<std::string> pages;
        for (const auto& page : KRV::GameData::getInstance()->pageHistory().getPages())
            pages.push_back(page.name);
        if (c.screen == "SceneResult") {
            EXPECT_EQ(pages, c.history) << c.name;
            EXPECT_EQ(KRV::SceneEyeCatch::mode, KRV::SceneEyeCatch::kModeChapter);
        } else if (!c.history.empty()) {
            EXPECT_EQ(pages.front(), c.history.front()) << c.name;
        }
        TearDown();
    }
}

TEST_F(SceneRouletteTest, WorldOnesFourthLocationIsAnnouncedOnce) {
    KRV::SceneResult::mode = KRV::SceneResult::MODE_LAND_CLEARED;
    KRV::SceneWorldMap::curWorld = 1;
    // A cleared stage 612 in list 1 is what makes closing the result raise the announcement
    // instead of leaving at once.
    QuestModel last;
    last.stageId = 612;
    last.clearCount = 1;
    QuestListModel::CreateInstance(1)->stages.push_back(last);
    SceneRoulette* screen = enterRoulette(3);
    screen->close_result();
    frame(2);
    // The roulette stays on screen beneath the announcement; only its OK button leads on to the
    // land map.
    EXPECT_EQ(runningName(), SceneRoulette::kName);
    EXPECT_TRUE(shows(screen, "The fourth location is open"));
    tapNode(buttonWith(screen, "OK"));
    frame(2);
    EXPECT_EQ(runningName(), "SceneLandMap");

    // Nothing is arranged anew, so this round shows that the announcement is not repeated and the
    // ordinary route to the world map applies.
    screen = enterRoulette(3);
    screen->close_result();
    frame(2);
    EXPECT_EQ(runningName(), "SceneWorldMap");
}

}  // namespace
}  // namespace battletest
