/*
 * Times one director frame over a large, busy node tree, without art or touches. The scene is
 * built and started before the loop, so an iteration covers only the running of its actions and
 * the rest of the frame.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

// A scene of 2,000 nodes (40 groups of 49 under one root) with 500 endless actions.
g2d::Scene* buildScene() {
    g2d::Scene* scene = g2d::Scene::create();
    g2d::Node* root = g2d::Node::create();
    scene->addChild(root);
    int actions = 0;
    for (int group = 0; group < 40; ++group) {
        g2d::Node* parent = g2d::Node::create();
        // Depths cycle through 0 to 2 here and 0 to 4 below, so children are not added in depth
        // order.
        root->addChild(parent, group % 3);
        for (int i = 0; i < 49; ++i) {
            g2d::Node* leaf = g2d::Node::create();
            leaf->setPosition(static_cast<float>(i), static_cast<float>(group));
            parent->addChild(leaf, i % 5);
            // Thirteen leaves per group qualify, so the limit is reached at the sixth one in group
            // 38.
            if (actions < 500 && i % 4 == 0) {
                auto* move = g2d::MoveBy::create(0.5f, g2d::Vec2(10, 0));
                leaf->runAction(g2d::RepeatForever::create(
                    g2d::Sequence::create(move, move->reverse(), g2d::RotateBy::create(0.25f, 90))));
                ++actions;
            }
        }
    }
    return scene;
}

void BM_EngineFrame(benchmark::State& state) {
    g2d::Director::reset();
    g2d::Director* director = g2d::Director::getInstance();
    director->runWithScene(buildScene());
    // A zero-length frame brings the scene on stage untimed.
    director->mainLoop(0);
    for (auto _ : state) {
        director->mainLoop(1.0f / 30);
    }
    state.counters["actions"] = 500;
    g2d::Director::reset();
}
BENCHMARK(BM_EngineFrame);

}  // namespace
