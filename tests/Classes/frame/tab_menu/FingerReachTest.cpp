// The tests' tap on a node goes only where a finger could: each way a node can be out of reach is
// refused with the node and the reason, and the button under it does not fire.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/PopupDialog.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"

namespace menutest {
namespace {

// Every button the fixture makes reports to one instance of this class, so a count of 0 proves
// that none of them fired, not just the one under test.
class Presses : public g2d::Ref {
  public:
    void cbPress(g2d::Ref* /*sender*/) { ++count; }
    int count = 0;
};

// Public: the table's cases place their nodes through it.
class FingerReachTest : public MenuFixture {
  public:
    void SetUp() override {
        // The base comes first, because the picture must be cached before button() looks it up by
        // name and enterMenu() needs the window the base sets up.
        MenuFixture::SetUp();
        addFrame("reach_button.png", 60, 30);
        // The tests call SetUp again on the same fixture object, so the count would carry over
        // from one round to the next without this.
        presses.count = 0;
        // This node never gets a parent, so the RefPtr is what keeps it alive while a case hangs a
        // button on it.
        offStage = g2d::Node::create();
        screen = enterMenu();
    }
    void TearDown() override {
        // One case switches dispatching off on the shared dispatcher. It goes back on here, or
        // later taps would be refused for that reason instead of their own.
        g2d::TouchDispatcher::getInstance().setDispatchEvents(true);
        MenuFixture::TearDown();
    }

    // A 60 x 30 button centred on the point; a list row's button must not swallow.
    vu::Button* button(g2d::Node* parent, const g2d::Point& centre, bool swallow = true) {
        return vu::addButton(parent, g2d::Sprite::createWithSpriteFrameName("reach_button.png"), &presses,
                             menu_selector(Presses::cbPress), centre, 5, vu::kAlignCenter,
                             g2d::Menu::kDefaultHandlerPriority, swallow);
    }
    // A 300 x 200 list at (10, 150) holding rows of 60, the last one's button the one returned.
    vu::Button* rowButton(int rows) {
        // Rows stack down from the list's top edge at 350 and it shows 200 of height. Three rows
        // fit, the fourth spans 110 to 170 and is cut at 150, and the fifth spans 50 to 110,
        // wholly below the list.
        vu::TableView* list = vu::TableView::create();
        list->initWithSize(g2d::Size(300, 200));
        list->setPosition(g2d::Vec2(10, 150));
        screen->addChild(list, 1);
        vu::Button* last = nullptr;
        for (int i = 0; i < rows; ++i) {
            vu::TableNode* row = vu::TableNode::create();
            row->setContentSize(g2d::Size(300, 60));
            last = button(row, g2d::Point(150, 30), false);
            list->push_back(row);
        }
        frame();
        return last;
    }

