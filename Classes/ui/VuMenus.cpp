/*
 * Builds buttons and menus in one call each. The addButton overloads differ in the images they
 * hand to Button; the result goes through place, which anchors it by the flags, puts it on the
 * point and attaches it. Picture buttons and captions are built on top of that, with buttonCentre
 * giving the middle in the button's own space. A null parent leaves the new node unattached, for
 * the caller to add.
 */
#include "ui/VuMenus.h"

#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/menu/MenuItemSprite.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace vu {

namespace {

constexpr int kCentred = kAlignHCenter | kAlignMiddle;
constexpr int kBottomLeft = kAlignBottom | kAlignLeft;

// A null button passes through as null, so callers of addButton have to check the result.
Button* place(g2d::Node* parent, Button* button, const g2d::Point& point, int z, int flags) {
    if (button == nullptr) return nullptr;
    setAnchorAlignment(button, flags, point);
    if (parent) parent->addChild(button, z);
    return button;
}

// Both widths are unscaled: on a 200 wide image the limit is 180, so a 240 wide caption gets a
// horizontal scale of 0.75. The caption is anchored at its centre, so it shrinks evenly from both
// sides.
void fitCaption(g2d::Node* caption, const g2d::Node* normal) {
    if (caption == nullptr || normal == nullptr) return;
    const float maxWidth = normal->getContentSize().width * kCaptionMaxWidthShare;
    const float width = caption->getContentSize().width;
    if (width > maxWidth && width > 0) caption->setScaleX(maxWidth / width);
}

}  // namespace

g2d::Menu* addMenuWithColorLayer(g2d::Node* parent, const g2d::Color4B& colour, const g2d::Size& size,
                                 const g2d::Point& point, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                 int z, int flags, int priority) {
    g2d::LayerColor* normal = g2d::LayerColor::create(colour, size.width, size.height);
    g2d::LayerColor* pressed = g2d::LayerColor::create(colour, size.width, size.height);
    g2d::MenuItemSprite* item = g2d::MenuItemSprite::create(normal, pressed, nullptr, target, handler);
    g2d::Menu* menu = g2d::Menu::createWithItem(item);
    setAnchorAlignment(menu, flags, point);
    if (parent) parent->addChild(menu, z);
    // The item goes to (0, 0) of the menu, since the menu already carries the point; giving it to
    // both would shift the item twice.
    setAnchorAlignment(item, flags, g2d::Point());
    // Asked after addChild, since the menu can only be running once a running parent has taken it
    // in.
    if (menu->isRunning()) menu->setHandlerPriority(priority);
    return menu;
}

Button* addButton(g2d::Node* parent, g2d::Node* normal, g2d::Node* pressed, g2d::Ref* target,
                  g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags, int priority,
                  bool swallow) {
    return place(parent, Button::buttonWithSprite(normal, pressed, target, handler, priority, swallow), point,
                 z, flags);
}

Button* addButton(g2d::Node* parent, g2d::Node* normal, g2d::Node* pressed, g2d::Node* disabled,
                  g2d::Ref* target, g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                  int priority, bool swallow) {
    return place(parent,
                 Button::buttonWithSprite(normal, pressed, disabled, target, handler, priority, swallow),
                 point, z, flags);
}

Button* addButton(g2d::Node* parent, g2d::Node* image, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                  const g2d::Point& point, int z, int flags, int priority, bool swallow) {
    return place(parent, Button::buttonWithSprite(image, nullptr, target, handler, priority, swallow), point,
                 z, flags);
}

Button* addButton(g2d::Node* parent, g2d::Layer* normalLayer, g2d::Layer* pressedLayer, g2d::Ref* target,
                  g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags, int priority,
                  bool swallow) {
    return place(parent,
                 Button::buttonWithGxLayer(normalLayer, pressedLayer, target, handler, priority, swallow),
                 point, z, flags);
}

Button* addPictureButton(g2d::Node* parent, g2d::Node* picture, g2d::Ref* target,
                         g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                         int priority, bool swallow) {
    return addPictureButton(parent, picture, picture ? picture->getContentSize() : g2d::Size(), target,
                            handler, point, z, flags, priority, swallow);
}

Button* addPictureButton(g2d::Node* parent, g2d::Node* picture, const g2d::Size& size, g2d::Ref* target,
                         g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                         int priority, bool swallow) {
    // Alpha 0 keeps the area unseen: it only gives the button its size, and what is drawn is the
    // picture added as a child below. With a null picture the bare tap area is still returned.
    g2d::LayerColor* area = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), size.width, size.height);
    Button* button = addButton(parent, area, nullptr, target, handler, point, z, flags, priority, swallow);
    if (button && picture) {
        setAnchorAlignment(picture, kCentred, buttonCentre(button));
        button->addChild(picture, 1);
    }
    return button;
}

// With anchor (0.5, 0.5) this is (0, 0). For a 100 by 40 button, anchor (0, 0) gives (50, 20) and
// anchor (1, 1) gives (-50, -20).
g2d::Point buttonCentre(const Button* button) {
    if (button == nullptr) return {};
    const g2d::Vec2 anchor = button->getAnchorPoint();
    const g2d::Size size = button->getContentSize();
    return {(0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height};
}

// The caption is a child of the button, so it moves with it; in addButtonWithString the caption is
// the button's sibling instead.
g2d::LabelTTF* addButtonCaption(Button* button, const std::string& text, const char* font, float size,
                                const g2d::Color3B& colour, int z) {
    if (button == nullptr) return nullptr;
    return addLabel(button, text, font, size, colour, buttonCentre(button), z, kCentred);
}

// The flags only anchor the button within the group; the group itself stands with its (0, 0) on
// the point. The group joins the parent first and is returned even when no button could be made.
g2d::Layer* addButtonWithString(g2d::Node* parent, g2d::Node* normal, g2d::Node* pressed,
                                const std::string& text, const char* font, float size,
                                const g2d::Color3B& colour, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                const g2d::Point& point, int z, int flags, int priority, bool swallow) {
    g2d::Layer* group = g2d::Layer::create();
    if (parent) parent->addChild(group, z);
    Button* button =
        addButton(group, normal, pressed, target, handler, g2d::Point(), 0, flags, priority, swallow);
    if (button == nullptr) return group;
    // getPos gives the button's middle in the group's coordinates, which is what a caption added
    // to the group needs. The button must already be placed for this.
    g2d::LabelTTF* caption =
        addLabel(group, text, font, size, colour, getPos(button, kPosCenter), 0, kCentred);
    fitCaption(caption, normal);
    group->setContentSize(button->getContentSize());
    // These flags shift nothing, so the size set above does not move the group off the point.
    setAlignment(group, kBottomLeft, point);
    button->setContentSize(normal->getContentSize());
    return group;
}

}  // namespace vu
