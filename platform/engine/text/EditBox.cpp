/*
 * Holds the state of a text box whose typing is done by the host. Host calls update the box first
 * and then tell the delegate, if one is set, so a callback that queries the box sees the new
 * state. Text from code and text from the host both pass through limited().
 */
#include "platform/engine/text/EditBox.h"

#include "platform/engine/label/Utf8.h"
#include "platform/engine/sprite/Scale9Sprite.h"
#include "platform/engine/text/EditBoxDelegate.h"

namespace g2d {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    box->setContentSize(size);
    if (background) {
        box->background_ = background;
        background->setPreferredSize(size);
        background->setPosition(size.width / 2, size.height / 2);
        box->addChild(background);
    }
    box->autorelease();
    return box;
}

EditBox::~EditBox() = default;

// Cuts by code point, not byte, so a multi-byte character is not split: with a limit of 3, "héllo"
// becomes "hél", which is 4 bytes.
std::string EditBox::limited(const std::string& text) const {
    if (maxLength_ == 0) return text;
    std::u32string characters = Utf8::decode(text);
    if (characters.size() <= static_cast<size_t>(maxLength_)) return text;
    characters.resize(static_cast<size_t>(maxLength_));
    return Utf8::encode(characters);
}

void EditBox::setText(const std::string& text) {
    text_ = limited(text);
}

void EditBox::hostBeganEditing() {
    editing_ = true;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::hostChangedText(const std::string& text) {
    text_ = limited(text);
    // The delegate receives the text after the cut, which may be shorter than what the host sent.
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::hostPressedReturn() {
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::hostEndedEditing() {
    editing_ = false;
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

}  // namespace g2d
