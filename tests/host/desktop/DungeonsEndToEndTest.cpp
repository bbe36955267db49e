// The dungeons through the host against the demo server: the daily list from home's side button with
// the world's day and rows, a difficulty started into its battle, the castle without tickets leading
// to the shop's etc page, and a free entry started with free play.
#include <gtest/gtest.h>

#include <string>

#include "battle/ScenePuzzle.h"
#include "data/model/DayDungeonInfoModel.h"
#include "frame/PopupDialog.h"
#include "host/server/FormBody.h"
#include "platform/engine/layer/LayerColor.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/events/SceneDailydungeon.h"
#include "scenes/events/SceneDevilCastle.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneDailydungeon;
using KRV::SceneDevilCastle;

// Positions in the home page's button arrays, not button tags.
constexpr int kDailySideButton = 4;
constexpr int kDevilModeButton = 2;
constexpr int kSlideInFrames = 60;
constexpr int kPageFrames = 60;
constexpr int kDaySeconds = 24 * 60 * 60;
constexpr const char* kDevilAttack = "/vobrkdnn11/vobrkdevil/devil_attack";

// The first button under the node with the tag, depth first.
vu::Button* buttonTagged(g2d::Node* node, int tag) {
    // A null node gives null, so a popup or row that was never made ends as "not found" instead of
    // a crash in the search.
    if (node == nullptr) return nullptr;
    if (auto* button = dynamic_cast<vu::Button*>(node); button && button->getTag() == tag) return button;
    for (g2d::Node* child : node->getChildren())
        if (vu::Button* found = buttonTagged(child, tag)) return found;
    return nullptr;
}

class DungeonsEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    // Returns null unless home is the running screen. The extra frames let the buttons finish
    // sliding in, so a tap lands where they come to rest.
    KRV::SceneMyPage* home() {
        auto* page = dynamic_cast<KRV::SceneMyPage*>(harness_->runningScreen());
        if (page) harness_->runFrames(kSlideInFrames);
        return page;
    }
    // Goes from home to the daily list by a real tap and returns null if any step fails. The
    // screen is fetched again after the settling frames, so the pointer is to whatever is running
    // then and not to a page that was replaced meanwhile.
    SceneDailydungeon* openDaily() {
        KRV::SceneMyPage* page = home();
        if (page == nullptr) return nullptr;
        harness_->tapNode(page->getSideButtons()[kDailySideButton]);
        if (!harness_->runUntilScreen<SceneDailydungeon>(kPageFrames)) return nullptr;
        harness_->runFrames(kPageFrames);
        return dynamic_cast<SceneDailydungeon*>(harness_->runningScreen());
    }
    SceneDevilCastle* openCastle() {
        KRV::SceneMyPage* page = home();
        if (page == nullptr) return nullptr;
        harness_->tapNode(page->getModeButtons()[kDevilModeButton]);
        if (!harness_->runUntilScreen<SceneDevilCastle>(kPageFrames)) return nullptr;
        harness_->runFrames(kPageFrames);
        return dynamic_cast<SceneDevilCastle*>(harness_->runningScreen());
    }
    // Day of the week from 1 to 7 by the demo world's own clock, which the page has to follow. A
    // clock of 0 gives 1; eight days, 691200 seconds, give 8 % 7 + 1 = 2.
    int worldDay() {
        std::int64_t now = 0;
        harness_->server().withWorld([&](krvserver::DemoWorld& world) { now = world.state().clock(); });
        return static_cast<int>((now / kDaySeconds) % 7) + 1;
    }
    int worldFreeEntries() {
        // Minus one marks a missing count, so it cannot be mistaken for a world whose free entries
        // are used up.
        int free = -1;
        harness_->server().withWorld([&](krvserver::DemoWorld& world) {
            free = world.state().part("devil").get("freeTickets", -1).asInt();
        });
        return free;
    }
};

