/*
 * Keeps the timers of each scheduled target in a TargetEntry found through byTarget_, and all
 * per-frame updates in one list sorted by priority. A tick runs the updates, then the timers, with
 * ticking_ set; meanwhile new timers and updates wait in pending lists and removals just set a
 * flag, so the lists being walked keep their shape. After the callbacks, mergePending moves the
 * additions in and compact erases what was flagged, together with entries left empty. Outside a
 * tick, additions go straight in and removals are compacted at once.
 */
#include "platform/engine/schedule/Scheduler.h"

#include <algorithm>

#include "platform/engine/base/Log.h"

namespace g2d {

struct Scheduler::Timer {
    Ref* target = nullptr;
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    Callback callback;
    float interval = 0;
    float delay = 0;
    float elapsed = 0;
    unsigned int repeat = kRepeatForever;
    unsigned int timesExecuted = 0;
    // Set while the first run is still waiting for delay; later runs wait for interval.
    bool useDelay = false;
    bool removed = false;

    // A non-null name looks for callback timers by key, a null one for selector timers, so the two
    // kinds cannot be mistaken for each other.
    bool matches(SEL_SCHEDULE sel, const std::string* name) const {
        return name ? (callback && key == *name) : (!callback && selector == sel);
    }
    // Negative times become 0, and a positive delay is armed again. elapsed and timesExecuted are
    // left alone, so a timer that is rescheduled keeps the time and runs it has already counted.
    void configure(float newInterval, unsigned int newRepeat, float newDelay) {
        interval = std::max(0.0f, newInterval);
        repeat = newRepeat;
        delay = std::max(0.0f, newDelay);
        useDelay = delay > 0;
    }
    void fire(float dt) {
        if (callback) {
            callback(dt);
        } else if (target && selector) {
            (target->*selector)(dt);
        }
    }
};

// Everything scheduled for one target, sharing one pause flag. dirty tells compact which entries
// hold flagged timers, and hasPending tells mergePending which have timers waiting.
struct Scheduler::TargetEntry {
    Ref* target = nullptr;
    bool paused = false;
    bool hasUpdate = false;
    bool dirty = false;
    bool hasPending = false;
    std::vector<Timer> timers;
    std::vector<Timer> pendingTimers;

    bool isEmpty() const { return !hasUpdate && timers.empty() && pendingTimers.empty(); }
};

struct Scheduler::UpdateSlot {
    Ref* target = nullptr;
    int priority = 0;
    Callback callback;
    // Gives runUpdates the pause flag without a lookup. compact erases flagged slots before it
    // drops empty entries, so a slot in updates_ does not outlive its entry.
    TargetEntry* entry = nullptr;
    bool removed = false;
};

// Defined here, like the destructor, because the nested structs are incomplete in the header and
// the containers need their full types.
Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Move everything out first: destroying a callback may release objects that call back in.
    std::vector<std::unique_ptr<TargetEntry>> entries;
    std::vector<UpdateSlot> updates;
    std::vector<UpdateSlot> pending;
    entries.swap(entries_);
    updates.swap(updates_);
    pending.swap(pendingUpdates_);
    // With the map empty, an unschedule call made while the callbacks are destroyed finds no entry
    // and returns.
    byTarget_.clear();
}

