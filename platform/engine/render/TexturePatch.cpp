#include "platform/engine/render/TexturePatch.h"

#include <cmath>

#include "platform/engine/texture/ContentScale.h"
#include "platform/engine/texture/Texture2D.h"

namespace g2d {

TexturePatch::TexturePatch(const Texture2D& texture, const Rect& pictureRect, bool rotated)
    : pictureRect_(pictureRect), rotated_(rotated), pixelsPerPoint_(contentScaleFactor()) {
    std::shared_ptr<const TiledPixels> pixels = texture.sharePixels();
    // A texture whose pixels do not match its size (its file could not be read again) has none.
    if (pixels->width() == texture.getPixelsWide() && pixels->height() == texture.getPixelsHigh())
        source_ = TexelSource::of(*pixels, pixels);
    source_.smooth = texture.isAntiAlias();
}

TexturePatch TexturePatch::whole(const Texture2D& texture) {
    Size size = texture.getContentSize();
    return TexturePatch(texture, Rect(0, 0, size.width, size.height), false);
}

Vec2 TexturePatch::texelOf(const Vec2& offset) const {
    // A turned picture: its left edge runs along the top of its place, its top edge down the right.
    Vec2 onTexture = rotated_ ? Vec2(pictureRect_.size.height - offset.y, offset.x) : offset;
    return (pictureRect_.origin + onTexture) * pixelsPerPoint_;
}

TexelMapping TexturePatch::mappingFor(const Rect& part, bool flipX, bool flipY) const {
    // Picture offsets of the quad's (s, t) corners: t runs upwards, picture rows downwards.
    auto pictureAt = [&](float s, float t) {
        float u = flipX ? 1 - s : s;
        float v = flipY ? t : 1 - t;
        return Vec2(part.origin.x + u * part.size.width, part.origin.y + v * part.size.height);
    };
    TexelMapping mapping;
    mapping.origin = texelOf(pictureAt(0, 0));
    mapping.perS = texelOf(pictureAt(1, 0)) - mapping.origin;
    mapping.perT = texelOf(pictureAt(0, 1)) - mapping.origin;
    // Rectangles stay axis-aligned on the texture (turned or not), so two corners give the box.
    Vec2 far = texelOf(pictureAt(1, 1));
    float minX = std::fmin(mapping.origin.x, far.x), maxX = std::fmax(mapping.origin.x, far.x);
    float minY = std::fmin(mapping.origin.y, far.y), maxY = std::fmax(mapping.origin.y, far.y);
    mapping.clampBox = Rect(minX, minY, maxX - minX, maxY - minY);
    return mapping;
}

TexelMapping TexturePatch::mappingForWhole(bool flipX, bool flipY) const {
    return mappingFor(Rect(0, 0, pictureRect_.size.width, pictureRect_.size.height), flipX, flipY);
}

}  // namespace g2d
