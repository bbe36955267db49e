#pragma once

#include <optional>
#include <string>

#include "platform/engine/base/Types.h"

namespace g2d {

// The brace notation of atlases: "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Anything else is refused.
class GeometryText {
  public:
    static std::optional<Vec2> parsePoint(const std::string& text);
    static std::optional<Size> parseSize(const std::string& text);
    static std::optional<Rect> parseRect(const std::string& text);
};

}  // namespace g2d
