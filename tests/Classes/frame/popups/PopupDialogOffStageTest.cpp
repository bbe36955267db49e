#include "tests/Classes/frame/popups/PopupFixture.h"

#include "frame/PopupLoading.h"
#include "platform/engine/label/LabelTTF.h"

namespace popups {

using KRV::PopupDialog;

class PopupDialogOffStageTest : public PopupFixture {};

// A dialog opened on a screen that is still being built (the title screen after "86") gets its
// title, text and buttons once that screen reaches the stage.
TEST_F(PopupDialogOffStageTest, SettingsMadeBeforeTheStageAreShownOnEntering) {
    g2d::Layer* pending = g2d::Layer::create();
    PopupDialog* dialog = PopupDialog::addOKDialog(pending, "Notice", "Come back later", screen,
                                                   menu_selector(Recorder::cbFirst));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getButton(1), nullptr);

    scene->addChild(pending);
    ASSERT_NE(dialog->getTitle(), nullptr);
    EXPECT_EQ(dialog->getTitle()->getString(), "Notice");
    EXPECT_EQ(dialog->getContent()->getString(), "Come back later");
    ASSERT_NE(dialog->getButton(1), nullptr);

    tap(centreOf(dialog->getButton(1)));
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_EQ(screen->calls[0].which, 1);
}

TEST_F(PopupDialogOffStageTest, TheBackKeyActsOnTheTopDialogOnly) {
    KRV::GameData::getInstance()->closePopup();  // nothing open: nothing happens

    PopupDialog* select =
        PopupDialog::addSelectDialog(screen, "", "", screen, "A", menu_selector(Recorder::cbFirst), "B",
                                     menu_selector(Recorder::cbSecond));
    PopupDialog* alert = PopupDialog::addAlertDialog(screen, "", "");
    KRV::GameData::getInstance()->closePopup();
    EXPECT_FALSE(alert->isOpen());
    EXPECT_TRUE(select->isOpen());
    KRV::GameData::getInstance()->closePopup();
    EXPECT_TRUE(select->isOpen());
    EXPECT_TRUE(screen->calls.empty());
}

}  // namespace popups

namespace popups {

// The network alert can open while a request's spinner is still up: its buttons lie above the
// spinner's touch block and must still answer.
TEST_F(PopupDialogOffStageTest, DialogButtonsAnswerAboveTheSpinner) {
    KRV::PopupLoading::installAsLoadingBar();
    vu::showLoadingBar(screen);
    frames(1);
    PopupDialog* alert =
        PopupDialog::addSelectDialog(screen, "", "", screen, "RETRY", menu_selector(Recorder::cbFirst),
                                     "RELOGIN", menu_selector(Recorder::cbSecond));
    frames(1);
    tap(centreOf(alert->getButton(1)));
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_EQ(screen->calls[0].which, 1);
}

}  // namespace popups
