/*
 * Lays out text with a cached font face and sizes the sprite to the result. Text, font and box
 * settings are stored first; reloadFace then fetches the face for the name and size, and relayout
 * decodes the text and places it. Setters that affect the font go through both steps, the others
 * only through relayout, so the layout is up to date after each of them.
 */
#include "platform/engine/label/LabelTTF.h"

#include "platform/engine/label/FontCache.h"
#include "platform/engine/label/FontFace.h"
#include "platform/engine/label/Utf8.h"

namespace g2d {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::CENTER, TextVAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    // Comes last because it lays out at once and reads every field set above.
    reloadFace();
    return true;
}

void LabelTTF::reloadFace() {
    // Holding the shared pointer keeps the face usable even after the font cache is purged.
    face_ = FontCache::getInstance()->face(fontName_, fontSize_);
    relayout();
}

void LabelTTF::relayout() {
    TextLayout::FontMetrics metrics;
    FontFace* face = face_.get();
    // The raw pointer is enough here, as face_ keeps the face alive throughout the call. Without a
    // face, advances and line metrics are all zero, so layout still runs.
    metrics.advance = [face](char32_t c) { return face ? face->metrics(c).advance : 0.0f; };
    metrics.ascender = face ? face->getAscender() : 0;
    metrics.lineHeight = face ? face->getLineHeight() : 0;
    layout_ = TextLayout::layout(Utf8::decode(text_), metrics, dimensions_, hAlign_, vAlign_);
    // The rectangle and the content size both come from the laid-out size and must change
    // together.
    rect_ = Rect(Vec2(), layout_.getSize());
    setContentSize(layout_.getSize());
    offsetPosition_ = Vec2();
}

void LabelTTF::setString(const std::string& text) {
    // Setting the same text again, as a counter refreshed every frame may do, costs only a
    // comparison.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    reloadFace();
}

void LabelTTF::setFontSize(float size) {
    fontSize_ = size;
    // A face is tied to one size, so a new size needs another face and not just a new layout.
    reloadFace();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    // The box does not affect the glyphs, so the present face is kept and only the layout is
    // redone.
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    hAlign_ = alignment;
    relayout();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    vAlign_ = alignment;
    relayout();
}

}  // namespace g2d