Scheduler::TargetEntry* Scheduler::findEntry(const Ref* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

// paused applies just to a new entry. A target that already has something scheduled keeps its
// present state, whatever the caller passes.
Scheduler::TargetEntry& Scheduler::entryFor(Ref* target, bool paused) {
    if (TargetEntry* existing = findEntry(target)) return *existing;
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    TargetEntry* raw = entry.get();
    entries_.push_back(std::move(entry));
    byTarget_[target] = raw;
    return *raw;
}

// Searches the pending timers too, so one added earlier in the same tick can be found, changed or
// removed. Flagged timers are skipped, which lets the same key or selector be scheduled afresh
// before compact has run.
Scheduler::Timer* Scheduler::findTimer(TargetEntry& entry, SEL_SCHEDULE selector, const std::string* key) {
    for (auto* list : {&entry.timers, &entry.pendingTimers}) {
        for (Timer& timer : *list) {
            if (!timer.removed && timer.matches(selector, key)) return &timer;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const TargetEntry& entry, SEL_SCHEDULE selector,
                                             const std::string* key) const {
    return const_cast<Scheduler*>(this)->findTimer(const_cast<TargetEntry&>(entry), selector, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    G2D_ASSERT(selector && target, "schedule needs a selector and a target");
    if (!selector || !target) return;
    addTimer(target, selector, nullptr, nullptr, interval, repeat, delay, paused);
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    G2D_ASSERT(callback && target && !key.empty(), "schedule needs a callback, a target and a key");
    if (!callback || !target || key.empty()) return;
    addTimer(target, nullptr, std::move(callback), &key, interval, repeat, delay, paused);
}

void Scheduler::addTimer(Ref* target, SEL_SCHEDULE selector, Callback callback, const std::string* key,
                         float interval, unsigned int repeat, float delay, bool paused) {
    TargetEntry& entry = entryFor(target, paused);
    if (Timer* existing = findTimer(entry, selector, key)) {
        existing->configure(interval, repeat, delay);
        if (callback) existing->callback = std::move(callback);
        return;
    }
    Timer timer;
    timer.target = target;
    timer.selector = selector;
    if (key) timer.key = *key;
    timer.callback = std::move(callback);
    timer.configure(interval, repeat, delay);
    // Growing entry.timers during a tick could move the Timer whose callback is running.
    if (ticking_) {
        entry.pendingTimers.push_back(std::move(timer));
        entry.hasPending = true;
    } else {
        entry.timers.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    removeTimer(target, selector, nullptr);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    removeTimer(target, nullptr, &key);
}

void Scheduler::removeTimer(Ref* target, SEL_SCHEDULE selector, const std::string* key) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    if (Timer* timer = findTimer(*entry, selector, key)) {
        timer->removed = true;
        // Outside a tick this compacts at once and may free the entry, so it must not be used
        // afterwards.
        markDirty(*entry);
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && findTimer(*entry, selector, nullptr);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && findTimer(*entry, nullptr, &key);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    G2D_ASSERT(target && callback, "scheduleUpdate needs a target and a callback");
    if (!target || !callback) return;
    // Replaces an earlier update. It has to come before entryFor, because outside a tick it can
    // compact the target's entry away.
    unscheduleUpdate(target);
    TargetEntry& entry = entryFor(target, paused);
    entry.hasUpdate = true;
    UpdateSlot slot;
    slot.target = target;
    slot.priority = priority;
    slot.callback = std::move(callback);
    slot.entry = &entry;
    if (ticking_) {
        pendingUpdates_.push_back(std::move(slot));
        return;
    }
    // upper_bound places equal priorities in the order they were added: a new 0 in the list -1, 0,
    // 0, 5 goes in just before the 5.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateSlot& s) { return p < s.priority; });
    updates_.insert(at, std::move(slot));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry || !entry->hasUpdate) return;
    flagUpdateRemoved(*entry);
    markDirty(*entry);
}

// Clears hasUpdate at once, though the slots stay until they are compacted or skipped in the
// merge. An update scheduled later in the same tick sets it again with a new slot.
void Scheduler::flagUpdateRemoved(TargetEntry& entry) {
    entry.hasUpdate = false;
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateSlot& slot : *list) {
            if (slot.target == entry.target) slot.removed = true;
        }
    }
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->hasUpdate;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (auto* list : {&entry->timers, &entry->pendingTimers}) {
        for (Timer& timer : *list) timer.removed = true;
    }
    if (entry->hasUpdate) flagUpdateRemoved(*entry);
    markDirty(*entry);
}

void Scheduler::unscheduleAll() {
    std::vector<Ref*> targets;
    targets.reserve(entries_.size());
    // Works from a copy, since each unscheduleAllForTarget may compact and so shrink entries_. A
    // target whose entry has gone by its turn is skipped there.
    for (const auto& entry : entries_) targets.push_back(entry->target);
    for (Ref* target : targets) unscheduleAllForTarget(target);
}

void Scheduler::pauseTarget(Ref* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt) {
    if (ticking_) return;  // a nested tick would advance every timer twice
    ticking_ = true;
    runUpdates(dt);
    runTimers(dt);
    // Cleared first, as compact does nothing while it is set. Merging comes before compacting so
    // that timers flagged while still pending are erased too.
    ticking_ = false;
    mergePending();
    compact();
}

void Scheduler::runUpdates(float dt) {
    // Slots are only flagged while ticking, so indices stay valid through the callbacks.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateSlot& slot = updates_[i];
        if (slot.removed || slot.entry->paused) continue;
        slot.callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // New entries may be appended during callbacks; their timers wait in the pending list.
    for (size_t e = 0; e < entries_.size(); ++e) {
        // The entry itself lives on the heap, so this pointer holds even if a callback's new
        // target makes entries_ reallocate.
        TargetEntry* entry = entries_[e].get();
        // paused is read again for each timer, so a callback that pauses its own target also stops
        // that target's remaining timers in this tick.
        for (size_t t = 0; t < entry->timers.size() && !entry->paused; ++t) {
            Timer& timer = entry->timers[t];
            if (!timer.removed) advanceTimer(timer, dt);
        }
    }
}

// Time past the threshold is handed to the callback and not carried over. With an interval of 1
// and ticks of 0.375, the sum reaches 1.125 on the third tick, the timer fires with 1.125 and
// counts from 0 again.
void Scheduler::advanceTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    float threshold = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed < threshold) return;
    float accumulated = timer.elapsed;
    timer.elapsed = 0;
    timer.useDelay = false;
    // Tested before the count goes up: with repeat 2, the runs see timesExecuted 0, 1 and 2, and
    // the third is the last.
    bool lastRun = timer.repeat != kRepeatForever && timer.timesExecuted >= timer.repeat;
    ++timer.timesExecuted;
    if (lastRun) {
        // Flagged before the call, so a callback that schedules itself again gets a fresh timer.
        timer.removed = true;
        // The entry is still there, because entries are dropped in compact and that waits for the
        // tick to end. For the same reason timer stays valid for the call below.
        markDirty(*findEntry(timer.target));
    }
    timer.fire(accumulated);
}

