/*
 * Opens dialogs on the fixture's recording layer, acts on them by taps or direct calls, and checks
 * which handler ran, whether the dialog is still open and what the list of open dialogs holds. The
 * layer `screen` is the dialogs' parent and usually also the receiver of their buttons, so its
 * recorded calls tell which button acted. Those calls add up within a test, so a test that taps in
 * a loop clears them each round. A button's position has to be read before the dialog closes,
 * because a closed dialog no longer gives out its buttons.
 */
#include <algorithm>
#include <string>

#include "data/model/FriendListModel.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/frame/popups/PopupFixture.h"
#include "ui/VuMenus.h"

namespace popups {
namespace {

using KRV::PopupDialog;

// With a screen button in place, cbThird belongs to it, so callsOf(3) counts the taps that got
// past a dialog. ThreeButtonsActInOrderLeftToRight uses cbThird for a dialog button instead and
// puts no screen button down.
class PopupDialogTest : public PopupFixture {
  protected:
    // A screen button under the place where dialog buttons sit.
    vu::Button* screenButtonAt(g2d::Point where) {
        // The button needs an area rather than a picture, so a bare node with a size is enough. At
        // 300 by 300 around `where` it lies under the whole dialog button.
        g2d::Node* image = g2d::Node::create();
        image->setContentSize(g2d::Size(300, 300));
        return vu::addButton(screen, image, nullptr, screen, menu_selector(Recorder::cbThird), where, 0, 0x24,
                             -128, true);
    }
    int callsOf(int which) const {
        return static_cast<int>(std::count_if(screen->calls.begin(), screen->calls.end(),
                                              [which](const Recorder::Call& c) { return c.which == which; }));
    }
};

// OK must first close the dialog and take it off the open list, and only then call the handler.
// That order can be seen only from inside the handler, so a probe takes the place of the OK action
// and notes the state at the moment it is called.
TEST_F(PopupDialogTest, ConfirmIsModalAndOkClosesBeforeCallingWithTheDialogAsSender) {
    PopupDialog* dialog =
        PopupDialog::addConfirmDialog(screen, "title", "text", screen, menu_selector(Recorder::cbFirst));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), PopupDialog::kTopDepth);
    ASSERT_NE(dialog->getButton(1), nullptr);
    ASSERT_NE(dialog->getButton(2), nullptr);
    // Taken while the button still exists. After the tap getButton(1) is null, and the same point
    // is needed again to reach the screen button.
    const g2d::Point ok = centreOf(dialog->getButton(1));
    vu::Button* below = screenButtonAt(ok);
    screen->layerTouches = 0;

    bool closedWhenCalled = false;
    struct Probe : g2d::Ref {
        PopupDialog* dialog;
        bool* closed;
        void cb(g2d::Ref* sender) {
            *closed = sender == dialog && !dialog->isOpen() && !dialog->isVisible() &&
                      KRV::GameData::getInstance()->getOpenDialogs().empty();
        }
    } probe;
    probe.dialog = dialog;
    probe.closed = &closedWhenCalled;
    // Set after the dialog is built, so the tap must use the action stored at that moment and not
    // the one given to addConfirmDialog.
    dialog->setAction(1, &probe, menu_selector(Probe::cb));

    tap(ok);
    EXPECT_TRUE(closedWhenCalled);
    EXPECT_EQ(callsOf(3), 0) << "the screen button under the dialog was pressed";
    EXPECT_EQ(screen->layerTouches, 0) << "the screen layer saw the tap";
    EXPECT_EQ(dialog->getButton(1), nullptr);

    // Closed: the same place reaches the screen again.
    tap(ok);
    // Exactly one call in total: the first tap added none, the second added this one.
    EXPECT_EQ(callsOf(3), 1);
    (void)below;
}

// Covers three buttons with nothing to call: Cancel of a confirm dialog, OK with a null receiver
// and handler, and a choice whose B has a receiver but a null handler. Each must still close its
// dialog without recording a call.
TEST_F(PopupDialogTest, CancelAndButtonsWithoutHandlersOnlyClose) {
    PopupDialog* confirm =
        PopupDialog::addConfirmDialog(screen, "", "", screen, menu_selector(Recorder::cbFirst));
    tap(centreOf(confirm->getButton(2)));
    EXPECT_FALSE(confirm->isVisible());

    PopupDialog* ok = PopupDialog::addOKDialog(screen, "", "", nullptr, nullptr);
    tap(centreOf(ok->getButton(1)));
    EXPECT_FALSE(ok->isVisible());

    PopupDialog* select = PopupDialog::addSelectDialog(screen, "", "", screen, "A",
                                                       menu_selector(Recorder::cbFirst), "B", nullptr);
    tap(centreOf(select->getButton(2)));
    EXPECT_FALSE(select->isVisible());
    EXPECT_TRUE(screen->calls.empty());

    // The counterpart to the silent B above: the same kind of dialog, but A has a handler, so one
    // call with the dialog as sender must arrive.
    PopupDialog* again = PopupDialog::addSelectDialog(screen, "", "", screen, "A",
                                                      menu_selector(Recorder::cbFirst), "B", nullptr);
    tap(centreOf(again->getButton(1)));
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_EQ(screen->calls[0].which, 1);
    EXPECT_EQ(screen->calls[0].sender, again);
    EXPECT_TRUE(openDialogs().empty());
}

