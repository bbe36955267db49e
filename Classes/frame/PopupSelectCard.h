#pragma once

#include "frame/PopupCardPicker.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The card picker of the party slots: every owned card outside the quest party, as deck rows.
class PopupSelectCard : public PopupCardPicker {
  public:
    static constexpr float kListHeight = 420;

    static g2d::Scene* scene();
    static PopupSelectCard* create();

    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

  protected:
    PopupSelectCard() = default;
    float listHeight() const override { return kListHeight; }
    bool offers(const Card* card) const override;
    TableNodeCardSelect* rowFor(Card* card) const override;
};

}  // namespace KRV
