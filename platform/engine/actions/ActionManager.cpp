/*
 * Keeps one entry per target with its running actions in slots, and steps them once per update.
 * Callbacks may add or remove actions in the middle of a pass, so removal only empties the slot
 * and queues the release. compact then erases empty slots and entries once no pass is running, and
 * releases the queued objects last. byTarget_ points into the entries owned by entries_, so both
 * must change together.
 */
#include "platform/engine/actions/ActionManager.h"

#include <algorithm>

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace g2d {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    std::vector<std::unique_ptr<Entry>> entries;
    // Emptying the members first means that a callback set off by the releases below finds no
    // entries.
    entries.swap(entries_);
    byTarget_.clear();
    for (const auto& entry : entries) {
        for (const Slot& slot : entry->slots) {
            if (slot.action) releaseLater_.push_back(slot.action);
        }
        releaseLater_.push_back(entry->target);
    }
    std::vector<Ref*> pending;
    pending.swap(releaseLater_);
    for (Ref* object : pending) object->release();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    G2D_ASSERT(action && target, "addAction needs an action and a target");
    if (!action || !target) return;
    Entry* entry = findEntry(target);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        // The paused argument counts only when the entry is created; a target that already has
        // actions keeps its current state.
        created->paused = paused;
        target->retain();
        entry = created.get();
        entries_.push_back(std::move(created));
        byTarget_[target] = entry;
    }
    for (const Slot& slot : entry->slots) {
        if (slot.action == action) {
            G2D_ASSERT(false, "action is already running");
            return;
        }
    }
    action->retain();
    // An action added during pass 7 stores 7, is skipped in that pass and first steps in pass 8.
    // Outside a pass it stores 0, which matches no running pass, since pass_ is raised before
    // stepping.
    entry->slots.push_back({action, updating_ ? pass_ : 0});
    // Comes last because starting may call back into the manager and change the slots.
    action->startWithTarget(target);
}

void ActionManager::clearSlot(Entry& entry, size_t index) {
    Action* action = entry.slots[index].action;
    if (!action) return;
    // The slot is emptied but not erased, so the indexes used by a running loop stay valid.
    entry.slots[index].action = nullptr;
    entry.dirty = true;
    dirty_ = true;
    releaseLater_.push_back(action);
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action that was never started has a null original target, which has no entry, so the call
    // does nothing.
    Entry* entry = findEntry(action->getOriginalTarget());
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action) {
            // Return at once after this: outside a pass, clearSlot compacts and may already have
            // destroyed the entry.
            clearSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    G2D_ASSERT(tag != Action::kInvalidTag, "removeActionByTag needs a valid tag");
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) {
            clearSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    bool wasUpdating = updating_;
    // Without the flag, clearing the last action would free the entry while this loop still reads
    // it. The old value is put back so that a call made during a pass leaves compaction to update.
    updating_ = true;  // one compaction at the end, not one per action
    for (size_t i = 0; i < entry->slots.size(); ++i) clearSlot(*entry, i);
    updating_ = wasUpdating;
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    // The targets are copied first, because each removal outside a pass erases from entries_.
    std::vector<Node*> targets;
    targets.reserve(entries_.size());
    for (const auto& entry : entries_) targets.push_back(entry->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

unsigned int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<unsigned int>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return s.action; }));
}

void ActionManager::pauseTarget(Node* target) {
    // A target without an entry is ignored, and nothing is remembered for actions added later.
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    // A nested call from a callback is dropped, so no action steps twice in one pass.
    if (updating_) return;
    updating_ = true;
    ++pass_;
    // Entries appended by callbacks are visited too; their actions carry this pass and wait.
    for (size_t e = 0; e < entries_.size(); ++e) {
        Entry* entry = entries_[e].get();
        if (!entry->paused) stepEntry(*entry, dt);
    }
    updating_ = false;
    compact();
}

void ActionManager::stepEntry(Entry& entry, float dt) {
    // The pause flag is read again for each slot, so an action that pauses its own target holds
    // back the ones after it in the same pass.
    for (size_t i = 0; i < entry.slots.size() && !entry.paused; ++i) {
        // A copy, because an action added during the step may reallocate the slots.
        Slot slot = entry.slots[i];
        if (!slot.action || slot.addedInPass == pass_) continue;
        Action* action = slot.action;
        action->retain();  // a call-back may remove the very action that is stepping
        action->step(dt);
        // If the step removed the action, its slot no longer holds it and stop is not called. The
        // second check covers a stop that removes the action itself.
        if (entry.slots[i].action == action && action->isDone()) {
            action->stop();
            if (entry.slots[i].action == action) clearSlot(entry, i);
        }
        action->release();
    }
}

void ActionManager::compact() {
    if (!dirty_ || updating_) return;
    dirty_ = false;
    for (size_t e = 0; e < entries_.size(); ++e) {
        Entry& entry = *entries_[e];
        if (!entry.dirty) continue;
        entry.dirty = false;
        entry.slots.erase(std::remove_if(entry.slots.begin(), entry.slots.end(),
                                         [](const Slot& s) { return s.action == nullptr; }),
                          entry.slots.end());
        if (!entry.slots.empty()) continue;
        // The key goes before the target is released, as the release may destroy the node. The
        // entry's paused state is lost with it.
        byTarget_.erase(entry.target);
        releaseLater_.push_back(entry.target);
        entries_[e].reset();
    }
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    // Releasing last: a released action or node may call back into the manager.
    std::vector<Ref*> pending;
    pending.swap(releaseLater_);
    for (Ref* object : pending) object->release();
    // Releases may have queued more objects; the queue is replaced by the spare buffer only if it
    // is empty.
    if (releaseLater_.empty()) {
        pending.clear();
        releaseLater_.swap(pending);  // keep the buffer for the next frame
    }
}

}  // namespace g2d