// Button numbers run from left to right and each runs its own handler. Every round opens a new
// dialog and clears the calls, so the single recorded call comes from this round's tap.
TEST_F(PopupDialogTest, ThreeButtonsActInOrderLeftToRight) {
    for (int which = 1; which <= 3; ++which) {
        screen->calls.clear();
        PopupDialog* dialog =
            PopupDialog::addBtn3(screen, "", "", screen, "A", menu_selector(Recorder::cbFirst), "B",
                                 menu_selector(Recorder::cbSecond), "C", menu_selector(Recorder::cbThird));
        EXPECT_LT(dialog->getButton(1)->getPositionX(), dialog->getButton(2)->getPositionX());
        EXPECT_LT(dialog->getButton(2)->getPositionX(), dialog->getButton(3)->getPositionX());
        tap(centreOf(dialog->getButton(which)));
        ASSERT_EQ(screen->calls.size(), 1u);
        EXPECT_EQ(screen->calls[0].which, which);
    }
}

// Removal must go by the dialog itself, not by its place. The list is {lower, upper}; closing
// lower must leave {upper}, while dropping the last entry would leave lower.
TEST_F(PopupDialogTest, ClosingADialogBelowTheTopRemovesItsOwnEntry) {
    PopupDialog* lower = PopupDialog::addAlertDialog(screen, "", "");
    PopupDialog* upper = PopupDialog::addAlertDialog(screen, "", "");
    ASSERT_EQ(openDialogs().size(), 2u);
    lower->cbClose(nullptr);
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(openDialogs().back(), upper);
    upper->cbClose(nullptr);
    upper->cbClose(nullptr);  // twice: nothing more to remove
    EXPECT_TRUE(openDialogs().empty());
}

// Added with depths 10100, 10000 and 10000, the children must end up as first, second, top. No
// frame runs in between, so the order must hold as soon as the dialogs are added.
TEST_F(PopupDialogTest, DepthDecidesTheOrderAndEqualDepthsKeepTheirArrival) {
    PopupDialog* top = PopupDialog::addOKDialog(screen, "", "", nullptr, nullptr);  // 10100
    PopupDialog* first = PopupDialog::addAlertDialog(screen, "", "");               // 10000
    PopupDialog* second = PopupDialog::addAlertDialog(screen, "", "");
    const auto& children = screen->getChildren();
    // Iterators into one list can be compared, so a smaller one means an earlier place among the
    // children.
    auto at = [&](const g2d::Node* node) { return std::find(children.begin(), children.end(), node); };
    EXPECT_LT(at(first), at(second));
    EXPECT_LT(at(second), at(top));
}

TEST_F(PopupDialogTest, BuiltPartsAndSqueezedTitle) {
    PopupDialog* dialog =
        PopupDialog::addAlertDialog(screen, std::string(80, 'W'), "text", PopupDialog::kAlignLeft);
    g2d::Sprite* bg = dialog->getBg();
    EXPECT_EQ(bg->getPosition(), g2d::Point(160, 270));
    // Places are measured from the lower left corner of the 280 by 220 background picture made by
    // the fixture. 140 is its middle, and 220 - 90 = 130 lies 90 points below its top edge.
    EXPECT_EQ(dialog->getContent()->getPosition(), g2d::Point(140, 220 - 90));
    EXPECT_EQ(dialog->getContent()->getHorizontalAlignment(), g2d::TextHAlignment::LEFT);
    EXPECT_EQ(dialog->getContent()->getFontSize(), 10);
    g2d::LabelTTF* title = dialog->getTitle();
    EXPECT_EQ(title->getPosition(), g2d::Point(140, 220 - 25));
    // The title must really be too wide, or the squeeze would go untested. The content width stays
    // unscaled, so the shown width is that width times scaleX: a title twice the limit would get a
    // scale of 0.5.
    ASSERT_GT(title->getContentSize().width, PopupDialog::kMaxTitleWidth);
    EXPECT_FLOAT_EQ(title->getContentSize().width * title->getScaleX(), PopupDialog::kMaxTitleWidth);
    EXPECT_EQ(dialog->getButton(1)->getPosition(), g2d::Point(140, 220 - 188));
    EXPECT_EQ(dialog->getButton(1)->clickSound, "ew_btn_01.mp3");

    // A shorter title must bring the scale back to 1 instead of keeping the squeeze of the long
    // one.
    dialog->setTitle("short");
    EXPECT_FLOAT_EQ(title->getScaleX(), 1);

    bool played = false;
    for (const g2d::PlayingEffect& effect : g2d::AudioEngine::getInstance()->getPlayingEffects()) {
        played = played || effect.name == PopupDialog::kOpenSound;
    }
    EXPECT_TRUE(played);
}

