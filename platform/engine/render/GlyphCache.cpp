/*
 * Finds or builds faces and glyphs on demand, in two maps of limited size. A caller gets a face
 * first and passes it to glyph(), which rasterises on a miss. Glyph references survive eviction,
 * as a full map moves to the retired list until releaseRetired(), but face pointers last only
 * until clear() runs.
 */
#include "platform/engine/render/GlyphCache.h"

#include <algorithm>

namespace g2d {

FontFace* GlyphCache::face(const std::string& file, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto key = std::make_pair(file, pixelSize);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    // Reaching the limit destroys every open face, so pointers from earlier calls must not be used
    // after this. The glyphs go too, because their keys hold face addresses that a later face
    // could reuse.
    if (faces_.size() >= kMaxFaces) clear();
    std::unique_ptr<FontFace> opened = FontFace::open(file, static_cast<float>(pixelSize));
    FontFace* raw = opened.get();
    // A failed open is not stored, so the next request tries the file again.
    if (raw) faces_.emplace(key, std::move(opened));
    return raw;
}

const GlyphCache::Glyph& GlyphCache::glyph(FontFace& face, char32_t codePoint) {
    auto key = std::make_pair(static_cast<const FontFace*>(&face), codePoint);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // Dropping glyphs (not faces) keeps the face pointer valid for the caller.
    if (glyphs_.size() >= kMaxGlyphs) retireGlyphs();
    return glyphs_.emplace(key, rasterise(face, codePoint)).first->second;
}

void GlyphCache::clear() {
    retireGlyphs();
    faces_.clear();
}

void GlyphCache::retireGlyphs() {
    // Moving a map keeps its elements where they are, so queued pointers into them stay valid.
    if (!glyphs_.empty()) retired_.push_back(std::move(glyphs_));
    glyphs_.clear();
}

void GlyphCache::releaseRetired() {
    retired_.clear();
}

GlyphCache::Glyph GlyphCache::rasterise(const FontFace& face, char32_t codePoint) {
    FontFace::Bitmap bitmap = face.render(codePoint);
    Glyph glyph;
    size_t count =
        static_cast<size_t>(std::max(0, bitmap.width)) * static_cast<size_t>(std::max(0, bitmap.rows));
    if (count == 0 || bitmap.coverage.size() < count) return glyph;
    glyph.width = bitmap.width;
    glyph.rows = bitmap.rows;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    std::vector<uint8_t> rgba(count * 4);
    // Coverage fills all four channels, which is white premultiplied by that alpha: 128 becomes
    // 128, 128, 128, 128.
    for (size_t i = 0; i < count; ++i) std::fill_n(&rgba[i * 4], 4, bitmap.coverage[i]);
    glyph.pixels = std::make_shared<const TiledPixels>(TiledPixels::fromRows(glyph.width, glyph.rows, std::move(rgba)));
    glyph.source = TexelSource::of(*glyph.pixels, glyph.pixels);
    return glyph;
}

}  // namespace g2d
