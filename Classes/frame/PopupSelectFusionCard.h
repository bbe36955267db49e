#pragma once

#include "frame/PopupCardPicker.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The fusion picker: the owned cards outside the quest party that are neither the fusion's main
// card nor one of its materials, as fusion rows.
class PopupSelectFusionCard : public PopupCardPicker {
  public:
    // The list leaves this much of the window to the title bar and the bottom margin.
    static constexpr float kListMargin = 60;

    static g2d::Scene* scene();
    static PopupSelectFusionCard* create();

  protected:
    PopupSelectFusionCard() = default;
    float listHeight() const override;
    bool offers(const Card* card) const override;
    TableNodeCardSelect* rowFor(Card* card) const override;
};

}  // namespace KRV
