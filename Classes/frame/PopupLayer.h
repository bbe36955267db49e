#pragma once

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// Base of the overlays that sit on top of a screen instead of replacing it (dialogs, the loading
// spinner): a dimmed full-window menu that claims and swallows every touch while the overlay is
// shown. Only handlers with a lower priority number, such as dialog buttons, still get touches.
class PopupLayer : public g2d::Layer {
  public:
    static constexpr int kOverlayTouchPriority = -228;
    static constexpr unsigned char kDimAlpha = 119;

    ~PopupLayer() override;

    void onEnter() override;

    // The dimming only catches touches.
    void cbBackground(g2d::Ref* sender);

    g2d::Menu* getDimMenu() const { return dimMenu_; }

  protected:
    PopupLayer() = default;

  private:
    void addDimMenu();

    // Built on the first entry only, so re-entering a scene does not stack a second one.
    g2d::Menu* dimMenu_ = nullptr;
};

}  // namespace KRV
