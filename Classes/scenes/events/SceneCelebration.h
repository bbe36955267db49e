#pragma once

#include <initializer_list>

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// The story told once every quest boss of a world is cleared: the princess enters and speaks a few
// pages (story A for the first world, B for the second), a popup shows the gift that comes with it,
// and the game goes home with both clear flags cleared. No server traffic.
class SceneCelebration : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneCelebration";
    static constexpr int kTouchPriority = -128;
    static constexpr int kGiftAmount = 5;

    static g2d::Scene* scene();
    static SceneCelebration* create();

    void onEnter() override;
    void onExit() override;

    void phase1();
    void phase2(g2d::Ref* sender);
    void phase3(g2d::Ref* sender);
    void phase3_2(g2d::Ref* sender);
    void phase4(g2d::Ref* sender);
    void phase4_2(g2d::Ref* sender);
    void phase5(g2d::Ref* sender);

    // Story B is told when only the second world's flag is set.
    static bool tellsStoryB();

  protected:
    SceneCelebration() = default;

  private:
    g2d::Sprite* addFrame();
    g2d::Node* addTextBox(std::initializer_list<const char*> keys, float firstLine,
                          g2d::SEL_MenuHandler next);
    void addGiftPopup();

    g2d::Sprite* background_ = nullptr;
};

}  // namespace KRV
