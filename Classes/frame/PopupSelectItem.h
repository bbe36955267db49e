#pragma once

#include <vector>

#include "frame/Popup.h"

namespace g2d {
class Scene;
class Touch;
}  // namespace g2d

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
