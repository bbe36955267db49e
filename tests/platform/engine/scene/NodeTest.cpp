/*
 * Checks the rules of the scene tree: child order, transforms and their inverses, cascading
 * opacity and colour, and what adding or removing a node does to its running state. Tests of pure
 * tree logic work on detached nodes. Those about running nodes hang them on the fixture's scene,
 * which the Director has already started, and move time on with frames(). The Director is shared,
 * so it is reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"

namespace g2d {
namespace {

// A node that counts its scheduled calls, so a test can see whether its schedule is running,
// paused or gone.
class Counter : public Node {
  public:
    static Counter* create() { return autoreleased(new Counter()); }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

class NodeTest : public ::testing::Test {
  protected:
    // The reset comes first so that nothing left in the shared Director reaches this test. The
    // zero-length frame then starts the scene without passing time, so nodes added to it later run
    // at once.
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
        scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);
    }
    void TearDown() override { Director::reset(); }
    // Runs whole Director frames, which drive scheduled calls and actions alike; at the default
    // step two frames make 0.2 seconds.
    void frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) director->mainLoop(dt);
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
};

// Reads the tags in the order getChildren gives them and does no sorting of its own, so the tests
// see the node's own order.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZAndKeepInsertionOrderWithinAZ) {
    Node* parent = Node::create();
    // The arguments after the child are its z and its tag. The tags are out of step with the z
    // values, so the expected list can only come from sorting by z.
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), 0, 20);
    parent->addChild(Node::create(), 1, 30);
    parent->addChild(Node::create(), -1, 40);
    parent->addChild(Node::create(), 0, 50);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{40, 20, 50, 10, 30}));
    // A reordered child goes after the others of its new z.
    parent->reorderChild(parent->getChildByTag(20), 1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{40, 50, 10, 30, 20}));
    // Changing z through the child follows the same rule as reorderChild: 30 lands behind 40,
    // which already has z -1.
    parent->getChildByTag(30)->setZOrder(-1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{40, 30, 50, 10, 20}));
}

TEST_F(NodeTest, AddChildGuardsAgainstMisuse) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    other->addChild(child);  // already has a parent: refused
    parent->addChild(nullptr);
    parent->addChild(parent);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // One child means that both the null and the attempt to add the node to itself left the list
    // alone.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// Each case maps a local point to world space and back. The nodes are 40x20, so a centred anchor
// is (20, 10): the first case gives 100 - 20 = 80 and 50 - 10 = 40, and scale 2 doubles that shift
// to reach (60, 30). In the last case (40, 20) lies (20, 10) from the anchor, a clockwise quarter
// turn makes that (10, -20), and adding the position gives (30, -10).
TEST_F(NodeTest, TransformsPlaceRotateScaleAndChain) {
    struct Case {
        const char* name;
        Vec2 position;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local;
        Vec2 expected;
    };
    const Case cases[] = {
        {"anchor at centre", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, false, {0, 0}, {80, 40}},
        {"ignored anchor", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {100, 50}},
        {"scale about anchor", {100, 50}, {0.5f, 0.5f}, 2, 2, 0, false, {0, 0}, {60, 30}},
        {"negative x mirrors", {100, 50}, {0, 0}, -1, 1, 0, false, {10, 5}, {90, 55}},
        {"clockwise 90", {0, 0}, {0, 0}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {"clockwise 90 about centre", {20, 10}, {0.5f, 0.5f}, 1, 1, 90, false, {40, 20}, {30, -10}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_TRUE(world.fuzzyEquals(c.expected, 1e-4f))
            << c.name << ": (" << world.x << ", " << world.y << ")";
        // The inverse must undo anchor, scale and rotation together; the tolerance allows for
        // float rounding.
        EXPECT_TRUE(node->convertToNodeSpace(world).fuzzyEquals(c.local, 1e-4f)) << c.name;
    }
}

TEST_F(NodeTest, ParentChainAndBoundingBox) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);
    // Rotated by a quarter turn, the 10x20 box lies 20 wide and 10 high about its position.
    Rect box = child->boundingBox();
    // The box is in the parent's coordinates, so the parent's position and scale play no part: 20
    // wide around x 10 starts at 0, and 10 high around y 0 starts at -5.
    EXPECT_NEAR(box.getMinX(), 0, 1e-4);
    EXPECT_NEAR(box.getMinY(), -5, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 10, 1e-4);
    // The AR calls measure from the anchor instead of the corner, so the zero point lands on the
    // child's position: 100 + 2 * 10 = 120 across.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2()).fuzzyEquals(Vec2(120, 100), 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(120, 100)).fuzzyEquals(Vec2(), 1e-4f));
    Vec2 round = child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, 7)));
    EXPECT_TRUE(round.fuzzyEquals(Vec2(3, 7), 1e-4f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    // The parent's opacity has no effect yet, because cascading is still off.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    // Cascading is decided at each level, so the grandchild is cut off until its own parent passes
    // the value on.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    // Cascading changes the displayed value only; the child's own opacity stays as it was set.
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 128, 0));
    child->setColor(Color3B(128, 255, 255));
    // Multiplied per channel over 255: 255 with 128 gives 128, 128 with 255 gives 128, and
    // anything with 0 gives 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    // Once removed, the child shows its own values again, although the former parent's opacity is
    // 0.
    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreeAndWithoutKeepsItForLater) {
    for (bool cleanup : {true, false}) {
        Counter* parent = Counter::create();
        Counter* child = Counter::create();
        parent->addChild(child);
        scene->addChild(parent);
        // Interval 0 asks for a call on every frame, so the ticks count the frames in which the
        // child ran.
        child->schedule(schedule_selector(Counter::tick), 0);
        child->runAction(MoveBy::create(1, Vec2(10, 0)));
        frames(2);
        ASSERT_EQ(child->ticks, 2);
        // Removal drops the tree's reference, so the test holds one of its own until the parent is
        // back in the scene.
        parent->retain();
        parent->removeFromParentAndCleanup(cleanup);
        EXPECT_FALSE(child->isRunning());
        frames(2);
        EXPECT_EQ(child->ticks, 2) << "paused or stopped while off stage";
        scene->addChild(parent);
        parent->release();
        frames(2);
        // With cleanup the schedule is gone and the count stays at 2; without it two more frames
        // bring it to 4.
        EXPECT_EQ(child->ticks, cleanup ? 2 : 4) << "cleanup " << cleanup;
        EXPECT_EQ(child->numberOfRunningActions(), cleanup ? 0u : 1u);
        // The action moves 10 units in one second, so 1 per frame: it stops at 2 when cleaned up
        // and goes on from there to 4 when kept.
        EXPECT_NEAR(child->getPositionX(), cleanup ? 2 : 4, 1e-4) << "cleanup " << cleanup;
        // Takes this round's nodes off the scene so that they do not run on during the next one.
        parent->removeFromParent();
    }
}

TEST_F(NodeTest, RunningStateFollowsTheScene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    // Added below a parent that is already running, so it has to start at once and not wait for
    // the scene to be entered again.
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    parent->removeFromParent();
    // Leaving the scene reaches the whole subtree, including the node two levels down that was
    // added late.
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTest, UserObjectTagAndNameLookups) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setName("hero");
    parent->addChild(child, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByName("hero"), child);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);

    Node* carried = Node::create();
    parent->setUserObject(carried);
    // One reference comes from creation and one from the parent that now holds the object.
    EXPECT_EQ(carried->getReferenceCount(), 2u);
    // Setting the same object again must leave the count unchanged: an extra retain would leak it,
    // and an extra release could free it while it is still held.
    parent->setUserObject(carried);
    EXPECT_EQ(carried->getReferenceCount(), 2u);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace g2d
