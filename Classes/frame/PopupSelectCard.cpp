/*
 * Supplies the choices specific to this card popup: which cards it offers and which row displays a
 * card, while scene() passes itself along as the means of building the screen anew.
 */
#include "frame/PopupSelectCard.h"

#include "frame/TableNodeCardSelectDeck.h"

namespace KRV {

g2d::Scene* PopupSelectCard::scene() {
    return makePopupScene(create(), &PopupSelectCard::scene);
}

PopupSelectCard* PopupSelectCard::create() {
    auto* popup = new PopupSelectCard();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    return g2d::autoreleased(popup);
}

void PopupSelectCard::ccTouchesBegan(const std::vector<g2d::Touch*>& touches) {
    (void)touches;
}

bool PopupSelectCard::offers(const Card* card) const {
    // The null test comes first, so inQuestParty is never asked about a null card.
    return card && !inQuestParty(card);
}

TableNodeCardSelect* PopupSelectCard::rowFor(Card* card) const {
    return TableNodeCardSelectDeck::nodeWithCardInfo(card);
}

}  // namespace KRV
