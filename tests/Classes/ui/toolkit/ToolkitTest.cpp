/*
 * Exercises the vu helpers for layout, text formatting, buttons, menus, missing pictures, the
 * loading bar and clipping, together with the stroke label. Pure layout and label tests work on
 * loose nodes. The others run in a live scene: the fixture resets the shared engine state, starts
 * a scene, adds a screen layer and sends single touches through the dispatcher, which offers them
 * to buttons and other delegates in priority order. A button reports a completed press to a target
 * that counts calls, so most button tests come down to comparing that count.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/ZR_Engine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/touch/KeypadDispatcher.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "tests/Classes/ui/LogCapture.h"
#include "ui/ClipLayer.h"
#include "ui/StrokeLabel.h"
#include "ui/VuHelpers.h"

namespace {

using g2d::Point;
using g2d::Vec2;

// One row of the table below: alignment flags and the anchor they must produce.
struct AnchorCase {
    int flags;
    Vec2 anchor;
};

TEST(VuLayoutTest, FlagsChooseTheAnchorFirstBitFirstPerAxis) {
    // Within an axis the lowest set bit wins. Vertically 0x02 gives 1, 0x04 gives 0.5 and 0x08
    // gives 0; horizontally 0x10 gives 0, 0x20 gives 0.5 and 0x40 gives 1. So 0x0A, which holds
    // 0x02 and 0x08, gives y = 1. An axis without a bit stays at 0.5, and 0x01 centres both axes
    // whatever else is set, as 0x59 shows.
    const AnchorCase cases[] = {
        {0x00, {0.5f, 0.5f}}, {0x01, {0.5f, 0.5f}}, {0x03, {0.5f, 0.5f}}, {0x59, {0.5f, 0.5f}},
        {0x02, {0.5f, 1.0f}}, {0x0A, {0.5f, 1.0f}}, {0x0C, {0.5f, 0.5f}}, {0x08, {0.5f, 0.0f}},
        {0x50, {0.0f, 0.5f}}, {0x60, {0.5f, 0.5f}}, {0x40, {1.0f, 0.5f}}, {0x24, {0.5f, 0.5f}},
        {0x18, {0.0f, 0.0f}}, {0x14, {0.0f, 0.5f}}, {0x44, {1.0f, 0.5f}}, {0x42, {1.0f, 1.0f}},
    };
    for (const AnchorCase& c : cases) {
        g2d::Node* node = g2d::Node::create();
        vu::setAnchorAlignment(node, c.flags, Point(7, 9));
        EXPECT_EQ(node->getAnchorPoint(), c.anchor) << "flags 0x" << std::hex << c.flags;
        EXPECT_EQ(node->getPosition(), Point(7, 9));
    }
}

TEST(VuLayoutTest, SetAlignmentShiftsThePointByTheContentSize) {
    struct Case {
        int flags;
        Vec2 anchor;
        Point position;
    };
    // Here the anchor becomes (0, 0) and the point itself moves by a share of the 40 x 10 size:
    // 0x22 takes off half the width and the full height, giving (80, 90). With 0x01 the node keeps
    // a centred anchor and the point is not moved.
    const Case cases[] = {
        {0x22, {0, 0}, {100 - 20, 100 - 10}},  // top, centre
        {0x18, {0, 0}, {100, 100}},            // bottom-left
        {0x44, {0, 0}, {100 - 40, 100 - 5}},   // middle, right
        {0x30, {0, 0}, {100, 100}},            // left wins over centre
        {0x01, {0.5f, 0.5f}, {100, 100}},
    };
    for (const Case& c : cases) {
        g2d::Node* node = g2d::Node::create();
        node->setContentSize(g2d::Size(40, 10));
        vu::setAlignment(node, c.flags, Point(100, 100));
        EXPECT_EQ(node->getAnchorPoint(), c.anchor) << "flags 0x" << std::hex << c.flags;
        EXPECT_EQ(node->getPosition(), c.position) << "flags 0x" << std::hex << c.flags;
    }
}

TEST(VuLayoutTest, GetPosAndGetRectUseTheScaledBox) {
    g2d::Node* node = g2d::Node::create();
    node->setContentSize(g2d::Size(10, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Point(100, 100));
    node->setScale(2);
    // The size 10 doubled by the scale and centred on (100, 100) spans 90 to 110 on both axes.
    // Kinds 1 to 3 read the left edge, 4 and 5 the middle, 6 to 8 the right edge; the kinds 0 and
    // 42 give (100, 100).
    const std::pair<int, Point> cases[] = {{1, {90, 110}},  {2, {90, 90}},   {3, {90, 100}},  {4, {100, 110}},
                                           {5, {100, 90}},  {6, {110, 110}}, {7, {110, 100}}, {8, {110, 90}},
                                           {0, {100, 100}}, {42, {100, 100}}};
    for (const auto& [kind, point] : cases) EXPECT_EQ(vu::getPos(node, kind), point) << "kind " << kind;
    EXPECT_EQ(vu::getRect(node), g2d::Rect(90, 90, 20, 20));
}

TEST(VuFormatTest, FormatsAndCutsLongOutput) {
    EXPECT_EQ(vu::format("%d : %s", 3, "SceneShop"), "3 : SceneShop");
    // The text has to be longer than kFormatMaxLength for the cut to show; the result then has
    // exactly that length.
    const std::string longText(5000, 'x');
    EXPECT_EQ(vu::format("%s", longText.c_str()).size(), vu::kFormatMaxLength);
}

// A running scene with a screen layer as the current layer, touches in design points.
class ToolkitSceneTest : public ::testing::Test {
  protected:
    // The reset comes first because tests outside this fixture may have left shared state behind.
    // The zero-length frame makes the director take up the scene before the screen layer is added,
    // so nodes put on the screen are on stage at once. The identity mapping lets the tests give
    // touch points in the same units as node positions.
    void SetUp() override {
        resetAll();
        scene = g2d::Scene::create();
        g2d::Director::getInstance()->runWithScene(scene);
        g2d::Director::getInstance()->mainLoop(0);
        screen = g2d::Layer::create();
        scene->addChild(screen);
        ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
        g2d::TouchDispatcher::getInstance().setScreenToDesign([](const Vec2& p) { return p; });
    }
    void TearDown() override { resetAll(); }
    // Clears the state that outlives a single test object. Some tests also call TearDown and SetUp
    // in the middle of their body to get a fresh scene for each case.
    static void resetAll() {
        vu::resetLoadingBar();
        ZR_ENGINE::ZR_Engine::reset();
        g2d::Director::reset();
        g2d::TouchDispatcher::reset();
        g2d::KeypadDispatcher::reset();
    }

    // Passes one finger to the dispatcher phase given as a member pointer, using arrays of one
    // element. The id tells fingers apart, so a press must use the same id from begin to end.
    static void touch(void (g2d::TouchDispatcher::*phase)(int, const int[], const float[], const float[]),
                      Point p, int id = 1) {
        const int ids[] = {id};
        const float xs[] = {p.x};
        const float ys[] = {p.y};
        (g2d::TouchDispatcher::getInstance().*phase)(1, ids, xs, ys);
    }
    static void down(Point p, int id = 1) { touch(&g2d::TouchDispatcher::handleTouchesBegin, p, id); }
    static void move(Point p, int id = 1) { touch(&g2d::TouchDispatcher::handleTouchesMove, p, id); }
    static void up(Point p, int id = 1) { touch(&g2d::TouchDispatcher::handleTouchesEnd, p, id); }
    static void cancel(Point p, int id = 1) { touch(&g2d::TouchDispatcher::handleTouchesCancel, p, id); }

    // Both are replaced by each SetUp, so a pointer taken before a reset in the middle of a test
    // must not be used after it.
    g2d::Scene* scene = nullptr;
    g2d::Layer* screen = nullptr;
};

// Counts the presses that reach it.
class PressTarget : public g2d::Ref {
  public:
    void cbPressed(g2d::Ref* sender) {
        ++presses;
        lastSender = sender;
    }
    int presses = 0;
    g2d::Ref* lastSender = nullptr;
};

// Stands in for a picture: a node with a size is enough for the button's layout and hit test, and
// needs no texture.
g2d::Node* image(float w, float h) {
    g2d::Node* node = g2d::Node::create();
    node->setContentSize(g2d::Size(w, h));
    return node;
}

// Claims every touch at a lower priority than the buttons.
class Catcher : public g2d::TargetedTouchDelegate {
  public:
    bool ccTouchBegan(g2d::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class ButtonTest : public ToolkitSceneTest {
  protected:
    // A 40 x 40 button centred on (100, 100).
    vu::Button* addButton(bool withPressed = true, g2d::Node* disabled = nullptr, bool swallow = true) {
        // The pictures stay in members so that a test can tell from their parents which one the
        // button has attached. Flags 0x24 centre the box on the point, making it span 80 to 120 on
        // both axes.
        normal = image(40, 40);
        pressed = withPressed ? image(40, 40) : nullptr;
        return vu::addButton(screen, normal, pressed, disabled, &target,
                             menu_selector(PressTarget::cbPressed), Point(100, 100), 0, 0x24, -128, swallow);
    }
    PressTarget target;
    g2d::Node* normal = nullptr;
    g2d::Node* pressed = nullptr;
};

TEST_F(ButtonTest, ReleaseInsideFiresOnceWithTheButtonAsSender) {
    vu::Button* button = addButton();
    EXPECT_EQ(button->getContentSize(), g2d::Size(40, 40));
    down(Point(110, 110));
    EXPECT_EQ(button->getPressState(), vu::Button::kPressedInside);
    // The button shows a state by swapping children: the picture in use has the button as its
    // parent and the other has none.
    EXPECT_EQ(pressed->getParent(), button);
    EXPECT_EQ(normal->getParent(), nullptr);
    up(Point(110, 110));
    EXPECT_EQ(target.presses, 1);
    EXPECT_EQ(target.lastSender, button);
    EXPECT_EQ(button->getCurrentSprite(), normal);
    EXPECT_FALSE(button->isTracking());
}

TEST_F(ButtonTest, MovingMoreThanFivePointsCancelsForGood) {
    struct Case {
        float dx;
        int presses;
    };
    // Every distance stays inside the box, which reaches 20 points from its centre, so only the
    // travel limit decides: 5.0 still counts as a press and 5.1 does not. The second move returns
    // to the start, which proves that a cancelled press does not come back.
    for (const Case c : {Case{5.0f, 1}, Case{5.1f, 0}, Case{6.0f, 0}}) {
        TearDown();
        SetUp();
        vu::Button* button = addButton();
        down(Point(100, 100));
        move(Point(100 + c.dx, 100));
        move(Point(100, 100));
        up(Point(100, 100));
        EXPECT_EQ(target.presses, c.presses) << "moved " << c.dx;
        EXPECT_FALSE(button->isTracking());
        // The target belongs to the test object and survives the scene reset, so its count has to
        // be cleared by hand.
        target.presses = 0;
    }
}

TEST_F(ButtonTest, ReleaseOffTheButtonCallsNothing) {
    vu::Button* button = addButton();
    // The box ends at x = 120, so the finger starts 2 points inside it and ends 2 points outside.
    down(Point(118, 100));
    move(Point(122, 100));  // 4 points: still tracking, but off the box
    EXPECT_EQ(button->getPressState(), vu::Button::kPressedOutside);
    EXPECT_EQ(button->getCurrentSprite(), normal);
    up(Point(122, 100));
    EXPECT_EQ(target.presses, 0);
}

TEST_F(ButtonTest, SwitchedOffButtonsAreInertAndSwallowOnlyWhenAsked) {
    for (bool swallow : {true, false}) {
        TearDown();
        SetUp();
        Catcher catcher;
        g2d::TouchDispatcher::getInstance().addTargetedDelegate(&catcher, 0, false);
        g2d::Node* disabled = image(40, 40);
        vu::Button* button = addButton(true, disabled, swallow);
        button->setOff();
        EXPECT_FALSE(button->getOnOff());
        EXPECT_EQ(disabled->getParent(), button);
        down(Point(100, 100));
        up(Point(100, 100));
        EXPECT_EQ(target.presses, 0);
        // A switched-off button never calls its target. With swallow set it still claims the
        // touch, so the catcher sees nothing; without it the touch travels on and is counted once.
        EXPECT_EQ(catcher.began, swallow ? 0 : 1);
        button->setOn();
        EXPECT_EQ(button->getCurrentSprite(), normal);
        EXPECT_EQ(disabled->getParent(), nullptr);
        // The catcher lives on the stack, so the dispatcher must drop it before the loop body
        // ends.
        g2d::TouchDispatcher::getInstance().removeTargetedDelegate(&catcher);
    }
}

TEST_F(ButtonTest, OffWithoutDisabledImageKeepsItsLook) {
    vu::Button* button = addButton();
    button->setOff();
    EXPECT_EQ(button->getCurrentSprite(), normal);
    // A press must not bring up the pressed picture either, although this button has one.
    down(Point(100, 100));
    EXPECT_EQ(button->getCurrentSprite(), normal);
    up(Point(100, 100));
    EXPECT_EQ(target.presses, 0);
}

TEST_F(ButtonTest, WithoutPressedImageNothingChangesWhilePressed) {
    vu::Button* button = addButton(false);
    down(Point(100, 100));
    EXPECT_EQ(button->getCurrentSprite(), normal);
    up(Point(100, 100));
    EXPECT_EQ(target.presses, 1);
}

TEST_F(ButtonTest, SecondFingerIsNotClaimedAndCancelEndsThePress) {
    vu::Button* button = addButton();
    Catcher catcher;
    g2d::TouchDispatcher::getInstance().addTargetedDelegate(&catcher, 0, false);
    down(Point(100, 100), 1);
    // (105, 105) lies inside the box, so it is the finger already being tracked that makes the
    // button refuse this one. A count of 1 also shows that the first finger never reached the
    // catcher.
    down(Point(105, 105), 2);
    EXPECT_EQ(catcher.began, 1);  // the second finger went past the button
    cancel(Point(100, 100), 1);
    EXPECT_FALSE(button->isTracking());
    EXPECT_EQ(target.presses, 0);
    up(Point(105, 105), 2);
    down(Point(100, 100), 3);  // a new press works again after the cancel
    up(Point(100, 100), 3);
    EXPECT_EQ(target.presses, 1);
    g2d::TouchDispatcher::getInstance().removeTargetedDelegate(&catcher);
}

TEST_F(ButtonTest, HiddenButtonLetsTouchesPass) {
    vu::Button* button = addButton();
    button->setVisible(false);
    down(Point(100, 100));
    up(Point(100, 100));
    EXPECT_EQ(target.presses, 0);
}

// A picture squeezed to half its width makes a button as wide as it is drawn: a touch beside the
// drawn picture, inside the picture's unscaled width, is not the button's.
TEST_F(ButtonTest, AScaledPictureMakesAButtonOfItsDrawnSize) {
    g2d::Node* squeezed = image(40, 40);
    squeezed->setScaleX(0.5f);
    vu::Button* button = vu::addButton(screen, squeezed, nullptr, &target, menu_selector(PressTarget::cbPressed),
                                       Point(100, 100), 0, 0x24, -128, true);
    EXPECT_EQ(button->getContentSize(), g2d::Size(20, 40));
    // The drawn width is 40 * 0.5 = 20, so the button spans x 90 to 110. 115 misses it though the
    // unscaled picture would reach 120, and 108 hits it.
    for (const auto& [x, presses] : {std::pair<float, int>{115, 0}, {108, 1}}) {
        down(Point(x, 100));
        up(Point(x, 100));
        EXPECT_EQ(target.presses, presses) << x;
    }
}

// A button inside a clipping node answers only where the clip lets it be seen.
TEST_F(ButtonTest, AButtonClippedAwayLetsTouchesPass) {
    g2d::ClippingNode* clip = g2d::ClippingNode::create(g2d::Rect(0, 0, 200, 105));
    screen->addChild(clip);
    vu::addButton(clip, image(40, 40), nullptr, &target, menu_selector(PressTarget::cbPressed),
                  Point(100, 100), 0, 0x24, -128, true);
    // The button spans y 80 to 120 but the clip ends at 105, so 110 is in the box yet unseen and
    // 90 is seen. The target is not reset between the touches, so the counts add up.
    for (const auto& [y, presses] : {std::pair<float, int>{110, 0}, {90, 1}}) {
        down(Point(100, y));
        up(Point(100, y));
        EXPECT_EQ(target.presses, presses) << y;
    }
    // The same point answers once the clip is off, which shows that the clip alone had blocked it.
    clip->setClippingEnabled(false);
    down(Point(100, 110));
    up(Point(100, 110));
    EXPECT_EQ(target.presses, 2);
}

TEST_F(ToolkitSceneTest, ButtonWithStringSqueezesAWideCaption) {
    g2d::Layer* group = vu::addButtonWithString(
        screen, image(100, 30), image(100, 30), "A caption far wider than its button", "", 20,
        g2d::Color3B::white(), nullptr, nullptr, Point(10, 20), 3, 0x24, -128, true);
    EXPECT_EQ(group->getParent(), screen);
    EXPECT_EQ(group->getPosition(), Point(10, 20));
    EXPECT_EQ(group->getContentSize(), g2d::Size(100, 30));
    g2d::LabelTTF* caption = nullptr;
    // The helper returns only the group layer, so the caption has to be found among its children
    // by type.
    for (g2d::Node* child : group->getChildren()) {
        if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) caption = label;
    }
    ASSERT_NE(caption, nullptr);
    // Makes sure the caption really is too wide; otherwise the width check below would not test
    // the squeeze.
    ASSERT_GT(caption->getContentSize().width, 90);
    // The caption is narrowed to 90 of the button's 100 points by its x scale alone, leaving its
    // height as it was.
    EXPECT_FLOAT_EQ(caption->getContentSize().width * caption->getScaleX(), 90);
    EXPECT_FLOAT_EQ(caption->getScaleY(), 1);
}

TEST_F(ToolkitSceneTest, ColourLayerMenuTakesItsPriorityOnlyWhenAlreadyRegistered) {
    PressTarget target;
    g2d::Menu* running =
        vu::addMenuWithColorLayer(screen, g2d::Color4B(0, 0, 0, 255), g2d::Size(40, 40), Point(100, 100),
                                  &target, menu_selector(PressTarget::cbPressed), 0, 0x18, -300);
    EXPECT_EQ(running->getTouchPriority(), -300);
    // This layer is never added to the running scene, so its menu is not yet registered when the
    // helper asks for -300 and keeps the default priority.
    g2d::Layer* offStage = g2d::Layer::create();
    g2d::Menu* waiting =
        vu::addMenuWithColorLayer(offStage, g2d::Color4B(0, 0, 0, 255), g2d::Size(40, 40), Point(100, 100),
                                  &target, menu_selector(PressTarget::cbPressed), 0, 0x18, -300);
    EXPECT_EQ(waiting->getTouchPriority(), g2d::Menu::kDefaultHandlerPriority);
    // Flags 0x18 put the box's bottom-left corner on (100, 100), so it spans 100 to 140 and (110,
    // 110) hits the menu on stage.
    down(Point(110, 110));
    up(Point(110, 110));
    EXPECT_EQ(target.presses, 1);
}

TEST_F(ToolkitSceneTest, MissingPicturesShowTheCheckWithoutTakingRoom) {
    // With this frame size one point is one pixel, so node positions can be used to pick pixels
    // below.
    g2d::Director::getInstance()->setFrameSize(320, 480);
    g2d::Sprite* file = vu::addSprite(screen, "no_such_picture.png", Point(60, 100), 0, 0x24);
    g2d::Sprite* frame = vu::addSpriteFrame(screen, "no_such_frame.png", Point(200, 300), 0, 0x24);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(file->getContentSize().width, 0.0f);
    // Unlike the sprite helpers, which still return a node for a missing picture, the animation
    // helper returns null when it finds none of its frames.
    EXPECT_EQ(vu::createAnimateWithFrame("no_frame_%d.png", 0, 3, 0.1f, false), nullptr);

    // Magenta and black squares meet on the sprite's point; the rest of the screen stays clear.
    const g2d::FrameImage image = g2d::SceneRenderer().renderRunningScene();
    for (const Point at : {Point(60, 100), Point(200, 300)}) {
        // Image rows run downwards while points run upwards, hence 480 - y. Three pixels off the
        // centre falls within each six-pixel square: magenta at the upper right and lower left,
        // black at the other two.
        const int x = static_cast<int>(at.x), y = 480 - static_cast<int>(at.y);
        const g2d::Color4B magenta = image.getPixel(x + 3, y - 3);
        const g2d::Color4B black = image.getPixel(x - 3, y - 3);
        EXPECT_TRUE(magenta.r == 255 && magenta.g == 0 && magenta.b == 255) << at.x;
        EXPECT_TRUE(black.r == 0 && black.g == 0 && black.b == 0 && black.a == 255) << at.x;
        EXPECT_EQ(image.getPixel(x - 3, y + 3).r, 255) << at.x;
        EXPECT_EQ(image.getPixel(x + 3, y + 3).r, 0) << at.x;
    }
    // Counting over the whole image also catches a square of the wrong size or one drawn somewhere
    // else.
    int magentaPixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const g2d::Color4B c = image.getPixel(x, y);
            magentaPixels += c.r == 255 && c.g == 0 && c.b == 255;
        }
    EXPECT_EQ(magentaPixels, 2 * 2 * 6 * 6);  // two squares of six points per missing picture
}

TEST_F(ToolkitSceneTest, SpinnerIsKeptOncePerNodeAndHiddenFromTheCurrentLayer) {
    vu::showLoadingBar(screen);
    vu::showLoadingBar(screen);
    int tagged = 0;
    // Counts the children by tag, because getChildByTag returns a single node and would hide a
    // second spinner.
    for (g2d::Node* child : screen->getChildren()) tagged += child->getTag() == vu::kLoadingBarTag ? 1 : 0;
    EXPECT_EQ(tagged, 1);
    EXPECT_EQ(screen->getChildByTag(vu::kLoadingBarTag)->getZOrder(), vu::kLoadingBarDepth);
    EXPECT_TRUE(vu::isVisibleLoadingBar());
    // Takes no node: it works on the current layer, which SetUp set to screen.
    vu::hideLoadingBar();
    EXPECT_EQ(screen->getChildByTag(vu::kLoadingBarTag), nullptr);
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    vu::hideLoadingBar();  // nothing shown: nothing happens
}

TEST_F(ToolkitSceneTest, BlackLayerSwallowsTouchesAndLogsItsSteps) {
    PressTarget target;
    vu::addButton(screen, image(40, 40), nullptr, &target, menu_selector(PressTarget::cbPressed),
                  Point(100, 100), 0, 0x24, -128, true);
    // Created ahead of both calls, so the count of six lines below takes in whatever either of
    // them logs.
    LogCapture log;
    vu::showLoadingBar(screen);
    vu::showblackLayer(screen);
    // The black layer carries the same tag as the spinner, so this lookup finds it by its depth
    // and a single hideLoadingBar call takes it away.
    g2d::Node* block = screen->getChildByTag(vu::kLoadingBarTag);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getZOrder(), vu::kBlackLayerDepth);
    EXPECT_TRUE(log.contains("SceneNewGame::showblackLayer 2"));
    EXPECT_EQ(log.lines().size(), 6u);
    down(Point(100, 100));
    up(Point(100, 100));
    EXPECT_EQ(target.presses, 0);
    vu::hideLoadingBar();
    EXPECT_EQ(screen->getChildByTag(vu::kLoadingBarTag), nullptr);
}

TEST_F(ToolkitSceneTest, ClipLayerScissorFollowsScale) {
    vu::ClipLayer* clip = vu::ClipLayer::create();
    screen->addChild(clip);
    clip->setClippingRegion(g2d::Rect(10, 20, 100, 50));
    EXPECT_EQ(clip->getPosition(), Point(10, 20));
    EXPECT_EQ(clip->getContentSize(), g2d::Size(100, 50));
    // Setting a region does not switch clipping on; until setEnableClip(true) there is no box to
    // draw with.
    EXPECT_FALSE(clip->scissorBoxForDrawing().has_value());
    clip->setScale(2);
    // getScissorRect multiplies all four numbers of the region by the scale. The box used for
    // drawing scales only the size and keeps its origin at the node's position, (10, 20).
    EXPECT_EQ(clip->getScissorRect(), g2d::Rect(20, 40, 200, 100));
    clip->setEnableClip(true);
    const vu::ClipLayer::ScissorBox expected{10, 20, 200, 100};
    EXPECT_EQ(clip->scissorBoxForDrawing(), expected);
}

TEST(StrokeLabelTest, OutlineCopiesSurroundTheCentre) {
    vu::StrokeLabel* label =
        vu::StrokeLabel::create("Hi", "", 12, g2d::Color3B::black(), g2d::Color3B::white(), 2);
    ASSERT_NE(label, nullptr);
    const Point c(label->getContentSize().width / 2, label->getContentSize().height / 2);
    EXPECT_EQ(label->getTextLabel()->getPosition(), c);
    EXPECT_EQ(label->getTextLabel()->getZOrder(), 1);
    // An outline width of 2 puts four copies 2 points away along the axes and four at half that on
    // each diagonal. The order matters, as copies are compared by index.
    const Vec2 expected[] = {{-2, 0}, {2, 0}, {0, 2}, {0, -2}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    ASSERT_EQ(label->getOutlineLabels().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(label->getOutlineLabels()[i]->getPosition(), c + expected[i]) << i;
        EXPECT_EQ(label->getOutlineLabels()[i]->getColor(), g2d::Color3B::black());
    }
    // The new text reaches the outline copies as well, while the main label stays at the centre
    // worked out for the first text.
    label->setString("A longer text");
    EXPECT_EQ(label->getTextLabel()->getPosition(), c);
    EXPECT_EQ(label->getOutlineLabels()[3]->getString(), "A longer text");
    g2d::AutoreleasePool::getInstance().clear();
}

}  // namespace
