#include "frame/TableNodeCardSelectDeck.h"

#include "data/Card.h"
#include "data/UserInfo.h"
#include "scenes/cards/SceneMyParty.h"

namespace KRV {

TableNodeCardSelectDeck* TableNodeCardSelectDeck::create() {
    auto* row = new TableNodeCardSelectDeck();
    if (!row->initRow()) {
        delete row;
        return nullptr;
    }
    return g2d::autoreleased(row);
}

TableNodeCardSelectDeck* TableNodeCardSelectDeck::nodeWithCardInfo(Card* card) {
    TableNodeCardSelectDeck* row = create();
    if (row) row->setModelInfo(card);
    return row;
}

void TableNodeCardSelectDeck::choose(Card* card) {
    UserInfo::instance()->setQuestParty(SceneMyParty::m_iPartyIndex, card);
}

}  // namespace KRV
