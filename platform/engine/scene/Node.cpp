/*
 * Keeps a tree of reference-counted nodes and carries position, colour, opacity and life-cycle
 * events through it. A parent holds a reference to each child, while the child's pointer back is
 * plain and is cleared on detaching. Local transforms and child order are marked dirty by changes
 * and rebuilt when next read, whereas displayed colour and opacity are pushed down to the children
 * at once. Entering and leaving the running state resumes and pauses the timers and actions that
 * the director's scheduler and action manager hold for the node. Cleanup goes further and removes
 * them.
 */
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/schedule/Scheduler.h"

namespace g2d {
namespace {

// One counter serves the whole program, so a later insertion or reorder gets a higher number than
// earlier ones, whichever parent it concerns. The number breaks ties between equal z values.
unsigned int nextOrderOfArrival() {
    static unsigned int counter = 0;
    return ++counter;
}

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}

ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}

// Treats 255 as one and truncates: 200 under 128 gives 25600 / 255 = 100. A parent value of 255
// leaves the channel unchanged. The product is formed in unsigned int, as it can reach 65025.
uint8_t scaleChannel(uint8_t value, uint8_t parent) {
    return static_cast<uint8_t>(static_cast<unsigned int>(value) * parent / 255);
}

// Children are retained while a call-back walks them, so one that removes a sibling is harmless.
template <typename Visit>
void forEachChildSafely(Node* parent, const std::vector<Node*>& children, Visit visit) {
    if (children.empty()) return;
    // The copy keeps the loop valid when a visit changes the child list. Children added during the
    // walk are not visited by it.
    std::vector<Node*> snapshot(children);
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        // An earlier visit may have detached this child or moved it to another parent; it is then
        // skipped.
        if (child->getParent() == parent) visit(child);
    }
    for (Node* child : snapshot) child->release();
}

}  // namespace

Node::Node() : anchorPoint_(0, 0) {}

// The result is autoreleased, so a caller that wants to keep it must add it to a parent or retain
// it.
Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // The director may already be gone at shutdown, so it is peeked at and its two managers are
    // checked before use.
    if (Director* director = Director::peekInstance()) {
        if (director->getScheduler()) director->getScheduler()->unscheduleAllForTarget(this);
        if (director->getActionManager()) director->getActionManager()->removeAllActionsFromTarget(this);
    }
    std::vector<Node*> children;
    // The list is emptied before the releases, so code run by a child's destructor does not meet
    // half-released entries here.
    children.swap(children_);
    for (Node* child : children) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared before
        // the reference is given up. No exit handler or cleanup is called on this path.
        child->parent_ = nullptr;
        child->release();
    }
    if (userObject_) userObject_->release();
}

// --- geometry -------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

// The anchor is a fraction of the size, so a new size moves the pivot in points and changes the
// transform too.
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

