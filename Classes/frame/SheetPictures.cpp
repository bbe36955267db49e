/*
 * Turns sheet and picture numbers into engine nodes by asking the sprite manager for the sheet,
 * then the sheet for a module or frame. The calls that yield a sprite fall back to an empty one,
 * so callers can place the result unchecked. A frame can come back null and has to be tested; it
 * is handed over in a unique_ptr, so the caller's pointer decides how long it lives.
 */
#include "frame/SheetPictures.h"

#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Module.h"
#include "Engine/ZR_Sprite.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The smallest box holding both: x ranges 0 to 10 and 5 to 20 give left 0 and width 20.
g2d::Rect unionOf(const g2d::Rect& a, const g2d::Rect& b) {
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    const float right = std::max(a.getMaxX(), b.getMaxX());
    const float top = std::max(a.getMaxY(), b.getMaxY());
    return g2d::Rect(left, bottom, right - left, top - bottom);
}

}  // namespace

g2d::Sprite* SheetPictures::sprite(int sheet, int module) {
    g2d::Sprite* picture = nullptr;
    if (ZR_ENGINE::ZR_Sprite* loaded = SpriteManager::instance()->getSpriteAtIndex(sheet)) {
        picture = loaded->createGxSprite(module);
    }
    if (picture) return picture;
    ZRLog::log("SheetPictures: no module %d in sheet %d", module, sheet);
    return g2d::Sprite::create();
}

std::unique_ptr<ZR_ENGINE::ZR_Frame> SheetPictures::frame(g2d::Node* parent, int sheet, int frameIndex,
                                                          const g2d::Point& point) {
    ZR_ENGINE::ZR_Sprite* loaded = SpriteManager::instance()->getSpriteAtIndex(sheet);
    std::unique_ptr<ZR_ENGINE::ZR_Frame> node(loaded ? loaded->createFrame(frameIndex) : nullptr);
    if (!node) {
        ZRLog::log("SheetPictures: no frame %d in sheet %d", frameIndex, sheet);
        return node;
    }
    // The current parent is engine-wide state, so it is saved here and put back once the node is
    // placed; otherwise nodes built later through it would land under this parent.
    g2d::Node* previous = ZR_ENGINE::ZR_Engine::getCurrentParent();
    ZR_ENGINE::ZR_Engine::setCurrentParent(parent);
    node->setPosition(point);
    node->setVisible(true);
    ZR_ENGINE::ZR_Engine::setCurrentParent(previous);
    return node;
}

g2d::Rect SheetPictures::frameBounds(int sheet, int frameIndex) {
    ZR_ENGINE::ZR_Sprite* loaded = SpriteManager::instance()->getSpriteAtIndex(sheet);
    // This frame is built just to be measured and is destroyed on return.
    std::unique_ptr<ZR_ENGINE::ZR_Frame> node(loaded ? loaded->createFrame(frameIndex) : nullptr);
    if (!node || node->getParts().empty()) return g2d::Rect();
    // Starts from the first part, not from an empty rectangle, which would pull the origin into
    // the box: a part spanning x 10 to 20 would come out as 0 to 20.
    g2d::Rect bounds = node->getParts().front()->getSprite()->boundingBox();
    for (const ZR_ENGINE::ZR_Module* part : node->getParts())
        bounds = unionOf(bounds, part->getSprite()->boundingBox());
    return bounds;
}

g2d::Sprite* SheetPictures::cachedFrame(const std::string& name) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : g2d::Sprite::create();
}

}  // namespace KRV
