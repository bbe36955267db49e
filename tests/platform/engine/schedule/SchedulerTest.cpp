/*
 * Checks the scheduler's timing by running frames of a chosen length through the director and
 * comparing what the callbacks received. Ticker stores the dt values it is given, so a test sees
 * both how often a timer fired and how much time it was told had passed. The fixture puts one
 * Ticker on a running scene, since the timers of nodes off stage stand still. Within a frame,
 * update callbacks run first, by rising priority, and timers after them; a callback may change the
 * schedule while that pass is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/schedule/Scheduler.h"

namespace g2d {
namespace {

// Keeps the callbacks' records apart, so a test can run two timers and the per-frame update on one
// node without mixing their results.
class Ticker : public Node {
  public:
    static Ticker* create() { return autoreleased(new Ticker()); }
    void tick(float dt) { ticks.push_back(dt); }
    void other(float dt) { others.push_back(dt); }
    void update(float dt) override { updates.push_back(dt); }
    std::vector<float> ticks;
    std::vector<float> others;
    std::vector<float> updates;
};

class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
        scene = Scene::create();
        director->runWithScene(scene);
        // The scene enters in this frame; a length of 0 puts it on stage without adding time. The
        // ticker is added afterwards, so it joins a scene that is already running.
        director->mainLoop(0);
        ticker = Ticker::create();
        scene->addChild(ticker);
    }
    void TearDown() override { Director::reset(); }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) director->mainLoop(dt);
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
    Ticker* ticker = nullptr;
};

// At 30 fps each frame's dt reaches 0.02 s by itself; at 60 fps two frames add up first.
TEST_F(SchedulerTest, ShortIntervalFiresAtMostOncePerFrame) {
    for (float dt : {1.0f / 30, 1.0f / 60}) {
        ticker->ticks.clear();
        ticker->schedule(schedule_selector(Ticker::tick), 0.02f);
        frames(10, dt);
        ticker->unschedule(schedule_selector(Ticker::tick));
        ASSERT_EQ(ticker->ticks.size(), dt > 0.02f ? 10u : 5u) << "dt " << dt;
        EXPECT_FLOAT_EQ(ticker->ticks.back(), dt > 0.02f ? dt : 2 * dt);
    }
}

TEST_F(SchedulerTest, IntervalTimerFiresWithAccumulatedTimeAndRestartsFromZero) {
    struct Case {
        float interval;
        float dt;
        int frames;
        std::vector<float> expected;
    };
    // With 0.125 s frames the sum reaches 0.5 at frames 4, 8 and 12. With 0.375 s frames it is
    // 0.75 at frames 2, 4 and 6; if the extra 0.25 were carried over, the timer would fire at
    // frames 2, 3, 4 and 6 instead.
    const Case cases[] = {
        {0.5f, 0.125f, 12, {0.5f, 0.5f, 0.5f}},
        {0.5f, 0.25f, 5, {0.5f, 0.5f}},
        {0.5f, 0.375f, 6, {0.75f, 0.75f, 0.75f}},  // overshoot is not carried over
        {0.0f, 0.25f, 3, {0.25f, 0.25f, 0.25f}},   // interval 0 runs every frame
    };
    for (const Case& c : cases) {
        ticker->ticks.clear();
        ticker->schedule(schedule_selector(Ticker::tick), c.interval);
        frames(c.frames, c.dt);
        // The second case ends with 0.25 s on its clock after its fifth frame. Unscheduling
        // discards that time, or the next case would fire a frame early with 0.625.
        ticker->unschedule(schedule_selector(Ticker::tick));
        EXPECT_EQ(ticker->ticks, c.expected) << "interval " << c.interval << " dt " << c.dt;
    }
}

TEST_F(SchedulerTest, DelayRepeatAndOnce) {
    // Delay 0.5, then every 0.25, two more runs after the first.
    ticker->schedule(schedule_selector(Ticker::tick), 0.25f, 2, 0.5f);
    frames(12, 0.125f);
    // The first run comes at frame 4 and reports the whole 0.5 s delay; the others, at frames 6
    // and 8, report one interval. Four frames are left over to show that the timer has ended.
    EXPECT_EQ(ticker->ticks, (std::vector<float>{0.5f, 0.25f, 0.25f}));
    EXPECT_FALSE(ticker->isScheduled(schedule_selector(Ticker::tick)));

    ticker->scheduleOnce(schedule_selector(Ticker::other), 0.25f);
    frames(1, 0.125f);
    EXPECT_TRUE(ticker->others.empty());
    // The first of these frames completes the 0.25 s, and the other three show that the timer does
    // not fire again.
    frames(4, 0.125f);
    EXPECT_EQ(ticker->others, (std::vector<float>{0.25f}));
}

TEST_F(SchedulerTest, ScheduleOnceWithNoDelayRunsOnTheNextFrame) {
    ticker->scheduleOnce(schedule_selector(Ticker::tick), 0);
    frames(3, 0.1f);
    // Three frames were run so that a timer repeating every frame would show up as 3 ticks.
    EXPECT_EQ(ticker->ticks.size(), 1u);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAfterActions) {
    std::vector<std::string> order;
    Scheduler* scheduler = director->getScheduler();
    Ticker* late = Ticker::create();
    Ticker* early = Ticker::create();
    Ticker* middle = Ticker::create();
    scene->addChild(late);
    scene->addChild(early);
    scene->addChild(middle);
    // Registered out of order, so that only the priority can decide: -5, then 0, then 5. The timer
    // belongs to the priority 0 node and still waits for the last update.
    scheduler->scheduleUpdate(late, 5, false, [&](float) { order.push_back("late"); });
    scheduler->scheduleUpdate(early, -5, false, [&](float) { order.push_back("early"); });
    scheduler->scheduleUpdate(middle, 0, false, [&](float) { order.push_back("middle"); });
    middle->schedule([&](float) { order.push_back("timer"); }, "t");
    frames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "middle", "late", "timer"}));

    ticker->scheduleUpdate();
    frames(2, 0.1f);
    EXPECT_EQ(ticker->updates, (std::vector<float>{0.1f, 0.1f}));
    ticker->unscheduleUpdate();
    frames(1, 0.1f);
    EXPECT_EQ(ticker->updates.size(), 2u);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleSafely) {
    int selfRuns = 0;
    int laterRuns = 0;
    int victimRuns = 0;
    ticker->schedule(
        [&](float) {
            ++selfRuns;
            // This timer was registered first and runs first, so removing victim here stops it
            // within the same frame and victimRuns stays 0.
            ticker->unschedule("self");
            ticker->unschedule("victim");
            // Scheduled inside a tick: first advanced on the next one.
            ticker->schedule([&](float) { ++laterRuns; }, "later");
        },
        "self");
    ticker->schedule([&](float) { ++victimRuns; }, "victim");
    frames(1, 0.1f);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_EQ(laterRuns, 0);
    EXPECT_TRUE(ticker->isScheduled("later"));
    frames(2, 0.1f);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(laterRuns, 2);
}

TEST_F(SchedulerTest, CallbackThatReschedulesItselfOnceKeepsRunning) {
    int runs = 0;
    // A lambda has no name to refer to itself by, so it goes through a std::function captured by
    // reference, which has to outlive the frames run below.
    std::function<void(float)> again = [&](float) {
        ++runs;
        // A repeat count of 0 means a single run, so each run has to register the next. The key is
        // that of the timer now running, so ending the finished timer must not take the new one
        // with it; otherwise runs would stop at 1.
        ticker->schedule(again, "again", 0, 0, 0);
    };
    ticker->schedule(again, "again", 0, 0, 0);
    frames(3, 0.1f);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, ReschedulingChangesTheInterval) {
    ticker->schedule(schedule_selector(Ticker::tick), 1.0f);
    // The same selector on the same node changes the existing timer: 2 * 0.125 = 0.25 s is now
    // enough to fire, where 1.0 s would need 8 frames.
    ticker->schedule(schedule_selector(Ticker::tick), 0.25f);
    frames(2, 0.125f);
    EXPECT_EQ(ticker->ticks, (std::vector<float>{0.25f}));
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimersButStopsTheirClocks) {
    ticker->schedule(schedule_selector(Ticker::tick), 0.5f);
    frames(3, 0.125f);
    director->getScheduler()->pauseTarget(ticker);
    frames(10, 0.125f);
    EXPECT_TRUE(ticker->ticks.empty());
    director->getScheduler()->resumeTarget(ticker);
    // 0.375 s had passed before the pause, so one frame completes 0.5. Had the 1.25 s spent paused
    // counted, the reported time would be larger.
    frames(1, 0.125f);
    EXPECT_EQ(ticker->ticks, (std::vector<float>{0.5f}));
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNoTimerBehind) {
    Ticker* doomed = Ticker::create();
    scene->addChild(doomed);
    doomed->schedule(schedule_selector(Ticker::tick), 0);
    doomed->scheduleUpdate();
    // Without cleanup the timers stay; dropping the last reference must still remove them.
    doomed->removeFromParentAndCleanup(false);
    // The reference from create() sits in the autorelease pool and goes as frames run, so the
    // checks have to come after them.
    frames(3, 0.1f);
    EXPECT_FALSE(director->getScheduler()->isScheduled(schedule_selector(Ticker::tick), doomed));
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(doomed));
}

TEST_F(SchedulerTest, TimerOfANodeOffStageWaitsUntilItEnters) {
    Ticker* offStage = Ticker::create();
    // Without this reference the node would be destroyed by the frames that run before it has a
    // parent.
    offStage->retain();
    offStage->schedule(schedule_selector(Ticker::tick), 0);
    frames(2, 0.1f);
    EXPECT_TRUE(offStage->ticks.empty());
    scene->addChild(offStage);
    frames(2, 0.1f);
    EXPECT_EQ(offStage->ticks.size(), 2u);
    offStage->release();
}

TEST_F(SchedulerTest, BadArgumentsAreLoggedNotFatal) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    // A null selector and an empty callback are each refused with one log line. The frame run at
    // the end shows that neither was left in the scheduler to be called.
    director->getScheduler()->schedule(nullptr, ticker, 0, Scheduler::kRepeatForever, 0, false);
    director->getScheduler()->schedule(Scheduler::Callback(), ticker, "", 0, 0, 0, false);
    resetLogSink();
    EXPECT_EQ(lines.size(), 2u);
    frames(1, 0.1f);
}

}  // namespace
}  // namespace g2d
