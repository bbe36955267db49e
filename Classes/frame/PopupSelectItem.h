#pragma once

#include <vector>

#include "frame/Popup.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The item picker of the card popup's empty item slots: for now only the popup frame.
class PopupSelectItem : public Popup {
  public:
    static g2d::Scene* scene();
    static PopupSelectItem* create();

    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

  protected:
    PopupSelectItem() = default;
};

}  // namespace KRV
