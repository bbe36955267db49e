/*
 * Checks that closing a popup brings back what lay below it, and that the loading spinner blocks
 * the screen but not the dialogs. The stack holds functions that build scenes, not the scenes
 * themselves, so going back means building the lower screen anew. A full screen clears the stack
 * and pushes itself, a popup adds itself on top, and a pass-through screen leaves the stack as it
 * is. Each scene change needs a frame before the running scene can be looked at.
 */
#include <cmath>
#include <string>
#include <vector>

#include "frame/Popup.h"
#include "frame/PopupLoading.h"
#include "platform/engine/menu/Menu.h"
#include "tests/Classes/frame/popups/PopupFixture.h"
#include "tests/Classes/ui/LogCapture.h"
#include "ui/VuMenus.h"

namespace popups {
namespace {

using KRV::PopupManager;

// Counts FullScreen only. It outlives a single test, so SetUp sets it back to zero.
int screensBuilt = 0;

// A full screen: empties the stack and pushes itself.
class FullScreen : public g2d::Layer {
  public:
    static g2d::Scene* scene() {
        auto* layer = new FullScreen();
        layer->init();
        g2d::Scene* scene = g2d::Scene::create();
        scene->addChild(g2d::autoreleased(layer));
        ZR_ENGINE::ZR_Engine::setCurrentLayer(layer);
        ++screensBuilt;
        // Clearing has to come before the push: the other way round the screen would remove its
        // own entry and a popup above it would have nothing to return to.
        PopupManager::instance()->clear();
        PopupManager::instance()->pushScene(&FullScreen::scene);
        return scene;
    }
};

// A screen passed through and never returned to: leaves the stack alone.
class PassThroughScreen : public g2d::Layer {
  public:
    static g2d::Scene* scene() {
        auto* layer = new PassThroughScreen();
        layer->init();
        g2d::Scene* scene = g2d::Scene::create();
        scene->addChild(g2d::autoreleased(layer));
        return scene;
    }
};

// Each N gives a separate class with its own scene function, so a dynamic_cast can tell the lower
// popup from the upper one. The function hands itself to makePopupScene so that the popup can be
// built again later.
template <int N>
class TestPopup : public KRV::Popup {
  public:
    static g2d::Scene* scene() {
        auto* layer = new TestPopup<N>();
        layer->init();
        return makePopupScene(g2d::autoreleased(layer), &TestPopup<N>::scene);
    }
};
using LowerPopup = TestPopup<1>;
using UpperPopup = TestPopup<2>;

class PopupStackTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        screensBuilt = 0;
    }
    // The frame carries out the change, so runningLayer() gives the new layer right after this
    // returns.
    static void show(g2d::Scene* scene) {
        ZR_ENGINE::ZR_Engine::changeScene(scene);
        frames(1);
    }
    // Relies on the layer being the scene's first child; the scene must not be empty.
    static g2d::Node* runningLayer() {
        return g2d::Director::getInstance()->getRunningScene()->getChildren().front();
    }
    // Null if the running layer is not a popup, for example after closing back to a FullScreen.
    static KRV::Popup* runningPopup() { return dynamic_cast<KRV::Popup*>(runningLayer()); }
};

TEST_F(PopupStackTest, ClosingAPopupRebuildsTheScreenBelowAndTracesTheSizes) {
    show(FullScreen::scene());
    g2d::Node* first = runningLayer();
    show(LowerPopup::scene());
    EXPECT_EQ(PopupManager::instance()->size(), 2u);
    // Starts after both screens are shown, so it catches only the lines written by closing.
    LogCapture log;
    runningPopup()->cbClose(nullptr);
    frames(1);
    EXPECT_EQ(PopupManager::instance()->size(), 1u);
    ASSERT_NE(dynamic_cast<FullScreen*>(runningLayer()), nullptr);
    EXPECT_NE(runningLayer(), first);
    // Built once by show() and once more by closing the popup.
    EXPECT_EQ(screensBuilt, 2);
    std::vector<std::string> sizes;
    for (const std::string& line : log.lines()) {
        if (line.find("size =") != std::string::npos) sizes.push_back(line);
    }
    // The stack is {FullScreen, LowerPopup}. Taking off the popup leaves 1; rebuilding FullScreen
    // clears the stack and pushes itself, which again gives 1; the last line reports that same
    // size. Clearing writes no size line of its own.
    EXPECT_EQ(sizes, (std::vector<std::string>{"pop size = 1", "push size = 1", "pop size = 1"}));
}

TEST_F(PopupStackTest, PopupOverPopupClosesBackToTheLowerPopup) {
    show(FullScreen::scene());
    show(LowerPopup::scene());
    show(UpperPopup::scene());
    ASSERT_EQ(PopupManager::instance()->size(), 3u);
    runningPopup()->cbClose(nullptr);
    frames(1);
    EXPECT_NE(dynamic_cast<LowerPopup*>(runningLayer()), nullptr);
    // LowerPopup pushes itself again when rebuilt, yet the size is 2 and not 3, so its old entry
    // must not stay behind.
    EXPECT_EQ(PopupManager::instance()->size(), 2u);
    runningPopup()->cbClose(nullptr);
    frames(1);
    EXPECT_NE(dynamic_cast<FullScreen*>(runningLayer()), nullptr);
    EXPECT_EQ(PopupManager::instance()->size(), 1u);
}

// PassThroughScreen pushes nothing, so the stack is {FullScreen, LowerPopup} and closing skips the
// screen that was on stage just before the popup.
TEST_F(PopupStackTest, APopupOverAPassThroughScreenReturnsToTheLastScreenThatPushed) {
    show(FullScreen::scene());
    show(PassThroughScreen::scene());
    show(LowerPopup::scene());
    runningPopup()->cbClose(nullptr);
    frames(1);
    EXPECT_NE(dynamic_cast<FullScreen*>(runningLayer()), nullptr);
}

