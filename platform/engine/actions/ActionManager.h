#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace g2d {

class Action;
class Node;

// Steps the running actions of every node; the scheduler calls update first in each tick, before
// any timer. An action added while the manager is stepping takes its first step on the next tick.
// Targets and actions are retained while they run. Removing an action does not call its stop.
class ActionManager : public Ref {
  public:
    ActionManager();
    ~ActionManager() override;

    void update(float dt);

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

  private:
    struct Slot {
        Action* action = nullptr;
        uint64_t addedInPass = 0;
    };
    struct Entry {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
        bool dirty = false;
    };

    Entry* findEntry(const Node* target) const;
    void stepEntry(Entry& entry, float dt);
    void clearSlot(Entry& entry, size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    std::vector<Ref*> releaseLater_;
    uint64_t pass_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace g2d
