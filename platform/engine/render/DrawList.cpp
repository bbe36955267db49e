/*
 * Returns a copy of the image already drawn, or shades the recorded primitives into a new one.
 */
#include "platform/engine/render/DrawList.h"

#include "platform/engine/render/DrawContext.h"

namespace g2d {

FrameImage DrawList::draw(BandWorkers* workers) const {
    if (drawn_) return *drawn_;
    FrameImage image(width_, height_);
    shadePrimitives(primitives_, image, workers);
    return image;
}

}  // namespace g2d
