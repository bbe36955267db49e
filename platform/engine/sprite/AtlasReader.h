#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/base/Types.h"
#include "platform/engine/texture/PlistValue.h"

namespace g2d {

// Reads the frames of a property-list texture atlas (formats 0 to 3). Values stay in the texture's
// pixels; one bad frame rejects the whole atlas.
class AtlasReader {
  public:
    struct Frame {
        std::string name;
        Rect rect;  // unrotated size at its place on the texture
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
        std::vector<std::string> aliases;
    };
    struct Atlas {
        int format = 0;
        std::string textureFileName;  // empty when the metadata names none
        std::vector<Frame> frames;
    };

    static std::optional<Atlas> read(const PlistValue& root, std::string* error);
    // Whether every frame lies inside a texture of the given pixel size.
    static bool fitsTexture(const Atlas& atlas, int width, int height, std::string* error);
};

}  // namespace g2d
