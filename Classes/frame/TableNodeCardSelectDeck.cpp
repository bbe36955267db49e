/*
 * Makes picker rows that put the chosen card into the quest party at the slot
 * SceneMyParty::m_iPartyIndex holds when choose runs, not when the row was built.
 */
#include "frame/TableNodeCardSelectDeck.h"

#include "data/Card.h"
#include "data/UserInfo.h"
#include "scenes/cards/SceneMyParty.h"

namespace KRV {

TableNodeCardSelectDeck* TableNodeCardSelectDeck::create() {
    return made(new TableNodeCardSelectDeck());
}

TableNodeCardSelectDeck* TableNodeCardSelectDeck::nodeWithCardInfo(Card* card) {
    return showing<TableNodeCardSelectDeck>(card);
}

void TableNodeCardSelectDeck::choose(Card* card) {
    UserInfo::instance()->setQuestParty(SceneMyParty::m_iPartyIndex, card);
}

}  // namespace KRV
