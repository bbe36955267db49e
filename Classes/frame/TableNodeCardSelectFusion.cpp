#include "frame/TableNodeCardSelectFusion.h"

#include "data/Card.h"
#include "frame/PopupCardFusion.h"
#include "ui/VuLayout.h"

namespace KRV {

TableNodeCardSelectFusion* TableNodeCardSelectFusion::create() {
    auto* row = new TableNodeCardSelectFusion();
    if (!row->initRow()) {
        delete row;
        return nullptr;
    }
    return g2d::autoreleased(row);
}

TableNodeCardSelectFusion* TableNodeCardSelectFusion::nodeWithCardInfo(Card* card) {
    TableNodeCardSelectFusion* row = create();
    if (row) row->setModelInfo(card);
    return row;
}

int TableNodeCardSelectFusion::cardPictureFlags() const {
    return vu::kAlignBottom | vu::kAlignLeft;
}

void TableNodeCardSelectFusion::choose(Card* card) {
    PopupCardFusion::setSlot(PopupCardFusion::m_selectedIndex, card);
}

}  // namespace KRV