    Presses presses;
    MenuScreen* screen = nullptr;
    g2d::RefPtr<g2d::Node> offStage;
};

TEST_F(FingerReachTest, RefusesATapOnWhatNoFingerCouldReachAndNamesTheNodeAndWhy) {
    // Each place function builds its scene and returns the node to tap; why is a piece of the
    // expected reason, matched anywhere in the text.
    struct Case {
        const char* name;
        std::function<const g2d::Node*(FingerReachTest&)> place;
        const char* why;
    };
    const Case cases[] = {
        {"hidden itself",
         [](FingerReachTest& t) {
             vu::Button* b = t.button(t.screen, {160, 240});
             b->setVisible(false);
             return b;
         },
         "it is hidden"},
        {"inside a hidden holder",
         [](FingerReachTest& t) {
             // The button itself stays visible here, so the refusal has to come from walking up to
             // its parent.
             g2d::Node* holder = g2d::Node::create();
             t.screen->addChild(holder, 5);
             holder->setVisible(false);
             return t.button(holder, {160, 240});
         },
         "it is inside hidden g2d::Node"},
        {"off the screen", [](FingerReachTest& t) { return t.button(t.screen, {-100, 240}); },
         "it is off the screen"},
        {"never put on the scene",
         [](FingerReachTest& t) { return t.button(t.offStage.get(), {160, 240}); },
         "it is not on the running scene"},
        {"scrolled out of its list", [](FingerReachTest& t) { return t.rowButton(5); },
         "it is scrolled or clipped out of vu::TableView"},
        {"clipped away",
         [](FingerReachTest& t) {
             // The clip shows heights 300 to 400 while the button spans 225 to 255, so no part of
             // it is left to touch.
             g2d::ClippingNode* clip = g2d::ClippingNode::create(g2d::Rect(0, 300, 320, 100));
             t.screen->addChild(clip, 5);
             return t.button(clip, {160, 240});
         },
         "it is scrolled or clipped out of g2d::ClippingNode"},
        {"under the tab bar, between two tabs", [](FingerReachTest& t) { return t.button(t.screen, {54, 30}); },
         "it is under the tab bar"},
        {"behind a dialog",
         [](FingerReachTest& t) {
             vu::Button* b = t.button(t.screen, {160, 100});
             KRV::PopupDialog::addAlertDialog(t.screen, "Notice", "Wait");
             // The dialog is added after the button and gets five frames before the check. The
             // expected text starts at "of", which leaves open the part of the dialog that is
             // named.
             frame(5);
             return b;
         },
         "of KRV::PopupDialog, which takes the touch first"},
        {"behind the loading spinner",
         [](FingerReachTest& t) {
             vu::Button* b = t.button(t.screen, {160, 240});
             vu::showLoadingBar(t.screen);
             frame();
             return b;
         },
         "of KRV::PopupLoading, which takes the touch first"},
        {"while the text entry holds touches",
         [](FingerReachTest& t) {
             g2d::TouchDispatcher::getInstance().setDispatchEvents(false);
             return t.button(t.screen, {160, 240});
         },
         "touches are switched off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first undoes the round before it.
        // The last case is cleaned up by the framework's own TearDown.
        TearDown();
        SetUp();
        const g2d::Node* node = c.place(*this);
        frame();
        const krvtest::FingerReach reach = krvtest::FingerReach::of(node);
        EXPECT_NE(reach.why.find(c.why), std::string::npos) << reach.failure();
        EXPECT_NE(reach.failure().find("vu::Button"), std::string::npos) << reach.failure();
        // This passes only if the tap reports exactly one non-fatal failure containing the reason.
        // The refused tap sends no touch, so the count below stays 0.
        EXPECT_NONFATAL_FAILURE(tapNode(node), c.why);
        EXPECT_EQ(presses.count, 0);
    }
}

TEST_F(FingerReachTest, AFingerLandsOnTheShownPartOfARowHalfScrolledOutOfItsList) {
    vu::Button* full = rowButton(3);  // rows at 290, 230 and 170 from the list's bottom edge up
    ASSERT_TRUE(krvtest::FingerReach::of(full).reachable()) << krvtest::FingerReach::of(full).failure();
    tapNode(full);
    EXPECT_EQ(presses.count, 1);

    // A fresh screen drops the first list, which would otherwise lie at the same place, and sets
    // the count back to 0.
    TearDown();
    SetUp();
    // The row spans 110 to 170, so its button spans 125 to 155 and only the strip from 150 to 155
    // shows. The button's centre at 140 is out of reach, so the finger must aim higher.
    vu::Button* half = rowButton(4);  // the fourth row's box runs 40 below the list
    const krvtest::FingerReach reach = krvtest::FingerReach::of(half);
    ASSERT_TRUE(reach.reachable()) << reach.failure();
    EXPECT_GT(reach.point.y, 150);
    tapNode(half);
    EXPECT_EQ(presses.count, 1);
}

TEST_F(FingerReachTest, ScreenTestsRunWithTheAppsSpinnerSoAPendingReplyBlocksTaps) {
    vu::Button* b = button(screen, {160, 240});
    frame();
    vu::showLoadingBar(screen);
    frame();
    EXPECT_NONFATAL_FAILURE(tapNode(b), "KRV::PopupLoading");
    // The plain tap skips the reach check and sends the touch itself, which shows that the spinner
    // really stops it.
    tap(g2d::Point(160, 240));  // a finger landing anyway is swallowed
    EXPECT_EQ(presses.count, 0);
    // The same button fires once the spinner is gone, so nothing else was holding the tap back.
    vu::hideLoadingBar();
    frame();
    tapNode(b);
    EXPECT_EQ(presses.count, 1);
}

}  // namespace
}  // namespace menutest
