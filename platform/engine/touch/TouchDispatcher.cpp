/*
 * Turns batches of touch ids and pixel positions into Touch objects and routes them to the
 * handlers. A begin creates a touch and stores it in activeTouches_; later calls look it up there
 * by id, and an end or cancel takes it out. dispatch() then walks copies of the two handler lists:
 * targeted handlers see one touch at a time and record claims on their shared entries, and
 * standard handlers get what is left as one batch. Handlers may call back into the dispatcher, so
 * activeTouches_ is brought up to date before they run.
 */
#include "platform/engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Director.h"

namespace g2d {

namespace {

// The cast across class hierarchies works because the delegate types have virtual functions; it
// gives null for a handler that is not a Ref.
template <typename Delegate>
Ref* refOf(Delegate* delegate) {
    // Handlers that are engine objects are kept alive by the dispatcher; plain objects unregister
    // themselves before they go.
    return dynamic_cast<Ref*>(delegate);
}

Vec2 defaultScreenToDesign(const Vec2& screen) {
    return Director::getInstance()->convertToGL(screen);
}

// Callers pass the current index as count, so this finds a repeat of an earlier id: for ids 4, 7,
// 4 at index 2 it searches 4, 7 and reports the second 4 as a duplicate.
bool containsId(const int ids[], int count, int id) {
    return std::find(ids, ids + count, id) != ids + count;
}

}  // namespace

TouchDispatcher& TouchDispatcher::getInstance() {
    static TouchDispatcher instance;
    return instance;
}

void TouchDispatcher::reset() {
    TouchDispatcher& instance = getInstance();
    // Marks the entries as well as dropping them, so a dispatch still running skips them. The
    // touches below are dropped without a cancel reaching anyone.
    instance.removeAllDelegates();
    // Swapped out first: releasing a touch or handler may call back into the dispatcher.
    TouchList touches;
    touches.swap(instance.activeTouches_);
    instance.dispatchEvents_ = true;
    instance.screenToDesign_ = nullptr;
}

// ---- registration -----------------------------------------------------------------------------

bool TouchDispatcher::TargetedEntry::hasClaimed(const Touch* touch) const {
    // Compares objects, not ids: the host may reuse an id for a new finger, and an old claim must
    // not match that new Touch.
    return std::any_of(claimed.begin(), claimed.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void TouchDispatcher::TargetedEntry::dropClaim(const Touch* touch) {
    std::erase_if(claimed, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

// Keeps the list sorted by rising priority, which dispatch relies on for its order. With
// priorities -1, 0, 0, 5 a new 0 goes to index 1, ahead of both older zeros; a new 9 finds no
// place and goes to the end.
template <typename List>
void TouchDispatcher::insertByPriority(List& list, typename List::value_type entry) {
    // Before the first entry of the same or a higher number: the newest of equals goes first.
    auto place = std::find_if(list.begin(), list.end(),
                              [&entry](const auto& other) { return other->priority >= entry->priority; });
    list.insert(place, std::move(entry));
}

std::shared_ptr<TouchDispatcher::TargetedEntry> TouchDispatcher::findTargeted(
    const TargetedTouchDelegate* delegate) const {
    for (const auto& entry : targeted_)
        if (entry->delegate == delegate) return entry;
    return nullptr;
}

std::shared_ptr<TouchDispatcher::StandardEntry> TouchDispatcher::findStandard(
    const StandardTouchDelegate* delegate) const {
    for (const auto& entry : standard_)
        if (entry->delegate == delegate) return entry;
    return nullptr;
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    // A second registration is ignored, including its priority and swallow flag; setPriority() and
    // setSwallowsTouches() change those.
    if (!delegate || findTargeted(delegate)) return;
    auto entry = std::make_shared<TargetedEntry>();
    entry->delegate = delegate;
    entry->keepAlive = refOf(delegate);
    entry->priority = priority;
    entry->swallowsTouches = swallowsTouches;
    insertByPriority(targeted_, std::move(entry));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || findStandard(delegate)) return;
    auto entry = std::make_shared<StandardEntry>();
    entry->delegate = delegate;
    entry->keepAlive = refOf(delegate);
    entry->priority = priority;
    insertByPriority(standard_, std::move(entry));
}

void TouchDispatcher::removeTargetedDelegate(TargetedTouchDelegate* delegate) {
    auto entry = findTargeted(delegate);
    if (!entry) return;
    // A dispatch holding this entry sees the mark and skips it; the entry itself (and the
    // retained handler) lives until that dispatch lets go of it.
    entry->removed = true;
    std::erase(targeted_, entry);
}

void TouchDispatcher::removeStandardDelegate(StandardTouchDelegate* delegate) {
    auto entry = findStandard(delegate);
    if (!entry) return;
    entry->removed = true;
    std::erase(standard_, entry);
}

// The lists are emptied by swapping before any entry is released, so a handler destroyed here that
// calls back finds the dispatcher already without handlers. Marking comes before the release, for
// dispatches that still hold these entries.
void TouchDispatcher::removeAllDelegates() {
    TargetedList targeted;
    StandardList standard;
    targeted.swap(targeted_);
    standard.swap(standard_);
    for (auto& entry : targeted) entry->removed = true;
    for (auto& entry : standard) entry->removed = true;
}

void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate) {
    auto entry = findTargeted(delegate);
    if (!entry) return;
    // The local pointer keeps the entry alive between erase and insert. Reusing the same entry is
    // what preserves its claims, and it is not marked removed, so a running dispatch still calls
    // it at its old position.
    std::erase(targeted_, entry);
    entry->priority = priority;
    insertByPriority(targeted_, entry);
}

void TouchDispatcher::setPriority(int priority, StandardTouchDelegate* delegate) {
    auto entry = findStandard(delegate);
    if (!entry) return;
    std::erase(standard_, entry);
    entry->priority = priority;
    insertByPriority(standard_, entry);
}

void TouchDispatcher::setSwallowsTouches(TargetedTouchDelegate* delegate, bool swallowsTouches) {
    // The entry is shared with the copies a running dispatch walks, so the new flag already counts
    // there, even for the touch whose call-back sets it.
    if (auto entry = findTargeted(delegate)) entry->swallowsTouches = swallowsTouches;
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    return findTargeted(delegate) != nullptr;
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    return findStandard(delegate) != nullptr;
}

size_t TouchDispatcher::targetedDelegateCount() const {
    return targeted_.size();
}
size_t TouchDispatcher::standardDelegateCount() const {
    return standard_.size();
}

std::vector<TouchDispatcher::TargetedHandler> TouchDispatcher::targetedHandlers() const {
    std::vector<TargetedHandler> handlers;
    for (const auto& entry : targeted_)
        if (!entry->removed) handlers.push_back({entry->delegate, entry->priority, entry->swallowsTouches});
    return handlers;
}

// ---- host input -------------------------------------------------------------------------------

bool TouchDispatcher::validBatch(int count, const int ids[], const float xs[], const float ys[]) {
    return count > 0 && ids && xs && ys;
}

Vec2 TouchDispatcher::toDesign(const Vec2& screen) const {
    if (screenToDesign_) return screenToDesign_(screen);
    return defaultScreenToDesign(screen);
}

Touch* TouchDispatcher::findActive(int id) const {
    for (const auto& touch : activeTouches_)
        if (touch->getID() == id) return touch.get();
    return nullptr;
}

void TouchDispatcher::forgetActive(const Touch* touch) {
    std::erase_if(activeTouches_, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

// Finds the known touches of a batch and updates their positions. Ids that are not active, such as
// fingers ignored at their begin, and repeated ids are skipped.
TouchDispatcher::TouchList TouchDispatcher::collectActive(int count, const int ids[], const float xs[],
                                                          const float ys[]) {
    TouchList found;
    int n = std::min(count, kMaxBatch);
    for (int i = 0; i < n; ++i) {
        Touch* touch = findActive(ids[i]);
        if (!touch || containsId(ids, i, ids[i])) continue;
        // A position that is not finite leaves the touch where it was, but the touch still joins
        // the result, so an end with bad coordinates is still delivered.
        if (std::isfinite(xs[i]) && std::isfinite(ys[i])) {
            Vec2 screen(xs[i], ys[i]);
            touch->setTouchInfo(screen, toDesign(screen));
        }
        found.emplace_back(touch);
    }
    return found;
}

// The returned list holds references, which keep the touches alive through the call-backs once
// activeTouches_ has let go of them.
TouchDispatcher::TouchList TouchDispatcher::takeActive(int count, const int ids[], const float xs[],
                                                       const float ys[]) {
    // Forgotten before the handlers run, so a cancel-all from inside them cannot end a touch twice.
    TouchList taken = collectActive(count, ids, xs, ys);
    for (const auto& touch : taken) forgetActive(touch.get());
    return taken;
}

void TouchDispatcher::cancelStaleTouches(int count, const int ids[]) {
    // A begin for an id still down means the host lost its end; close the old touch cleanly.
    TouchList stale;
    for (int i = 0; i < std::min(count, kMaxBatch); ++i) {
        Touch* touch = findActive(ids[i]);
        if (touch && !containsId(ids, i, ids[i])) stale.emplace_back(touch);
    }
    // Taken out before dispatching, so the ids are free again when handleTouchesBegin() goes on to
    // create new touches for them.
    for (const auto& touch : stale) forgetActive(touch.get());
    dispatch(Phase::Cancelled, stale);
}

void TouchDispatcher::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    if (!validBatch(count, ids, xs, ys) || !dispatchEvents_) return;
    // Must come before the loop, which skips ids that are still active: a repeated begin would
    // otherwise be lost. This is a dispatch of its own, so handlers registered during these
    // cancels already see the begins below.
    cancelStaleTouches(count, ids);
    TouchList began;
    int n = std::min(count, kMaxBatch);
    for (int i = 0; i < n; ++i) {
        // Checked for each new touch, so a batch can be accepted in part: with 9 active and 3 new
        // fingers, the first begins and the other two are ignored.
        if (activeTouches_.size() >= kMaxTouches) break;
        if (containsId(ids, i, ids[i]) || findActive(ids[i])) continue;
        // A new touch has no earlier position to fall back on, unlike in collectActive(), so it is
        // not started at all.
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) continue;
        RefPtr<Touch> touch(new Touch(ids[i]));
        touch->release();  // the RefPtr holds the only reference
        Vec2 screen(xs[i], ys[i]);
        touch->setTouchInfo(screen, toDesign(screen));
        activeTouches_.push_back(touch);
        began.push_back(touch);
    }
    dispatch(Phase::Began, began);
}

void TouchDispatcher::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    if (!validBatch(count, ids, xs, ys) || !dispatchEvents_) return;
    dispatch(Phase::Moved, collectActive(count, ids, xs, ys));
}

void TouchDispatcher::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    if (!validBatch(count, ids, xs, ys)) return;
    // Runs even while dispatch is switched off; otherwise lifted fingers would stay active and use
    // up the kMaxTouches places.
    TouchList ended = takeActive(count, ids, xs, ys);
    dispatch(dispatchEvents_ ? Phase::Ended : Phase::Cancelled, ended);
}

void TouchDispatcher::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    if (!validBatch(count, ids, xs, ys)) return;
    dispatch(Phase::Cancelled, takeActive(count, ids, xs, ys));
}

