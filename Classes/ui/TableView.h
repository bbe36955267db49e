#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "ui/ClipLayer.h"
#include "ui/TableNode.h"

namespace vu {

class ScrollView;

// The vertical list of every list screen: rows stacked from the top edge down with a fixed gap,
// dragged with one finger, carried on by inertia when they cover the whole list and snapped back
// when pulled past an end. Taps belong to the buttons inside the rows, whose press a drag of more
// than a few points cancels; row buttons must not swallow, so a drag that starts on one still
// reaches the list.
class TableView : public ClipLayer {
  public:
    static constexpr int kScrollBarCount = 6;
    static constexpr float kInertiaInterval = 0.01f;
    static constexpr float kInertiaDecay = 3;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kScrollEndDelay = 0.2f;
    static constexpr float kBarUpdateInterval = 0.04f;
    static constexpr float kRowAnimationSeconds = 0.3f;
    static constexpr float kBarInset = 10;

    // Track top, bottom and middle, then thumb top, bottom and middle (sprite frames); set once at
    // start-up. Lists get no bar while the first is empty.
    static std::array<std::string, kScrollBarCount> _scrollBarNames;

    static TableView* create();
    ~TableView() override;

    void initWithSize(const g2d::Size& size);

    // Applies to rows appended afterwards.
    void setGap(float gap) { gap_ = gap; }
    float getGap() const { return gap_; }
    // Appends the row below the last one (or at the top edge).
    void push_back(TableNode* row, int z = 0);
    // The other rows stay where they are.
    void removeNode(TableNode* row);
    // The row shrinks away upwards and the rows below it close the gap.
    void removeNodeWithAnimation(TableNode* row);
    // Closes the holes left by removed rows.
    void rearrangeChildrenWithAnimation();
    // Lays every row out again below the first one's top, for rows whose height changed.
    void resetChildrenPosition();
    // Detaches every row (without cleanup) and forgets them.
    void clearAllcreate();

    int childrenCount() const { return static_cast<int>(rows_.size()); }
    // Null outside the list.
    TableNode* childAtIndex(int index) const;
    TableNode* childAtLast() const;

    // Scrolls so that row i's bottom meets the list's bottom edge, then settles.
    void moveToContent(int index);
    // Scrolls so that row i's top meets the list's top edge, then settles.
    void moveToContentTop(int index);

    // All touch handling of the list.
    void setScrollState(bool on) { scrollState_ = on; }
    bool getScrollState() const { return scrollState_; }
    // Snap-back and inertia after a drag.
    void setResetPositionState(bool on) { resetPositionState_ = on; }

    float getContentHeight() const { return contentHeight_; }
    float getVelocity() const { return velocity_; }
    bool isDragging() const { return isDragging_; }
    ScrollView* getScrollBar() const { return scrollBar_; }

    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;
    void ccTouchesMoved(const std::vector<g2d::Touch*>& touches) override;
    void ccTouchesEnded(const std::vector<g2d::Touch*>& touches) override;
    void ccTouchesCancelled(const std::vector<g2d::Touch*>& touches) override;

  protected:
    TableView() = default;

  private:
    static float heightOf(const g2d::Node* row);
    static float topOf(const g2d::Node* row);

    void buildScrollBar();
    void recomputeContentHeight();
    void moveRowsBy(float dy);
    bool containsTouch(const g2d::Touch* touch) const;
    bool rowsCoverList() const;
    float settleShift() const;
    void settle();
    void inertiaTick(float dt);
    void barUpdateTick(float dt);
    void endScrolling();
    void updateBar();
    void fadeBarOut();
    void endDrag();
    int indexOf(const TableNode* row) const;

    ScrollView* scrollBar_ = nullptr;
    std::vector<g2d::RefPtr<TableNode>> rows_;
    g2d::Point lastTouch_;
    bool isDragging_ = false;
    bool hasMoved_ = false;
    bool resetPositionState_ = true;
    bool scrollState_ = true;
    float contentHeight_ = 0;
    float gap_ = 0;
    float velocity_ = 0;
};

}  // namespace vu
