#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/touch/StandardTouchDelegate.h"
#include "platform/engine/touch/TargetedTouchDelegate.h"
#include "platform/engine/touch/Touch.h"

namespace g2d {

// Hands the host's touches to the registered handlers.
//
// Targeted handlers go first, by priority (lower number first; at equal priority the one
// registered last goes first). A handler that claims a touch gets its moves and its end or
// cancel; a claimed touch of a swallowing handler goes no further. Standard handlers then get,
// in the same order, the touches of the event that nobody swallowed.
//
// Handlers registered or removed during a dispatch take effect after it: a removed handler is not
// called again, and handlers that are engine objects are retained while registered and while a
// dispatch that reached them is running, so one may drop itself from inside its own call-back.
class TouchDispatcher {
  public:
    // Simultaneous touches kept; further fingers are ignored until one lifts.
    static constexpr size_t kMaxTouches = 10;
    // Entries read from one host call at most.
    static constexpr int kMaxBatch = 64;

    using ScreenToDesign = std::function<Vec2(const Vec2&)>;

    struct TargetedHandler {
        TargetedTouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallowsTouches = false;
    };

    static TouchDispatcher& getInstance();
    // Drops every handler and touch, switches dispatch on and restores the director's conversion.
    static void reset();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeTargetedDelegate(TargetedTouchDelegate* delegate);
    void removeStandardDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    // Moves a registered handler to a new priority, as if registered now; its claims are kept.
    void setPriority(int priority, TargetedTouchDelegate* delegate);
    void setPriority(int priority, StandardTouchDelegate* delegate);
    void setSwallowsTouches(TargetedTouchDelegate* delegate, bool swallowsTouches);
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;
    size_t targetedDelegateCount() const;
    // The registered one-at-a-time handlers in the order a new touch is offered to them.
    std::vector<TargetedHandler> targetedHandlers() const;
    size_t standardDelegateCount() const;

    // Host entry points: parallel arrays of touch ids and screen pixels (y down).
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // Every touch in progress reaches its handlers as a cancel.
    void cancelAllTouches();

    // Switched off while the host's text entry is open: new touches and moves are dropped, and a
    // touch already in progress that ends meanwhile reaches its handlers as a cancel, so nothing
    // fires and nothing stays pressed.
    void setDispatchEvents(bool dispatchEvents) { dispatchEvents_ = dispatchEvents; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // The conversion of screen pixels into design points; the director's by default.
    void setScreenToDesign(ScreenToDesign convert) { screenToDesign_ = std::move(convert); }
    size_t activeTouchCount() const { return activeTouches_.size(); }

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    struct TargetedEntry {
        TargetedTouchDelegate* delegate = nullptr;
        RefPtr<Ref> keepAlive;
        int priority = 0;
        bool swallowsTouches = false;
        bool removed = false;
        std::vector<RefPtr<Touch>> claimed;
        bool hasClaimed(const Touch* touch) const;
        void dropClaim(const Touch* touch);
    };
    struct StandardEntry {
        StandardTouchDelegate* delegate = nullptr;
        RefPtr<Ref> keepAlive;
        int priority = 0;
        bool removed = false;
    };
    using TargetedList = std::vector<std::shared_ptr<TargetedEntry>>;
    using StandardList = std::vector<std::shared_ptr<StandardEntry>>;
    using TouchList = std::vector<RefPtr<Touch>>;

    TouchDispatcher() = default;

    template <typename List>
    static void insertByPriority(List& list, typename List::value_type entry);
    std::shared_ptr<TargetedEntry> findTargeted(const TargetedTouchDelegate* delegate) const;
    std::shared_ptr<StandardEntry> findStandard(const StandardTouchDelegate* delegate) const;

    static bool validBatch(int count, const int ids[], const float xs[], const float ys[]);
    Vec2 toDesign(const Vec2& screen) const;
    Touch* findActive(int id) const;
    void forgetActive(const Touch* touch);
    TouchList collectActive(int count, const int ids[], const float xs[], const float ys[]);
    TouchList takeActive(int count, const int ids[], const float xs[], const float ys[]);
    void cancelStaleTouches(int count, const int ids[]);

    void dispatch(Phase phase, const TouchList& touches);
    bool offerToTargeted(Phase phase, Touch* touch, const TargetedList& handlers);
    static void deliverToStandard(Phase phase, const std::vector<Touch*>& touches,
                                  const StandardList& handlers);
    void dropStaleClaims();

    TargetedList targeted_;
    StandardList standard_;
    TouchList activeTouches_;
    bool dispatchEvents_ = true;
    ScreenToDesign screenToDesign_;
};

}  // namespace g2d
