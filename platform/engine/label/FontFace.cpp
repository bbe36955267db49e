/*
 * Wraps FreeType to give the metrics and grey bitmaps of single glyphs. Opening a face sets its
 * size once, and later calls load glyphs from that sized face. Each object has its own FreeType
 * library and face, held in one handle struct that frees them together. Loading a glyph overwrites
 * the face's single glyph slot, so results are copied out before they are returned.
 */
#include "platform/engine/label/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace g2d {

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first because it belongs to the library; the null checks let a half-opened set
    // be destroyed.
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {
// FreeType gives these values in 1/64 units, so 96 reads as 1.5.
float fromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}
}  // namespace

std::unique_ptr<FontFace> FontFace::open(const std::string& file, float size) {
    auto handles = std::make_unique<Handles>();
    // On this and the later early returns, the handles' destructor releases whatever was already
    // opened.
    if (FT_Init_FreeType(&handles->library) != 0) return nullptr;
    if (FT_New_Face(handles->library, file.c_str(), 0, &handles->face) != 0) return nullptr;
    // Fonts made only of fixed bitmaps are refused, as they cannot be set to an arbitrary size.
    if (!FT_IS_SCALABLE(handles->face)) return nullptr;
    // At 72 dots per inch one point is one pixel, so size 12 is passed as 768 and gives 12 pixels
    // per em. The zero width means the same as the height.
    if (FT_Set_Char_Size(handles->face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72) != 0) return nullptr;
    std::unique_ptr<FontFace> font(new FontFace());
    const FT_Size_Metrics& metrics = handles->face->size->metrics;
    font->file_ = file;
    font->size_ = size;
    font->ascender_ = fromFixed(metrics.ascender);
    font->descender_ = fromFixed(metrics.descender);
    font->lineHeight_ = fromFixed(metrics.height);
    font->handles_ = std::move(handles);
    return font;
}

// Defined here because the unique_ptr needs the complete Handles type to delete it.
FontFace::~FontFace() = default;

bool FontFace::hasGlyph(char32_t codePoint) const {
    return FT_Get_Char_Index(handles_->face, codePoint) != 0;
}

const FontFace::Metrics& FontFace::metrics(char32_t codePoint) {
    auto cached = metricsCache_.find(codePoint);
    if (cached != metricsCache_.end()) return cached->second;
    // The entry is made before loading, so a glyph that fails to load is cached with zero metrics
    // and not tried again. Map references survive later inserts, which keeps the returned one
    // valid for the face's lifetime.
    Metrics& result = metricsCache_[codePoint];
    FT_Face face = handles_->face;
    if (FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT) == 0) {
        const FT_Glyph_Metrics& glyph = face->glyph->metrics;
        result.advance = fromFixed(face->glyph->advance.x);
        result.bearingX = fromFixed(glyph.horiBearingX);
        result.bearingY = fromFixed(glyph.horiBearingY);
        result.width = fromFixed(glyph.width);
        result.height = fromFixed(glyph.height);
    }
    return result;
}

FontFace::Bitmap FontFace::render(char32_t codePoint) const {
    Bitmap bitmap;
    FT_Face face = handles_->face;
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) return bitmap;
    const FT_Bitmap& source = face->glyph->bitmap;
    // The copy below takes one byte per pixel, so other pixel modes yield an empty bitmap.
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY) return bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.rows = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
    for (int row = 0; row < bitmap.rows; ++row) {
        // Source rows are pitch bytes apart, which can exceed the width; copying row by row drops
        // the padding and leaves coverage tightly packed.
        const unsigned char* line = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        std::copy(line, line + bitmap.width,
                  bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

}  // namespace g2d
