/*
 * Drives the reward screen from its static queues: a test fills them, enters the screen, lets time
 * pass or touches it, and then reads the state, the named nodes and what is left in the queues. A
 * reveal ends in kStateDone either by time or by a touch, and its entry leaves its queue at that
 * point. The next touch starts the following reveal or, once the queues are empty, routes to
 * another screen. The flags that steer the routing are static too, so they are arranged before the
 * touch that routes. Tests that loop over cases call SetUp and TearDown themselves, to give each
 * case a fresh start.
 */
#include <gtest/gtest.h>

#include "scenes/events/SceneDevilCastle.h"
#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/Collection.h"
#include "data/model/ShopPricesModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "frame/PopupDialog.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/social/SceneFacebook.h"
#include "platform/engine/system/FileUtils.h"
#include "tests/Classes/scenes/battle/RewardFixture.h"
#include "tests/support/DrawnBox.h"
#include "ui/StrokeLabel.h"
#include "ui/VuLoadingBar.h"

namespace battletest {
namespace {

using KRV::SceneReward;

// Adds nothing to the fixture but a suite name of its own, apart from the routing tests, whose
// teardown also resets the game mode.
class SceneRewardTest : public RewardFixture {};

// The queues are filled in another order than they are revealed, so the expected order can only
// come from the screen. It does not follow the state numbers either: the equipment ticket, state
// 33, comes before the platinum ticket, state 32.
TEST_F(SceneRewardTest, MixedQueuesRevealInTheStateTableOrderAndEachRevealRemovesItsOwnEntry) {
    SceneReward::cardModels.push_back(card(1));
    SceneReward::itemIDs.push_back(3);
    SceneReward::goldValues.push_back(500);
    SceneReward::platinumTickets.push_back(3);
    SceneReward::equipTickets.push_back(2);
    SceneReward::mixStoneYellow.push_back(4);
    SceneReward::mixStoneRed.push_back(1);
    // Entries of this queue are never revealed. Entering the screen drops them, which the check
    // after enterReward confirms.
    SceneReward::_mixStoneDeprecated.push_back(9);
    SceneReward* screen = enterReward();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(SceneReward::_mixStoneDeprecated.empty());

    struct Step {
        int started;   // the state right after the reveal began
        int animated;  // the state once its intro (if any) has ended
        float lasts;   // from the start to state 44
        std::string name;
        const SceneReward::Queue* queue;  // null for the card queue
    };
    // Cards and items have an intro of 3.8 seconds and change state after it, so the card takes
    // 3.8 + 1.5 = 5.3 seconds in all. The other rewards keep one state for their 1.2 seconds.
    const Step steps[] = {{0, 21, 3.8f + 1.5f, "Squire", nullptr},
                          {2, 22, 3.8f + 1.2f, "Staff", &SceneReward::itemIDs},
                          {24, 24, 1.2f, "Gold", &SceneReward::goldValues},
                          {33, 33, 1.2f, "Equipment ticket", &SceneReward::equipTickets},
                          {32, 32, 1.2f, "Platinum ticket", &SceneReward::platinumTickets},
                          {36, 36, 1.2f, "Stone", &SceneReward::mixStoneRed},
                          {39, 39, 1.2f, "Stone", &SceneReward::mixStoneYellow}};
    for (const Step& step : steps) {
        EXPECT_EQ(screen->state(), step.started) << step.name;
        // The card queue holds models and not numbers, so a Queue pointer cannot refer to it and
        // null selects it instead.
        const std::size_t before = step.queue ? step.queue->size() : SceneReward::cardModels.size();
        if (step.animated != step.started) {
            // Stops 0.05 seconds after the intro. The next wait ends 0.05 seconds before the
            // reveal does: for the card 3.85 + 1.4 = 5.25 of 5.3 seconds. The final 0.2 seconds
            // then cross the end.
            seconds(3.85f);
            EXPECT_EQ(screen->state(), step.animated) << step.name;
            seconds(step.lasts - 3.9f);
        } else {
            // Without an intro the wait is 1.1 of 1.2 seconds, so the reveal is still running at
            // the check that follows.
            seconds(step.lasts - 0.1f);
        }
        EXPECT_NE(screen->state(), SceneReward::kStateDone) << step.name;
        EXPECT_EQ(shownName(screen), step.name);
        seconds(0.2f);
        EXPECT_EQ(screen->state(), SceneReward::kStateDone) << step.name;
        const std::size_t after = step.queue ? step.queue->size() : SceneReward::cardModels.size();
        EXPECT_EQ(after + 1, before) << step.name;
        // Starts the next reveal, so each step's times count from here. After the last step the
        // queues are empty and the same touch routes on.
        touch();
    }
    EXPECT_FALSE(SceneReward::isExist());
    frame(2);
    EXPECT_EQ(runningName(), "SceneMission");
}

// The first touch only completes the running reveal: the 3 leaves the queue but stays on the
// screen. If the interrupted end step still ran later, it would take the 7 as well, which has not
// been shown yet. Only the second touch starts the reveal of the 7.
TEST_F(SceneRewardTest, ATouchMidAnimationShowsTheFinalPictureAndRemovesExactlyOneEntry) {
    SceneReward::wineValues = {3, 7};
    SceneReward* screen = enterReward();
    EXPECT_EQ(screen->state(), 25);
    seconds(0.5f);
    EXPECT_EQ(named(screen, "name")->isVisible(), false);
    touch();
    EXPECT_EQ(screen->state(), SceneReward::kStateDone);
    EXPECT_EQ(SceneReward::wineValues, SceneReward::Queue{7});
    EXPECT_EQ(shownAmount(screen), 3);
    EXPECT_TRUE(named(screen, "name")->isVisible());
    EXPECT_FLOAT_EQ(named(screen, "strip")->getPosition().x, 0);
    // The interrupted end step never runs.
    seconds(2);
    EXPECT_EQ(SceneReward::wineValues, SceneReward::Queue{7});
    touch();
    EXPECT_EQ(screen->state(), 25);
    EXPECT_EQ(shownAmount(screen), 7);
}

TEST_F(SceneRewardTest, TheEndStepRemovesFromTheQueueItsRevealShowedEvenWhenAnEarlierOneFilledMeanwhile) {
    SceneReward::hellWines.push_back(4);
    SceneReward* screen = enterReward();
    // Gold comes before the hell wine in the order of reveals. An end step that looked again for
    // the first filled queue would remove this 100 and leave the wine to be shown twice.
    SceneReward::goldValues.push_back(100);
    seconds(1.3f);
    EXPECT_EQ(screen->state(), SceneReward::kStateDone);
    EXPECT_TRUE(SceneReward::hellWines.empty());
    EXPECT_EQ(SceneReward::goldValues, SceneReward::Queue{100});
}

// Entering drops the unrevealed stones, which leaves nothing to show, so the screen routes on
// without a touch.
TEST_F(SceneRewardTest, OnlyUnrevealedStonesLeftRoutesOnAtOnce) {
    SceneReward::_mixStoneDeprecated.push_back(2);
    enterReward();
    frame(2);
    EXPECT_EQ(runningName(), "SceneMission");
    EXPECT_FALSE(SceneReward::isExist());
}

TEST_F(SceneRewardTest, CountedRevealsDrawTheirTableRow) {
    struct Case {
        // A null picture or icon means that the case does not check it, not that the screen must
        // lack it. The distance is the gap from the left edge of the amount to the icon's
        // position.
        SceneReward::Queue* queue;
        int value;
        int state;
        std::string caption;
        const char* picture;
        const char* icon;
        float distance;
        std::int64_t shown;
    };
    const Case cases[] = {
        {&SceneReward::safeValues, 12, 26, "Locker", "shop_item_lock.png", "icon_small_protecter.png", 25,
         12},
        {&SceneReward::randomBox, 1234, 28, "Random box", nullptr, "icon_small_ticket.png", 35, 1234},
        {&SceneReward::AttendanceTickets, 2, 42, "Attendance ticket acquired", nullptr, nullptr, 0, 2},
        {&SceneReward::gemValues, -5, 27, "Gems", nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once before the body, so the fixture has to
        // bear repeated calls. The value is queued after it and before the screen is entered.
        SetUp();
        c.queue->push_back(c.value);
        SceneReward* screen = enterReward();
        EXPECT_EQ(screen->state(), c.state) << c.caption;
        seconds(1.3f);
        EXPECT_EQ(shownName(screen), c.caption);
        EXPECT_EQ(shownAmount(screen), c.shown) << c.caption;
        if (c.picture) {
            EXPECT_EQ(named(screen, "picture"), spriteOf(screen, c.picture)) << c.caption;
        }
        if (c.icon) {
            g2d::Node* amount = named(screen, "amount");
            g2d::Node* icon = named(screen, "icon");
            ASSERT_EQ(icon, spriteOf(screen, c.icon)) << c.caption;
            // The icon follows the width of the amount: an amount 40 wide with a distance of 25
            // puts it 20 + 25 = 45 left of the amount's centre.
            EXPECT_FLOAT_EQ(icon->getPosition().x,
                            amount->getPosition().x - (amount->getContentSize().width / 2 + c.distance))
                << c.caption;
        }
        TearDown();
    }
}

TEST_F(SceneRewardTest, TheKeyShowsItsColouredNameAndItsInstantRevealStandsHigherWithTheUseLine) {
    SceneReward::superRandomBoxKeys.push_back(3);
    SceneReward* screen = enterReward();
    EXPECT_EQ(screen->state(), 41);
    auto* name = dynamic_cast<vu::StrokeLabel*>(named(screen, "keyName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getTextLabel()->getString(), "Orange key");
    EXPECT_EQ(name->getTextLabel()->getColor(), g2d::Color3B(255, 165, 0));
    g2d::Node* picture = spriteOf(screen, "key_3.png");
    ASSERT_NE(picture, nullptr);
    // Kept for comparison, because the picture stands 20 higher once the touch has ended the
    // reveal, when the line about its use is shown too.
    const float animatedY = picture->getPosition().y;
    EXPECT_EQ(named(screen, "useInfo"), nullptr);
    touch();
    // Fetched again and not reused, so the check holds whether the touch moved the old node or
    // drew a new one.
    picture = spriteOf(screen, "key_3.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getPosition().y, animatedY + 20);
    EXPECT_TRUE(shows(screen, "Use it in the emblem book"));
    EXPECT_EQ(screen->state(), SceneReward::kStateDone);
    EXPECT_TRUE(SceneReward::superRandomBoxKeys.empty());
}

// A cleared flag means that the notice has not been given. The reveal then opens it at its end,
// sets the flag and stops short of kStateDone with the entry still queued, so a touch has to
// finish it.
TEST_F(SceneRewardTest, FirstTimeNoticesKeepTheRevealUntilTheNextTouch) {
    struct Case {
        SceneReward::Queue* queue;
        int value;
        const char* flag;
        int state;
        const char* notice;
        float lasts;
    };
    // The times lie just past the normal end of each reveal. The item would be done after 3.8 +
    // 1.2 = 5.0 seconds and is checked at 5.1, so a state that has not moved on shows that the
    // notice holds it.
    const Case cases[] = {{&SceneReward::itemIDs, 3, "isNewItem", 22, "Items go to your bag", 3.8f + 1.3f},
                          {&SceneReward::superRandomBoxes, 1, "isSRandbox", 40, "Super box!", 1.3f},
                          {&SceneReward::superRandomBoxKeys, 2, "isSRandboxKey", 41, "A key!", 1.3f}};
    for (const Case& c : cases) {
        SetUp();
        g2d::UserDefault::getInstance()->setBoolForKey(c.flag, false);
        c.queue->push_back(c.value);
        SceneReward* screen = enterReward();
        seconds(c.lasts);
        EXPECT_EQ(screen->state(), c.state) << c.flag;
        EXPECT_EQ(c.queue->size(), 1u) << c.flag;
        EXPECT_TRUE(shows(screen, c.notice)) << c.flag;
        EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey(c.flag, false)) << c.flag;
        // The alert is closed by its own button; the touch after it finishes the reveal.
        for (g2d::Node* child : std::vector<g2d::Node*>(screen->getChildren()))
            if (dynamic_cast<KRV::PopupDialog*>(child)) child->removeFromParentAndCleanup(true);
        touch();
        EXPECT_EQ(screen->state(), SceneReward::kStateDone) << c.flag;
        EXPECT_TRUE(c.queue->empty()) << c.flag;
        EXPECT_FALSE(shows(screen, c.notice)) << c.flag;
        TearDown();
    }
}

// Banner, figure, princess, name and new mark depend on the card id, while the three numbers come
// from the card that was queued. That is why card 99, which has no name, banner, figure or new
// mark, still shows 120, 340 and 5.
TEST_F(SceneRewardTest, CardRevealsByTypeBannerFigureNewMarkAndPrincess) {
    struct Case {
        int cardId;
        const char* banner;  // null: none
        bool figure;
        bool princess;
        std::string name;
    };
    const Case cases[] = {{1, "normal.png", true, false, "Squire"},
                          {4, "superrare.png", true, true, "Knight"},
                          {5, "rare.png", false, false, "Golem"},
                          {99, nullptr, false, false, ""}};
    for (const Case& c : cases) {
        SetUp();
        SceneReward::cardModels.push_back(card(c.cardId));
        SceneReward* screen = enterReward();
        // Looks during the intro of 3.8 seconds, when the princess is on the screen. The further
        // second below brings the time to 3.9, just past the intro.
        seconds(2.9f);
        EXPECT_EQ(named(screen, "princessBox") != nullptr, c.princess) << c.cardId;
        if (c.princess) {
            const std::string talk = dynamic_cast<g2d::LabelTTF*>(named(screen, "talk"))->getString();
            // The line is one of five, t1 to t5, so the check accepts any of them and not a fixed
            // one.
            EXPECT_TRUE(talk.size() == 2 && talk[0] == 't' && talk[1] >= '1' && talk[1] <= '5') << talk;
        }
        seconds(1.0f);
        EXPECT_EQ(screen->state(), SceneReward::kStateCard) << c.cardId;
        EXPECT_EQ(shownName(screen), c.name);
        if (c.banner) {
            EXPECT_EQ(named(screen, "banner"), spriteOf(screen, c.banner)) << c.cardId;
        } else {
            EXPECT_EQ(named(screen, "banner"), nullptr) << c.cardId;
        }
        EXPECT_EQ(named(screen, "figure") != nullptr, c.figure) << c.cardId;
        EXPECT_EQ(named(screen, "newimg") != nullptr, c.cardId != 99) << c.cardId;
        touch();
        EXPECT_EQ(screen->state(), SceneReward::kStateDone);
        EXPECT_EQ(shownDigits(screen, "atk"), "120");
        EXPECT_EQ(shownDigits(screen, "hp"), "340");
        EXPECT_EQ(shownDigits(screen, "force"), "5");
        TearDown();
    }
    // A card already in the collection carries no new mark.
    SetUp();
    // The card has to be in the collection before the screen is entered, or it would count as new.
    Collection::inst().insertCard(1);
    SceneReward::cardModels.push_back(card(1));
    SceneReward* screen = enterReward();
    touch();
    EXPECT_EQ(named(screen, "newimg"), nullptr);
}

// The figure's pictures join the holder that places and breathes it, so they are drawn left of the
// plates and not at the window's corner.
TEST_F(SceneRewardTest, TheCardFigureIsDrawnAtItsPlaceInsideTheWindow) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    // The centre is set to match the window size, as the expected place below is measured from the
    // middle of the window.
    ZR_ENGINE::ZR_Engine::WIN_CENTER = g2d::Vec2(window.width / 2, window.height / 2);
    // The figures and their pictures come from the unit sheet of the sample content.
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    // Kept so that the added paths can be taken out again. They are restored before the first
    // ASSERT that follows, so a failure there does not leave them to later tests.
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->addSearchPath(KRV_CONTENT_DIR "/cdn");
    files->addSearchPath(KRV_CONTENT_DIR "/cdn/small");
    // Has to come after the search paths, through which the unit sheet is found.
    KRV::SpriteManager::instance()->loadAll();
    SceneReward::cardModels.push_back(card(1));
    SceneReward* screen = enterReward();
    // The card needs 5.3 seconds to finish, and 5.4 have passed here.
    seconds(3.9f + 1.5f);
    files->setSearchPaths(searchPaths);
    ASSERT_EQ(screen->state(), SceneReward::kStateDone);
    g2d::Node* holder = named(screen, "figure");
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->getChildren().empty());
    // The expected place is 101 left of the centre and 207 below it. In a window of 320 by 480
    // that is the point (59, 33).
    const g2d::Point place(window.width / 2 - 101, window.height / 2 - 207);
    for (g2d::Node* part : holder->getChildren()) {
        const g2d::Rect box = krvtest::drawnBox(part);
        // A part that draws nothing would have an empty box, so its area is checked before its
        // place.
        ASSERT_GT(box.size.width * box.size.height, 0);
        EXPECT_TRUE(krvtest::within(box, g2d::Rect(0, 0, window.width, window.height)))
            << box.getMinX() << "," << box.getMinY() << " " << box.size.width << "x" << box.size.height;
        EXPECT_TRUE(box.containsPoint(place)) << box.getMinX() << "," << box.getMinY();
    }
}

TEST_F(SceneRewardTest, ItemAndEmblemRevealsNameTheirThing) {
    // The item is queued after the emblems but revealed first. From there on two touches are
    // needed for each emblem: one to start its reveal and one to complete it.
    SceneReward::medalIDs = {4, 12};
    SceneReward::itemIDs.push_back(3);
    SceneReward* screen = enterReward();
    touch();
    EXPECT_EQ(shownName(screen), "Staff");
    EXPECT_EQ(shownDigits(screen, "stat"), "120");
    EXPECT_TRUE(shows(screen, "Magician"));
    EXPECT_TRUE(shows(screen, "Equip it"));
    touch();
    touch();
    auto* emblem = dynamic_cast<vu::StrokeLabel*>(named(screen, "emblemName"));
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->getTextLabel()->getString(), "Premium green");
    // The emblem's own colour is on the outline labels and not on the text itself.
    EXPECT_EQ(emblem->getOutlineLabels().front()->getColor(), g2d::Color3B(154, 205, 50));
    // The number in the picture name is not the emblem's id: id 4 draws platinum_emblem_3.png and
    // id 12 draws normal_emblem_5.png.
    EXPECT_NE(spriteOf(screen, "platinum_emblem_3.png"), nullptr);
    EXPECT_TRUE(shows(screen, "Use it in the emblem book"));
    touch();
    touch();
    EXPECT_EQ(dynamic_cast<vu::StrokeLabel*>(named(screen, "emblemName"))->getTextLabel()->getString(),
              "Violet");
    EXPECT_NE(spriteOf(screen, "normal_emblem_5.png"), nullptr);
}

// --- end routing ---------------------------------------------------------------------------------

class RewardRoutingTest : public RewardFixture {
  protected:
    // The game mode is static and some cases set it to devil or PvP. Left like that, it would
    // steer the routing of the tests that follow.
    void TearDown() override {
        KRV::ScenePuzzle::gameMode = 0;
        RewardFixture::TearDown();
    }
    // One gold entry shown and done; the next touch routes.
    SceneReward* doneWithGold() {
        // The touch completes the gold reveal without waiting for its time and empties the queue.
        // The state is checked with EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        SceneReward::goldValues.push_back(10);
        SceneReward* screen = enterReward();
        touch();
        EXPECT_EQ(screen->state(), SceneReward::kStateDone);
        return screen;
    }
    // The frames let a scene change take effect before the name is read. If the touch was used for
    // something else, the name is still that of the reward screen.
    std::string routed() {
        touch();
        frame(2);
        return runningName();
    }
};

// Each case sets up one reason to go somewhere, and the first sets none and leads back to
// SceneMission. A devil battle goes on to SceneEyeCatch only while inDevil is set, and otherwise
// leads back like the first case.
TEST_F(RewardRoutingTest, TheLastTouchLeadsToTheFirstMatchingPlace) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string expected;
    };
    const Case cases[] = {
        {"back", [] {}, "SceneMission"},
        {"devil next floor",
         [] {
             KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_DEVIL;
             KRV::SceneDevilCastle::inDevil = true;
         },
         "SceneEyeCatch"},
        {"devil done",
         [] {
             KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_DEVIL;
             KRV::SceneDevilCastle::inDevil = false;
         },
         "SceneMission"},
        {"hell gate", [] { SceneReward::isHellGateOpen = true; }, "SceneHellGateOpen"},
        {"roulette", [] { SpinOfWheelModel::inst().done = true; }, "SceneRoulette"},
        {"tutorial", [] { KRV::SceneTuto::saveIndexTutorial = 3; }, "SceneTuto"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Runs after SetUp, so that the set-up cannot undo it, and before the touch that routes.
        c.arrange();
        doneWithGold();
        EXPECT_EQ(routed(), c.expected) << c.name;
        TearDown();
    }
}

// The gate uses up its own flag and moves stateHellGate from 0 to 1. The roulette's done flag
// stays set, so that spin is not lost.
TEST_F(RewardRoutingTest, TheHellGateWinsOverAPendingRouletteWhichStaysPending) {
    SceneReward::isHellGateOpen = true;
    KRV::SceneHellGateOpen::stateHellGate = 0;
    SpinOfWheelModel::inst().done = true;
    doneWithGold();
    EXPECT_EQ(routed(), "SceneHellGateOpen");
    EXPECT_FALSE(SceneReward::isHellGateOpen);
    EXPECT_EQ(KRV::SceneHellGateOpen::stateHellGate, 1);
    EXPECT_TRUE(SpinOfWheelModel::inst().done);
}

TEST_F(RewardRoutingTest, ThePlayerAgainstPlayerNoticeOpensOnce) {
    g2d::UserDefault::getInstance()->setBoolForKey("BattleFirstReward", false);
    KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_PVP;
    SceneReward* screen = doneWithGold();
    // The first touch opens the notice and does not route, so the reward screen is still running.
    // Its flag is already set while the notice is open, and the OK button does the routing.
    EXPECT_EQ(routed(), SceneReward::kName);
    EXPECT_TRUE(shows(screen, "Win more for more"));
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey("BattleFirstReward", false));
    tapNode(buttonWith(screen, "OK"));
    frame(2);
    EXPECT_EQ(runningName(), "SceneMission");

