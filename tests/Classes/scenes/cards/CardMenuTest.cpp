/*
 * Taps its way through the card menu and checks its stepwise explanation, the screen behind each
 * button, and the places where its text and small buttons are drawn. Each test enters the menu
 * through the shared fixture, presses nodes, and then reads the running screen, the recorded
 * events or the menu's getters. A flag in UserDefault decides whether the menu opens with the
 * explanation or plain, so a test that wants the plain menu stores false there before it enters.
 * The menu is entered again for each new visit, and the pointer to it is taken afresh each time.
 */
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/SceneCardselect.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"
#include "tests/support/DrawnBox.h"

namespace cardlisttest {
namespace {

using KRV::SceneCardselect;

class CardMenuTest : public CardListFixture {
  protected:
    // The cast gives null when the running screen is of another class, so assert on the result
    // before the first use of a new visit.
    SceneCardselect* enterMenu() { return dynamic_cast<SceneCardselect*>(enter(SceneCardselect::scene())); }
    // Taps a menu button as the player does and lets the switch run.
    void press(const vu::Button* button) {
        tapNode(button);
        frame(2);
    }
};

TEST_F(CardMenuTest, TheExplanationStepsThroughTheButtonsWhichStayInertUntilTheEighthTap) {
    own(10);
    SceneCardselect* menu = enterMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isTutorialActive());
    EXPECT_EQ(menu->getGuideText()->getString(), "T1");
    EXPECT_EQ(menu->getArrow(), nullptr);

    // Every button, the seventh row's too, is inert during the explanation.
    for (const vu::Button* button : menu->getMenuButtons()) press(button);
    for (const vu::Button* button : menu->getExtraButtons()) press(button);
    // Had one of these presses opened a page, another screen would be running here.
    EXPECT_EQ(runningScreen(), menu);

    // T1 is already shown on entry, so this loop covers T2 to T7, one tap on the guide box for
    // each text.
    for (int step = 2; step <= 7; ++step) {
        press(menu->getGuideBox());
        ASSERT_EQ(runningScreen(), menu);
        EXPECT_EQ(menu->getGuideText()->getString(), "T" + std::to_string(step));
        ASSERT_NE(menu->getArrow(), nullptr);
        // The first text has no arrow, so the texts and buttons are two apart: T2 points at button
        // 0 and T7 at button 5.
        const vu::Button* target = menu->getMenuButtons()[static_cast<std::size_t>(step - 2)];
        // 50 points left of the button's point, so it stands on the screen over the button it explains.
        EXPECT_FLOAT_EQ(menu->getArrow()->getPositionY(), target->getPositionY());
        EXPECT_FLOAT_EQ(menu->getArrow()->getPositionX(), target->getPositionX() - 50);
        // The arrow's position is in the menu's own space and has to be converted before it can be
        // compared with the screen's edges.
        const g2d::Point tip = menu->convertToWorldSpace(menu->getArrow()->getPosition());
        EXPECT_GE(tip.x, 0);
        EXPECT_LE(tip.x, kWidth);
        EXPECT_EQ(menu->getArrow()->getZOrder(), SceneCardselect::kArrowDepth);
    }
    // The buttons are tried once more at the last text, just before the tap that ends the
    // explanation.
    press(menu->getMenuButtons()[0]);
    EXPECT_EQ(runningScreen(), menu);

    press(menu->getGuideBox());  // the eighth tap ends it
    EXPECT_FALSE(menu->isTutorialActive());
    EXPECT_EQ(menu->getArrow(), nullptr);
    EXPECT_EQ(menu->getGuideText()->getString(), "Grow your cards.");
    EXPECT_NE(menu->getStrongerButton(), nullptr);
    // The default of true stands for a key that was not stored, so this passes only if the menu
    // really wrote false.
    EXPECT_FALSE(g2d::UserDefault::getInstance()->getBoolForKey(SceneCardselect::kTutorialKey, true));
    EXPECT_EQ(KRV::SceneTuto::cntTutorial, 0);

