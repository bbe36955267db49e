/*
 * Drives CallBackDummy through a real action sequence: after a delay, cbRemoveNode gets a node as
 * its data and must detach it, empty it and stop its actions. Time passes only through the
 * director's mainLoop calls.
 */
#include "ui/CallBackDummy.h"

#include <gtest/gtest.h>

#include "platform/engine/actions/CallFuncND.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"

using vu::CallBackDummy;

namespace {

class CallBackDummyTest : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        CallBackDummy::resetInstance();
        g2d::Director::reset();
    }
};

TEST_F(CallBackDummyTest, DelayedRemovalTakesTheNodeItsChildrenAndActionsOff) {
    g2d::Director* director = g2d::Director::getInstance();
    g2d::Scene* scene = g2d::Scene::create();
    director->runWithScene(scene);
    // A step of zero length lets the director take up the scene without using any of the delay.
    director->mainLoop(0);

    g2d::Node* banner = g2d::Node::create();
    g2d::Node* child = g2d::Node::create();
    banner->addChild(child);
    scene->addChild(banner);
    child->runAction(g2d::DelayTime::create(10));
    banner->runAction(g2d::DelayTime::create(10));
    // Removal drops the parents' references, so these keep both nodes alive for the checks below.
    const g2d::RefPtr<g2d::Node> watchBanner(banner), watchChild(child);

    CallBackDummy* dummy = CallBackDummy::instance();
    scene->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(0.5f),
        g2d::CallFuncND::create(dummy, callfuncND_selector(CallBackDummy::cbRemoveNode), banner)));
    // 0.3 is short of the 0.5 delay; the second step reaches 0.6 and fires the callback. The 10
    // second actions are still unfinished then, so a count of 0 means they were stopped.
    director->mainLoop(0.3f);
    EXPECT_EQ(banner->getParent(), scene);
    director->mainLoop(0.3f);

    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(banner->getChildrenCount(), 0u);
    EXPECT_EQ(banner->numberOfRunningActions(), 0u);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_EQ(CallBackDummy::instance(), dummy);
}

TEST_F(CallBackDummyTest, NoDataAndTheSwallowingHandlerDoNothing) {
    CallBackDummy* dummy = CallBackDummy::instance();
    // Null data is accepted and ignored.
    dummy->cbRemoveNode(nullptr, nullptr);
    dummy->cbDoNothing(dummy);
    EXPECT_FALSE(dummy->isRunning());
}

}  // namespace
