/*
 * Turns a picture name into a sprite by asking the shared frame cache first, so a sheet must be
 * loaded before the call for its frames to be found.
 */
#include "scenes/entry/EntryPictures.h"

#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "ui/VuNodes.h"

namespace KRV {

g2d::Sprite* addEntryPicture(g2d::Node* parent, const std::string& name, const g2d::Point& point, int z,
                             int flags) {
    if (g2d::SpriteFrameCache::getInstance()->findSpriteFrame(name) != nullptr) {
        return vu::addSpriteFrame(parent, name, point, z, flags);
    }
    return vu::addSprite(parent, name, point, z, flags);
}

g2d::Sprite* entryFrame(const std::string& name) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(name);
    // Swaps null for an empty sprite.
    return sprite != nullptr ? sprite : g2d::Sprite::create();
}

}  // namespace KRV
