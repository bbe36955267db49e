#pragma once

#include <optional>

#include "platform/engine/layer/Layer.h"

namespace vu {

// A layer that can limit the drawing of its children to a rectangle with the scissor test.
class ClipLayer : public g2d::Layer {
  public:
    // A scissor box in whole pixels of the frame.
    struct ScissorBox {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const ScissorBox&) const = default;
    };

    static ClipLayer* create();

    // Moves and sizes the layer to the rectangle (points) and works out its scissor rectangle.
    void setClippingRegion(const g2d::Rect& region);
    const g2d::Rect& clippingRegion() const { return clipRegion_; }
    // Clipping follows the layer's current position and size.
    void setEnableClip(bool enabled);
    bool isClipEnabled() const { return isClipEnabled_; }
    // The region in pixels, scaled by the layer's own scale.
    const g2d::Rect& getScissorRect() const { return scissorRect_; }

    // The scissor box the renderer switches on around this layer's subtree; none while clipping is off.
    std::optional<ScissorBox> scissorBoxForDrawing() const;

    void setScale(float scale) override;

  protected:
    ClipLayer() = default;

  private:
    static float contentScaleFactor();

    bool isClipEnabled_ = false;
    g2d::Rect clipRegion_;
    g2d::Rect scissorRect_;
};

}  // namespace vu
