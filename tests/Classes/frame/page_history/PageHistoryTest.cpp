/*
 * Tests the record of visited pages and the table that rebuilds a screen from its name and
 * parameter. Visiting a page appends it, and going back drops the current and the previous entry,
 * builds the previous screen and leaves it to that screen to record itself again. Parameters reach
 * the screens through their static fields, so those are set before each rebuild. The engine's
 * current scene and the factory table are shared by the whole process, which is why the fixture
 * resets before and after each test.
 */
#include "frame/PageHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "app/LibraryReset.h"
#include "scenes/events/SceneDevilCastle.h"
#include "frame/PageFactories.h"
#include "frame/PopupManager.h"
#include "frame/SceneBase.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/events/SceneAchievementReward.h"
#include "tests/Classes/ui/LogCapture.h"

namespace KRV {
namespace {

using Pages = std::vector<PageHistory::Page>;

class PageHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        // Both the library's own state and the director are reset, so no scene or static reaches
        // the next test.
        resetLibraryState();
        g2d::Director::reset();
    }
    static constexpr int kHelpTopicBefore = 3;
    // Copied into a vector, so that whole histories can be compared with a literal list, oldest
    // page first.
    Pages pages() const { return Pages(history.getPages().begin(), history.getPages().end()); }
    // The screen the last switch asked for.
    static const g2d::Node* shownLayer() {
        const g2d::Scene* scene = ZR_ENGINE::ZR_Engine::getCurrentScene();
        // A scene's first child is taken as the screen. Null stands for no scene or an empty one,
        // so callers assert before they use it.
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    PageHistory history;
};

TEST_F(PageHistoryTest, RecordsOnlyNewPagesAndKeepsTheLastFive) {
    history.setPrevPage("SceneCard", 0);
    // A repeat of the newest page with the same parameter is dropped. The same name with another
    // parameter, as below, is a new page.
    history.setPrevPage("SceneCard", 0);
    EXPECT_EQ(history.getPrevPageCount(), 1);
    history.setPrevPage("SceneCard", 1);
    EXPECT_EQ(pages(), (Pages{{"SceneCard", 0}, {"SceneCard", 1}}));

    history.clearPrevPage();
    for (const char* name : {"SceneA", "SceneB", "SceneC", "SceneD", "SceneE", "SceneF"})
        history.setPrevPage(name, 0);
    // Six visits with room for five: the oldest, SceneA, falls out and the order of the rest is
    // kept.
    EXPECT_EQ(pages(), (Pages{{"SceneB", 0}, {"SceneC", 0}, {"SceneD", 0}, {"SceneE", 0}, {"SceneF", 0}}));
    history.removePrevPage();
    EXPECT_EQ(history.getPrevPageCount(), 4);
}

TEST_F(PageHistoryTest, GetPrevPagePeeksAtTheCurrentOrPopsBackToThePrevious) {
    // With nothing recorded, a pop gives a default page instead of failing.
    EXPECT_EQ(history.getPrevPage(true), PageHistory::Page{});
    history.setPrevPage("SceneShop", 0);
    history.setPrevPage("SceneHelp", 3);
    EXPECT_EQ(history.getPrevPage(false), (PageHistory::Page{"SceneHelp", 3}));  // a peek at the current page
    EXPECT_EQ(history.getPrevPageCount(), 2);
    // Popping removes the current page and the one it returns, so two entries become none.
    EXPECT_EQ(history.getPrevPage(true), (PageHistory::Page{"SceneShop", 0}));
    EXPECT_EQ(history.getPrevPageCount(), 0);
}

TEST_F(PageHistoryTest, GoingBackRebuildsThePreviousScreenWhichRecordsItselfAgain) {
    history.setPrevPage("SceneShop", 0);
    history.setPrevPage("SceneCard", 0);
    history.setPrevPage("SceneGift", 0);
    history.goPrevPage();
    ASSERT_NE(shownLayer(), nullptr);
    EXPECT_EQ(shownLayer()->getName(), "SceneCard");
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getCurrentLayer(), shownLayer());
    // Of Shop, Card and Gift only Shop is left: Card comes off too, because the rebuilt screen
    // records itself.
    EXPECT_EQ(pages(), (Pages{{"SceneShop", 0}}));
    // Recorded by hand here, in place of the screen. Had going back kept the entry, the history
    // could not tell this visit from the old one.
    history.setPrevPage("SceneCard", 0);
    EXPECT_EQ(pages(), (Pages{{"SceneShop", 0}, {"SceneCard", 0}}));
}