void TouchDispatcher::cancelAllTouches() {
    TouchList all;
    // Swapped out first, so a call-back that cancels everything again finds nothing left, and
    // touches begun meanwhile are not part of this cancel.
    all.swap(activeTouches_);
    dispatch(Phase::Cancelled, all);
}

// ---- dispatch ---------------------------------------------------------------------------------

void TouchDispatcher::dispatch(Phase phase, const TouchList& touches) {
    if (touches.empty()) return;
    // Copies: handlers registered meanwhile wait for the next event, removed ones are marked.
    TargetedList targeted = targeted_;
    StandardList standard = standard_;
    // Plain pointers are enough here: the caller's list holds a reference to each touch until this
    // call returns.
    std::vector<Touch*> unswallowed;
    // Each touch passes through all targeted handlers before the next one is offered. If touches 1
    // and 2 arrive together and 1 is swallowed, the standard handlers get one call with just 2.
    for (const auto& touch : touches)
        if (!offerToTargeted(phase, touch.get(), targeted)) unswallowed.push_back(touch.get());
    if (!unswallowed.empty()) deliverToStandard(phase, unswallowed, standard);
    if (phase == Phase::Ended || phase == Phase::Cancelled) dropStaleClaims();
}

// Returns whether the touch was swallowed. A handler that claims without swallowing lets it travel
// on, so several handlers can hold a claim on the same touch.
bool TouchDispatcher::offerToTargeted(Phase phase, Touch* touch, const TargetedList& handlers) {
    for (const auto& entry : handlers) {
        // Read afresh for each handler, since an earlier call-back in this loop may have removed a
        // later one.
        if (entry->removed) continue;
        bool claimed = false;
        if (phase == Phase::Began) {
            claimed = entry->delegate->ccTouchBegan(touch);
            if (claimed) entry->claimed.emplace_back(touch);
        } else if (entry->hasClaimed(touch)) {
            claimed = true;
            if (phase == Phase::Moved) {
                entry->delegate->ccTouchMoved(touch);
            } else {
                // Dropped before the call-back, so a nested dispatch from inside it cannot bring
                // this handler a second end or cancel for the touch.
                entry->dropClaim(touch);
                if (phase == Phase::Ended)
                    entry->delegate->ccTouchEnded(touch);
                else
                    entry->delegate->ccTouchCancelled(touch);
            }
        }
        if (claimed && entry->swallowsTouches) return true;
    }
    return false;
}

