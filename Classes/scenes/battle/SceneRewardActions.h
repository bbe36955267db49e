#pragma once

#include <functional>

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Node.h"

// The timing pieces the reward reveals are built from. Every timed step runs on a node of the
// reveal, so removing the reveal's nodes cancels whatever had not happened yet.
namespace KRV::rewardparts {

inline g2d::FiniteTimeAction* after(float seconds, g2d::FiniteTimeAction* action) {
    if (seconds <= 0) return action;
    return g2d::Sequence::create(g2d::DelayTime::create(seconds), action);
}

inline g2d::FiniteTimeAction* call(std::function<void()> function) {
    return g2d::CallFunc::create(std::move(function));
}

// Hidden until `at` seconds, then shown.
inline void showAt(g2d::Node* node, float at) {
    if (!node) return;
    node->setVisible(false);
    node->runAction(after(at, g2d::Show::create()));
}

// Scales from `from` to `peak` over `grow` seconds, then settles at `rest` over 0.1 s.
inline g2d::FiniteTimeAction* popIn(float peak, float grow, float rest) {
    return g2d::Sequence::create(g2d::ScaleTo::create(grow, peak), g2d::ScaleTo::create(0.1f, rest));
}

inline const char* font() {
    return GameData::getInstance()->getFontName().c_str();
}

inline g2d::Vec2 centre() {
    return ZR_ENGINE::ZR_Engine::WIN_CENTER;
}

inline g2d::Vec2 top() {
    return ZR_ENGINE::ZR_Engine::WIN_TOP;
}

}  // namespace KRV::rewardparts