// The popup's own entry is the only one. Closing takes it off and finds nothing to build, so the
// same popup stays on stage with an empty stack. After that, pop() must do nothing and popScene()
// must return null.
TEST_F(PopupStackTest, WithNothingBelowClosingStaysAndPopOnEmptyIsHarmless) {
    show(LowerPopup::scene());
    KRV::Popup* popup = runningPopup();
    popup->cbClose(nullptr);
    frames(1);
    EXPECT_EQ(runningLayer(), popup);
    EXPECT_TRUE(PopupManager::instance()->empty());
    PopupManager::instance()->pop();
    EXPECT_EQ(PopupManager::instance()->popScene(), nullptr);
}

TEST_F(PopupStackTest, FrameTakesTouchesAtItsPrioritiesAndTheStripSwallows) {
    show(FullScreen::scene());
    show(LowerPopup::scene());
    KRV::Popup* popup = runningPopup();
    ASSERT_NE(popup->getTitleStrip(), nullptr);
    EXPECT_EQ(popup->getTitleStrip()->getTouchPriority(), KRV::Popup::kStripTouchPriority);
    EXPECT_EQ(popup->getTitleStrip()->getZOrder(), KRV::Popup::kFrameDepth);
    ASSERT_NE(popup->getCloseButton(), nullptr);
    EXPECT_EQ(popup->getCloseButton()->getTouchPriority(), KRV::Popup::kCloseTouchPriority);
    EXPECT_EQ(popup->getCloseButton()->getPosition(), g2d::Point(300, 460));
    EXPECT_EQ(ZR_ENGINE::ZR_Engine::getCurrentLayer(), popup);

    // Only the receiver of the button's calls; it is not added to the scene.
    Recorder* beneath = Recorder::create();
    // The button covers the whole 320 by 480 screen, so both taps below lie on it and only the
    // strip can keep one away.
    vu::Button* button = vu::addButton(
        popup,
        [] {
            g2d::Node* image = g2d::Node::create();
            image->setContentSize(g2d::Size(320, 480));
            return image;
        }(),
        nullptr, beneath, menu_selector(Recorder::cbFirst), g2d::Point(160, 240), 1, 0x24, -128, true);
    // On the strip, but well left of the close button at x = 300. The button gets nothing, and the
    // stack size of 2 shows that the popup didn't close either.
    tap(g2d::Point(100, 460));
    EXPECT_TRUE(beneath->calls.empty());
    EXPECT_EQ(PopupManager::instance()->size(), 2u);
    tap(g2d::Point(100, 300));
    EXPECT_EQ(beneath->calls.size(), 1u);
    (void)button;
}

// --- the loading spinner -----------------------------------------------------------------------------

class LoadingSpinnerTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Comes after the base SetUp, because that one resets the loading bar.
        KRV::PopupLoading::installAsLoadingBar();
    }
};

TEST_F(LoadingSpinnerTest, SpinnerBlocksTheScreenButNotDialogButtons) {
    g2d::Node* image = g2d::Node::create();
    image->setContentSize(g2d::Size(320, 480));
    // Covers the whole screen, so a tap that the spinner lets through would be recorded wherever
    // it lands.
    vu::addButton(screen, image, nullptr, screen, menu_selector(Recorder::cbThird), g2d::Point(160, 240), 0,
                  0x24, -128, true);
    screen->layerTouches = 0;
    vu::showLoadingBar(screen);
    auto* spinner = dynamic_cast<KRV::PopupLoading*>(screen->getChildByTag(vu::kLoadingBarTag));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getZOrder(), vu::kLoadingBarDepth);
    tap(g2d::Point(50, 50));
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(screen->layerTouches, 0);

    // Opened while the spinner is still up, so its button has to get the touch before the
    // spinner's block does.
    KRV::PopupDialog* dialog =
        KRV::PopupDialog::addOKDialog(screen, "", "", screen, menu_selector(Recorder::cbFirst));
    tap(centreOf(dialog->getButton(1)));
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_EQ(screen->calls[0].which, 1);

    vu::hideLoadingBar();
    EXPECT_EQ(screen->getChildByTag(vu::kLoadingBarTag), nullptr);
    // With the spinner hidden and the dialog closed, the tap reaches the screen button: one call
    // from OK plus this one makes 2.
    tap(g2d::Point(50, 50));
    EXPECT_EQ(screen->calls.size(), 2u);
}

TEST_F(LoadingSpinnerTest, CircleTurnsOnceASecondForAsLongAsItIsShown) {
    vu::showLoadingBar(screen);
    auto* spinner = dynamic_cast<KRV::PopupLoading*>(screen->getChildByTag(vu::kLoadingBarTag));
    ASSERT_NE(spinner, nullptr);
    g2d::Node* circle = spinner->getCircle();
    EXPECT_EQ(circle->getPosition(), g2d::Point(160, 240));
    EXPECT_FLOAT_EQ(circle->getScale(), 0.5f);
    // 15 frames of 1/30 second are half a second, so half a turn: 180 degrees.
    frames(15);
    EXPECT_NEAR(circle->getRotation(), 180, 0.5);
    // 300 more frames are ten seconds and ten whole turns, which ends at 180 again. A circle that
    // stopped earlier at the end of a whole turn would give 0.
    frames(30 * 10);
    EXPECT_NEAR(std::fmod(circle->getRotation(), 360.0f), 180, 0.5);
}

}  // namespace
}  // namespace popups
