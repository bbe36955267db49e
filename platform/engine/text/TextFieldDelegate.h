#pragma once

#include <cstddef>

namespace g2d {

class TextFieldTTF;

// Hooks a screen overrides to follow or veto a text field's input. Returning true refuses.
class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF*) { return false; }
    virtual bool onTextFieldInsertText(TextFieldTTF*, const char* text, size_t length) {
        (void)text;
        (void)length;
        return false;
    }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF*, const char* deleted, size_t length) {
        (void)deleted;
        (void)length;
        return false;
    }
};

}  // namespace g2d
