/*
 * Builds the item picker's popup and wraps it in a scene; create deletes a popup whose init fails
 * and returns null, and touches are ignored.
 */
#include "frame/PopupSelectItem.h"

namespace KRV {

g2d::Scene* PopupSelectItem::scene() {
    return makePopupScene(create(), &PopupSelectItem::scene);
}

PopupSelectItem* PopupSelectItem::create() {
    auto* popup = new PopupSelectItem();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    return g2d::autoreleased(popup);
}

void PopupSelectItem::ccTouchesBegan(const std::vector<g2d::Touch*>& touches) {
    (void)touches;
}

}  // namespace KRV
