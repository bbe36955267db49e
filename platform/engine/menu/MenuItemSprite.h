#pragma once

#include "platform/engine/menu/MenuItem.h"

namespace g2d {

// A menu item drawn by up to three nodes of any kind: normal, selected (finger down) and
// disabled. Only the image of the current state is shown; without a selected or disabled image
// the normal one stands in. The item is as large as its normal image.
//
// Items made from image files derive from this and pass the loaded sprites to
// initWithNormalSprite.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                              SEL_MenuHandler selector);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Each image becomes a child at the item's origin; the old one is removed.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Colour and opacity go to every image.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

  protected:
    MenuItemSprite() = default;

  private:
    enum class Look { Normal, Selected, Disabled };
    bool holdsImage(const Node* image) const;
    void replaceImage(Node*& slot, Node* image);
    void show(Look look);
    void updateImagesVisibility();

    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace g2d
