#pragma once

#include <string>

#include "platform/engine/scene/Node.h"

namespace g2d {

class EditBoxDelegate;
class Scale9Sprite;

// A box the player types into. The typing itself happens in the host's own text entry; the host
// reports it through the editing calls below, and the box tells its delegate.
class EditBox : public Node {
  public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAllCharacters
    };
    enum class KeyboardReturnType { Default, Done, Send, Search, Go };

    // The background may be null.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    ~EditBox() override;

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Setting the text from code tells no one; text from the host goes through hostChangedText.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderColor_ = color; }
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
    void setFont(const std::string& name, float size) { fontName_ = name, fontSize_ = size; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    // Characters (not bytes); 0 means no limit.
    void setMaxLength(int length) { maxLength_ = length > 0 ? length : 0; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    Scale9Sprite* getBackground() const { return background_; }

    // --- from the host ------------------------------------------------------
    void hostBeganEditing();
    // The whole text as typed so far (cut to the maximum length).
    void hostChangedText(const std::string& text);
    void hostPressedReturn();
    void hostEndedEditing();
    bool isEditing() const { return editing_; }

  private:
    EditBox() = default;
    std::string limited(const std::string& text) const;

    EditBoxDelegate* delegate_ = nullptr;
    Scale9Sprite* background_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 12;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_{127, 127, 127};
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::InitialCapsAllCharacters;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    bool editing_ = false;
};

}  // namespace g2d
