#pragma once

#include <memory>
#include <string>

#include "platform/engine/label/TextAlignment.h"
#include "platform/engine/label/TextLayout.h"
#include "platform/engine/sprite/Sprite.h"

namespace g2d {

class FontFace;

// A text in a TrueType font. The node keeps its laid-out lines and glyph pen positions for the
// renderer; its content size is the measured text, or the dimension box when one is given (a
// zero side of the box takes the text's extent).
class LabelTTF : public Sprite {
  public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign,
                            TextVAlignment vAlign = TextVAlignment::TOP);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // The face the text is drawn with (null only when no font at all could be opened).
    FontFace* getFontFace() const { return face_.get(); }
    const TextLayout& getLayout() const { return layout_; }
    const std::vector<TextLayout::Line>& getLines() const { return layout_.getLines(); }
    const std::vector<TextLayout::Glyph>& getGlyphs() const { return layout_.getGlyphs(); }

  protected:
    LabelTTF() = default;
    void relayout();
    void reloadFace();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    std::shared_ptr<FontFace> face_;
    TextLayout layout_;
};

}  // namespace g2d