    // The same button that did nothing above now opens its page.
    press(menu->getMenuButtons()[0]);
    EXPECT_EQ(runningName(), SceneMyPageCardList::kName);
    EXPECT_EQ(SceneMyPageCardList::type, 0);
    // The whole list is compared, so it also shows that the presses made during the explanation
    // recorded no event.
    EXPECT_EQ(events(), (std::vector<std::string>{"CARD/MY CARD"}));
}

TEST_F(CardMenuTest, LeavingMidwayRestartsAndLaterVisitsLeadToEveryTarget) {
    own(10);
    SceneCardselect* menu = enterMenu();
    press(menu->getGuideBox());
    press(menu->getGuideBox());
    EXPECT_EQ(menu->getGuideText()->getString(), "T3");
    // The step reached is not kept between visits: after two taps to T3, a new entry begins at T1
    // again.
    menu = enterMenu();
    EXPECT_EQ(menu->getGuideText()->getString(), "T1");

    // Storing the flag directly spares the test from tapping through the explanation, and each
    // later entry here opens the plain menu.
    g2d::UserDefault::getInstance()->setBoolForKey(SceneCardselect::kTutorialKey, false);
    struct Case {
        int button;  // 0-5 the six, 6-7 the seventh row
        const char* page;
        int involveMenu;
    };
    // Button 0 is left out because the test above already follows it.
    const Case cases[] = {{1, "SceneMyParty", -1},        {2, "SceneEnhance", -1},
                          {3, "SceneInvolve", 0},         {4, "SceneInvolve", 1},
                          {5, "SceneMyPageItemList", -1}, {6, "SceneComposition", -1},
                          {7, "SceneInven", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Buttons 3 and 4 open the same screen and differ only in this index. Resetting it to -1
        // for each case proves that the press itself wrote 0 or 1, and that it is not left over
        // from the case before.
        KRV::SceneInvolve::inxMenu = -1;
        menu = enterMenu();
        ASSERT_FALSE(menu->isTutorialActive());
        // Numbers from 6 up index the second list: 6 is extra button 0 and 7 is extra button 1.
        press(c.button < 6 ? menu->getMenuButtons()[static_cast<std::size_t>(c.button)]
                           : menu->getExtraButtons()[static_cast<std::size_t>(c.button - 6)]);
        EXPECT_EQ(runningName(), c.page);
        if (c.involveMenu >= 0) {
            EXPECT_EQ(KRV::SceneInvolve::inxMenu, c.involveMenu);
        }
    }
    menu = enterMenu();
    press(menu->getStrongerButton());
    EXPECT_EQ(runningName(), "ScenePopupStrong");
    // Eight presses leave five events: buttons 1 to 5 record one each, while the seventh row and
    // the link to the popup record none.
    EXPECT_EQ(events(), (std::vector<std::string>{"CARD/PARTY", "CARD/ENHANCE", "CARD/EVOLVE", "CARD/BEYOND",
                                                  "CARD/ITEM"}));
}

// The guide's text lies inside its box and left of the link over the box's end; the half-size row
// fits between the sixth button and the guide box without touching either.
TEST_F(CardMenuTest, TheGuideTextAndTheSeventhRowKeepToTheirPlaces) {
    // The drawn boxes follow from the picture sizes, so the frames are registered before the menu
    // is built.
    addFrame("cardmenu_select_button.png", 240, 38);
    addFrame("join_des.png", 220, 60);
    addFrame("button_blue.png", 80, 32);
    own(10);
    const auto textInBox = [](SceneCardselect* menu) {
        return krvtest::within(krvtest::drawnBox(menu->getGuideText()),
                               krvtest::drawnBox(menu->getGuideBox()));
    };
    SceneCardselect* menu = enterMenu();
    ASSERT_TRUE(menu->isTutorialActive());
    EXPECT_TRUE(textInBox(menu));

    g2d::UserDefault::getInstance()->setBoolForKey(SceneCardselect::kTutorialKey, false);
    menu = enterMenu();
    EXPECT_TRUE(textInBox(menu));
    // Equality is allowed: the text may end exactly where the link begins.
    EXPECT_LE(krvtest::drawnBox(menu->getGuideText()).getMaxX(),
              krvtest::drawnBox(menu->getStrongerButton()).getMinX());
    const g2d::Rect weapon = krvtest::drawnBox(menu->getMenuButtons().back());
    const g2d::Rect guide = krvtest::drawnBox(menu->getGuideBox());
    // A 240 wide picture at half size is 120 wide, so the two buttons span 40 to 160 and 160 to
    // 280 and meet without overlapping.
    const float middles[] = {100, 220};
    for (std::size_t i = 0; i < menu->getExtraButtons().size(); ++i) {
        const g2d::Rect extra = krvtest::drawnBox(menu->getExtraButtons()[i]);
        EXPECT_NEAR(extra.getMidX(), middles[i], 0.5f);
        EXPECT_NEAR(extra.size.width, 120, 0.5f);
        EXPECT_FALSE(krvtest::overlap(extra, weapon)) << i;
        EXPECT_FALSE(krvtest::overlap(extra, guide)) << i;
    }
}

}  // namespace
}  // namespace cardlisttest
