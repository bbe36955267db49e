/*
 * Runs engine actions on a node through real director frames and checks where the node ends up,
 * when callbacks fire and which references keep objects alive. An action handed to runAction
 * advances only through mainLoop, so a test starts actions, steps frames of a fixed length and
 * then reads the node. The fixture enters its scene first, because a node outside the running
 * scene holds its actions. The director is shared, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"

namespace g2d {
namespace {

class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
        scene = Scene::create();
        director->runWithScene(scene);
        // A zero-length frame carries out the scene switch without spending any action time.
        director->mainLoop(0);
        node = Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }
    void TearDown() override { Director::reset(); }
    // Steps of 0.125 are exact in binary, so four of them add up to exactly 0.5 and a half-second
    // action completes on the fourth frame.
    void frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) director->mainLoop(dt);
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

struct EndState {
    const char* name;
    // Builds the action on demand, in the case that runs it; earlier cases step frames, and each
    // frame drains the pool that holds new objects.
    std::function<FiniteTimeAction*()> make;
    std::function<bool(const Node*)> check;
};

bool near(const Vec2& a, const Vec2& b) {
    return a.fuzzyEquals(b, 1e-3f);
}

TEST_F(ActionTest, EveryActionReachesItsEndState) {
    BezierConfig curve{{30, 0}, {0, 50}, {30, 50}};
    // Expected values start from the state the loop below sets. TintBy adds (-300, -55, 10) to the
    // colour (100, 200, 255), giving -200, 145 and 265, which clamp to 0, 145 and 255. RotateTo
    // 270 ends at -90 because a quarter turn back is shorter than 270 forward.
    const EndState cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {100, 0});
         },
         [](const Node* n) {
             return near(n->getPosition(), {100, 0});
         }},
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {5, -5});
         },
         [](const Node* n) {
             return near(n->getPosition(), {15, 15});
         }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {0, 0}, 40, 2);
         },
         [](const Node* n) {
             return near(n->getPosition(), {0, 0});
         }},
        {"JumpBy",
         [] {
             return JumpBy::create(0.5f, {30, 0}, 40, 3);
         },
         [](const Node* n) {
             return near(n->getPosition(), {40, 20});
         }},
        {"BezierTo", [curve] { return BezierTo::create(0.5f, curve); },
         [](const Node* n) {
             // The curve's first point is its end; the other two bend the path. BezierTo takes the
             // end as absolute, while BezierBy below adds it to (10, 20) for (40, 20).
             return near(n->getPosition(), {30, 0});
         }},
        {"BezierBy", [curve] { return BezierBy::create(0.5f, curve); },
         [](const Node* n) {
             return near(n->getPosition(), {40, 20});
         }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 3); },
         [](const Node* n) { return n->getScaleX() == 3 && n->getScaleY() == 3; }},
        {"ScaleTo xy", [] { return ScaleTo::create(0.5f, 2, -1); },
         [](const Node* n) { return n->getScaleX() == 2 && n->getScaleY() == -1; }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 0.5f); },
         [](const Node* n) { return n->getScaleX() == 0.5f && n->getScaleY() == 0.5f; }},
        {"RotateTo", [] { return RotateTo::create(0.5f, 270); },
         [](const Node* n) { return std::fabs(n->getRotation() + 90) < 1e-3f; }},  // the short way
        {"RotateBy", [] { return RotateBy::create(0.5f, 720); },
         [](const Node* n) { return n->getRotation() == 720; }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, [](const Node* n) { return n->getOpacity() == 0; }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [](const Node* n) { return n->getOpacity() == 255; }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 100); },
         [](const Node* n) { return n->getOpacity() == 100; }},
        {"TintTo", [] { return TintTo::create(0.5f, 10, 20, 30); },
         [](const Node* n) { return n->getColor() == Color3B(10, 20, 30); }},
        {"TintBy clamps", [] { return TintBy::create(0.5f, -300, -55, 10); },
         [](const Node* n) { return n->getColor() == Color3B(0, 145, 255); }},
        {"Blink restores", [] { return Blink::create(0.5f, 3); },
         [](const Node* n) { return n->isVisible(); }},
        {"DelayTime", [] { return DelayTime::create(0.5f); },
         [](const Node* n) {
             return near(n->getPosition(), {10, 20});
         }},
        {"Hide", [] { return Hide::create(); }, [](const Node* n) { return !n->isVisible(); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); },
         [](const Node* n) { return !n->isVisible(); }},
        {"Place",
         [] {
             return Place::create({1, 2});
         },
         [](const Node* n) {
             return near(n->getPosition(), {1, 2});
         }},
        {"Repeat",
         [] {
             return Repeat::create(MoveBy::create(0.125f, {1, 0}), 4);
         },
         [](const Node* n) {
             // Four runs of 0.125 seconds fill the half second, each adding 1 to x: 10 + 4 = 14.
             return near(n->getPosition(), {14, 20});
         }},
        {"Spawn",
         [] {
             return Spawn::create(MoveBy::create(0.5f, {1, 0}), FadeTo::create(0.25f, 9));
         },
         [](const Node* n) {
             // The fade is over after 0.25 seconds, and its 9 must hold while the move runs on to
             // 0.5.
             return near(n->getPosition(), {11, 20}) && n->getOpacity() == 9;
         }},
        {"EaseIn",
         [] {
             return EaseIn::create(MoveBy::create(0.5f, {8, 0}), 3);
         },
         [](const Node* n) {
             // Easing changes the pace and not the goal: 1 to the third power is still 1, so the
             // full 8 is added to 10.
             return near(n->getPosition(), {18, 20});
         }},
        {"EaseOut",
         [] {
             return EaseOut::create(MoveBy::create(0.5f, {8, 0}), 3);
         },
         [](const Node* n) {
             return near(n->getPosition(), {18, 20});
         }},
        {"EaseInOut",
         [] {
             return EaseInOut::create(MoveBy::create(0.5f, {8, 0}), 3);
         },
         [](const Node* n) {
             return near(n->getPosition(), {18, 20});
         }},
        {"EaseSineInOut",
         [] {
             return EaseSineInOut::create(MoveBy::create(0.5f, {8, 0}));
         },
         [](const Node* n) {
             return near(n->getPosition(), {18, 20});
         }},
        {"Speed",
         [] {
             return static_cast<FiniteTimeAction*>(Speed::create(MoveBy::create(1, {8, 0}), 2));
         },
         [](const Node* n) {
             // Double speed takes the one-second move through in 0.5 seconds, so it fits the four
             // frames.
             return near(n->getPosition(), {18, 20});
         }},
    };
    for (const EndState& c : cases) {
        // The cases share one node, so each property that a case may change is put back first.
        node->setPosition(10, 20);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setColor(Color3B(100, 200, 255));
        node->setVisible(true);
        node->runAction(c.make());
        frames(4);
        // Zero shows that the action finished and was removed within the four frames, not merely
        // that the node looks right.
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
        EXPECT_TRUE(c.check(node)) << c.name;
    }
}

TEST_F(ActionTest, IntervalActionsInterpolateOverTheirDuration) {
    node->runAction(MoveBy::create(0.5f, {8, 0}));
    frames(2);
    // Two of four frames are half the move: 10 + 8 * 0.5 = 14. The stop that follows leaves the
    // node there, so the next move starts at 14.
    EXPECT_FLOAT_EQ(node->getPositionX(), 14);
    node->stopAllActions();
    node->runAction(EaseIn::create(MoveBy::create(0.5f, {8, 0}), 2));
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 16);  // 14 + 8 * 0.5^2
    node->stopAllActions();
    node->runAction(JumpBy::create(0.5f, {0, 0}, 40, 1));
    frames(2);
    // A single hop of height 40 peaks halfway, and y was still 20, so 20 + 40 = 60.
    EXPECT_FLOAT_EQ(node->getPositionY(), 60);  // top of the hop
}

TEST_F(ActionTest, SequenceCallbackRunsOnTheFrameItsPredecessorCompletes) {
    std::vector<unsigned int> calls;
    node->runAction(Sequence::create(MoveBy::create(0.25f, {1, 0}),
                                     CallFunc::create([&] { calls.push_back(director->getTotalFrames()); }),
                                     DelayTime::create(0.25f), CallFuncN::create([&](Node* n) {
                                         EXPECT_EQ(n, node);
                                         calls.push_back(director->getTotalFrames());
                                     })));
    unsigned int start = director->getTotalFrames();
    frames(6);
    // Each 0.25-second step takes two frames, and its callback runs in the frame that ends it. Two
    // further frames are run so that a repeated call would show up as an extra entry.
    EXPECT_EQ(calls, (std::vector<unsigned int>{start + 2, start + 4}));
}

TEST_F(ActionTest, ActionStartedThisFrameTakesItsFirstStepNextFrame) {
    int runs = 0;
    node->runAction(CallFunc::create([&] {
        ++runs;
        // Started inside the action pass: waits a frame even with no delay.
        node->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { runs += 10; })));
    }));
    frames(1);
    EXPECT_EQ(runs, 1);
    frames(1);
    EXPECT_EQ(runs, 11);
}

TEST_F(ActionTest, TagsStopAndLookUp) {
    Action* slow = node->runAction(MoveBy::create(10, {1, 0}));
    slow->setTag(5);
    Action* other = node->runAction(RotateBy::create(10, 90));
    EXPECT_EQ(node->getActionByTag(5), slow);
    EXPECT_EQ(node->getActionByTag(6), nullptr);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAction(other);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RunningActionKeepsItsTargetAlive) {
    Node* flying = Node::create();
    scene->addChild(flying);
    flying->runAction(Sequence::create(MoveBy::create(0.25f, {1, 0}), RemoveSelf::create(false)));
    // The pool, the scene and the running action account for the references here; the removal
    // below gives up the scene's.
    unsigned int before = flying->getReferenceCount();
    flying->removeFromParentAndCleanup(false);
    EXPECT_EQ(flying->getReferenceCount(), before - 1);
    frames(1);  // autoreleased reference gone; the action manager still holds it
    EXPECT_GE(flying->getReferenceCount(), 1u);
    scene->addChild(flying);
    // Two frames complete the move, and RemoveSelf follows in the second. The check then asks the
    // scene, where one child means just node, because flying may no longer exist.
    frames(3);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "RemoveSelf took it out";
}

TEST_F(ActionTest, RemoveSelfWithCleanupStopsTheRestOfTheNodesActions) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->runAction(RepeatForever::create(RotateBy::create(0.25f, 90)));
    doomed->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create()));
    // This reference keeps the node readable after its removal; the count of 1 later shows that
    // neither the scene nor the endless rotation still holds it.
    doomed->retain();
    frames(3);
    EXPECT_EQ(doomed->getParent(), nullptr);
    EXPECT_EQ(doomed->numberOfRunningActions(), 0u);
    EXPECT_EQ(doomed->getReferenceCount(), 1u);
    doomed->release();
}

TEST_F(ActionTest, CallbackMayStopTheSequenceThatRunsIt) {
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     DelayTime::create(0.5f), CallFunc::create([&] { ++after; })));
    // Six frames last 0.75 seconds, longer than the 0.5-second delay, so the last callback would
    // have run had the sequence survived the stop from its own first step.
    frames(6);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverLoopsAndRepeatCountsRuns) {
    int loops = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++loops; }))));
    frames(8);
    // Eight frames make one second, enough for four rounds of 0.25.
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();

    int runs = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++runs; }), 3));
    frames(2);
    EXPECT_EQ(runs, 3);
}

TEST_F(ActionTest, NodeOffStageHoldsItsActionsAndDirectorPauseFreezesThem) {
    Node* waiting = Node::create();
    waiting->runAction(MoveBy::create(0.5f, {4, 0}));
    frames(2);
    // The node is not in the scene yet, so the time passing here must not count. Once it is added,
    // one frame gives 4 * 0.125 / 0.5 = 1.
    EXPECT_EQ(waiting->getPositionX(), 0);
    scene->addChild(waiting);
    frames(1);
    EXPECT_FLOAT_EQ(waiting->getPositionX(), 1);

    director->pause();
    frames(3);
    EXPECT_FLOAT_EQ(waiting->getPositionX(), 1);
    director->resume();
    frames(1);
    EXPECT_FLOAT_EQ(waiting->getPositionX(), 2);
}

TEST_F(ActionTest, ReversesUndoAndClonesStartFresh) {
    node->runAction(
        Sequence::create(MoveBy::create(0.25f, {4, 2}), MoveBy::create(0.25f, {4, 2})->reverse()));
    frames(4);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10, 20), 1e-4f));

    auto* scale = ScaleBy::create(0.25f, 2);
    // Reversing a scale by 2 gives a scale by 1/2, so the pair returns to 1. A scale by 0 has no
    // such inverse and MoveTo holds just its goal, so both return null below.
    node->runAction(Sequence::create(scale, scale->reverse()));
    frames(4);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);

    auto* spin = RotateBy::create(0.25f, 30);
    // The second turn needs its own copy because an action object carries the progress of its run;
    // each adds 30.
    node->runAction(Sequence::create(spin, spin->clone()));
    frames(4);
    EXPECT_FLOAT_EQ(node->getRotation(), 60);
}

TEST_F(ActionTest, SpawnReverseEndsItsShorterPartsTogether) {
    // Forward, the fade fills the first 0.25 seconds and then waits; reversed, the wait comes
    // first. After three frames the fade-in is half done, 255 * 0.5 = 127.5, expected as 128. The
    // move runs backwards throughout, 10 - 8 = 2.
    node->runAction(Spawn::create(MoveBy::create(0.5f, {8, 0}), FadeOut::create(0.25f))->reverse());
    frames(1);
    EXPECT_EQ(node->getOpacity(), 255) << "the reversed fade waits for the first half";
    frames(2);
    EXPECT_EQ(node->getOpacity(), 128);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getPositionX(), 2);
}

TEST_F(ActionTest, EasingCurvesStartAtZeroAndEndAtOne) {
    struct Curve {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        // Eased progress at half time: 0.5^2 = 0.25 and 0.5^(1/2) = 0.7071 for the power curves, 1
        // - cos(45°) = 0.2929 and sin(45°) = 0.7071 for the sine ones; the in-out curves cross the
        // middle at 0.5.
        float half;
    };
    const Curve curves[] = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25f},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.70710678f},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.5f},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.29289322f},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.70710678f},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
    };
    for (const Curve& c : curves) {
        node->setPosition(0, 0);
        node->runAction(c.wrap(MoveBy::create(0.5f, {100, 0})));
        frames(2);
        EXPECT_NEAR(node->getPositionX(), 100 * c.half, 1e-3) << c.name;
        frames(2);
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3) << c.name;
    }
}

// Target for the member-function callbacks; it stores what they were passed so that the test can
// compare it.
class Receiver : public Node {
  public:
    static Receiver* create() { return autoreleased(new Receiver()); }
    void plain() { ++plainCalls; }
    void withNode(Node* n) { seen = n; }
    void withData(Node*, void* data) { received = data; }
    int plainCalls = 0;
    Node* seen = nullptr;
    void* received = nullptr;
};

TEST_F(ActionTest, MemberCallbacksRetainTheirTargetAndPassNodeAndData) {
    Receiver* receiver = Receiver::create();
    int payload = 7;
    auto* call = CallFunc::create(receiver, callfunc_selector(Receiver::plain));
    // One reference belongs to the pool and one to the callback action.
    EXPECT_EQ(receiver->getReferenceCount(), 2u);
    node->runAction(
        Sequence::create(call, CallFuncN::create(receiver, callfuncN_selector(Receiver::withNode)),
                         CallFuncND::create(receiver, callfuncND_selector(Receiver::withData), &payload)));
    // Without this reference the receiver could be freed before the checks read it, since one
    // frame finishes the three instant actions and drains the pool.
    receiver->retain();
    frames(1);
    EXPECT_EQ(receiver->plainCalls, 1);
    EXPECT_EQ(receiver->seen, node);
    EXPECT_EQ(receiver->received, &payload);
    EXPECT_EQ(receiver->getReferenceCount(), 1u) << "finished actions let their targets go";
    receiver->release();
}

}  // namespace
}  // namespace g2d
