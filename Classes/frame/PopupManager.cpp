/*
 * Keeps one process-wide, last-in first-out stack of scene factories and logs its size after a
 * push or pop.
 */
#include "frame/PopupManager.h"

#include <utility>

#include "ui/ZRLog.h"

namespace KRV {

PopupManager* PopupManager::instance() {
    static PopupManager manager;
    return &manager;
}

void PopupManager::resetInstance() {
    instance()->clear();
}

void PopupManager::pushScene(SceneFactory factory) {
    stack_.push_back(std::move(factory));
    logSize("push");
}

void PopupManager::pop() {
    if (!stack_.empty()) stack_.pop_back();
    logSize("pop");
}

g2d::Scene* PopupManager::popScene() {
    if (stack_.empty()) {
        ZRLog::log("PopupManager::popScene: no screen to go back to");
        return nullptr;
    }
    // Taken off before the call: the factory pushes its own screen again.
    SceneFactory factory = std::move(stack_.back());
    stack_.pop_back();
    // An empty factory also gives null, but its entry is already gone by then.
    g2d::Scene* scene = factory ? factory() : nullptr;
    // Logged after the factory has run, so a screen that pushed itself again is counted: a stack
    // of one shows 1 here, not 0.
    logSize("pop");
    return scene;
}

void PopupManager::clear() {
    stack_.clear();
}

void PopupManager::logSize(const char* what) const {
    ZRLog::log("%s size = %d", what, static_cast<int>(stack_.size()));
}

}  // namespace KRV
