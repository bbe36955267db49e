#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/render/Primitive.h"

namespace g2d {

class Texture2D;

// Where a picture lies on a texture: its rectangle in points and whether it is stored turned 90
// degrees clockwise (then it covers height x width on the texture). Turns parts of the picture
// into texel mappings for quads whose s runs left to right and t bottom to top.
class TexturePatch {
  public:
    TexturePatch(const Texture2D& texture, const Rect& pictureRect, bool rotated);
    // The whole texture as one unturned picture.
    static TexturePatch whole(const Texture2D& texture);

    // part: in points from the picture's top-left corner. Flips mirror the part inside the quad.
    TexelMapping mappingFor(const Rect& part, bool flipX = false, bool flipY = false) const;
    TexelMapping mappingForWhole(bool flipX = false, bool flipY = false) const;
    const TexelSource& source() const { return source_; }

  private:
    Vec2 texelOf(const Vec2& pictureOffset) const;

    TexelSource source_;
    Rect pictureRect_;
    bool rotated_ = false;
    float pixelsPerPoint_ = 1;
};

}  // namespace g2d
