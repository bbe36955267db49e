/*
 * Keeps the typed text in inputText_, apart from the string the label draws, and redraws through
 * showText after a change to it or to the place-holder. Attaching, detaching, typing and deleting
 * first ask the delegate, whose true answer refuses the step; setString and setPlaceHolder do not
 * ask. With no delegate set, nothing is refused.
 */
#include "platform/engine/text/TextFieldTTF.h"

#include "platform/engine/label/Utf8.h"
#include "platform/engine/text/TextFieldDelegate.h"

namespace g2d {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize) {
    return textFieldWithPlaceHolder(placeholder, Size(), TextHAlignment::LEFT, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    if (!field->initWithString(placeholder, fontName, fontSize, dimensions, alignment, TextVAlignment::TOP)) {
        delete field;
        return nullptr;
    }
    field->placeholder_ = placeholder;
    field->autorelease();
    return field;
}

bool TextFieldTTF::attachWithIME() {
    if (attached_) return true;
    if (delegate_ && delegate_->onTextFieldAttachWithIME(this)) return false;
    attached_ = true;
    return true;
}

bool TextFieldTTF::detachWithIME() {
    if (!attached_) return true;
    if (delegate_ && delegate_->onTextFieldDetachWithIME(this)) return false;
    attached_ = false;
    return true;
}

void TextFieldTTF::insertText(const std::string& text) {
    size_t lineBreak = text.find('\n');
    std::string inserted = text.substr(0, lineBreak);
    // The delegate takes or refuses the whole run before the break at once. For "ab\ncd", "ab" is
    // offered first, then the break alone, and "cd" is dropped.
    if (!inserted.empty() &&
        !(delegate_ && delegate_->onTextFieldInsertText(this, inserted.c_str(), inserted.size()))) {
        inputText_ += inserted;
        showText();
    }
    if (lineBreak == std::string::npos) return;
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (inputText_.empty()) return;
    // The delegate is shown exactly the bytes about to go, before inputText_ changes: for "a" and
    // a two-byte letter, kept is one byte and deleted two.
    std::string kept = Utf8::dropLastCodePoint(inputText_);
    std::string deleted = inputText_.substr(kept.size());
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, deleted.c_str(), deleted.size())) return;
    inputText_ = kept;
    showText();
}

void TextFieldTTF::setString(const std::string& text) {
    inputText_ = text;
    showText();
}

size_t TextFieldTTF::getCharCount() const {
    return Utf8::decode(inputText_).size();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    showText();
}

void TextFieldTTF::showText() {
    // The base class is named on purpose: this class's own setString would store the place-holder
    // as typed text and call showText again without end.
    LabelTTF::setString(inputText_.empty() ? placeholder_ : inputText_);
}

}  // namespace g2d
