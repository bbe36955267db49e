/*
 * Builds menu items from image names. The public factories differ in how a name becomes a sprite
 * and in how a click is reported; they pass both choices as callables to one shared build
 * function. That function loads the images, initialises the item and hands it out autoreleased.
 */
#include "platform/engine/sprite/MenuItemImage.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/Sprite.h"

namespace g2d {

namespace {
Sprite* spriteFromFile(const std::string& name) {
    // Returning null for an empty name avoids a pointless load and tells the item that this look
    // has no image.
    return name.empty() ? nullptr : Sprite::create(name);
}
Sprite* spriteFromFrame(const std::string& name) {
    return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
}
}  // namespace

// Load maps a name to a sprite or null; Init passes the three sprites and the click handler to the
// new item and reports success.
template <typename Load, typename Init>
MenuItemImage* MenuItemImage::build(const std::string& normal, const std::string& selected,
                                    const std::string& disabled, Load load, Init init) {
    // The normal image is loaded first, so nothing else is loaded or allocated when it is missing.
    Sprite* normalImage = load(normal);
    if (!normalImage) {
        log("MenuItemImage: no normal image \"" + normal + "\"");
        return nullptr;
    }
    auto* item = new MenuItemImage();
    // The selected and disabled sprites may be null here, and that alone does not stop the item
    // from being built.
    if (!init(item, normalImage, load(selected), load(disabled))) {
        // The item is not yet in the autorelease pool, so a failed one must be deleted directly.
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Ref* target,
                                     SEL_MenuHandler selector) {
    // The empty disabled name becomes a null sprite, meaning no disabled look.
    return create(normal, selected, std::string(), target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    // The lambda may capture by reference because build calls it before returning and does not
    // keep it.
    return build(normal, selected, disabled, spriteFromFile,
                 [&](MenuItemImage* item, Node* n, Node* s, Node* d) {
                     return item->initWithNormalSprite(n, s, d, target, selector);
                 });
}

// Same path as the target and selector variant, but the click goes to a callback.
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return build(normal, selected, disabled, spriteFromFile,
                 [&](MenuItemImage* item, Node* n, Node* s, Node* d) {
                     return item->initWithNormalSprite(n, s, d, callback);
                 });
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normal,
                                                         const std::string& selected,
                                                         const std::string& disabled, Ref* target,
                                                         SEL_MenuHandler selector) {
    // Names are looked up as sprite frames here instead of being loaded as picture files.
    return build(normal, selected, disabled, spriteFromFrame,
                 [&](MenuItemImage* item, Node* n, Node* s, Node* d) {
                     return item->initWithNormalSprite(n, s, d, target, selector);
                 });
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // Wraps the frame in a new sprite, which replaces the whole image of this look; the two
    // setters below work the same way for theirs.
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace g2d
