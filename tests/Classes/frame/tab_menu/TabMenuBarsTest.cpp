/*
 * Builds tab menu screens through the fixture and inspects the top and bottom bars by walking
 * their child nodes. It covers the labels and pools of both top layouts, the lit tab, the back
 * button, the number badges and the slide animation. Models, history, tutorial index and view
 * statics are set before a screen is entered, because the tests look at bars as they were built.
 * Whether the bars are visible is static and carries over from one screen to the next.
 */
#include "data/model/BoardListModel.h"
#include "frame/GameData.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/economy/SceneShop.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "ui/GxLabelNumber.h"

namespace menutest {
namespace {

using KRV::SceneTabMenuBase;

class TabMenuBarsTest : public MenuFixture {
  protected:
    // Gives false for null, for a node that is not a sprite and for a frame name missing from the
    // cache, so callers can pass any child unchecked.
    static bool shows(const g2d::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const g2d::Sprite*>(node);
        const g2d::SpriteFrame* cached = g2d::SpriteFrameCache::getInstance()->findSpriteFrame(frame);
        return sprite && cached && sprite->isFrameDisplayed(cached);
    }
    // The tab buttons left to right, the back button first.
    static std::vector<vu::Button*> tabButtons(const SceneTabMenuBase* screen) {
        // The order is that of the child list, not sorted by position; the lit-tab test compares
        // every x to confirm that the two agree.
        std::vector<vu::Button*> buttons;
        for (g2d::Node* child : screen->getTabBar()->getChildren())
            if (auto* button = dynamic_cast<vu::Button*>(child)) buttons.push_back(button);
        return buttons;
    }
    // Looks at direct children only. On the top bar this finds the level, on the tab bar the
    // badges.
    static std::vector<KRV::GxLabelNumber*> numbers(const g2d::Node* bar) {
        std::vector<KRV::GxLabelNumber*> found;
        for (g2d::Node* child : bar->getChildren())
            if (auto* number = dynamic_cast<KRV::GxLabelNumber*>(child)) found.push_back(number);
        return found;
    }
    // The right edge of a label in bar points.
    static float rightOf(const g2d::Node* node) { return vu::getPos(node, vu::kPosRight).x; }
};

TEST_F(TabMenuBarsTest, GaugeLayoutShowsLevelExperienceAndTheThreePools) {
    // The three granted values return below as the left halves of "12/30", "4/10" and "2/5".
    grantNow(12, 4, 2);
    SceneTabMenuBase* screen = enterMenu();
    const g2d::Node* bar = screen->getTopBar();
    EXPECT_EQ(bar->getPosition(), g2d::Vec2(0, kHeight - 58));
    EXPECT_EQ(bar->getZOrder(), SceneTabMenuBase::kBarDepth);
    EXPECT_EQ(screen->getExpLabel()->getString(), "120/300");
    EXPECT_EQ(screen->getStaminaLabel()->getString(), "12/30");
    EXPECT_EQ(screen->getBattleGaugeLabel()->getString(), "4/10");
    EXPECT_EQ(screen->getHellGaugeLabel()->getString(), "2/5");
    // The layout decides which labels exist: those of the money layout are null here, so code that
    // serves both layouts must check before use.
    EXPECT_EQ(screen->getGemLabel(), nullptr);
    EXPECT_EQ(screen->getGoldLabel(), nullptr);
    // The pools are aligned by their right edges, 71 points apart: 165, 236, 307. Longer numbers
    // therefore grow to the left.
    EXPECT_FLOAT_EQ(rightOf(screen->getStaminaLabel()), 165);
    EXPECT_FLOAT_EQ(rightOf(screen->getBattleGaugeLabel()), 236);
    EXPECT_FLOAT_EQ(rightOf(screen->getHellGaugeLabel()), 307);
    EXPECT_FLOAT_EQ(vu::getPos(screen->getHellGaugeLabel(), vu::kPosCenter).y, 47);
    const std::vector<KRV::GxLabelNumber*> level = numbers(bar);
    // Stops the test before level[0] is read if the bar holds no number node or more than one.
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->getNumber(), 7);
    EXPECT_EQ(level[0]->getDisplayedColor(), g2d::Color3B(255, 255, 0));

