#pragma once

#include <string>

#include "platform/engine/label/LabelTTF.h"

namespace g2d {

class TextFieldDelegate;

// A label that takes typed text. The keyboard is the host's: it calls insertText and
// deleteBackward while the field is attached; the delegate may refuse each step. The label shows
// the place-holder while nothing has been typed.
class TextFieldTTF : public LabelTTF {
  public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // Whether the field now has the keyboard.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const { return attached_; }

    // Text up to a line break is inserted; a line break then ends the editing.
    void insertText(const std::string& text);
    // Removes the last character.
    void deleteBackward();

    // The typed text (not the place-holder).
    void setString(const std::string& text) override;
    const std::string& getString() const { return inputText_; }
    size_t getCharCount() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color3B& color) { placeholderColor_ = color; }
    const Color3B& getColorSpaceHolder() const { return placeholderColor_; }
    bool isShowingPlaceHolder() const { return inputText_.empty(); }

  private:
    TextFieldTTF() = default;
    void showText();

    TextFieldDelegate* delegate_ = nullptr;
    bool attached_ = false;
    std::string inputText_;
    std::string placeholder_;
    Color3B placeholderColor_{127, 127, 127};
};

}  // namespace g2d
