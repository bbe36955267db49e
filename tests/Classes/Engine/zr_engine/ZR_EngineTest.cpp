/*
 * Tests the static ZR_Engine: window metrics, scene changes, the animation registry with its
 * groups, and the current layer and parent. CountingAnimation stands in for a sheet animation and
 * records its updates and removals, so the order within a pass can be compared as a list of
 * strings. An update pass ticks one group and then carries out the removals queued during it.
 * Since the engine, director and audio state is shared, the fixture resets it before and after
 * each test.
 */
#include "Engine/ZR_Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/ZR_Sound.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"

using ZR_ENGINE::ZR_Engine;
using ZR_ENGINE::ZR_Tickable;

namespace {

// Counts its ticks; can run a step on a given tick, as the end action of a sheet animation does.
class CountingAnimation : public ZR_Tickable {
  public:
    explicit CountingAnimation(std::vector<std::string>* trace = nullptr, std::string name = "")
        : trace_(trace), name_(std::move(name)) {}

    // The count is raised before the hook runs, so onTick receives 1 on the first update. The
    // trace entry also comes first, which keeps it ahead of anything the hook causes.
    void update() override {
        ++ticks;
        if (trace_) trace_->push_back(name_ + ".update");
        if (onTick) onTick(ticks);
    }
    // Taking itself out of the registry is this method's job; a queued removal reaches the
    // registry through this call.
    void remove() override {
        ++removals;
        if (trace_) trace_->push_back(name_ + ".remove");
        ZR_Engine::deregisterAnimation(this);
    }

    int ticks = 0;
    int removals = 0;
    std::function<void(int)> onTick;

