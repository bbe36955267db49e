/*
 * Keeps a layer's region in points together with its scissor size in pixels. setClippingRegion is
 * the one place that computes the pixel rectangle, and the other setters call it again after their
 * change. The box for the renderer takes its size from that result but its origin from the layer's
 * live position.
 */
#include "ui/ClipLayer.h"

#include "platform/engine/base/Director.h"

namespace vu {

ClipLayer* ClipLayer::create() {
    auto* layer = new ClipLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return g2d::autoreleased(layer);
}

float ClipLayer::contentScaleFactor() {
    return g2d::Director::getInstance()->getContentScaleFactor();
}

void ClipLayer::setClippingRegion(const g2d::Rect& region) {
    clipRegion_ = region;
    setPosition(region.origin);
    setContentSize(region.size);
    const float scale = contentScaleFactor();
    scissorRect_ =
        g2d::Rect(region.origin.x * scale * getScaleX(), region.origin.y * scale * getScaleY(),
                  region.size.width * scale * getScaleX(), region.size.height * scale * getScaleY());
}

void ClipLayer::setEnableClip(bool enabled) {
    isClipEnabled_ = enabled;
    setClippingRegion(g2d::Rect(getPosition(), getContentSize()));
}

void ClipLayer::setScale(float scale) {
    g2d::Layer::setScale(scale);
    // Refreshes the pixel size for the new scale from the stored region, which also puts the layer
    // back at that region's origin.
    setClippingRegion(clipRegion_);
}

std::optional<ClipLayer::ScissorBox> ClipLayer::scissorBoxForDrawing() const {
    if (!isClipEnabled_) return std::nullopt;
    const g2d::Node* parent = getParent();
    const g2d::Point world = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    const float scale = contentScaleFactor();
    return ScissorBox{static_cast<int>(world.x * scale), static_cast<int>(world.y * scale),
                      static_cast<int>(scissorRect_.size.width), static_cast<int>(scissorRect_.size.height)};
}

}  // namespace vu
