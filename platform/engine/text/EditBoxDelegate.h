#pragma once

#include <string>

namespace g2d {

class EditBox;

// Hooks a screen overrides to follow an edit box.
class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& text) { (void)text; }
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace g2d
