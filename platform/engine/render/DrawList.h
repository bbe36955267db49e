#pragma once

#include <optional>
#include <vector>

#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/Rasterizer.h"

namespace g2d {

class BandWorkers;

// A frame recorded from a node tree and drawn later, or never: what a headless run keeps of each
// frame until it knows whether the frame is shot. Each primitive owns the pixels it samples, so the
// tree may change or go meanwhile; drawing it gives the bytes drawing the tree then would have.
class DrawList {
  public:
    DrawList() = default;

    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    FrameImage draw(BandWorkers* workers = nullptr) const;

  private:
    friend class SceneRenderer;

    int width_ = 0;
    int height_ = 0;
    std::vector<PreparedPrimitive> primitives_;
    // Drawn at once when a primitive samples pixels nobody shares with it.
    std::optional<FrameImage> drawn_;
};

}  // namespace g2d
