/*
 * Keeps up to three child nodes for the looks of a menu item and makes one look visible at a time.
 * The init methods fill the roles through the image setters, which share replaceImage for
 * parenting and removal. Each change of image, selection or enabled state ends in
 * updateImagesVisibility, which picks a look from the base item's state and lets show apply it.
 * One node may fill both the selected and the disabled role, so removal and visibility go by
 * comparing pointers.
 */
#include "platform/engine/menu/MenuItemSprite.h"

namespace g2d {

namespace {

MenuItemSprite* finishCreate(MenuItemSprite* item, bool ok) {
    if (!ok) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

void setShown(Node* image, bool shown) {
    if (image) image->setVisible(shown);
}

}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    auto* item = new MenuItemSprite();
    return finishCreate(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    return finishCreate(item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SEL_MenuHandler selector) {
    if (!normal || !initWithTarget(target, selector)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithNormalSprite(normal, selected, disabled, nullptr, nullptr)) return false;
    setCallback(std::move(callback));
    return true;
}

bool MenuItemSprite::holdsImage(const Node* image) const {
    return image && (image == normalImage_ || image == selectedImage_ || image == disabledImage_);
}

// The slot is a reference to one of the three members, so assigning it changes the role itself. It
// is written before the old node is tested, so that holdsImage sees only the roles that remain.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    Node* old = slot;
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        // A node that is already a child, such as one moving from the selected to the normal role,
        // is not added a second time.
        if (image->getParent() != this) {
            // Holds the node while it has no parent, since leaving the old one may drop the last
            // reference.
            RefPtr<Node> keep(image);
            if (image->getParent()) image->removeFromParentAndCleanup(false);
            addChild(image);
        }
    }
    // A node shared by the selected and disabled roles stays a child when only one of them is
    // replaced; it goes when its last role ends.
    if (old && !holdsImage(old)) removeChild(old, true);
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    // A node is one image only; the newest role wins.
    if (image && image == selectedImage_) selectedImage_ = nullptr;
    if (image && image == disabledImage_) disabledImage_ = nullptr;
    replaceImage(normalImage_, image);
    // Only the normal image sets the size, so the item keeps its extent while other looks are
    // showing.
    if (normalImage_) setContentSize(normalImage_->getContentSize());
}

// The normal image given again for another state means that state looks normal.
void MenuItemSprite::setSelectedImage(Node* image) {
    // With create(a, a), selectedImage_ stays null and getSelectedImage returns null; show then
    // falls back to a.
    replaceImage(selectedImage_, image == normalImage_ ? nullptr : image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image == normalImage_ ? nullptr : image);
}

void MenuItemSprite::show(Look look) {
    // An image that is missing for a state leaves the normal one showing.
    Node* chosen = normalImage_;
    if (look == Look::Selected && selectedImage_) chosen = selectedImage_;
    if (look == Look::Disabled && disabledImage_) chosen = disabledImage_;
    // When one node is both selected and disabled image, both calls compare it with the same
    // chosen node, so the later call cannot hide what the earlier one showed.
    setShown(normalImage_, chosen == normalImage_);
    setShown(selectedImage_, chosen == selectedImage_);
    setShown(disabledImage_, chosen == disabledImage_);
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled takes precedence over selected, so an item disabled while pressed shows its
    // disabled look.
    if (!isEnabled())
        show(Look::Disabled);
    else
        show(isSelected() ? Look::Selected : Look::Normal);
}

void MenuItemSprite::selected() {
    // The base call goes first because updateImagesVisibility reads the state back through
    // isSelected().
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setColor(color);
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setOpacity(opacity);
}

}  // namespace g2d
