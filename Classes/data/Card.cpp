/*
 * Joins a master card record with the server's values into one owned card, and passes requests for
 * pictures on to CardView. createFromRecord turns away unusable ids before it allocates, and the
 * constructor then copies the base values. The server's totals must be in place before the items
 * are worn, because wearItem reads cardClass and adds to totalATK and totalHP.
 */
#include "data/Card.h"

#include "data/CardView.h"
#include "data/Item.h"
#include "data/model/CardModel.h"
#include "data/model/ModelReadHelpers.h"
#include "frame/GameData.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// An item made for another class gives half its values, rounded toward zero.
int halved(int value) {
    return static_cast<int>(static_cast<float>(value) * 0.5f);
}

}  // namespace

Card::Card(int id, int levelValue, int expValue) : exp(expValue), level(levelValue) {
    if (const BaseCard* base = GameData::getInstance()->getBaseCard(id)) {
        static_cast<BaseCardValues&>(*this) = base->values();
    }
    // Set after the copy, so the card keeps the id it was asked for even when the table has no
    // such record.
    this->id = id;
}

Card::~Card() {
    // Gives up the reference that wearItem took with new; an empty slot holds null.
    if (item1_) item1_->release();
    if (item2_) item2_->release();
}

Card* Card::createFromRecord(const CardModel& record) {
    if (record.cardId == 0) return nullptr;
    if (!GameData::getInstance()->getBaseCard(record.cardId)) {
        ZRLog::log("Card: no master card %d for card %s", record.cardId, record.key.c_str());
        return nullptr;
    }
    Card* card = new Card(record.cardId, record.level, record.exp);
    card->key = record.key;
    card->totalATK = addClamped(record.atk, record.atkInherited);
    card->def = record.def;
    card->totalHP = addClamped(record.hp, record.hpInherited);
    card->neededExp = record.neededExp;
    card->isNew = record.isNew;
    card->price = record.price;
    card->seq = record.seq;
    card->force = record.force;
    card->trade = record.trade;
    card->lock = record.lock;
    card->item1_ = card->wearItem(record.itemSlot1);
    card->item2_ = card->wearItem(record.itemSlot2);
    return card;
}

Item* Card::wearItem(const ItemSlotInfo& slot) {
    if (slot.itemId == 0) return nullptr;
    Item* item = new Item(slot.itemId);
    item->atk = slot.atk;
    item->hp = slot.hp;
    // An item of class 0 suits every card. A class 2 item with 25 attack worn by a class 1 card
    // adds 12, and the item itself then shows 12 too.
    if (item->itemClass != 0 && item->itemClass != cardClass) {
        item->atk = halved(item->atk);
        item->hp = halved(item->hp);
    }
    item->worn = true;
    totalATK = addClamped(totalATK, item->atk);
    totalHP = addClamped(totalHP, item->hp);
    return item;
}

g2d::Node* Card::createCardView(int id, int kind) {
    return CardView::build(id, kind);
}

g2d::Node* Card::createCardView(int kind) {
    return createCardViewWithMark(kind, kNoMark);
}

g2d::Node* Card::createCardViewWithMark(int kind, int mark) {
    lastViewKind = kind;
    g2d::Node* view = CardView::build(id, kind);
    // Only the sign of mark counts; its value picks nothing.
    if (mark >= 0 && kind == CardView::kSmall) CardView::addPartyMarks(view, this);
    return view;
}

bool Card::isOnlySourceCard(const BaseCardValues& card) {
    const int type = card.typeCode;
    return type == 5 || type == 6 || type == 8 || type == 9;
}

}  // namespace KRV
