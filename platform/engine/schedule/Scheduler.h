#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Selectors.h"

namespace g2d {

// Runs per-frame updates and interval timers for targets; owned by the director.
//
// One tick: every update by priority (lower first; the action manager runs first of all at
// kPrioritySystem), then every interval timer, targets in the order they were first scheduled.
// An interval timer fires at most once per tick: it accumulates dt and, once the sum reaches its
// interval (or its delay, the first time), fires with the accumulated time and restarts from zero.
// Anything scheduled during a tick is first advanced on the next tick; anything unscheduled during
// a tick stops at once. Targets are not retained: a node unschedules itself when destroyed.
class Scheduler {
  public:
    static constexpr unsigned int kRepeatForever = 0xfffffffe;
    static constexpr int kPrioritySystem = INT_MIN;

    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    // repeat counts the runs after the first (kRepeatForever for endless); delay postpones the first.
    // Scheduling an already scheduled timer changes its interval, repeat and delay.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(Callback callback, Ref* target, const std::string& key, float interval, unsigned int repeat,
                  float delay, bool paused);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const Ref* target) const;

    // One update per target, called every tick with dt.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate(target, priority, paused, [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Removes the target's update and every timer of it.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // Pausing keeps a target's timers but stops their clocks; only targets with something scheduled
    // carry a pause state.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

  private:
    struct Timer;
    struct TargetEntry;
    struct UpdateSlot;

    TargetEntry* findEntry(const Ref* target) const;
    TargetEntry& entryFor(Ref* target, bool paused);
    Timer* findTimer(TargetEntry& entry, SEL_SCHEDULE selector, const std::string* key);
    const Timer* findTimer(const TargetEntry& entry, SEL_SCHEDULE selector, const std::string* key) const;
    void addTimer(Ref* target, SEL_SCHEDULE selector, Callback callback, const std::string* key,
                  float interval, unsigned int repeat, float delay, bool paused);
    void removeTimer(Ref* target, SEL_SCHEDULE selector, const std::string* key);
    void runUpdates(float dt);
    void runTimers(float dt);
    void advanceTimer(Timer& timer, float dt);
    void mergePending();
    void compact();
    void markDirty(TargetEntry& entry);
    void flagUpdateRemoved(TargetEntry& entry);

    std::vector<std::unique_ptr<TargetEntry>> entries_;
    std::unordered_map<const Ref*, TargetEntry*> byTarget_;
    std::vector<UpdateSlot> updates_;
    std::vector<UpdateSlot> pendingUpdates_;
    bool ticking_ = false;
    bool dirty_ = false;
};

}  // namespace g2d
