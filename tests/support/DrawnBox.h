// Where a node is drawn on the screen, in design points (origin bottom left), as the screen check
// measures it: a button by its anchored box in its parent, anything else by its own content box.
#pragma once

#include <algorithm>

#include "platform/engine/scene/Node.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"

namespace krvtest {

inline g2d::Rect worldRectOf(const g2d::Node* space, const g2d::Rect& local) {
    const g2d::Vec2 a = space->convertToWorldSpace(local.origin);
    const g2d::Vec2 b =
        space->convertToWorldSpace(local.origin + g2d::Vec2(local.size.width, local.size.height));
    return g2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

inline g2d::Rect drawnBox(const g2d::Node* node) {
    if (dynamic_cast<const vu::Button*>(node) && node->getParent())
        return worldRectOf(node->getParent(), vu::getRect(node));
    return worldRectOf(node, g2d::Rect(g2d::Vec2(), node->getContentSize()));
}

// Inside, allowing half a point for rounding.
inline bool within(const g2d::Rect& inner, const g2d::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

inline bool overlap(const g2d::Rect& a, const g2d::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

}  // namespace krvtest