float Node::getScale() const {
    G2D_ASSERT(scaleX_ == scaleY_, "getScale with different x and y scales");
    return scaleX_;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

void Node::setUserObject(Ref* object) {
    safeAssign(userObject_, object);
}

// Marks this node alone. Descendants need no marking, because world transforms are multiplied up
// the parent chain on each request and are not cached.
void Node::markTransformDirty() {
    transformDirty_ = true;
}

// --- children -------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child's stored z and tag are reused. Null is passed on, to be refused in the
    // three-argument form.
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    G2D_ASSERT(child != nullptr, "addChild with no child");
    if (!child) return;
    G2D_ASSERT(child->parent_ == nullptr, "addChild of a node that already has a parent");
    G2D_ASSERT(child != this, "addChild of a node to itself");
    // Repeats the asserted conditions, so a refused child leaves both nodes untouched should the
    // assertion let execution go on.
    if (child->parent_ || child == this) return;
    insertChild(child, zOrder);
    child->tag_ = tag;
    child->parent_ = this;
    // Runs after the parent link is set and before the child enters, so onEnter already sees the
    // right displayed values. Without a cascade, 255 and white stand for no influence from the
    // parent.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // A child added to a running parent gets both entry calls at once; otherwise it waits for the
    // parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // The newcomer has the latest arrival number, so at the end of a sorted list it is misplaced
    // only if its z is lower than the last one's. After z 0 and 5, adding 5 keeps the list sorted
    // and adding 3 marks it dirty. A list already dirty stays dirty.
    if (!children_.empty() && !childrenDirty_) {
        const Node* last = children_.back();
        childrenDirty_ = last->zOrder_ > zOrder;
    }
    children_.push_back(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Exit handlers and cleanup run while the child is still attached, so they can reach its parent.
// The child is searched for only afterwards, because those calls may have changed the list.
void Node::detachChild(Node* child, bool doCleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    // The exit handlers may already have taken the child away.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // With no parent left, the displayed values fall back to the node's own, and the change
    // spreads below it where it cascades.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::white());
    // Gives up the reference taken by insertChild. This may destroy the child, so it comes last.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    G2D_ASSERT(tag != kInvalidTag, "removeChildByTag with an invalid tag");
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) {
        Node* child = children_.back();
        // The extra reference keeps the child alive past detachChild's release, since its parent
        // pointer is read next.
        child->retain();
        detachChild(child, cleanup);
        // An exit handler that re-adds the child would loop; take it away for good.
        if (child->parent_ == this) {
            children_.erase(std::find(children_.begin(), children_.end(), child));
            child->parent_ = nullptr;
            child->release();
        }
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The child gets a fresh arrival number, so it moves behind its siblings of equal z in the list,
// even when its z does not change.
void Node::reorderChild(Node* child, int zOrder) {
    G2D_ASSERT(child && child->parent_ == this, "reorderChild of a node that is not a child");
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    childrenDirty_ = true;
}

void Node::setZOrder(int zOrder) {
    // With a parent, the change must go through it so that its list is sorted again. Without one,
    // the value is kept for a later addChild that gives no z.
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

// Orders by z, then by arrival. For z values 0, 5, 3 the 5 shifts up one place and the 3 lands
// between them. It is const because readers trigger it; the list and its flag are mutable.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Insertion sort: the list is nearly sorted, and it does not allocate.
    for (size_t i = 1; i < children_.size(); ++i) {
        Node* moving = children_[i];
        size_t j = i;
        while (j > 0 && (children_[j - 1]->zOrder_ > moving->zOrder_ ||
                         (children_[j - 1]->zOrder_ == moving->zOrder_ &&
                          children_[j - 1]->orderOfArrival_ > moving->orderOfArrival_))) {
            children_[j] = children_[j - 1];
            --j;
        }
        children_[j] = moving;
    }
    childrenDirty_ = false;
}

// Returns the live list, not a copy: adding, removing or sorting children while iterating over it
// can invalidate the loop.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// Looks at direct children, not deeper ones. Among duplicate tags the first in drawing order wins,
// so the lowest z.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// --- life cycle -----------------------------------------------------------

void Node::onEnter() {
    // Running first, so children added by a child's onEnter are entered by addChild.
    running_ = true;
    sortChildrenIfNeeded();
    forEachChildSafely(this, children_, [](Node* child) {
        // A child that an earlier handler added during this walk, or that already runs for another
        // reason, is not entered twice.
        if (!child->running_) child->onEnter();
    });
    // Timers and actions added before entry were registered with !running_ as their pause flag, so
    // they start here, after the children have entered.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    sortChildrenIfNeeded();
    forEachChildSafely(this, children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    sortChildrenIfNeeded();
    forEachChildSafely(this, children_, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a child added by one of their exit handlers is not
    // entered.
    running_ = false;
    sortChildrenIfNeeded();
    forEachChildSafely(this, children_, [](Node* child) {
        if (child->running_) child->onExit();
    });
}

// Removes timers and actions for good, where onExit merely pauses them. It descends into the
// children whether or not they are running.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely(this, children_, [](Node* child) { child->cleanup(); });
}

// --- transforms -----------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    // Adding the anchor here cancels its subtraction below at scale 1 without rotation. With the
    // anchor at (50, 25) and position (0, 0), the origin lands on (0, 0), yet rotation and scale
    // still pivot on the anchor.
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise on screen is a negative angle in the y-up space.
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    // Zero rotation skips the trigonometry and keeps the matrix's b and c at zero, which drawLabel
    // needs to snap glyphs to pixels.
    float c = rotation_ == 0 ? 1.0f : std::cos(radians);
    float s = rotation_ == 0 ? 0.0f : std::sin(radians);
    // The anchor is the pivot: move it to the origin, scale and rotate, move it to the position.
    x -= c * anchor.x * scaleX_ - s * anchor.y * scaleY_;
    // Example: anchor (50, 25), position (0, 0), scale 1 and 90 degrees clockwise give c = 0 and s
    // = -1, so the node's origin ends at x = -25, y = 50.
    y -= s * anchor.x * scaleX_ + c * anchor.y * scaleY_;
    transform_ = AffineTransform{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverse();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Works from the innermost node outwards: the node's own transform applies first, then each
    // ancestor's up to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// Uses this node's content size alone; children reaching outside it are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- colour and opacity -----------------------------------------------------

void Node::setColor(const Color3B& color) {
    color_ = color;
    // The displayed value is rebuilt from the node's own colour, not from the previous displayed
    // one, so repeated changes do not accumulate rounding.
    bool inherit = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::white());
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    bool inherit = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = scaleChannel(opacity_, parentOpacity);
    // Without a cascade the children do not depend on this value, so the walk stops. With one,
    // each level multiplies: 128 under 128 shows as 64.
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(scaleChannel(color_.r, parentColor.r), scaleChannel(color_.g, parentColor.g),
                              scaleChannel(color_.b, parentColor.b));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Switching the cascade off hands the children 255, which restores their own opacity as the
    // displayed one.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::white());
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    G2D_ASSERT(action != nullptr, "runAction with no action");
    if (!action) return nullptr;
    // An action given to a node that is not running is added paused and waits for onEnter.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    // Does nothing when no director exists, so cleanup can still run then.
    if (Director* director = Director::peekInstance())
        director->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

unsigned int Node::numberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers -----------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a plain pointer to this node; the destructor unschedules the target, so the
    // timer does not outlive it. The call goes to the most derived update.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    scheduler()->schedule(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // Interval 0 with no extra repeats leaves a single run after the delay.
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    scheduler()->unschedule(selector, this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned int repeat, float delay) {
    // The key identifies the timer for later calls, since std::function objects cannot be compared
    // with each other.
    scheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return scheduler()->isScheduled(selector, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    if (Director* director = Director::peekInstance()) director->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- drawing ----------------------------------------------------------------

void Node::draw(DrawContext&) {}

}  // namespace g2d
