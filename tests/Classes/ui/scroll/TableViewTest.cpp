/*
 * Drives vu::TableView on a running scene with simulated touches and frames, and checks where the
 * rows end up. The fixture resets the engine around each test and maps touch points straight to
 * design points. Drags move the list at once, while sliding back, inertia, fades and animated
 * removal advance as frames() runs the main loop. Heights grow upward, and a row's position is its
 * bottom edge, so 0 is the list's lower edge and 300 its upper one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/ZR_Engine.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuMenus.h"

namespace {

using g2d::Point;

constexpr float kFrame = 1.0f / 30;

class PressCounter : public g2d::Ref {
  public:
    void cbPressed(g2d::Ref*) { ++presses; }
    int presses = 0;
};

// A list 300 points high at the screen's origin on a running scene; touches in design points.
class TableViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g2d::resetEngine();
        // The names are static and outlive a list, so they are cleared before and after each test;
        // the scroll bar test sets its own.
        vu::TableView::_scrollBarNames = {};
        scene = g2d::Scene::create();
        g2d::Director::getInstance()->runWithScene(scene);
        frames(1);
        g2d::TouchDispatcher::getInstance().setScreenToDesign([](const g2d::Vec2& p) { return p; });
    }
    void TearDown() override {
        vu::TableView::_scrollBarNames = {};
        ZR_ENGINE::ZR_Engine::reset();
        g2d::resetEngine();
    }

    vu::TableView* makeList(int rows, float rowHeight, float gap = 0) {
        vu::TableView* list = vu::TableView::create();
        list->initWithSize(g2d::Size(320, 300));
        list->setGap(gap);
        scene->addChild(list);
        for (int i = 0; i < rows; ++i) list->push_back(row(rowHeight));
        return list;
    }
    static vu::TableNode* row(float height) {
        vu::TableNode* node = vu::TableNode::create();
        node->setContentSize(g2d::Size(320, height));
        return node;
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) g2d::Director::getInstance()->mainLoop(kFrame);
    }
    // Sends one phase of a single finger, chosen by the member pointer. The id is the same in each
    // call, so that begin, move and end belong to one touch.
    static void touch(void (g2d::TouchDispatcher::*phase)(int, const int[], const float[], const float[]),
                      Point p) {
        const int ids[] = {1};
        const float xs[] = {p.x};
        const float ys[] = {p.y};
        (g2d::TouchDispatcher::getInstance().*phase)(1, ids, xs, ys);
    }
    static void down(Point p) { touch(&g2d::TouchDispatcher::handleTouchesBegin, p); }
    static void move(Point p) { touch(&g2d::TouchDispatcher::handleTouchesMove, p); }
    static void up(Point p) { touch(&g2d::TouchDispatcher::handleTouchesEnd, p); }
    // A finger from one point to another in steps of the given size, then lifted.
    static void drag(Point from, float dy, float step) {
        down(from);
        Point at = from;
        // Rounds down, so a distance that is no multiple of the step ends short: 25 in steps of 10
        // moves 20.
        const int steps = static_cast<int>(std::abs(dy) / step);
        for (int i = 0; i < steps; ++i) {
            at.y += dy > 0 ? step : -step;
            move(at);
        }
        up(at);
    }
    // The row has to exist, since childAtIndex returns null for an index out of range.
    static float y(const vu::TableView* list, int i) { return list->childAtIndex(i)->getPositionY(); }

    g2d::Scene* scene = nullptr;
};

TEST_F(TableViewTest, RowsStackFromTheTopWithTheGapAndRemovalKeepsTheHeightRight) {
    vu::TableView* list = makeList(3, 50, 4);
    // The first row's bottom is at 300 - 50 = 250, and each further row is 50 + 4 lower: 196, then
    // 142. The content height counts gaps only between rows: 3 * 50 + 2 * 4 = 158.
    EXPECT_EQ(y(list, 0), 250);
    EXPECT_EQ(y(list, 1), 196);
    EXPECT_EQ(y(list, 2), 142);
    EXPECT_EQ(list->getContentHeight(), 158);
    EXPECT_EQ(list->childAtIndex(-1), nullptr);
    EXPECT_EQ(list->childAtIndex(3), nullptr);
    EXPECT_EQ(list->childAtLast(), list->childAtIndex(2));

    list->removeNode(list->childAtIndex(0));
    // A removed row takes one gap with it: 158 - 54 = 104, then 50. The last row has no gap left
    // to take, so the height ends at 0 and not at -4.
    EXPECT_EQ(list->getContentHeight(), 104);
    EXPECT_EQ(y(list, 0), 196) << "the other rows do not move";
    list->removeNode(list->childAtIndex(0));
    EXPECT_EQ(list->getContentHeight(), 50);
    list->removeNode(list->childAtIndex(0));
    EXPECT_EQ(list->getContentHeight(), 0);
    list->removeNode(nullptr);
    EXPECT_EQ(list->childrenCount(), 0);
}

TEST_F(TableViewTest, AShortListSnapsBackToTheTopWhicheverWayItWasDragged) {
    // Two rows of 50 fit in 300 points, so there is nothing to scroll and the top is the only
    // resting place.
    for (float dy : {-40.0f, 40.0f}) {
        vu::TableView* list = makeList(2, 50);
        drag(Point(160, 150), dy, 5);
        // Shows that the drag did move the rows; without it the check after the frames would also
        // pass for a list that ignored the touch.
        EXPECT_NE(y(list, 0), 250);
        frames(6);
        EXPECT_FLOAT_EQ(y(list, 0), 250) << "dragged by " << dy;
        // The next round adds another list at the same place, and this one should not receive its
        // touches.
        list->removeFromParent();
    }
}

TEST_F(TableViewTest, ALongListPulledPastItsEndSlidesBackWithoutInertia) {
    vu::TableView* list = makeList(10, 50);  // 500 points of rows in 300
    drag(Point(160, 50), 260, 10);           // last row's bottom at -200 + 260 = 60
    EXPECT_FLOAT_EQ(y(list, 9), 60);
    frames(1);
    // Inertia would carry the last 10-point step on, from 60 to 70. The row has to be on its way
    // back instead, but not there yet, as the return takes several frames.
    EXPECT_LT(y(list, 9), 60);
    EXPECT_GT(y(list, 9), 0);
    frames(4);
    EXPECT_FLOAT_EQ(y(list, 9), 0);
}

TEST_F(TableViewTest, InertiaCarriesTheLastStepOnAndDecaysByThreeATick) {
    vu::TableView* list = makeList(10, 50);
    // The drag leaves the last row's bottom at -200 + 30 = -170. Inertia adds 10 + 7 + 4 + 1 = 22
    // more, so the list stays clear of its end and no sliding back disturbs the steps.
    drag(Point(160, 100), 30, 10);  // rows cover the list throughout; last step 10 points up
    std::vector<float> steps;
    float last = y(list, 0);
    for (int i = 0; i < 6; ++i) {
        frames(1);
        steps.push_back(y(list, 0) - last);
        last = y(list, 0);
    }
    // Each tick moves by 3 less than the one before; after 1 the next value would fall below zero,
    // so the movement stops at 0.
    EXPECT_EQ(steps, (std::vector<float>{10, 7, 4, 1, 0, 0}));
}

TEST_F(TableViewTest, ADragThatStartsOnARowButtonScrollsAndDoesNotPressIt) {
    vu::TableView* list = makeList(10, 50);
    PressCounter counter;
    g2d::Node* image = g2d::Node::create();
    image->setContentSize(g2d::Size(100, 40));
    vu::Button* button =
        vu::addButton(list->childAtIndex(1), image, nullptr, &counter, menu_selector(PressCounter::cbPressed),
                      Point(160, 25), 0, 0x24, -128, false);
    // The button's position is relative to its parent, while touches are given in world points.
    const Point onButton = button->getParent()->convertToWorldSpace(button->getPosition());
    const float before = y(list, 0);
    drag(onButton, 20, 2);
    EXPECT_EQ(counter.presses, 0);
    EXPECT_FLOAT_EQ(y(list, 0), before + 20);

    // Lets the movement left over from the drag die out. The button's place is then read again,
    // because its row has moved.
    frames(30);
    const Point again = button->getParent()->convertToWorldSpace(button->getPosition());
    down(again);
    up(again);
    EXPECT_EQ(counter.presses, 1) << "a tap on the row button still presses it";

    // Switching scrolling off stops drags from moving the rows, so the point found above still
    // lies on the button for the tap below.
    list->setScrollState(false);
    const float still = y(list, 0);
    drag(again, 20, 2);
    EXPECT_EQ(y(list, 0), still);
    down(again);
    up(again);
    // One tap before and one now make 2, so the drag on the switched-off list did not press the
    // button either.
    EXPECT_EQ(counter.presses, 2) << "buttons work while the list is switched off";
}

TEST_F(TableViewTest, MoveToContentAlignsTheRowWithAnEdge) {
    vu::TableView* list = makeList(10, 50);
    list->moveToContent(7);
    // moveToContent puts the row's bottom on the list's lower edge; moveToContentTop puts its top,
    // 50 points higher, on the upper edge at 300.
    EXPECT_FLOAT_EQ(y(list, 7), 0);
    list->moveToContentTop(2);
    EXPECT_FLOAT_EQ(y(list, 2) + 50, 300);
    // Valid indexes run from 0 to 9, so 10 is the first one past the end.
    list->moveToContent(10);  // out of range: nothing
    EXPECT_FLOAT_EQ(y(list, 2) + 50, 300);
}

TEST_F(TableViewTest, RemovingWithAnimationClosesTheGapOverThreeTenths) {
    vu::TableView* list = makeList(3, 50, 4);
    list->removeNodeWithAnimation(list->childAtIndex(0));
    // 12 frames of 1/30 s make 0.4 s, enough for the 0.3 s animation to finish.
    frames(12);
    ASSERT_EQ(list->childrenCount(), 2);
    // Unlike after removeNode, the remaining rows move up, to the places that the first two rows
    // had.
    EXPECT_FLOAT_EQ(y(list, 0), 250);
    EXPECT_FLOAT_EQ(y(list, 1), 196);
    EXPECT_EQ(list->getContentHeight(), 104);
}

TEST_F(TableViewTest, ScrollBarFadesInWhileDraggedAndOutAfterwards) {
    // Set before the list is made, so that the list has a scroll bar to return.
    vu::TableView::_scrollBarNames = {"a", "b", "c", "d", "e", "f"};
    vu::TableView* list = makeList(10, 50);
    vu::ScrollView* bar = list->getScrollBar();
    ASSERT_NE(bar, nullptr);
    frames(20);
    // 20 frames, about 0.67 s, pass first, so the check sees the bar at rest and hidden.
    EXPECT_EQ(bar->getThumbMiddle()->getOpacity(), 0);
    // The finger only rests on the list; touching it is enough to bring the bar in, without any
    // move.
    down(Point(160, 100));
    frames(10);
    EXPECT_EQ(bar->getThumbMiddle()->getOpacity(), 255);
    up(Point(160, 100));
    frames(20);
    EXPECT_EQ(bar->getThumbMiddle()->getOpacity(), 0);
}

}  // namespace