    // The second round does not clear the flag, and the touch routes without a notice. The game
    // mode has to be set again after SetUp.
    SetUp();
    KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_PVP;
    doneWithGold();
    EXPECT_EQ(routed(), "SceneMission");
}

// The first touch completes the card. The second hands the card to SceneFacebook and leaves the
// reward screen running, and only the third routes.
TEST_F(RewardRoutingTest, ARareCardWithTheSocialLinkTakesOneTouchOfItsOwn) {
    AccountModel::inst().facebook = true;
    SceneReward::cardModels.push_back(card(7));
    SceneReward* screen = enterReward();
    touch();
    EXPECT_EQ(routed(), SceneReward::kName);
    ASSERT_NE(KRV::SceneFacebook::m_currentRareCard, nullptr);
    EXPECT_EQ(KRV::SceneFacebook::m_currentRareCard->id, 7);
    EXPECT_EQ(screen->state(), SceneReward::kStateDone);
    EXPECT_EQ(routed(), "SceneMission");
}

TEST_F(RewardRoutingTest, AShopCardOffersTheMatchAndTheAnswerKeepsTheSpinnerUpUntilTheReply) {
    ShopPricesModel& prices = ShopPricesModel::inst();
    // The price in the offer follows the card's rarity: card 4, which has the super rare banner,
    // is offered for the 30 of matchCardSr and not for the 90 of matchCardUr.
    prices.matchCardOn = true;
    prices.matchCardSr = 30;
    prices.matchCardUr = 90;
    KRV::SceneShop::isShopReward = true;
    SceneReward::cardModels.push_back(card(4));
    // A second entry, so that there is another reveal to move on to once the offer has been
    // answered.
    SceneReward::goldValues.push_back(5);
    SceneReward* screen = enterReward();
    touch();
    touch();
    EXPECT_TRUE(shows(screen, "Match for 30 gems?"));
    // Declining is reported as well: it sends shop_matchCard with type 2 and the card's id.
    tapNode(buttonWith(screen, "Cancel"));
    frame();
    int asked = 0;
    // Other calls may have been sent too, so the one about the match is found by its path and its
    // id is kept for the reply. An id of 0 means that none was found.
    for (const auto& call : host_.sent()) {
        if (call.path.find("shop_matchCard") == std::string::npos) continue;
        asked = call.id;
        EXPECT_NE(call.body.find("wlqdprkwk_type=2"), std::string::npos) << call.body;
        EXPECT_NE(call.body.find("wlqdprkwk_cardId=4"), std::string::npos) << call.body;
    }
    ASSERT_NE(asked, 0);
    EXPECT_TRUE(vu::isVisibleLoadingBar());
    // Only this reply takes the loading bar down, and the touch after it starts the gold reveal,
    // state 24.
    deliver(asked, R"({"error":"","data":{}})");
    frame(2);
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    touch();
    EXPECT_EQ(screen->state(), 24);
    // Leaving the screen ends the shop's offer.
    touch();
    // The touch before this one completes the gold reveal, and this one routes and clears
    // isShopReward.
    touch();
    frame(2);
    EXPECT_EQ(runningName(), "SceneMission");
    EXPECT_FALSE(KRV::SceneShop::isShopReward);
}

}  // namespace
}  // namespace battletest