  private:
    std::vector<std::string>* trace_;
    std::string name_;
};

class ZR_EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override {
        g2d::resetLogSink();
        resetAll();
    }
    static void resetAll() {
        ZR_Engine::reset();
        g2d::Director::reset();
        ZR_ENGINE::ZR_Sound::resetInstance();
        g2d::AudioEngine::reset();
    }
    // The sink holds a pointer to this fixture, so TearDown has to restore the default before the
    // fixture is destroyed.
    void captureLog() {
        g2d::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    std::vector<std::string> logLines;
};

TEST_F(ZR_EngineTest, InitEngineTakesTheWindowMetricsAndSetsBothVolumes) {
    g2d::Director* director = g2d::Director::getInstance();
    director->setFrameSize(720, 1280);
    // The height works out at about 568.9, which keeps the 720 : 1280 shape of the frame at a
    // width of 320. The centre is therefore at x = 160.
    director->setDesignResolutionSize(320, 1280 * 320.0f / 720, g2d::ResolutionPolicy::ShowAll);
    // Both volumes start away from 1, so the checks at the end show that initEngine set them.
    g2d::AudioEngine::getInstance()->setEffectsVolume(0.2f);
    g2d::AudioEngine::getInstance()->setBackgroundMusicVolume(0.3f);

    ZR_Engine::initEngine(director);

    const g2d::Size win = director->getWinSize();
    EXPECT_FLOAT_EQ(ZR_Engine::WIN_SIZE.width, 320);
    EXPECT_FLOAT_EQ(ZR_Engine::WIN_SIZE.height, win.height);
    EXPECT_FLOAT_EQ(ZR_Engine::WIN_CENTER.x, 160);
    EXPECT_FLOAT_EQ(ZR_Engine::WIN_CENTER.y, win.height / 2);
    EXPECT_FLOAT_EQ(ZR_Engine::WIN_TOP.y, win.height);
    EXPECT_FLOAT_EQ(ZR_Engine::WIN_BOTTOM.x, 160);
    EXPECT_FLOAT_EQ(ZR_Engine::WIN_BOTTOM.y, 0);
    EXPECT_FLOAT_EQ(g2d::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(g2d::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(ZR_EngineTest, ChangeSceneForgetsEveryGroupAndReplacesTheRunningScene) {
    g2d::Director* director = g2d::Director::getInstance();
    g2d::Scene* first = g2d::Scene::create();
    ZR_Engine::startScene(first);
    // startScene only hands the scene over; it becomes the running one in the director's next
    // loop.
    director->mainLoop(1.0f / 30);
    ASSERT_EQ(director->getRunningScene(), first);

    CountingAnimation inGroupZero, inGroupFifteen, queued;
    ZR_Engine::registerAnimation(&inGroupZero);
    // 15 is the last group, so the two registrations cover both ends of the range.
    ZR_Engine::registerAnimation(&inGroupFifteen, 15);
    ZR_Engine::registerAnimation(&queued);
    // Queued but not yet removed: changeScene has to drop the queue as well as the groups.
    ZR_Engine::postDeregisterAnimation(&queued);

    g2d::Scene* second = g2d::Scene::create();
    ZR_Engine::changeScene(second);
    // The engine reports the new scene at once, while the director switches only in the mainLoop
    // call at the end of this test.
    EXPECT_EQ(ZR_Engine::getCurrentScene(), second);
    for (int group = 0; group < ZR_Engine::kGroupCount; ++group)
        EXPECT_EQ(ZR_Engine::getAnimationCount(group), 0u);

    ZR_Engine::updateAnimation();
    ZR_Engine::updateAnimation(15);
    EXPECT_EQ(inGroupZero.ticks + inGroupFifteen.ticks + queued.ticks, 0);
    // The dropped queue removes nothing later either: the animations themselves are untouched.
    EXPECT_EQ(queued.removals, 0);

    director->mainLoop(1.0f / 30);
    EXPECT_EQ(director->getRunningScene(), second);
}

TEST_F(ZR_EngineTest, QueuedRemovalRunsAtTheEndOfThePassThatEnded) {
    std::vector<std::string> trace;
    CountingAnimation a(&trace, "a"), b(&trace, "b"), c(&trace, "c");
    // b reaches its end on its second tick and only queues itself, as the 0x400 end action does.
    b.onTick = [&b](int tick) {
        if (tick == 2) ZR_Engine::postDeregisterAnimation(&b);
    };
    ZR_Engine::registerAnimation(&a);
    ZR_Engine::registerAnimation(&b);
    ZR_Engine::registerAnimation(&c);

    ZR_Engine::updateAnimation();
    // The first pass brings b to tick 1 only. Clearing the trace leaves just the second pass to
    // compare.
    trace.clear();
    ZR_Engine::updateAnimation();
    // c is still ticked after b has queued itself, and b.remove comes last. Removing b in the
    // middle of the pass would disturb the list being walked.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.update", "b.update", "c.update", "b.remove"}));
    EXPECT_FALSE(ZR_Engine::isRegistered(&b));
    EXPECT_EQ(ZR_Engine::getAnimationCount(), 2u);

    trace.clear();
    ZR_Engine::updateAnimation();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.update", "c.update"}));
    EXPECT_EQ(b.removals, 1);
}

TEST_F(ZR_EngineTest, RegistryKeepsEachAnimationOnceAndIgnoresUnknownOnes) {
    CountingAnimation a, stranger;
    ZR_Engine::registerAnimation(&a);
    ZR_Engine::registerAnimation(&a);
    ZR_Engine::deregisterAnimation(&stranger);
    ZR_Engine::registerAnimation(&stranger, 16);  // no such group
    ZR_Engine::updateAnimation();
    // One tick after two registrations shows that the second one added nothing.
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(ZR_Engine::getAnimationCount(), 1u);
    EXPECT_FALSE(ZR_Engine::isRegistered(&stranger));

    // Moving to another group takes it out of the first one.
    ZR_Engine::registerAnimation(&a, 3);
    EXPECT_EQ(a.getGroup(), 3);
    EXPECT_EQ(ZR_Engine::getAnimationCount(0), 0u);
    EXPECT_EQ(ZR_Engine::getAnimationCount(3), 1u);
    // Without an argument this ticks group 0, so the animation, now in group 3, stays at one tick.
    ZR_Engine::updateAnimation();
    EXPECT_EQ(a.ticks, 1);
}

// The killer is registered first, so it runs ahead of its victim in the same pass. At the moment
// of deletion the victim is in both the group and the removal queue, and it has to vanish from
// both. CountingAnimation has no destructor of its own, so it does nothing towards that.
TEST_F(ZR_EngineTest, AnimationDestroyedDuringATickIsNeitherTickedNorRemovedLater) {
    auto* doomed = new CountingAnimation();
    CountingAnimation killer;
    killer.onTick = [&doomed](int) {
        ZR_Engine::postDeregisterAnimation(doomed);
        delete doomed;
        doomed = nullptr;
    };
    ZR_Engine::registerAnimation(&killer);
    ZR_Engine::registerAnimation(doomed);
    ZR_Engine::updateAnimation();  // the sanitizer reports any touch of the freed animation
    EXPECT_EQ(ZR_Engine::getAnimationCount(), 1u);
}

TEST_F(ZR_EngineTest, NullScenesAreReportedWithTheGamesSourceLines) {
    captureLog();
    ZR_Engine::changeScene(nullptr);
    ZR_Engine::startScene(nullptr);
    ASSERT_EQ(logLines.size(), 2u);
    // rfind with position 0 matches only at the start of the line, so this checks the prefix and
    // leaves the message text free.
    EXPECT_EQ(logLines[0].rfind("jni/../../Classes/Engine/ZR_Engine:59: ", 0), 0u) << logLines[0];
    EXPECT_EQ(logLines[1].rfind("jni/../../Classes/Engine/ZR_Engine:71: ", 0), 0u) << logLines[1];
    // A null scene is logged and then ignored: neither the engine nor the director takes it up.
    EXPECT_EQ(ZR_Engine::getCurrentScene(), nullptr);
    EXPECT_EQ(g2d::Director::getInstance()->getNextScene(), nullptr);
}

TEST_F(ZR_EngineTest, CurrentLayerAlsoSetsTheParentAndOutlivesItsScene) {
    g2d::Layer* layer = g2d::Layer::create();
    ZR_Engine::setCurrentLayer(layer);
    EXPECT_EQ(ZR_Engine::getCurrentLayer(), layer);
    EXPECT_EQ(ZR_Engine::getCurrentParent(), layer);

    g2d::Node* row = g2d::Node::create();
    // The link runs one way: setting the layer also sets the parent, but setting the parent leaves
    // the layer alone.
    ZR_Engine::setCurrentParent(row);
    EXPECT_EQ(ZR_Engine::getCurrentLayer(), layer);
    EXPECT_EQ(ZR_Engine::getCurrentParent(), row);

    // The frame's autorelease drain leaves both usable.
    g2d::Director::getInstance()->mainLoop(1.0f / 30);
    EXPECT_GE(ZR_Engine::getCurrentLayer()->getReferenceCount(), 1u);
    EXPECT_EQ(ZR_Engine::getCurrentParent()->getTag(), g2d::Node::kInvalidTag);
}

}  // namespace
