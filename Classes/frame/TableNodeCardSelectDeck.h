#pragma once

#include "frame/TableNodeCardSelect.h"
#include "net/HttpCallbackDelegate.h"

namespace KRV {

// A card of the card picker: SELECT seats it in the quest-party slot the party screen is editing.
class TableNodeCardSelectDeck : public TableNodeCardSelect, public HttpCallbackDelegate {
  public:
    static TableNodeCardSelectDeck* create();
    static TableNodeCardSelectDeck* nodeWithCardInfo(Card* card);

  protected:
    TableNodeCardSelectDeck() = default;
    g2d::Point cardPicturePoint() const override { return g2d::Point(45, 50); }
    void choose(Card* card) override;
};

}  // namespace KRV
