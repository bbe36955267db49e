#pragma once

#include <array>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// A hell-gate party page of the menu: three party slots, each opening the card
// picker for its seat.
class SceneMyPageHellDeck : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMyPageHellDeck";
    static constexpr int kSlotCount = 3;
    static constexpr int kSlotTouchPriority = -128;
    static constexpr int kEmptySlotModule = 77;

    static g2d::Scene* scene();
    static SceneMyPageHellDeck* create();

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

    void cbSelectParty1(g2d::Ref* sender);
    void cbSelectParty2(g2d::Ref* sender);
    void cbSelectParty3(g2d::Ref* sender);

    vu::Button* getSlotButton(int slot) const;

  protected:
    SceneMyPageHellDeck() = default;

  private:
    void addSlots();
    void openPicker(int slot);

    std::array<vu::Button*, kSlotCount> slots_{};
};

}  // namespace KRV
