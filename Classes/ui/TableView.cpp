/*
 * Stacks rows downwards, scrolls them by touch and keeps the scroll bar in step. There is no
 * container node: scrolling adds one offset to every row's y, so the first row's top and the last
 * row's bottom are the scroll position. Touch moves shift the rows and record a velocity; the end
 * of the touch calls settle, which starts either inertia ticks or a snap-back. rows_ must stay in
 * top-to-bottom order, because stacking, limits and the bar all read its ends. Call initWithSize
 * before adding rows, since the first is placed from the list's height.
 */
#include "ui/TableView.h"

#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/touch/Touch.h"
#include "ui/ScrollView.h"
#include "ui/TableNode.h"

namespace vu {

std::array<std::string, TableView::kScrollBarCount> TableView::_scrollBarNames;

namespace {

g2d::Sprite* barImage(const std::string& frameName) {
    // An unknown frame becomes an empty sprite, because the bar refuses null pictures.
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : g2d::Sprite::create();
}

// Inertia loses the same amount every tick until it is gone.
float decayed(float velocity, float decay) {
    // Never crosses zero: with a decay of 3, a velocity of 10 goes 7, 4, 1, 0.
    if (velocity > decay) return velocity - decay;
    if (velocity < -decay) return velocity + decay;
    return 0;
}

}  // namespace

TableView* TableView::create() {
    auto* list = new TableView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    return g2d::autoreleased(list);
}

TableView::~TableView() = default;

void TableView::initWithSize(const g2d::Size& size) {
    rows_.clear();
    isDragging_ = false;
    hasMoved_ = false;
    velocity_ = 0;
    resetPositionState_ = true;
    setContentSize(size);
    if (!_scrollBarNames[0].empty()) buildScrollBar();
    contentHeight_ = 0;
    // The gap is cleared here, so setGap has to come after this call.
    gap_ = 0;
    setTouchEnabled(true);
}

void TableView::buildScrollBar() {
    const float height = getContentSize().height;
    ScrollView* bar = ScrollView::create();
    const auto& n = _scrollBarNames;
    if (!bar->initWithBgTop(barImage(n[0]), barImage(n[1]), barImage(n[2]), barImage(n[3]), barImage(n[4]),
                            barImage(n[5]), g2d::Point(getContentSize().width - kBarInset, 0), height,
                            height)) {
        return;
    }
    addChild(bar);
    // Starts invisible; a touch that begins on the rows fades it in.
    bar->setOpacity(0);
    scrollBar_ = bar;
}

float TableView::heightOf(const g2d::Node* row) {
    return row->getContentSize().height;
}

float TableView::topOf(const g2d::Node* row) {
    return row->getPositionY() + heightOf(row);
}

// --- rows ------------------------------------------------------------------------------------------

void TableView::push_back(TableNode* row, int z) {
    if (row == nullptr) return;
    addChild(row, z);
    row->setAnchorPoint(g2d::Vec2(0, 0));
    // A row's y is its bottom edge. In a list 300 high with rows of 50 and a gap of 10, the first
    // lands at 250 and the second at 190.
    const float bottom = rows_.empty() ? getContentSize().height - heightOf(row)
                                       : rows_.back()->getPositionY() - gap_ - heightOf(row);
    row->setPosition(g2d::Point(0, bottom));
    rows_.emplace_back(row);
    recomputeContentHeight();
    if (scrollBar_) {
        // The height goes in before updateBar, which measures the thumb against it.
        scrollBar_->setContentsHeight(contentHeight_);
        updateBar();
        scrollBar_->fadeOut();
    }
}

void TableView::recomputeContentHeight() {
    float sum = 0;
    for (const auto& row : rows_) sum += heightOf(row.get());
    // Gaps lie only between rows: three rows of 50 with a gap of 10 make 170.
    contentHeight_ = rows_.empty() ? 0 : sum + static_cast<float>(rows_.size() - 1) * gap_;
}

int TableView::indexOf(const TableNode* row) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].get() == row) return static_cast<int>(i);
    }
    return -1;
}

void TableView::removeNode(TableNode* row) {
    const int index = indexOf(row);
    if (index < 0) return;
    // Holds the row alive, since its height is still read after the list and the parent have let
    // go of it.
    g2d::RefPtr<TableNode> keep = rows_[index];
    rows_.erase(rows_.begin() + index);
    row->removeFromParentAndCleanup(true);
    // One gap goes with the row, unless it was the last row left.
    contentHeight_ -= heightOf(row) + (rows_.empty() ? 0 : gap_);
    if (scrollBar_) {
        scrollBar_->setContentsHeight(contentHeight_);
        updateBar();
    }
}