    // The hell gauge's touch area: no hell wine, so the shop question.
    tap(bar->convertToWorldSpace(g2d::Point(285, 47)));
    // The dialog is dereferenced next, so a tap that missed the area must end the test here.
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "No wine left. Buy some?");
}

TEST_F(TabMenuBarsTest, MoneyLayoutShowsGemsAndGoldAndLeadsToTheShop) {
    SceneTabMenuBase* screen = enterMenu(SceneTabMenuBase::kTabShop, SceneTabMenuBase::kViewMoney);
    EXPECT_EQ(screen->getBattleGaugeLabel(), nullptr);
    EXPECT_EQ(screen->getHellGaugeLabel(), nullptr);
    EXPECT_EQ(screen->getGemLabel()->getString(), "1,234");
    EXPECT_EQ(screen->getGoldLabel()->getString(), "2,500k");
    EXPECT_FLOAT_EQ(rightOf(screen->getGoldLabel()), 307);
    // Starts from a value other than 0, so the check below proves that the tap on the gem area
    // resets the shop to its first mode.
    KRV::SceneShop::mode = 2;
    tap(screen->getTopBar()->convertToWorldSpace(g2d::Point(212, 47)));
    // The tap only requests the new scene; it is running after the next frame.
    frame();
    EXPECT_EQ(runningName(), "SceneShop");
    EXPECT_EQ(KRV::SceneShop::mode, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"MAIN/TOP GEM"}));
}

TEST_F(TabMenuBarsTest, TheScreensTabIsLitAndHomeAlsoPressesTheBackIcon) {
    const char* icons[] = {"bottom_back_icon",   "bottom_main_icon", "bottom_card_icon",
                           "bottom_summon_icon", "bottom_shop_icon", "bottom_menu_icon"};
    struct Case {
        int tab;
        int litButton;  // -1 none
    };
    // Tab 1 lights button 1, and tabs 4 to 7 light the button two below their number, such as 6
    // and button 4. Tabs 0, 2 and 3 have no button to light.
    const Case cases[] = {{0, -1}, {1, 1}, {2, -1}, {3, -1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}};
    for (const Case& c : cases) {
        SceneTabMenuBase* screen = enterMenu(c.tab);
        const std::vector<vu::Button*> buttons = tabButtons(screen);
        ASSERT_EQ(buttons.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            // On the home tab two icons are down, the back icon at 0 and the home icon at 1, yet
            // the highlight is counted once, behind button 1.
            const bool down = i == c.litButton || (i == 0 && c.tab == SceneTabMenuBase::kTabHome);
            const std::string expected = std::string(icons[i]) + (down ? "_down.png" : ".png");
            EXPECT_TRUE(shows(buttons[static_cast<size_t>(i)]->getNormalImage(), expected))
                << c.tab << " " << i;
            // Six buttons on a pitch of 53 points: the first is centred at 27.5, the last at 27.5
            // + 265 = 292.5.
            EXPECT_FLOAT_EQ(buttons[static_cast<size_t>(i)]->getPositionX(),
                            27.5f + 53.0f * static_cast<float>(i));
        }
        int highlights = 0;
        for (g2d::Node* child : screen->getTabBar()->getChildren()) {
            // The highlight is a separate sprite in the bar, recognised by its frame; buttons and
            // badges fail the test in shows() and are skipped.
            if (!shows(child, "tabmenu_bottom_bg_down.png")) continue;
            ++highlights;
            EXPECT_FLOAT_EQ(child->getPositionX(), 27.5f + 53.0f * static_cast<float>(c.litButton)) << c.tab;
        }
        EXPECT_EQ(highlights, c.litButton < 0 ? 0 : 1) << c.tab;
    }
}

