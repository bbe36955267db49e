/*
 * Makes an item by copying its master record, and its picture by using the same id as module
 * number in the item sheet.
 */
#include "data/Item.h"

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Sprite.h"
#include "frame/GameData.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/ZRLog.h"

namespace KRV {

Item::Item(int id) : itemId(id) {
    if (const BaseItem* base = GameData::getInstance()->getBaseItem(id)) {
        static_cast<BaseItemValues&>(*this) = base->values();
    } else {
        ZRLog::log("Item: no master item %d", id);
    }
    // Set last and outside the branch, so the id survives even when no master record was found.
    this->id = id;
}

g2d::Sprite* Item::createItemView() const {
    const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kItemSheet);
    g2d::Sprite* view = sheet ? sheet->createGxSprite(itemId) : nullptr;
    return view ? view : g2d::Sprite::create();
}

}  // namespace KRV
