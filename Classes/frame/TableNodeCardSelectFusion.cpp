/*
 * Makes picker rows whose choose writes the card to the PopupCardFusion slot named by
 * m_selectedIndex at that moment, so the index must be set beforehand.
 */
#include "frame/TableNodeCardSelectFusion.h"

#include "data/Card.h"
#include "frame/PopupCardFusion.h"

namespace KRV {

TableNodeCardSelectFusion* TableNodeCardSelectFusion::create() {
    return made(new TableNodeCardSelectFusion());
}

TableNodeCardSelectFusion* TableNodeCardSelectFusion::nodeWithCardInfo(Card* card) {
    return showing<TableNodeCardSelectFusion>(card);
}

void TableNodeCardSelectFusion::choose(Card* card) {
    PopupCardFusion::setSlot(PopupCardFusion::m_selectedIndex, card);
}

}  // namespace KRV
