#pragma once

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The page of ways to get stronger: five illustrated pieces of advice, each with a GO button to the
// screen where the player can follow it (equipment, enhancement, evolution, stones, summoning).
class ScenePopupStrong : public SceneBase {
  public:
    static constexpr const char* kName = "ScenePopupStrong";
    static constexpr int kAdviceCount = 5;

    // A new scene holding a new page, made the current layer; records the page.
    static g2d::Scene* scene();
    static ScenePopupStrong* create();

    void onEnter() override;
    void keyBackClicked() override;

    // The GO buttons: the sender's tag is the advice.
    void cbBtnGO(g2d::Ref* sender);
    void cbClose(g2d::Ref* sender);

  protected:
    ScenePopupStrong() = default;

  private:
    vu::TableNode* headerRow(int advice);
    vu::TableNode* illustrationRow(int advice);
};

}  // namespace KRV