void Scheduler::mergePending() {
    if (!pendingUpdates_.empty()) {
        std::vector<UpdateSlot> pending;
        pending.swap(pendingUpdates_);
        for (UpdateSlot& slot : pending) {
            if (slot.removed) continue;
            int priority = slot.priority;
            auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                       [](int p, const UpdateSlot& s) { return p < s.priority; });
            updates_.insert(at, std::move(slot));
        }
    }
    for (const auto& entry : entries_) {
        if (!entry->hasPending) continue;
        entry->hasPending = false;
        for (Timer& timer : entry->pendingTimers) entry->timers.push_back(std::move(timer));
        entry->pendingTimers.clear();
    }
}

void Scheduler::markDirty(TargetEntry& entry) {
    entry.dirty = true;
    dirty_ = true;
    if (!ticking_) compact();
}

void Scheduler::compact() {
    if (!dirty_ || ticking_) return;
    // Reset before any work, so a removal made by a destructor at the end of this function can
    // mark and compact again.
    dirty_ = false;
    // Dead callbacks are destroyed last: they may own objects whose destructors call back in.
    std::vector<Timer> deadTimers;
    std::vector<UpdateSlot> deadUpdates;
    auto removedSlot = [](const UpdateSlot& s) { return s.removed; };
    // Moving a slot out takes its callback but leaves its removed flag set, so the erase below
    // still finds it. The timers further down rely on the same.
    for (UpdateSlot& slot : updates_) {
        if (slot.removed) deadUpdates.push_back(std::move(slot));
    }
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), removedSlot), updates_.end());
    for (const auto& entry : entries_) {
        if (!entry->dirty) continue;
        entry->dirty = false;
        for (auto* list : {&entry->timers, &entry->pendingTimers}) {
            for (Timer& timer : *list) {
                if (timer.removed) deadTimers.push_back(std::move(timer));
            }
            list->erase(std::remove_if(list->begin(), list->end(), [](const Timer& t) { return t.removed; }),
                        list->end());
        }
    }
    std::vector<std::unique_ptr<TargetEntry>> deadEntries;
    for (auto& entry : entries_) {
        // Asked after the erasing above, since flagged timers would still count as content.
        if (!entry->isEmpty()) continue;
        byTarget_.erase(entry->target);
        deadEntries.push_back(std::move(entry));
    }
    if (!deadEntries.empty()) {
        // Entries moved out above left null pointers, which are what is removed here. The others
        // keep their order, and with it the order in which targets are ticked.
        entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    }
}

}  // namespace g2d
