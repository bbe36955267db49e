/*
 * Builds clipping nodes and works out the rectangle to clip to. The region goes first through the
 * node's world transform, then through the director's frame scale and viewport offset, and ends as
 * whole frame pixels. Nothing is cached, so a moved node or a resized frame shows in the next
 * call.
 */
#include "platform/engine/effects/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Director.h"

namespace g2d {

ClippingNode* ClippingNode::create() {
    return create(Rect());
}

ClippingNode* ClippingNode::create(const Rect& region) {
    auto* node = new ClippingNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->region_ = region;
    node->autorelease();
    return node;
}

Rect ClippingNode::getWorldClippingRect() const {
    return nodeToWorldTransform().applyToRect(region_);
}

Rect ClippingNode::getScissorRect() const {
    const Director* director = Director::getInstance();
    Rect world = getWorldClippingRect();
    float sx = director->getFrameScaleX(), sy = director->getFrameScaleY();
    const Vec2& offset = director->getViewportRect().origin;
    // The small slack stops float noise from adding a pixel: a left edge of 10.9999 floors to 11,
    // not 10, and a right edge of 20.0004 ceils to 20, not 21.
    float left = std::floor(offset.x + world.getMinX() * sx + 1e-3f);
    float bottom = std::floor(offset.y + world.getMinY() * sy + 1e-3f);
    float right = std::ceil(offset.x + world.getMaxX() * sx - 1e-3f);
    float top = std::ceil(offset.y + world.getMaxY() * sy - 1e-3f);
    return Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

}  // namespace g2d