// Checks the list against the world's clock, then follows one difficulty from its button through
// the confirmation into the battle, where mode, difficulty and first enemy must all match what was
// chosen.
TEST_F(DungeonsEndToEndTest, DailyListShowsTheWorldsDayAndStartsADifficultyIntoItsBattle) {
    SceneDailydungeon* daily = openDaily();
    ASSERT_NE(daily, nullptr);
    vu::TableView* list = daily->getList();
    // Countdown, day, chaos (open in the demo world), expert, normal, easy, description.
    ASSERT_EQ(list->childrenCount(), 7);
    const std::string day = vu::formatText(vu::text("DAILY_DUNGEON", "DAIILY"), {worldDay()});
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(1), day));
    // Tags fall by one as rows go down: row 2 carries kChaos, row 3 kChaos - 1, and so on to
    // kChaos - 3 in row 5, the row tapped below as kEasy.
    for (int row = 2, tag = SceneDailydungeon::kChaos; row <= 5; ++row, --tag)
        EXPECT_NE(buttonTagged(list->childAtIndex(row), tag), nullptr) << "row " << row;

    harness_->tapNode(buttonTagged(list->childAtIndex(5), SceneDailydungeon::kEasy));
    harness_->runFrames(5);
    ASSERT_EQ(play("press COMMON/OK\n"), "");
    ASSERT_TRUE(harness_->runUntilScreen<KRV::ScenePuzzle>(600));
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_DAILY);
    EXPECT_EQ(DayDungeonInfoModel::inst().difficulty, SceneDailydungeon::kEasy);
    const auto& areas = DayDungeonInfoModel::inst().areas;
    // Both lists must be filled before their first elements are read; the fatal checks stop the
    // test here otherwise.
    ASSERT_FALSE(areas.empty());
    ASSERT_FALSE(areas[0].enemies.empty());
    // The battle's first enemy must come from the first area of the dungeon data, which shows that
    // the data reached the puzzle.
    EXPECT_EQ(KRV::ScenePuzzle::enemyCardID[0], areas[0].enemies[0].monsterId);
}

// Follows the free entry on both sides: the request must carry the free play flag, and the world's
// count must fall from 1 to 0.
TEST_F(DungeonsEndToEndTest, AFreeEntrySendsFreePlayAndSpendsTheWorldsFreeEntry) {
    SceneDevilCastle* castle = openCastle();
    ASSERT_NE(castle, nullptr);
    ASSERT_EQ(worldFreeEntries(), 1);
    harness_->tapNode(buttonTagged(castle->getList(), SceneDevilCastle::kFreeEntry));
    harness_->runFrames(5);
    ASSERT_NE(castle->getFreePopup(), nullptr);
    // The popup's own button carries the tag one above that of the list button that opened it.
    harness_->tapNode(buttonTagged(castle->getFreePopup(), SceneDevilCastle::kFreeEntry + 1));
    harness_->runFrames(5);
    ASSERT_EQ(play("press COMMON/OK\n"), "");
    ASSERT_TRUE(harness_->runUntilScreen<KRV::ScenePuzzle>(600));
    const auto sent = harness_->server().requestsTo(kDevilAttack);
    // Exactly one attack request: a second one would mean the entry was sent twice.
    ASSERT_EQ(sent.size(), 1u);
    const krvserver::FormBody form = krvserver::FormBody::parse(sent[0].body);
    EXPECT_EQ(form.getInt("goanftlfgdj_freePlay"), 1);
    EXPECT_EQ(form.getInt("goanftlfgdj_devilMode"), 1);
    EXPECT_EQ(worldFreeEntries(), 0);
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_DEVIL);
}

// Reuses the helpers of the base fixture on a world whose profile has no castle tickets.
class DungeonsWithoutTicketsTest : public DungeonsEndToEndTest {
  protected:
    void prepareWorld(krvserver::DemoWorld& world) override { world.state().profile["devilTicket"] = 0; }
};

TEST_F(DungeonsWithoutTicketsTest, ACastleDifficultyLeadsToTheShopsEtcPage) {
    SceneDevilCastle* castle = openCastle();
    ASSERT_NE(castle, nullptr);
    // Tag 0 picks a difficulty that needs a ticket, unlike the free entry used above.
    harness_->tapNode(buttonTagged(castle->getList(), 0));
    harness_->runFrames(5);
    ASSERT_TRUE(krvtest::showsText(castle, vu::text("DEVIL", "NOT_ENOUGH_TICKET")));
    ASSERT_EQ(play("press COMMON/OK\n"), "");
    // Confirming the notice has to change the screen to the shop, not merely close the dialog.
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneShop>(kPageFrames));
    EXPECT_EQ(KRV::SceneShop::mode, 2);
    // The lack of tickets is noticed before anything is sent, so the server sees no attack at all.
    EXPECT_TRUE(harness_->server().requestsTo(kDevilAttack).empty());
}

}  // namespace
