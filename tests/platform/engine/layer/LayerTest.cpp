/*
 * Checks when a layer is registered for touches and keys, and which layer hears an event first.
 * The fixture brings a scene on stage before each test, so a layer added to it enters at once and
 * registers if its switches are on. Events are fed straight into the dispatchers, and recording
 * layers append to one shared log, which makes the order across layers visible. Director and
 * dispatchers are singletons and are reset around each test.
 */
#include "platform/engine/layer/Layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/touch/KeypadDispatcher.h"
#include "platform/engine/touch/TouchDispatcher.h"

namespace g2d {
namespace {

using Log = std::vector<std::string>;

// A screen-like layer that writes what reaches it.
class ScreenLayer : public Layer {
  public:
    // Construction is private so that layers are always initialised and handed to the autorelease
    // pool. The caller owns nothing and must add the layer to a parent to keep it.
    static ScreenLayer* create(std::string name, Log& log) {
        auto* layer = new ScreenLayer(std::move(name), log);
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool ccTouchBegan(Touch*) override {
        log_.push_back(name_ + ":began");
        // The claims flag is read after the removal, so the layer has to stay alive until the
        // callback returns, even though its parent has let go of it.
        if (removeSelfOnTouch) removeFromParent();
        return claims;
    }
    void ccTouchEnded(Touch*) override { log_.push_back(name_ + ":ended"); }
    void ccTouchesBegan(const std::vector<Touch*>&) override { log_.push_back(name_ + ":touchesBegan"); }
    void keyBackClicked() override { log_.push_back(name_ + ":back"); }
    void keyMenuClicked() override { log_.push_back(name_ + ":menu"); }

    bool claims = true;
    bool removeSelfOnTouch = false;

  private:
    ScreenLayer(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    std::string name_;
    // Refers to the fixture's log, so the layer must not be sent events after the fixture is gone.
    Log& log_;
};

class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Resetting before as well as after the test keeps registrations left by other suites out
        // of the delegate counts.
        resetAll();
        scene = Scene::create();
        director()->runWithScene(scene);
        // The scene only starts running with the next frame, and a frame of zero seconds is
        // enough.
        director()->mainLoop(0);
    }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        Director::reset();
        TouchDispatcher::reset();
        KeypadDispatcher::reset();
    }
    static Director* director() { return Director::getInstance(); }
    static TouchDispatcher& touches() { return TouchDispatcher::getInstance(); }
    static void tapAt(const Vec2& point) {
        // The dispatcher expects screen coordinates, so the design point is converted first. Both
        // phases use the same id, which ties the end to its beginning.
        Vec2 screen = director()->convertToUI(point);
        int id = 0;
        touches().handleTouchesBegin(1, &id, &screen.x, &screen.y);
        touches().handleTouchesEnd(1, &id, &screen.x, &screen.y);
    }

    Scene* scene = nullptr;
    Log log;
};

TEST_F(LayerTest, IsWindowSizedAndPlacedByItsOrigin) {
    Layer* layer = Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    layer->setPosition(10, 20);
    // With the anchor point ignored, the position is the lower left corner. A centred anchor would
    // shift the box by half its size.
    EXPECT_EQ(layer->boundingBox().origin, Vec2(10, 20));
}

TEST_F(LayerTest, TouchRegistrationFollowsTheRunningScene) {
    ScreenLayer* layer = ScreenLayer::create("layer", log);
    layer->setTouchEnabled(true);
    // The layer is a delegate of both kinds, and the cast picks the registration being asked
    // about. The switch alone registers nothing while the layer is off stage.
    EXPECT_FALSE(touches().isRegistered(static_cast<StandardTouchDelegate*>(layer)));

    scene->addChild(layer);
    EXPECT_TRUE(touches().isRegistered(static_cast<StandardTouchDelegate*>(layer)));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches().isRegistered(static_cast<StandardTouchDelegate*>(layer)));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(touches().isRegistered(static_cast<StandardTouchDelegate*>(layer)));

    // One-by-one mode swaps the registration for a targeted one.
    layer->setTouchMode(TouchMode::OneByOne);
    EXPECT_FALSE(touches().isRegistered(static_cast<StandardTouchDelegate*>(layer)));
    EXPECT_TRUE(touches().isRegistered(static_cast<TargetedTouchDelegate*>(layer)));

