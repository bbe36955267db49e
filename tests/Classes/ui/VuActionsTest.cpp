#include "ui/VuActions.h"

#include <gtest/gtest.h>

#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

// The tutorial's and the celebration's marks blink at 0.3 s, the intro story's cursor at 0.6 s.
TEST(VuActionsTest, ABlinkingNodeIsShownThenHiddenForItsPeriodEachOverAndOver) {
    for (const float seconds : {0.3f, 0.6f}) {
        SCOPED_TRACE(seconds);
        g2d::Director::reset();
        g2d::Director* director = g2d::Director::getInstance();
        g2d::Scene* scene = g2d::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);
        g2d::Node* mark = g2d::Node::create();
        mark->setVisible(false);
        scene->addChild(mark);
        mark->runAction(vu::blinking(seconds));
        // Frames of a quarter period, read in the middle of each shown or hidden half.
        const float quarter = seconds / 4;
        const bool expected[] = {true, false, true, false};
        director->mainLoop(quarter);
        for (const bool shown : expected) {
            director->mainLoop(quarter);
            EXPECT_EQ(mark->isVisible(), shown);
            for (int frame = 0; frame < 3; ++frame) director->mainLoop(quarter);
        }
        EXPECT_EQ(mark->numberOfRunningActions(), 1u);
    }
    g2d::Director::reset();
}

}  // namespace
