/*
 * Declares the scene graph's base class, whose setters store values and mark or refresh what
 * depends on them. Transforms and child order are computed on reading, through mutable caches,
 * while displayed colour and opacity are kept up to date as they change. Adding a node to a
 * running parent enters it, and removing it makes it exit and by default cleans it up. Subclasses
 * hook in through the virtual methods and must call the base versions of the life-cycle ones,
 * because those pass the event on to the children.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"

namespace g2d {

class Action;
class DrawContext;

// Base of everything in the scene graph.
class Node : public Ref {
  public:
    // The default tag, meaning none was set. Several nodes may share it, so removeChildByTag
    // asserts against it.
    static constexpr int kInvalidTag = -1;

    static Node* create();
    // The base version has nothing to do and succeeds. Node::create ignores the result.
    virtual bool init();
    ~Node() override;

    // --- geometry -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    // Goes through the virtual overload, as do setPositionX and setPositionY, so overriding that
    // one catches each form.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // A fraction of the content size: (0.5, 0.5) on a 100 x 40 node puts the pivot at (50, 20).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // Writes both factors directly without calling setScaleX or setScaleY, so a subclass that
    // reacts to scaling must override the three of them.
    virtual void setScale(float scale);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const;  // scale x; meaningful when x and y are equal
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // When set, the position places the node's origin instead of its anchor (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- identity ---------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // A plain pointer that the node neither retains nor frees; the caller must keep its target
    // alive.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // A retained object carried by the node (released with it).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- children ---------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    // The shorter overloads end here, so overriding this one catches those additions too.
    virtual void addChild(Node* child, int zOrder, int tag);
    // Ignored for null or for a node with another parent. With cleanup false, the child's timers
    // and actions stay paused and resume if it is added to a running parent again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    // Children in drawing order: by z, equal z in the order they were added.
    const std::vector<Node*>& getChildren() const;
    // Counting does not need the order, so this does not trigger a sort.
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    unsigned int getOrderOfArrival() const { return orderOfArrival_; }

    // --- life cycle -------------------------------------------------------
    virtual void onEnter();
    // Called after onEnter: by addChild at once when the parent is running, or passed down from
    // the parent.
    virtual void onEnterTransitionDidFinish();
    // Comes before onExit when a running child is removed, while the child still counts as
    // running.
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's and its subtree's actions and timers.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- transforms -------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // Content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- colour and opacity -----------------------------------------------
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Opacity and colour after the ancestors' cascades.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Takes the parent's displayed opacity, or 255 when nothing is inherited. An override should
    // call the base version, which stores the result and carries it to the children.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

    // --- timers -----------------------------------------------------------
    // update(dt) every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // interval 0 runs every frame; repeat counts extra runs after the first (kRepeatForever for endless).
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned int repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    // Lambda timers, named by key.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned int repeat = kRepeatForever, float delay = 0);
    void unschedule(const std::string& key);
    bool isScheduled(SEL_SCHEDULE selector) const;
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // Keeps the timers and actions registered, so resuming continues them; cleanup is what removes
    // them.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Usable as a default argument above its declaration, because default arguments are resolved
    // with the whole class known.
    static constexpr unsigned int kRepeatForever = 0xfffffffe;

    // --- drawing ----------------------------------------------------------
    // Draws this node alone; the renderer walks the tree.
    virtual void draw(DrawContext& context);

  protected:
    // Protected, so outside code obtains nodes from create and they start out autoreleased.
    Node();
    void sortChildrenIfNeeded() const;
    void markTransformDirty();
    // Takes the reference and places the child in the list, but leaves its parent pointer and tag
    // to addChild.
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool doCleanup);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    // Set at the start of onEnter and cleared in onExit. New timers and actions start paused while
    // it is false.
    bool running_ = false;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    // Second sort key after zOrder_, renewed on insertion and on reordering.
    unsigned int orderOfArrival_ = 0;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    std::string name_;
    // Not retained, since two nodes holding references to each other would never be freed. The
    // parent clears it on detaching or in its own destructor.
    Node* parent_ = nullptr;
    // Holds one reference per entry. The order is reliable only while childrenDirty_ is false, so
    // drawing-order readers go through getChildren.
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    // Starts true, so the first read computes transform_ instead of returning its initial value.
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

    Color3B color_;
    // Derived from color_ and the parent's cascade; change color_ through setColor so that the two
    // stay in step.
    Color3B displayedColor_;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    // Both cascades start switched off, so children ignore this node's opacity and colour until
    // they are enabled.
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
};

}  // namespace g2d
