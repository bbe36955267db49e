/*
 * Tests the director's frame loop by calling mainLoop with chosen frame times and recording what
 * happens. A frame runs hooks, actions, timers, a pending scene switch and the drawer, then drains
 * the autorelease pool; pausing holds back actions and timers, and stopping the animation skips
 * the whole frame. Other tests cover the mapping from screen to design size, logging and reset.
 * The director is shared, so the fixture starts each test with a fresh one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Scene.h"

namespace g2d {
namespace {

using Steps = std::vector<std::string>;

// Records its entry and exit in a list it does not own, so the list must outlive the scene's last
// exit, including one caused by Director::reset.
class StepScene : public Scene {
  public:
    static StepScene* create(Steps* steps) {
        StepScene* scene = new StepScene();
        scene->steps_ = steps;
        scene->init();
        return autoreleased(scene);
    }
    void onEnter() override {
        Scene::onEnter();
        steps_->push_back("enter");
    }
    void onExit() override {
        Scene::onExit();
        steps_->push_back("exit");
    }

  private:
    Steps* steps_ = nullptr;
};

class DirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
    }
    void TearDown() override {
        Director::reset();
        // The log sink is shared by the process, so one set by a test must not carry over to the
        // next.
        resetLogSink();
    }

    Director* director = nullptr;
};

TEST_F(DirectorTest, FrameRunsHooksSchedulerSceneSwitchDrawingThenDrainsThePool) {
    Steps steps;
    StepScene* first = StepScene::create(&steps);
    director->runWithScene(first);
    director->mainLoop(0.1f);
    steps.clear();

    director->addPreFrameHook([&] { steps.push_back("hook"); });
    first->schedule([&](float) { steps.push_back("timer"); }, "timer");
    first->runAction(CallFunc::create([&] { steps.push_back("action"); }));
    director->setFrameDrawer(
        [&](Scene* scene) { steps.push_back(scene == first ? "draw first" : "draw second"); });
    // The switch waits for the next frame and happens there after first's action and timer have
    // run but before drawing, so the drawer is handed the second scene.
    director->replaceScene(StepScene::create(&steps));
    Ref* loose = Node::create();
    loose->retain();
    director->mainLoop(0.1f);
    EXPECT_EQ(steps, (Steps{"hook", "action", "timer", "exit", "enter", "draw second"}));
    EXPECT_EQ(loose->getReferenceCount(), 1u) << "the pool let go at the end of the frame";
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(loose));
    loose->release();
    // Leaving this to TearDown would be too late: steps is destroyed when the test body returns,
    // and the second scene still writes its exit there.
    Director::reset();  // the scenes record into steps
}

TEST_F(DirectorTest, HooksAddedOrRemovedDuringAFrameTakeEffectSafely) {
    int a = 0, b = 0, c = 0;
    Director::HookId second = 0;
    director->addPreFrameHook([&] {
        ++a;
        // The id is captured by reference because it is assigned after this hook is registered. In
        // the second frame that hook is already gone, and removing it again must do no harm.
        director->removePreFrameHook(second);
        if (a == 1) director->addPreFrameHook([&] { ++c; });
    });
    second = director->addPreFrameHook([&] { ++b; });
    director->mainLoop(0.1f);
    EXPECT_EQ(a, 1);
    // The removed hook is skipped in the very frame that removes it, while the hook added in that
    // frame waits for the next.
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    director->mainLoop(0.1f);
    EXPECT_EQ(c, 1);
}

TEST_F(DirectorTest, PauseFreezesTimersAndActionsStopAnimationSkipsWholeFrames) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    int ticks = 0, hooks = 0, draws = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director->addPreFrameHook([&] { ++hooks; });
    director->setFrameDrawer([&](Scene*) { ++draws; });

    director->pause();
    director->mainLoop(0.1f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(draws, 1);
    director->resume();
    director->mainLoop(0.1f);
    EXPECT_EQ(ticks, 1);

    unsigned int frames = director->getTotalFrames();
    director->stopAnimation();
    director->mainLoop(0.1f);
    EXPECT_EQ(director->getTotalFrames(), frames);
    // One hook call came from the paused frame and one from the resumed frame; the stopped frame
    // adds none.
    EXPECT_EQ(hooks, 2);
    director->startAnimation();
    director->mainLoop(0.1f);
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
}

TEST_F(DirectorTest, BrokenFrameTimeDoesNotPoisonTimers) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    std::vector<float> seen;
    scene->schedule([&](float dt) { seen.push_back(dt); }, "tick", 0.25f);
    // NaN added to a timer's elapsed time would make later comparisons false, so the timer would
    // stop firing. NaN and -1 are expected to count as no time, leaving one tick of 0.25.
    director->mainLoop(std::numeric_limits<float>::quiet_NaN());
    director->mainLoop(-1);
    director->mainLoop(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f}));
}

TEST_F(DirectorTest, ResolutionPoliciesMapTheFrameOntoTheDesign) {
    struct Case {
        const char* name;
        Size frame;
        Size design;
        ResolutionPolicy policy;
        Size win;
        float scaleX, scaleY;
        Rect viewport;
    };
    // Show all takes the smaller ratio, min(640 / 320, 1136 / 480) = 2, so the picture is 640 by
    // 960 and (1136 - 960) / 2 = 88 pixels stay free above and below. Fixed width keeps 320 and
    // derives the height, 1136 / 2 = 568; fixed height keeps 480 and derives the width, 960 / 2 =
    // 480.
    const Case cases[] = {
        {"exact fit",
         {640, 1136},
         {320, 480},
         ResolutionPolicy::ExactFit,
         {320, 480},
         2,
         1136.0f / 480,
         {0, 0, 640, 1136}},
        {"show all", {640, 1136}, {320, 480}, ResolutionPolicy::ShowAll, {320, 480}, 2, 2, {0, 88, 640, 960}},
        {"fixed width",
         {640, 1136},
         {320, 480},
         ResolutionPolicy::FixedWidth,
         {320, 568},
         2,
         2,
         {0, 0, 640, 1136}},
        {"fixed height",
         {960, 960},
         {320, 480},
         ResolutionPolicy::FixedHeight,
         {480, 480},
         2,
         2,
         {0, 0, 960, 960}},
    };
    for (const Case& c : cases) {
        director->setFrameSize(c.frame.width, c.frame.height);
        director->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_EQ(director->getWinSize(), c.win) << c.name;
        EXPECT_FLOAT_EQ(director->getFrameScaleX(), c.scaleX) << c.name;
        EXPECT_FLOAT_EQ(director->getFrameScaleY(), c.scaleY) << c.name;
        EXPECT_EQ(director->getViewportRect(), c.viewport) << c.name;
    }
}

TEST_F(DirectorTest, ScreenPixelsConvertToDesignPointsAndBack) {
    director->setFrameSize(640, 1136);
    director->setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
    // Top-left of the visible design area sits below the 88-pixel bar.
    EXPECT_EQ(director->convertToGL(Vec2(0, 88)), Vec2(0, 480));
    // Screen y grows downwards and design y upwards: 1048 = 88 + 960 is the bottom edge, so y is
    // 0, and x is 640 / 2 = 320.
    EXPECT_EQ(director->convertToGL(Vec2(640, 1048)), Vec2(320, 0));
    Vec2 point(123.5f, 77.25f);
    EXPECT_TRUE(director->convertToGL(director->convertToUI(point)).fuzzyEquals(point, 1e-4f));
    director->setContentScaleFactor(2);
    EXPECT_EQ(director->getWinSizeInPixels(), Size(640, 960));
}

TEST_F(DirectorTest, AssertionsAndLogLinesGoToTheSinkVerbatim) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    log("100% %s %n");
    G2D_ASSERT(1 + 1 == 3, "arithmetic is off");
    // A negative width is refused with one log line, the third, and the default 320 by 480 stays.
    director->setFrameSize(-1, 5);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "100% %s %n");
    EXPECT_NE(lines[1].find("DirectorTest.cpp:"), std::string::npos);
    EXPECT_NE(lines[1].find(": arithmetic is off"), std::string::npos);
    EXPECT_EQ(director->getFrameSize(), Size(320, 480));
}

TEST_F(DirectorTest, ResetExitsTheRunningSceneAndDropsEverything) {
    Steps steps;
    StepScene* scene = StepScene::create(&steps);
    scene->retain();
    director->runWithScene(scene);
    director->mainLoop(0);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director->addPreFrameHook([&] { ++ticks; });
    Director::reset();
    EXPECT_EQ(steps, (Steps{"enter", "exit"}));
    // The 1 is the test's own reference, so the reset gave up the others. Ticks staying 0 through
    // the fresh director's frame shows that neither the timer nor the hook survived.
    EXPECT_EQ(scene->getReferenceCount(), 1u);
    Director* fresh = Director::getInstance();
    EXPECT_EQ(fresh->getRunningScene(), nullptr);
    fresh->mainLoop(0.1f);
    EXPECT_EQ(ticks, 0);
    scene->release();
}

}  // namespace
}  // namespace g2d