TEST_F(PageHistoryTest, RebuildTable) {
    // One row: what was recorded, the screen expected, and the statics expected afterwards. The
    // defaults equal the values set before each row, so a row names just what its screen changes.
    struct Case {
        std::string recorded;
        std::int32_t parameter;
        std::string screen;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        bool (*isScreenClass)(const g2d::Node*);
        int cardListType = 1;                     // as set before each row
        int helpTopic = kHelpTopicBefore;
        int castlePage = 0;
    };
    const auto isHome = [](const g2d::Node* node) {
        return dynamic_cast<const SceneMyPage*>(node) != nullptr;
    };
    const auto isReward = [](const g2d::Node* node) {
        return dynamic_cast<const SceneReward*>(node) != nullptr;
    };
    const auto isHelp = [](const g2d::Node* node) { return dynamic_cast<const SceneHelp*>(node) != nullptr; };
    const auto isCardList = [](const g2d::Node* node) {
        return dynamic_cast<const SceneMyPageCardList*>(node) != nullptr;
    };
    const auto isCastle = [](const g2d::Node* node) {
        return dynamic_cast<const KRV::SceneDevilCastle*>(node) != nullptr;
    };
    const auto isAchievementPage = [](const g2d::Node* node) {
        return dynamic_cast<const KRV::SceneAchievementReward*>(node) != nullptr;
    };
    // The parameter is not always passed on. SceneHelpContents with 5 sets the help topic to 5,
    // but with 0 keeps the earlier 3, while SceneHelp recorded with 3 ends at topic 0.
    const Case cases[] = {
        {"", 0, "SceneMyPage", isHome},                   // nothing recorded
        {"SceneNoSuchScreen", 0, "SceneMyPage", isHome},  // not in the table
        {"SceneMyPage", 0, "SceneMyPage", isHome},
        {"SceneReward", 0, "SceneReward", isReward},
        {"SceneMyPageCardList", 0, "SceneMyPageCardList", isCardList, 0},
        {"SceneHelpContents", 5, "SceneHelp", isHelp, 1, 5},
        {"SceneHelpContents", 0, "SceneHelp", isHelp, 1, kHelpTopicBefore},
        {"SceneHelp", 3, "SceneHelp", isHelp, 1, 0},
        {"SceneDevilCastle", 2, "SceneDevilCastle", isCastle, 1, kHelpTopicBefore, 2},
        {"SceneAchievementReward", 0, "SceneAchievementReward", isAchievementPage, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded + " " + std::to_string(c.parameter));
        // Put back for every row, because the screens write these statics and one row would
        // otherwise decide the next.
        SceneMyPageCardList::type = 1;
        SceneMyPageCardList::savePage = 0;
        SceneHelp::mode = kHelpTopicBefore;
        SceneDevilCastle::mode = 0;
        history.clearPrevPage();
        history.setPrevPage(c.recorded, c.parameter);
        // Going back skips the newest entry, so a page is put on top of the one under test.
        history.setPrevPage("SceneCurrent", 0);
        history.goPrevPage();
        ASSERT_NE(shownLayer(), nullptr);
        EXPECT_EQ(shownLayer()->getName(), c.screen);
        EXPECT_EQ(ZR_ENGINE::ZR_Engine::getCurrentLayer(), shownLayer());
        EXPECT_TRUE(c.isScreenClass(shownLayer()));
        EXPECT_EQ(SceneMyPageCardList::type, c.cardListType);
        // Rebuilding the card list also turns savePage from 0 to 1; rows that leave the type at 1
        // must leave savePage alone.
        EXPECT_EQ(SceneMyPageCardList::savePage, c.cardListType == 0 ? 1 : 0);
        EXPECT_EQ(SceneHelp::mode, c.helpTopic);
        EXPECT_EQ(SceneDevilCastle::mode, c.castlePage);
        EXPECT_EQ(shownLayer()->getTag(), g2d::Node::kInvalidTag);  // the parameter lives in the statics
        EXPECT_EQ(history.getPrevPageCount(), 0);
    }
    // The home screen starts a fresh popup stack holding only itself.
    EXPECT_EQ(PageFactories::build("", 0)->getChildren().front()->getName(), "SceneMyPage");
    EXPECT_EQ(PopupManager::instance()->size(), 1u);
    // Every name the history records has a row of its own and builds the screen of that name.
    for (const std::string& name : PageFactories::rebuildableNames()) {
        // An unknown name falls back to the home screen, so the row is asserted separately from
        // the screen it builds.
        ASSERT_TRUE(PageFactories::hasFactory(name)) << name;
        EXPECT_EQ(PageFactories::build(name, 0)->getChildren().front()->getName(), name);
    }
}

TEST_F(PageHistoryTest, AFactorySetInPlaceOfAScreensIsUsedUntilReset) {
    int built = 0;
    // The layer has a name of its own, which tells this factory's screen from the built-in one.
    // The factory refers to the local counter, so it must not be called once this test has ended.
    PageFactories::setFactory("SceneShop", [&built] {
        ++built;
        g2d::Scene* scene = g2d::Scene::create();
        g2d::Layer* layer = g2d::Layer::create();
        layer->setName("RealShop");
        scene->addChild(layer);
        return scene;
    });
    history.setPrevPage("SceneShop", 0);
    history.setPrevPage("SceneGift", 0);
    history.goPrevPage();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(shownLayer()->getName(), "RealShop");
    PageFactories::reset();
    // After the reset the name leads to the built-in screen again.
    EXPECT_EQ(PageFactories::build("SceneShop", 0)->getChildren().front()->getName(), "SceneShop");
}

TEST_F(PageHistoryTest, LogsTheHistoryWhenItChanges) {
    LogCapture log;
    history.setPrevPage("SceneShop", 2);
    // A peek writes the list as well, though it leaves the entry in place, so the same line
    // appears twice.
    history.getPrevPage(false);
    const std::vector<std::string> expected = {"------setPrevPage----------------------------",
                                               "0 : SceneShop, 2",
                                               "-------------------------------------------",
                                               "------getPrevPage----------------------------0",
                                               "0 : SceneShop, 2",
                                               "-------------------------------------------"};
    EXPECT_EQ(log.lines(), expected);
}

}  // namespace
}  // namespace KRV
