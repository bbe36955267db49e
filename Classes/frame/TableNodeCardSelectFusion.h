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
    g2d::Point cardPicturePoint() const override { return g2d::Point(10, 1); }
    void choose(Card* card) override;
};

}  // namespace KRV
