#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/base/Forward.h"

namespace KRV {

// The way back from popup screens: screens take no arguments and are rebuilt whenever shown, so
// the stack holds the factories of the screens below the one on stage. Full screens clear it and
// push themselves; popups push themselves on top; closing a popup drops its entry and rebuilds
// the screen whose factory lies below.
class PopupManager {
  public:
    // Builds and returns a new scene: a screen class's static scene().
    using SceneFactory = std::function<g2d::Scene*()>;

    static PopupManager* instance();
    // Empties the stack (tests).
    static void resetInstance();

    void pushScene(SceneFactory factory);
    // Drops the top factory; nothing but the trace on an empty stack.
    void pop();
    // Drops the top factory and builds its screen, which normally pushes itself again. Null (and
    // nothing changes) when the stack is empty.
    g2d::Scene* popScene();
    void clear();

    std::size_t size() const { return stack_.size(); }
    bool empty() const { return stack_.empty(); }

  private:
    PopupManager() = default;
    ~PopupManager() = default;
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    void logSize(const char* what) const;

    std::vector<SceneFactory> stack_;
};

}  // namespace KRV
