/*
 * Boots a host harness, sends it a tap and a back key, once by direct calls and once from a script
 * file, and checks what reaches delegates registered with the engine's touch and keypad
 * dispatchers. The recorders are locals of the test, while the dispatchers are shared instances,
 * so each test registers them after boot and takes them out again before it ends. Results are read
 * only after enough frames have run for the input to be played.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/touch/KeypadDelegate.h"
#include "platform/engine/touch/KeypadDispatcher.h"
#include "platform/engine/touch/TargetedTouchDelegate.h"
#include "platform/engine/touch/Touch.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "tests/support/HostHarness.h"

namespace {

// Answering true from the began call claims the touch, so its end is delivered here as well; both
// lists then grow by one for each tap.
struct TouchRecorder : g2d::TargetedTouchDelegate {
    bool ccTouchBegan(g2d::Touch* touch) override {
        began.push_back(touch->getLocation());
        return true;
    }
    void ccTouchEnded(g2d::Touch* touch) override { ended.push_back(touch->getLocation()); }
    std::vector<g2d::Vec2> began, ended;
};

struct BackRecorder : g2d::KeypadDelegate {
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

TEST(HostInputTest, TapsANodeWhereItIsShownAndTheBackKeyReachesTheEngine) {
    krvtest::HostHarness harness;
    ASSERT_TRUE(harness.boot()) << harness.error();
    harness.runFrames(1);
    g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    g2d::Node* button = g2d::Node::create();
    button->setContentSize(g2d::Size(40, 20));
    button->setPosition(100, 50);
    scene->addChild(button);

    TouchRecorder touches;
    g2d::TouchDispatcher::getInstance().addTargetedDelegate(&touches, 0, true);
    BackRecorder keys;
    g2d::KeypadDispatcher::getInstance().addDelegate(&keys);

    harness.tapNode(button);
    harness.pressBack();
    harness.runFrames(1);
    // Both recorders are removed before the ASSERTs below, because a failing ASSERT returns from
    // the test at once and would leave the dispatchers holding pointers to dead locals.
    g2d::TouchDispatcher::getInstance().removeTargetedDelegate(&touches);
    g2d::KeypadDispatcher::getInstance().removeDelegate(&keys);

    // Half of the 40 x 20 content size is (20, 10), the button's middle in its own coordinates, so
    // the expected point holds whatever its anchor is.
    const g2d::Vec2 centre = button->convertToWorldSpace(g2d::Vec2(20, 10));
    ASSERT_EQ(touches.began.size(), 1u);
    ASSERT_EQ(touches.ended.size(), 1u);
    EXPECT_TRUE(touches.began[0].fuzzyEquals(centre, 0.01f));
    EXPECT_EQ(keys.backs, 1);
}

TEST(HostInputTest, ScriptDrivesTapsBackAndTypedText) {
    // The process id in the name keeps test processes running side by side from writing over each
    // other's script.
    const auto script =
        std::filesystem::temp_directory_path() / ("krv_script_" + std::to_string(::getpid()) + ".txt");
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before the harness opens it.
    std::ofstream(script) << "# a short visit\nwait 2\ntap 320 480\nback\ntext Bob\n";
    krvtest::HostHarness::Options options;
    options.scriptFile = script.string();
    krvtest::HostHarness harness(options);
    ASSERT_TRUE(harness.boot()) << harness.error();
    TouchRecorder touches;
    g2d::TouchDispatcher::getInstance().addTargetedDelegate(&touches, 0, true);
    harness.runFrames(1);
    EXPECT_TRUE(touches.began.empty());  // the wait holds the tap back
    // The wait of 2 is met in frame 1, so the tap comes in frame 3.
    harness.runFrames(2);
    g2d::TouchDispatcher::getInstance().removeTargetedDelegate(&touches);
    ASSERT_EQ(touches.began.size(), 1u);
    // 640 x 960 pixels show the 320 x 480 design area: the screen's centre is the design's centre.
    EXPECT_TRUE(
        touches.began[0].fuzzyEquals(g2d::Director::getInstance()->convertToGL(g2d::Vec2(320, 480)), 0.01f));
    // The typed text adds no entry of its own here: the tap and the back key make up the two.
    const auto inputs = harness.host().log().entriesOf("input");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[1].name, "back");
    std::filesystem::remove(script);
}

}  // namespace
