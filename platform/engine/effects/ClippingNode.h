#pragma once

#include "platform/engine/scene/Node.h"

namespace g2d {

// Clips its subtree to a rectangle by the scissor test. The rectangle is in the node's own space,
// in design points; the renderer takes getScissorRect(), the same rectangle on the frame in pixels.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(const Rect& region);

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    // The region through the node's world transform, in design points.
    Rect getWorldClippingRect() const;
    // The region in frame pixels (design-to-frame scale and viewport offset applied), snapped
    // outwards to whole pixels.
    Rect getScissorRect() const;

  private:
    ClippingNode() = default;

    Rect region_;
    bool enabled_ = true;
};

}  // namespace g2d
