#pragma once

#include <array>
#include <string>

#include <json/json.h>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The stone screen: four slots, the kinds the account has (up to twelve) in a grid, and a cradle
// with the chosen stone's picture, name and effect over SET or UNSET. A change shows at once and goes
// to the server; a refused one puts back what the stone model holds.
class SceneStone : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneStone";
    static constexpr int kSlotCount = 4;
    static constexpr int kKindCount = 12;
    static constexpr int kHelpTopic = 11;
    static constexpr int kSearchKey = 6;
    static constexpr unsigned char kDimmed = 102;
    static constexpr float kFadeInSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 0.5f;

    using Slots = std::array<int, kSlotCount>;

    static g2d::Scene* scene();
    static SceneStone* create();

    void onEnter() override;

    // SET is on for the kind: a slot is empty and the kind is in none.
    static bool canSet(const Slots& slots, int kind);
    // The kinds the account has, at most twelve.
    static int availableKinds();

    void cbHelp(g2d::Ref* sender);
    void cbSelectStone(g2d::Ref* sender);
    void cbSlot(g2d::Ref* sender);
    void cbSetStone(g2d::Ref* sender);
    void cbUnsetStone(g2d::Ref* sender);
    void ncbGetList(const std::string& error, const Json::Value& data);
    void ncbSetStone(const std::string& error, const Json::Value& data);
    void ncbUnsetStone(const std::string& error, const Json::Value& data);

    void updateSlot(int slot, int kind);
    void updateCradle(int kind, int mode);
    bool isSlotFull() const;
    bool isSettedStone() const;

    // --- what the screen shows (tests) ---------------------------------------------------------------
    const Slots& getSlotKinds() const { return slotKinds_; }
    vu::Button* getKindButton(int kind) const;
    vu::Button* getSlotButton(int slot) const;
    vu::Button* getSetButton() const { return set_; }
    vu::Button* getUnsetButton() const { return unset_; }
    g2d::LabelTTF* getNameLabel() const { return name_; }
    int getSelectedKind() const { return selectedKind_; }

  protected:
    SceneStone() = default;

  private:
    void addTitle();
    void addPanel();
    void setKindDimmed(int kind, bool dimmed);
    void redrawFromModel();
    void stoneReply(const std::string& error, const char* event);
    void clearHole(int slot);

    g2d::Node* panel_ = nullptr;
    std::array<g2d::Sprite*, kSlotCount> holes_{};
    std::array<vu::Button*, kSlotCount> slotButtons_{};
    Slots slotKinds_{};
    std::array<vu::Button*, kKindCount> kindButtons_{};
    g2d::Sprite* cursor_ = nullptr;
    g2d::Sprite* holder_ = nullptr;
    g2d::Sprite* cradle_ = nullptr;
    g2d::LabelTTF* name_ = nullptr;
    g2d::LabelTTF* effect_ = nullptr;
    vu::Button* set_ = nullptr;
    vu::Button* unset_ = nullptr;
    vu::Button* inertSet_ = nullptr;
    int selectedKind_ = 1;
    int selectedSlot_ = 0;
};

}  // namespace KRV
