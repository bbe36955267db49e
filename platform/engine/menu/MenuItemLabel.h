#pragma once

#include "platform/engine/menu/MenuItem.h"

namespace g2d {

// A menu item showing one node, usually a label; it takes the node's size and greys it while
// disabled.
class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label, Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    static MenuItemLabel* create(Node* label, Callback callback);
    bool initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }

    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }
    void setEnabled(bool enabled) override;

  protected:
    MenuItemLabel() = default;

  private:
    Node* label_ = nullptr;
    Color3B colorBackup_;
    Color3B disabledColor_ = Color3B(126, 126, 126);
};

}  // namespace g2d
