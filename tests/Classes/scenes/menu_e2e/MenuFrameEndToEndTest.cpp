// The menu frame played end to end in the desktop host against the demo server and the sample
// content: the more-menu, a help topic, the FAQ, the quest wine and the stamina sync.
#include "data/model/AccountModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/Clock.h"
#include "scenes/entry/SceneFAQ.h"
#include "scenes/entry/SceneHelp.h"
#include "tests/Classes/battle/e2e/EndToEndBattle.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace krvtest::e2e {
namespace {

constexpr const char* kSync = "/vobrkdnn11/vobrkstamina/stamina_update";
constexpr const char* kWine = "/vobrkdnn11/vobrkstamina/stamina_wine";
constexpr int kMoreHelp = 3;
constexpr int kMoreFaq = 7;

class MenuFrameEndToEndTest : public EndToEndBattleTest {
  protected:
    KRV::SceneTabMenuBase* menuScreen() {
        return dynamic_cast<KRV::SceneTabMenuBase*>(game().runningScreen());
    }
    // Opens the more-menu and taps one of its buttons once they have risen into place.
    void pickFromMoreMenu(int button) {
        KRV::SceneTabMenuBase* screen = menuScreen();
        ASSERT_NE(screen, nullptr);
        vu::Button* moreTab = nullptr;
        for (g2d::Node* child : screen->getTabBar()->getChildren())
            if (auto* tab = dynamic_cast<vu::Button*>(child)) moreTab = tab;  // the last tab
        ASSERT_NE(moreTab, nullptr);
        game().tapNode(moreTab);
        game().runFrames(25);
        ASSERT_TRUE(KRV::SceneTabMenuBase::isMoreMenuVisible);
        game().tapNode(screen->getMoreButtons()[static_cast<std::size_t>(button)]);
        game().runFrames(2);
    }
};

TEST_F(MenuFrameEndToEndTest, MoreMenuHelpAndFaqThenTheQuestWineAndOneSync) {
    // A player who has spent stamina since: the wine has a pool to fill.
    game().server().withWorld([](krvserver::DemoWorld& world) { world.state().profile["stamina"] = 12; });
    reachHomeScreen();
    const std::int64_t loggedIn = AccountModel::inst().lastSyncTime;
    KRV::SceneTabMenuBase* home = menuScreen();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getStaminaLabel()->getString(), "12/30");

    // Help: the list, a topic, back to the list.
    pickFromMoreMenu(kMoreHelp);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneHelp>(5));
    auto* help = dynamic_cast<KRV::SceneHelp*>(game().runningScreen());
    game().runFrames(20);  // the more-menu closes over the new page
    EXPECT_FALSE(KRV::SceneTabMenuBase::isMoreMenuVisible);
    ASSERT_EQ(help->getList()->childrenCount(), 12);
    game().tapNode(help->getList()->childAtIndex(2));
    game().runFrames(2);
    help = dynamic_cast<KRV::SceneHelp*>(game().runningScreen());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shownTopic(), 1);
    EXPECT_EQ(help->getList()->childrenCount(), 9);
    game().pressBack();
    game().runFrames(2);
    help = dynamic_cast<KRV::SceneHelp*>(game().runningScreen());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shownTopic(), 0);

    // The FAQ: an answer opens below its question and closes again; back leads to the help list.
    pickFromMoreMenu(kMoreFaq);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneFAQ>(5));
    auto* faq = dynamic_cast<KRV::SceneFAQ*>(game().runningScreen());
    game().runFrames(20);
    vu::TableView* list = faq->getList();
    ASSERT_GE(list->childrenCount(), 4);
    const float secondQuestion = list->childAtIndex(2)->getPositionY();
    game().tapNode(list->childAtIndex(0)->getChildByTag(KRV::SceneFAQ::kArrowTag));
    game().runFrames(12);
    EXPECT_GT(list->childAtIndex(1)->getContentSize().height, 30);
    EXPECT_FLOAT_EQ(list->childAtIndex(2)->getPositionY(),
                    secondQuestion - list->childAtIndex(1)->getContentSize().height);
    game().tapNode(list->childAtIndex(0)->getChildByTag(KRV::SceneFAQ::kArrowTag));
    game().runFrames(12);
    EXPECT_FLOAT_EQ(list->childAtIndex(2)->getPositionY(), secondQuestion);
    game().pressBack();
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneHelp>(5));
    game().pressBack();
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneMyPage>(5));

    // The quest wine fills the pool on the server and in the bar.
    home = menuScreen();
    home->UseWine(nullptr);
    ASSERT_NE(KRV::GameData::getInstance()->getTopDialog(), nullptr);
    game().tapNode(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    ASSERT_TRUE(game().runUntil([&] { return game().requestSent(kWine); }, 10));
    game().runFrames(5);
    EXPECT_EQ(home->getStaminaLabel()->getString(), "30/30");
    EXPECT_EQ(game().server().requestsTo(kWine).size(), 1u);

    // Exactly one sync in the first minute and a bit after the log-in.
    ASSERT_TRUE(game().runUntil([&] { return g2d::Clock::nowSeconds() >= loggedIn + 62; }, 3000));
    game().runFrames(2);
    EXPECT_EQ(game().server().requestsTo(kSync).size(), 1u);
    EXPECT_EQ(home->getStaminaLabel()->getString(), "30/30");
}

}  // namespace
}  // namespace krvtest::e2e