void TableView::removeNodeWithAnimation(TableNode* row) {
    const int index = indexOf(row);
    if (index < 0) return;
    const float height = heightOf(row);
    // The row shrinks towards its bottom edge, so moving it up by its full height meanwhile keeps
    // its top edge still.
    row->runAction(g2d::Spawn::create(g2d::ScaleTo::create(kRowAnimationSeconds, 1, 0),
                                      g2d::MoveBy::create(kRowAnimationSeconds, g2d::Vec2(0, height))));
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < rows_.size(); ++i) {
        rows_[i]->runAction(g2d::MoveBy::create(kRowAnimationSeconds, g2d::Vec2(0, height + gap_)));
    }
    // Run by the list, so the call goes with the list if the list goes first.
    g2d::RefPtr<TableNode> target(row);
    // The captured reference keeps the pointer valid until the call. If the row was removed in the
    // meantime, removeNode finds no index and does nothing.
    runAction(g2d::Sequence::create(g2d::DelayTime::create(kRowAnimationSeconds),
                                    g2d::CallFunc::create([this, target]() { removeNode(target.get()); })));
}

void TableView::rearrangeChildrenWithAnimation() {
    float total = 0;
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        // Holes are measured from where the rows stand now, as the new actions have not moved them
        // yet, and they add up on the way down. If a row of 50 is gone and the gap is 10, the hole
        // is 60 and every row below it rises by 60.
        const float hole = rows_[i - 1]->getPositionY() - gap_ - topOf(rows_[i].get());
        if (hole > 0) total += hole;
        if (total > 0) rows_[i]->runAction(g2d::MoveBy::create(kRowAnimationSeconds, g2d::Vec2(0, total)));
    }
}

void TableView::resetChildrenPosition() {
    recomputeContentHeight();
    if (!rows_.empty()) {
        // The first row's top is the fixed point, so a height change does not make the list jump
        // back to its start.
        float top = topOf(rows_.front().get());
        for (const auto& row : rows_) {
            row->setPositionY(top - heightOf(row.get()));
            top = row->getPositionY() - gap_;
        }
    }
    if (scrollBar_) {
        scrollBar_->setContentsHeight(contentHeight_);
        updateBar();
    }
}

void TableView::clearAllcreate() {
    for (const auto& row : rows_) row->removeFromParentAndCleanup(false);
    rows_.clear();
    contentHeight_ = 0;
}

TableNode* TableView::childAtIndex(int index) const {
    if (index < 0 || index >= childrenCount()) return nullptr;
    return rows_[static_cast<std::size_t>(index)].get();
}

TableNode* TableView::childAtLast() const {
    return rows_.empty() ? nullptr : rows_.back().get();
}

void TableView::moveRowsBy(float dy) {
    for (const auto& row : rows_) row->setPositionY(row->getPositionY() + dy);
}

void TableView::moveToContent(int index) {
    const TableNode* row = childAtIndex(index);
    if (row == nullptr) return;
    moveRowsBy(-row->getPositionY());
    updateBar();
    settle();
}

void TableView::moveToContentTop(int index) {
    const TableNode* row = childAtIndex(index);
    if (row == nullptr) return;
    // Near the end of a long list this can leave empty space under the last row; settle then pulls
    // the rows back down to the bottom edge.
    moveRowsBy(getContentSize().height - topOf(row));
    updateBar();
    settle();
}

// The rows stay with the list: they are its children, and a list that comes back on stage keeps
// working.
void TableView::onExit() {
    unschedule(schedule_selector(TableView::inertiaTick));
    unschedule(schedule_selector(TableView::barUpdateTick));
    ClipLayer::onExit();
}

// --- touches ---------------------------------------------------------------------------------------

// Compared in the parent's space, so a list inside a moved parent still takes its own touches.
bool TableView::containsTouch(const g2d::Touch* touch) const {
    const g2d::Node* parent = getParent();
    const g2d::Point point = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // The list's position is taken as its lower left corner.
    const g2d::Rect box(getPositionX(), getPositionY(), getContentSize().width, getContentSize().height);
    return box.containsPoint(point);
}

void TableView::ccTouchesBegan(const std::vector<g2d::Touch*>& touches) {
    if (!scrollState_ || rows_.empty() || touches.empty()) return;
    const g2d::Touch* touch = touches.front();
    if (!containsTouch(touch)) return;
    lastTouch_ = touch->getLocation();
    isDragging_ = true;
    hasMoved_ = false;
    // Also catches a gliding list: the next inertia tick finds no velocity and stops.
    velocity_ = 0;
    if (scrollBar_) scrollBar_->fadeIn();
}

