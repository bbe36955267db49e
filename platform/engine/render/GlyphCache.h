#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/label/FontFace.h"
#include "platform/engine/render/Primitive.h"

namespace g2d {

// Faces at the sizes labels are drawn at in pixels, and their glyphs as premultiplied white RGBA,
// so text is rasterised once per size rather than every frame. Bounded: past the limits it starts
// afresh (what is drawn never depends on what was cached).
class GlyphCache {
  public:
    struct Glyph {
        int width = 0;
        int rows = 0;
        int left = 0;  // from the pen, in pixels
        int top = 0;   // above the baseline, in pixels
        std::shared_ptr<const TiledPixels> pixels;  // shared with the source's owner
        TexelSource source;

        bool isEmpty() const { return width <= 0 || rows <= 0; }
    };

    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;
    static constexpr size_t kMaxFaces = 32;
    static constexpr size_t kMaxGlyphs = 8192;

    // Null when the file cannot be opened as a face.
    FontFace* face(const std::string& file, int pixelSize);
    const Glyph& glyph(FontFace& face, char32_t codePoint);
    void clear();
    // Glyphs dropped since the last call may still be queued for drawing, so their pixels are kept
    // until the renderer has drawn the frame and calls this.
    void releaseRetired();

  private:
    static Glyph rasterise(const FontFace& face, char32_t codePoint);

    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    using GlyphMap = std::map<std::pair<const FontFace*, char32_t>, Glyph>;
    void retireGlyphs();

    GlyphMap glyphs_;
    std::vector<GlyphMap> retired_;
};

}  // namespace g2d