TEST_F(TabMenuBarsTest, BackButtonIsOffWithAnEmptyHistoryAndInertInTheTutorial) {
    SceneTabMenuBase* screen = enterMenu();
    vu::Button* back = screen->getBackButton();
    // With nothing to go back to, the button is off but still swallows touches, so a tap on it
    // does not fall through to what lies below.
    EXPECT_FALSE(back->getOnOff());
    EXPECT_TRUE(back->isSwallowsTouches());
    EXPECT_NE(back->getDisabledImage(), nullptr);
    EXPECT_EQ(back->clickSound, SceneTabMenuBase::kTabSound);

    KRV::GameData::getInstance()->setPrevPage("SceneGift", 0);
    KRV::GameData::getInstance()->setPrevPage("MenuScreen", 0);
    // Set before entering, so the back button is built under the tutorial: on, without a disabled
    // image or click sound, and without effect when tapped.
    KRV::SceneTuto::saveIndexTutorial = 3;
    screen = enterMenu();
    back = screen->getBackButton();
    EXPECT_TRUE(back->getOnOff());
    EXPECT_EQ(back->getDisabledImage(), nullptr);
    EXPECT_TRUE(back->clickSound.empty());
    tapNode(back);
    frame();
    EXPECT_EQ(runningName(), "MenuScreen");

    // The inert tap left the history alone, so a screen entered after the tutorial can still go
    // back to SceneGift.
    KRV::SceneTuto::saveIndexTutorial = 0;
    screen = enterMenu();
    tapNode(screen->getBackButton());
    frame();
    EXPECT_EQ(runningName(), "SceneGift");
}

TEST_F(TabMenuBarsTest, NewsAndSurpriseBadges) {
    SceneTabMenuBase* screen = enterMenu();
    EXPECT_TRUE(numbers(screen->getTabBar()).empty());

    // Both models are changed before a second screen is entered, whose bar is then built with the
    // badges.
    BoardListModel::inst().newCount = 12;
    AccountModel::inst().dailySurprise = true;
    screen = enterMenu();
    const std::vector<KRV::GxLabelNumber*> badges = numbers(screen->getTabBar());
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0]->getNumber(), 12);
    EXPECT_EQ(badges[0]->getDisplayedColor(), g2d::Color3B(255, 0, 0));
    // The digits 1 and 2, the last one ending on the badge's point.
    float right = 0;
    int shown = 0;
    // Unused digit sprites are present but hidden, so they are skipped. Each visible right edge
    // goes through world space into bar space, where the largest x must be the badge's own 97.5.
    for (const g2d::Sprite* digit : badges[0]->getDigitSprites()) {
        if (!digit->isVisible()) continue;
        ++shown;
        right = std::max(right, screen->getTabBar()
                                    ->convertToNodeSpace(digit->getParent()->convertToWorldSpace(
                                        vu::getPos(digit, vu::kPosRight)))
                                    .x);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_FLOAT_EQ(right, 97.5f);
    EXPECT_EQ(badges[0]->getPosition(), g2d::Point(97.5f, 28));
    // The surprise is a flag, so its badge shows the number 1. Its label anchor is the middle of
    // the right edge.
    EXPECT_EQ(badges[1]->getNumber(), 1);
    EXPECT_EQ(badges[1]->getPosition(), g2d::Point(208.5f, 32));
    EXPECT_EQ(badges[1]->getLabelAnchor(), g2d::Vec2(1, 0.5f));
}

TEST_F(TabMenuBarsTest, BarsSlideOutAndInOverFourTenthsOfASecond) {
    SceneTabMenuBase* screen = enterMenu();
    screen->hideTabMenu();
    // The flag flips at once, while the bars still have to move.
    EXPECT_FALSE(SceneTabMenuBase::isTabVisible);
    // At 30 ticks a second this is 0.2 s, half of the slide, so the top bar is between its two
    // resting places. The 7 ticks that follow reach about 0.43 s, past the end.
    tick(6);
    EXPECT_GT(screen->getTopBar()->getPositionY(), kHeight - 58);
    EXPECT_LT(screen->getTopBar()->getPositionY(), kHeight);
    tick(7);
    EXPECT_EQ(screen->getTopBar()->getPosition(), g2d::Vec2(0, kHeight));
    EXPECT_EQ(screen->getTabBar()->getPosition(), g2d::Vec2(0, -60));

    // The next menu screen builds its bars hidden, until one shows them.
    screen = enterMenu();
    // Read without a tick in between: the bar starts out hidden because isTabVisible is still
    // false, instead of sliding out again.
    EXPECT_EQ(screen->getTabBar()->getPosition(), g2d::Vec2(0, -60));
    screen->showTabMenu();
    // 13 ticks are about 0.43 s, enough for the whole slide of 0.4 s.
    tick(13);
    EXPECT_EQ(screen->getTopBar()->getPosition(), g2d::Vec2(0, kHeight - 58));
    EXPECT_EQ(screen->getTabBar()->getPosition(), g2d::Vec2(0, 0));
}

}  // namespace
}  // namespace menutest
