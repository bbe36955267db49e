#pragma once

#include "frame/TableNodeCardSelect.h"
#include "ui/VuLayout.h"

namespace KRV {

// A card of the fusion picker: SELECT puts it in the fusion slot being filled.
class TableNodeCardSelectFusion : public TableNodeCardSelect {
  public:
    static TableNodeCardSelectFusion* create();
    static TableNodeCardSelectFusion* nodeWithCardInfo(Card* card);

  protected:
    TableNodeCardSelectFusion() = default;
    // The picture's lower-left corner: centred there, half the card would hang off the row's left.
    g2d::Point cardPicturePoint() const override { return g2d::Point(10, 1); }
    int cardPictureFlags() const override { return vu::kAlignBottom | vu::kAlignLeft; }
    void choose(Card* card) override;
};

}  // namespace KRV