    layer->removeFromParent();
    // Leaving the scene drops the registration although touch is still enabled on the layer.
    EXPECT_EQ(touches().targetedDelegateCount() + touches().standardDelegateCount(), 0u);
}

TEST_F(LayerTest, LayerOfASceneNotShownIsNotRegistered) {
    Scene* offStage = Scene::create();
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    // This scene is never run, so its children don't enter, and both switches stay without effect.
    offStage->addChild(layer);
    EXPECT_EQ(touches().standardDelegateCount(), 0u);
    EXPECT_EQ(KeypadDispatcher::getInstance().delegateCount(), 0u);
}

TEST_F(LayerTest, TouchPriorityAndSwallowApplyWhileRegistered) {
    ScreenLayer* front = ScreenLayer::create("front", log);
    ScreenLayer* back = ScreenLayer::create("back", log);
    // Mode and switch are set before the layers are added, so the order of adding decides who
    // registers last.
    for (ScreenLayer* layer : {front, back}) {
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
    }
    scene->addChild(front);
    scene->addChild(back);  // later at equal priority: asked first
    tapAt(Vec2(5, 5));
    // Changing the priority of a registered layer takes effect at once, and lower numbers are
    // asked first. Front now claims and swallows the second tap, so back hears nothing of it.
    front->setTouchPriority(-1);
    tapAt(Vec2(5, 5));
    // Front still goes first but no longer keeps the touch to itself, so back is asked too. Both
    // have claimed it, and both get the end in the same order.
    front->setSwallowsTouches(false);
    tapAt(Vec2(5, 5));
    EXPECT_EQ(log, (Log{"back:began", "back:ended", "front:began", "front:ended", "front:began", "back:began",
                        "front:ended", "back:ended"}));
}

TEST_F(LayerTest, LayerMayRemoveItselfWhileHandlingATouch) {
    ScreenLayer* layer = ScreenLayer::create("layer", log);
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    layer->removeSelfOnTouch = true;
    scene->addChild(layer);
    tapAt(Vec2(5, 5));
    director()->mainLoop(0);
    // The layer claimed the touch but left during the beginning, so the end of the same tap must
    // not reach it.
    EXPECT_EQ(log, (Log{"layer:began"}));
    EXPECT_EQ(touches().targetedDelegateCount(), 0u);
}

TEST_F(LayerTest, BackKeyGoesToTheLayerOfTheRunningScreen) {
    ScreenLayer* first = ScreenLayer::create("first", log);
    first->setKeypadEnabled(true);
    scene->addChild(first);
    KeypadDispatcher::getInstance().handleBackKey();

    Scene* next = Scene::create();
    ScreenLayer* second = ScreenLayer::create("second", log);
    second->setKeypadEnabled(true);
    next->addChild(second);
    director()->replaceScene(next);
    KeypadDispatcher::getInstance().handleBackKey();  // the switch waits for the next frame
    director()->mainLoop(0);
    KeypadDispatcher::getInstance().handleBackKey();
    KeypadDispatcher::getInstance().handleMenuKey();
    second->setKeypadEnabled(false);
    // The only layer left on stage has switched its keys off, so the dispatcher reports that
    // nobody took the key.
    EXPECT_FALSE(KeypadDispatcher::getInstance().handleBackKey());
    EXPECT_EQ(log, (Log{"first:back", "first:back", "second:back", "second:menu"}));
}

TEST_F(LayerTest, ColorLayerKeepsColourOpacityAndSize) {
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 119));
    EXPECT_EQ(dim->getContentSize(), director()->getWinSize());
    EXPECT_EQ(dim->getColor4B(), Color4B(0, 0, 0, 119));

    LayerColor* bar = LayerColor::create(Color4B(25, 5, 5, 196), 320, 30);
    EXPECT_EQ(bar->getContentSize(), Size(320, 30));
    bar->changeWidth(100);
    bar->changeHeight(8);
    EXPECT_EQ(bar->getContentSize(), Size(100, 8));
    // Opacity and colour are set separately: a three-part colour leaves the alpha of 0 alone.
    bar->setOpacity(0);
    bar->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(bar->getColor4B(), Color4B(1, 2, 3, 0));
    EXPECT_EQ(bar->getBlendFunc(), BlendFunc::normal());
}

}  // namespace
}  // namespace g2d
