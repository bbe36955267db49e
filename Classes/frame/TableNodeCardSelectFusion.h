#pragma once

#include "frame/TableNodeCardSelect.h"

namespace KRV {

// A card of the fusion picker: SELECT puts it in the fusion slot being filled.
class TableNodeCardSelectFusion : public TableNodeCardSelect {
  public:
    static TableNodeCardSelectFusion* create();
    static TableNodeCardSelectFusion* nodeWithCardInfo(Card* card);

  protected:
    TableNodeCardSelectFusion() = default;
    // The fusion row's picture stands on (10, 1): centred there it would hang off the row's corner.
    g2d::Point cardPicturePoint() const override { return g2d::Point(10, 1); }
    int cardPictureFlags() const override;
    void choose(Card* card) override;
};

}  // namespace KRV
