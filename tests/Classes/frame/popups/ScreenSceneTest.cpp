/*
 * Checks the two steps of making a screen: initialisedScreen gives back a named layer or null, and
 * screenScene wraps that result in a scene and changes the popup stack as asked. CountedScreen
 * counts its live objects, which shows whether a failed screen was deleted. Each test starts with
 * one entry on the stack.
 */
#include <string>

#include "frame/ScreenScene.h"
#include "tests/Classes/frame/popups/PopupFixture.h"

namespace popups {
namespace {

using KRV::PopupManager;
using KRV::PopupStack;

// A screen whose init can be made to fail, counting how many are alive.
class CountedScreen : public g2d::Layer {
  public:
    static constexpr const char* kName = "CountedScreen";
    static int alive;
    static bool initWorks;
    CountedScreen() { ++alive; }
    ~CountedScreen() override { --alive; }
    // With initWorks false the base init isn't run at all.
    bool init() override { return initWorks && g2d::Layer::init(); }
    // The tests need only a function to put on the stack, so it builds nothing.
    static g2d::Scene* scene() { return nullptr; }
};
int CountedScreen::alive = 0;
bool CountedScreen::initWorks = true;

class ScreenSceneTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        CountedScreen::alive = 0;
        CountedScreen::initWorks = true;
        // What an earlier page left on the stack.
        PopupManager::instance()->pushScene(&CountedScreen::scene);
    }
};

TEST_F(ScreenSceneTest, AMadeScreenIsNamedAndAFailedOneLeavesNothing) {
    CountedScreen* made = KRV::initialisedScreen(new CountedScreen(), CountedScreen::kName);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getName(), "CountedScreen");
    EXPECT_EQ(CountedScreen::alive, 1);

    CountedScreen::initWorks = false;
    EXPECT_EQ(KRV::initialisedScreen(new CountedScreen(), CountedScreen::kName), nullptr);
    // Still 1, for `made`: the screen that failed must have been deleted, or the count would be 2.
    EXPECT_EQ(CountedScreen::alive, 1);
}

TEST_F(ScreenSceneTest, TheSceneHoldsTheScreenAsCurrentLayerAndKeepsTheStackAsAsked) {
    struct Case {
        PopupStack stack;
        std::size_t stackSize;  // two pages were on it before
    };
    // Two entries are there before. kStartOver replaces them with the new screen, giving 1; kLeave
    // neither removes nor adds, giving 2.
    for (const Case& c : {Case{PopupStack::kStartOver, 1}, Case{PopupStack::kLeave, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.stack));
        PopupManager::instance()->clear();
        PopupManager::instance()->pushScene(&CountedScreen::scene);
        PopupManager::instance()->pushScene(&CountedScreen::scene);
        CountedScreen* screen = KRV::initialisedScreen(new CountedScreen(), CountedScreen::kName);
        g2d::Scene* scene = KRV::screenScene(screen, c.stack, &CountedScreen::scene);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(screen->getParent(), scene);
        EXPECT_EQ(ZR_ENGINE::ZR_Engine::getCurrentLayer(), screen);
        EXPECT_EQ(PopupManager::instance()->size(), c.stackSize);
    }
}

TEST_F(ScreenSceneTest, AScreenThatCouldNotBeMadeGivesAnEmptySceneAndLeavesTheStack) {
    // A null screen still gives a scene, only without a layer, and the single entry counted below
    // is the one from SetUp.
    g2d::Scene* scene = KRV::screenScene(nullptr, PopupStack::kStartOver, &CountedScreen::scene);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(PopupManager::instance()->size(), 1u);
}

}  // namespace
}  // namespace popups