void TableView::ccTouchesMoved(const std::vector<g2d::Touch*>& touches) {
    if (!scrollState_ || !isDragging_ || touches.empty()) return;
    const g2d::Point current = touches.front()->getLocation();
    // Positive when the finger moves down. From 200 to 190 the step is 10 and the rows move by
    // -10, following the finger. Inertia later uses the same sign.
    const float step = lastTouch_.y - current.y;
    moveRowsBy(-step);
    lastTouch_ = current;
    updateBar();
    hasMoved_ = true;
    velocity_ = step;
}

// Taps are left to the buttons in the rows.
void TableView::ccTouchesEnded(const std::vector<g2d::Touch*>& touches) {
    (void)touches;
    if (!scrollState_) return;
    endDrag();
}

// A drag the system takes away settles like one that ended, so the rows never stay pulled past an end.
void TableView::ccTouchesCancelled(const std::vector<g2d::Touch*>& touches) {
    ccTouchesEnded(touches);
}

void TableView::endDrag() {
    isDragging_ = false;
    hasMoved_ = false;
    // velocity_ still holds the last move's step, which becomes the starting speed of the glide.
    settle();
}

// --- settling and inertia ----------------------------------------------------------------------------

bool TableView::rowsCoverList() const {
    // Needs at least one row, as settleShift does; settle checks that for both.
    return topOf(rows_.front().get()) >= getContentSize().height && rows_.back()->getPositionY() <= 0;
}

float TableView::settleShift() const {
    const float height = getContentSize().height;
    const float firstTop = topOf(rows_.front().get());
    // Contents no taller than the list go back to the top edge, whichever way they were pulled. In
    // a list of 300 with contents of 170 and a first top of 260, the shift is 40; with contents of
    // 500 and a last bottom of 30, it is -30.
    if (height >= contentHeight_ || firstTop < height) return height - firstTop;
    const float lastBottom = rows_.back()->getPositionY();
    return lastBottom > 0 ? -lastBottom : 0;
}

void TableView::settle() {
    if (!resetPositionState_ || rows_.empty()) return;
    if (rowsCoverList()) {
        // Used even when the velocity is zero: the first tick then ends the scrolling and fades
        // the bar.
        schedule(schedule_selector(TableView::inertiaTick), kInertiaInterval);
        return;
    }
    const float dy = settleShift();
    for (const auto& row : rows_) row->runAction(g2d::MoveBy::create(kSettleSeconds, g2d::Vec2(0, dy)));
    // The delay outlasts the 0.1 second snap-back, so the rows have arrived before the bar stops
    // following them.
    runAction(g2d::Sequence::create(g2d::DelayTime::create(kScrollEndDelay),
                                    g2d::CallFunc::create(this, callfunc_selector(TableView::endScrolling))));
    // The move actions shift the rows without telling the bar, so it is refreshed on a timer
    // meanwhile.
    schedule(schedule_selector(TableView::barUpdateTick), kBarUpdateInterval);
}

void TableView::endScrolling() {
    unschedule(schedule_selector(TableView::barUpdateTick));
    // A new drag may have begun during the delay, and it needs the bar visible.
    if (!isDragging_) fadeBarOut();
}

void TableView::inertiaTick(float dt) {
    (void)dt;
    if (rows_.empty()) {
        unschedule(schedule_selector(TableView::inertiaTick));
        return;
    }
    // Moves by the speed from before the decay: a velocity of 7 gives steps of 7, 4 and 1, then
    // ends.
    const float step = velocity_;
    velocity_ = decayed(velocity_, kInertiaDecay);
    // For a height of 300, the glide is cut off once the first top is below 240 or the last bottom
    // above 60.
    const float height = getContentSize().height;
    // Far past an end: stop and let the snap-back take over.
    if (topOf(rows_.front().get()) < 0.8f * height || rows_.back()->getPositionY() > 0.2f * height)
        velocity_ = 0;
    moveRowsBy(-step);
    if (velocity_ != 0) {
        updateBar();
        return;
    }
    // Must come before the unschedule: when the rows cover the list, settle schedules this very
    // tick again, and in the other order it would keep running.
    settle();
    unschedule(schedule_selector(TableView::inertiaTick));
    fadeBarOut();
}

void TableView::barUpdateTick(float dt) {
    (void)dt;
    updateBar();
}

void TableView::updateBar() {
    // Without rows there is no top edge to read, so the bar stays as it was.
    if (scrollBar_ == nullptr || rows_.empty()) return;
    scrollBar_->setContentsPos(topOf(rows_.front().get()));
    scrollBar_->updateBarPosition();
}

void TableView::fadeBarOut() {
    if (scrollBar_) scrollBar_->fadeOut();
}

}  // namespace vu
