/*
 * Drives two scenes, A and B, through a director by hand and checks when a switch takes effect, in
 * what order the scenes' handlers run and which scene's timers keep ticking. Both scenes append to
 * one shared log, so a single comparison shows the order across them. A switch call changes
 * nothing at once: the next mainLoop() runs the timers and then applies it, so the tests make the
 * request, step frames and then look. Frames are 0.125 s long, which binary floats hold exactly,
 * so counted frames land on the transition durations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/scene/TransitionMoveInL.h"
#include "platform/engine/scene/TransitionMoveInR.h"

namespace g2d {
namespace {

using Log = std::vector<std::string>;

class RecordingScene : public Scene {
  public:
    // The log is set before the scene can enter, because the handlers below write through log_
    // unchecked. The caller gets no lasting reference and must retain the scene to keep it.
    static RecordingScene* create(const std::string& name, Log* log) {
        RecordingScene* scene = new RecordingScene();
        scene->name_ = name;
        scene->log_ = log;
        scene->init();
        return autoreleased(scene);
    }
    // The handlers call the base class first, so a line is written only after the base's own work
    // is done.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + ".onEnter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + ".onEnterTransitionDidFinish");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        log_->push_back(name_ + ".onExitTransitionDidStart");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + ".onExit");
    }
    void tick(float) { ++ticks; }
    int ticks = 0;

  private:
    std::string name_;
    Log* log_ = nullptr;
};

class SceneSwitchTest : public ::testing::Test {
  protected:
    // The retained references let a test read a scene after the director has dropped it, as A's
    // timers and reference count are read after a replace.
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
        a = RecordingScene::create("A", &log);
        b = RecordingScene::create("B", &log);
        a->retain();
        b->retain();
    }
    // The director is reset while both scenes are still held, so they exist while it lets go of
    // them.
    void TearDown() override {
        Director::reset();
        a->release();
        b->release();
    }
    void frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) director->mainLoop(dt);
    }

    Log log;
    Director* director = nullptr;
    RecordingScene* a = nullptr;
    RecordingScene* b = nullptr;
};

TEST_F(SceneSwitchTest, ReplaceIsAppliedAtTheNextFrameOldExitsBeforeNewEnters) {
    director->runWithScene(a);
    // Starting the first scene waits for a frame too, so nothing is running yet.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frames(1);
    ASSERT_EQ(director->getRunningScene(), a);
    a->schedule(schedule_selector(RecordingScene::tick), 0);
    log.clear();

    director->replaceScene(b);
    EXPECT_EQ(director->getRunningScene(), a);
    frames(1);
    EXPECT_EQ(log,
              (Log{"A.onExitTransitionDidStart", "A.onExit", "B.onEnter", "B.onEnterTransitionDidFinish"}));
    EXPECT_EQ(a->ticks, 1) << "the old scene's timers still ran in the switching frame";
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_FALSE(a->isScheduled(schedule_selector(RecordingScene::tick))) << "replaced scenes are cleaned up";
    EXPECT_EQ(a->getReferenceCount(), 1u) << "only the test holds the old scene";
}

TEST_F(SceneSwitchTest, PushKeepsTheSceneBelowAndPopResumesIt) {
    director->runWithScene(a);
    frames(1);
    a->schedule(schedule_selector(RecordingScene::tick), 0);
    director->pushScene(b);
    frames(1);
    EXPECT_EQ(a->ticks, 1);
    frames(2);
    EXPECT_EQ(a->ticks, 1) << "paused below the pushed scene";
    EXPECT_EQ(director->getSceneStackSize(), 2u);
    log.clear();
    director->popScene();
    // The first frame applies the pop and the second ticks A, taking its count from 1 to 2. A's
    // timer survived because a scene that is pushed over is paused, not cleaned up.
    frames(2);
    EXPECT_EQ(log,
              (Log{"B.onExitTransitionDidStart", "B.onExit", "A.onEnter", "A.onEnterTransitionDidFinish"}));
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(a->ticks, 2);

    // A is the last scene on the stack, so popping it leaves no running scene.
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(SceneSwitchTest, MoveInTransitionRunsBothScenesAndOrdersTheHandlers) {
    director->runWithScene(a);
    frames(1);
    a->schedule(schedule_selector(RecordingScene::tick), 0);
    // B is scheduled before it is on stage, so its timer starts only once it enters.
    b->schedule(schedule_selector(RecordingScene::tick), 0);
    log.clear();

    director->replaceScene(TransitionMoveInL::create(0.5f, b));
    frames(1);
    EXPECT_EQ(log, (Log{"A.onExitTransitionDidStart", "B.onEnter"}));
    EXPECT_FLOAT_EQ(b->getPositionX(), -director->getWinSize().width);
    frames(2);
    EXPECT_LT(b->getPositionX(), 0);
    EXPECT_GT(b->getPositionX(), -director->getWinSize().width);
    // A ticked in all three frames. B entered at the end of the first, so it ticked in two.
    EXPECT_EQ(a->ticks, 3);
    EXPECT_EQ(b->ticks, 2);
    // With these, four frames have followed the switching one: 4 * 0.125 = 0.5 s, the whole
    // duration. A exits only now, and B gets its finish handler last.
    frames(2);
    EXPECT_EQ(log,
              (Log{"A.onExitTransitionDidStart", "B.onEnter", "A.onExit", "B.onEnterTransitionDidFinish"}));
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(b->getPosition(), Vec2());
    frames(1);
    EXPECT_EQ(b->ticks, 5);
    EXPECT_FALSE(a->isScheduled(schedule_selector(RecordingScene::tick)));
}

TEST_F(SceneSwitchTest, FadeDarkensSwapsAndClears) {
    director->runWithScene(a);
    frames(1);
    auto* fade = TransitionFade::create(1.0f, b, Color3B(255, 0, 0));
    director->replaceScene(fade);
    frames(1);
    ASSERT_NE(fade->getOverlay(), nullptr);
    EXPECT_EQ(fade->getOverlay()->getColor(), Color3B(255, 0, 0));
    EXPECT_FALSE(b->isVisible());
    frames(4);  // half way: fully covered, scenes swapped
    EXPECT_EQ(fade->getOverlay()->getOpacity(), 255);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    // At 0.75 s the overlay is clearing again. Two more frames reach 1.0 s, and B itself becomes
    // the running scene in place of the transition.
    frames(2);
    EXPECT_LT(fade->getOverlay()->getOpacity(), 255);
    frames(2);
    EXPECT_EQ(director->getRunningScene(), b);
}

TEST_F(SceneSwitchTest, TransitionToTheRunningSceneIsRefused) {
    director->runWithScene(a);
    frames(1);
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it is removed before the test returns. Three lines
    // are expected: one for each refused create() and one for the null replaceScene().
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(TransitionMoveInR::create(0.3f, a), nullptr);
    EXPECT_EQ(TransitionMoveInR::create(0.3f, nullptr), nullptr);
    director->replaceScene(nullptr);
    resetLogSink();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace g2d
