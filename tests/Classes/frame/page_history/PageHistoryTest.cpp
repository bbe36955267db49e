#include "frame/PageHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "frame/PageFactories.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "tests/Classes/ui/LogCapture.h"

namespace KRV {
namespace {

using Pages = std::vector<PageHistory::Page>;

class PageHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        PageFactories::reset();
        ZR_ENGINE::ZR_Engine::reset();
        g2d::Director::reset();
    }
    Pages pages() const { return Pages(history.getPages().begin(), history.getPages().end()); }
    // The stand-in screen the last switch asked for.
    static const g2d::Node* shownLayer() {
        const g2d::Scene* scene = ZR_ENGINE::ZR_Engine::getCurrentScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    PageHistory history;
};

TEST_F(PageHistoryTest, RecordsOnlyNewPagesAndKeepsTheLastFive) {
    history.setPrevPage("SceneCard", 0);
    history.setPrevPage("SceneCard", 0);
    EXPECT_EQ(history.getPrevPageCount(), 1);
    history.setPrevPage("SceneCard", 1);
    EXPECT_EQ(pages(), (Pages{{"SceneCard", 0}, {"SceneCard", 1}}));

    history.clearPrevPage();
    for (const char* name : {"SceneA", "SceneB", "SceneC", "SceneD", "SceneE", "SceneF"})
        history.setPrevPage(name, 0);
    EXPECT_EQ(pages(), (Pages{{"SceneB", 0}, {"SceneC", 0}, {"SceneD", 0}, {"SceneE", 0}, {"SceneF", 0}}));
    history.removePrevPage();
    EXPECT_EQ(history.getPrevPageCount(), 4);
}

TEST_F(PageHistoryTest, GetPrevPagePeeksAtTheCurrentOrPopsBackToThePrevious) {
    EXPECT_EQ(history.getPrevPage(true), PageHistory::Page{});
    history.setPrevPage("SceneShop", 0);
    history.setPrevPage("SceneHelp", 3);
    EXPECT_EQ(history.getPrevPage(false), (PageHistory::Page{"SceneHelp", 3}));  // a peek at the current page
    EXPECT_EQ(history.getPrevPageCount(), 2);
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
    EXPECT_EQ(pages(), (Pages{{"SceneShop", 0}}));
    history.setPrevPage("SceneCard", 0);
    EXPECT_EQ(pages(), (Pages{{"SceneShop", 0}, {"SceneCard", 0}}));
}

TEST_F(PageHistoryTest, RebuildTable) {
    struct Case {
        std::string recorded;
        std::int32_t parameter;
        std::string screen;
        int tag;
    };
    const Case cases[] = {
        {"", 0, "SceneMyPage", g2d::Node::kInvalidTag},                   // nothing recorded
        {"SceneNoSuchScreen", 0, "SceneMyPage", g2d::Node::kInvalidTag},  // not in the table
        {"SceneHelpContents", 5, "SceneHelp", g2d::Node::kInvalidTag},  // the topic goes to SceneHelp::mode
        {"SceneHelpContents", 0, "SceneHelp", g2d::Node::kInvalidTag},
        {"SceneDevilCastle", 1, "SceneDevilCastle", 1},
        {"SceneAchievementReward", 0, "SceneAchievementReward", g2d::Node::kInvalidTag},
    };
    for (const Case& c : cases) {
        history.clearPrevPage();
        history.setPrevPage(c.recorded, c.parameter);
        history.setPrevPage("SceneCurrent", 0);
        history.goPrevPage();
        ASSERT_NE(shownLayer(), nullptr) << c.recorded;
        EXPECT_EQ(shownLayer()->getName(), c.screen) << c.recorded;
        EXPECT_EQ(shownLayer()->getTag(), c.tag) << c.recorded;
        EXPECT_EQ(history.getPrevPageCount(), 0);
    }
    for (const std::string& name : PageFactories::rebuildableNames()) {
        EXPECT_EQ(PageFactories::build(name, 0)->getChildren().front()->getName(), name);
    }
}

TEST_F(PageHistoryTest, ScreensReplaceTheirStandIns) {
    int built = 0;
    PageFactories::setFactory("SceneShop", [&built] {
        ++built;
        return PageFactories::createStandIn("RealShop");
    });
    history.setPrevPage("SceneShop", 0);
    history.setPrevPage("SceneGift", 0);
    history.goPrevPage();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(shownLayer()->getName(), "RealShop");
    PageFactories::reset();
    EXPECT_EQ(PageFactories::build("SceneShop", 0)->getChildren().front()->getName(), "SceneShop");
}

TEST_F(PageHistoryTest, LogsTheHistoryWhenItChanges) {
    LogCapture log;
    history.setPrevPage("SceneShop", 2);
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
