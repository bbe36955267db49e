#pragma once

#include <memory>
#include <string>

#include "Engine/ZR_Frame.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"

namespace KRV {

// Pictures of the registry's sheets as the frame's screens draw them. A sheet or picture that is
// missing gives an empty sprite or no frame (logged once per call), never a crash.
class SheetPictures {
  public:
    SheetPictures() = delete;

    static constexpr int kCommonSheet = 0;

    // A plain sprite of one module; an empty sprite when the sheet or module is missing.
    static g2d::Sprite* sprite(int sheet, int module);
    static g2d::Sprite* common(int module) { return sprite(kCommonSheet, module); }
    // A frame of the loaded sprite-frame sheets by name; an empty sprite when none is cached.
    static g2d::Sprite* cachedFrame(const std::string& name);
    // A frame node placed at point under parent (which becomes the current parent meanwhile).
    static std::unique_ptr<ZR_ENGINE::ZR_Frame> frame(g2d::Node* parent, int sheet, int frameIndex,
                                                      const g2d::Point& point);
    // The box a frame's pictures cover, around its own origin; empty for a missing frame.
    static g2d::Rect frameBounds(int sheet, int frameIndex);
};

}  // namespace KRV
