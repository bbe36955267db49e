/*
 * Narrows the shared card picker for fusion: it decides which owned cards are listed, which row
 * type shows each and how tall the list is, while PopupCardPicker supplies the rest.
 */
#include "frame/PopupSelectFusionCard.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "frame/PopupCardFusion.h"
#include "frame/TableNodeCardSelectFusion.h"

namespace KRV {

g2d::Scene* PopupSelectFusionCard::scene() {
    return makePopupScene(create(), &PopupSelectFusionCard::scene);
}

PopupSelectFusionCard* PopupSelectFusionCard::create() {
    auto* popup = new PopupSelectFusionCard();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    return g2d::autoreleased(popup);
}

float PopupSelectFusionCard::listHeight() const {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kListMargin;
}

// The null test stays first because the last test reads the key through the pointer.
bool PopupSelectFusionCard::offers(const Card* card) const {
    return card && !inQuestParty(card) && !PopupCardFusion::holdsKey(card->key);
}

TableNodeCardSelect* PopupSelectFusionCard::rowFor(Card* card) const {
    return TableNodeCardSelectFusion::nodeWithCardInfo(card);
}

}  // namespace KRV
