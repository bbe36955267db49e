#pragma once

#include "frame/PopupManager.h"
#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// Base of the popup screens: a whole screen on a black backdrop with a title strip and a close
// button. Its state lives in statics of the subclass, because closing a popup over it rebuilds it.
// Popups talk to the server like any screen, so they are screen bases (current layer, reply pump).
class Popup : public SceneBase {
  public:
    static constexpr int kFrameDepth = 10;
    static constexpr int kStripTouchPriority = -129;
    static constexpr int kCloseTouchPriority = -130;
    // Modules of sheet 0 drawing the close button.
    static constexpr int kCloseNormalModule = 60;
    static constexpr int kClosePressedModule = 61;

    // The factory convention of popup screens: a new scene holding the layer, the layer made the
    // current layer and the screen's own factory pushed on the popup stack. Null for a null layer.
    static g2d::Scene* makePopupScene(Popup* layer, PopupManager::SceneFactory self);

    ~Popup() override;

    void onEnter() override;

    // Drops this popup's entry and shows a new instance of the screen below.
    void cbClose(g2d::Ref* sender);
    // The title strip only catches the touch.
    void cbBackground(g2d::Ref* sender);

    g2d::Menu* getTitleStrip() const { return titleStrip_; }
    vu::Button* getCloseButton() const { return closeButton_; }

  protected:
    Popup() = default;

  private:
    void addFrame();

    g2d::Menu* titleStrip_ = nullptr;
    vu::Button* closeButton_ = nullptr;
};

}  // namespace KRV