// All handlers get the same batch, as standard handlers can neither claim nor swallow.
void TouchDispatcher::deliverToStandard(Phase phase, const std::vector<Touch*>& touches,
                                        const StandardList& handlers) {
    for (const auto& entry : handlers) {
        if (entry->removed) continue;
        switch (phase) {
            case Phase::Began:
                entry->delegate->ccTouchesBegan(touches);
                break;
            case Phase::Moved:
                entry->delegate->ccTouchesMoved(touches);
                break;
            case Phase::Ended:
                entry->delegate->ccTouchesEnded(touches);
                break;
            case Phase::Cancelled:
                entry->delegate->ccTouchesCancelled(touches);
                break;
        }
    }
}

// Relies on ended and cancelled touches having left activeTouches_ before dispatch() was called; a
// claim whose touch is still listed there is kept, so other fingers stay with their handlers.
void TouchDispatcher::dropStaleClaims() {
    // Claims on touches that are over (also ones a handler missed because the swallow flag
    // changed meanwhile) would otherwise keep those touches alive.
    for (const auto& entry : targeted_)
        std::erase_if(entry->claimed, [this](const RefPtr<Touch>& t) {
            return std::none_of(activeTouches_.begin(), activeTouches_.end(),
                                [&t](const RefPtr<Touch>& active) { return active.get() == t.get(); });
        });
}

}  // namespace g2d