// Button 1 exists only if the friend named by frCode is in the list and has didUseLike false. A
// friend not in the list and one with didUseLike true both leave the slot without a button.
TEST_F(PopupDialogTest, HeartSlotActsOnlyForAFriendWhoHasNotHadAHeart) {
    struct Case {
        bool inList;
        bool didUseLike;
        bool heartButton;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        // Emptied each round, so the first case really has no F1 and the later ones start from a
        // fresh entry.
        FriendListModel::reset();
        if (c.inList) {
            FriendModel& entry = FriendListModel::inst().friends["F1"];
            entry.key = "F1";
            entry.didUseLike = c.didUseLike;
        }
        // The heart slot is decided from this static when the dialog is built, so it is set
        // beforehand.
        PopupDialog::frCode = "F1";
        screen->calls.clear();
        PopupDialog* dialog =
            PopupDialog::addBoardHellgateClearDialog(screen, "", "", screen, menu_selector(Recorder::cbFirst),
                                                     screen, menu_selector(Recorder::cbSecond));
        ASSERT_EQ(dialog->getButton(1) != nullptr, c.heartButton);
        if (c.heartButton) {
            tap(centreOf(dialog->getButton(1)));
        } else {
            // Without a heart the other button is still number 2 and still calls cbSecond: an
            // empty slot doesn't shift the numbering.
            tap(centreOf(dialog->getButton(2)));
        }
        ASSERT_EQ(screen->calls.size(), 1u);
        EXPECT_EQ(screen->calls[0].which, c.heartButton ? 1 : 2);
    }
}

// The outcome depends on the dialog type: the alert just closes, the OK dialog closes and runs its
// handler with itself as sender, and the choice stays open. The final count of 1 is still the OK
// call, so the choice ran nothing.
TEST_F(PopupDialogTest, BackKeyClosesAlertsAndConfirmsRunsOkAndLeavesChoicesOpen) {
    PopupDialog* alert = PopupDialog::addAlertDialog(screen, "", "");
    alert->closeForBackKey();
    EXPECT_FALSE(alert->isOpen());

    PopupDialog* ok = PopupDialog::addOKDialog(screen, "", "", screen, menu_selector(Recorder::cbFirst));
    ok->closeForBackKey();
    EXPECT_FALSE(ok->isOpen());
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_EQ(screen->calls[0].sender, ok);

    PopupDialog* select =
        PopupDialog::addSelectDialog(screen, "", "", screen, "A", menu_selector(Recorder::cbFirst), "B",
                                     menu_selector(Recorder::cbSecond));
    select->closeForBackKey();
    EXPECT_TRUE(select->isOpen());
    EXPECT_EQ(screen->calls.size(), 1u);
}

TEST_F(PopupDialogTest, ADialogShownAgainIsNotListedTwiceAndOneThatLeavesIsDropped) {
    // Built step by step, so that the type of one and the same dialog can be changed after it has
    // closed.
    PopupDialog* dialog = PopupDialog::create();
    screen->addChild(dialog, PopupDialog::kDepth);
    dialog->setType(PopupDialog::kAlert);
    dialog->cbClose(nullptr);
    dialog->setType(PopupDialog::kConfirm);
    dialog->setVisible(true);
    // Showing a closed dialog again gives it the parts of its new type, but it doesn't return to
    // the open list.
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_NE(dialog->getButton(2), nullptr);

    PopupDialog::addAlertDialog(screen, "", "");
    ASSERT_EQ(openDialogs().size(), 1u);
    // The list holds bare pointers, so a dialog that leaves with its scene must be taken off it,
    // or the list would point at a destroyed object. The frames let the change take place.
    ZR_ENGINE::ZR_Engine::changeScene(g2d::Scene::create());
    frames(2);
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(PopupDialogTest, WineChoiceShowsBothCountsAndActsOnTheParent) {
    // No receiver is passed: the handlers run on the parent, here the Recorder.
    PopupDialog* dialog = PopupDialog::addExceptDialog_SelectWine(screen, menu_selector(Recorder::cbFirst),
                                                                  menu_selector(Recorder::cbSecond), true);
    EXPECT_EQ(dialog->getType(), PopupDialog::kSelectWine);
    // Two rows: button 1 is at y = 80 and button 3 at y = 32.
    EXPECT_EQ(dialog->getButton(1)->getPositionY(), 220 - 140);
    EXPECT_EQ(dialog->getButton(3)->getPositionY(), 220 - 188);
    tap(centreOf(dialog->getButton(2)));
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_EQ(screen->calls[0].which, 2);
}

}  // namespace
}  // namespace popups
