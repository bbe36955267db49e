#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PartySeatRequest.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace ZR_ENGINE {
class ZR_Frame;
}

namespace KRV {

class Card;

// The party editor: the quest party (4 slots), the hell-gate and the battle party (8 slots in two
// rows of four), slot 0 the leader. A slot is filled through the card list as picker, emptied with
// REMOVE, and AUTO SET refills the whole party under its force limit with one request. It shows the
// force against the limit, the party's ATK and HP, the card set in force and the selected card.
//
// Sections, each in its own file:
//   entering, drawing, actions, AUTO SET, leaving   scenes/cards/SceneMyParty.cpp
//   the party kinds and the AUTO SET choice          scenes/cards/SceneMyPartyRules.cpp
class SceneMyParty : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMyParty";
    static constexpr int kQuest = 0;
    static constexpr int kHellGate = 1;
    static constexpr int kBattle = 2;
    static constexpr float kTickSeconds = 0.02f;
    static constexpr float kAutoSetDelaySeconds = 1.0f;

    // Party kind shown: 0 quest, 1 hell gate, 2 battle.
    static int mode;
    // Selected slot (0 the leader), also the slot the picker fills.
    static int m_iPartyIndex;
    // One-shot: the next draw keeps m_iPartyIndex when its slot holds a card.
    static bool saveIndex;
    static SceneMyParty* staticSceneMyParty;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneMyParty* create();
    ~SceneMyParty() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // --- the party kinds ----------------------------------------------------------------------------
    // A kind outside 0 to 2 is the quest party.
    static int slotCount(int kind);
    static Card* seatOf(int kind, int slot);
    static int partyForce(int kind);
    static int forceLimit(int kind);
    // Seats card (or none) with the single-slot request; onReply gets the reply's error text after a
    // refused change has been taken back.
    static void seat(int kind, int slot, Card* card, PartySeatReply onReply);
    // The set categories of the kind: 4 quest, 3 hell gate and world boss, 8 battle.
    static int setCategory(int kind);
    // The name of the first set in force for the kind, or "BATTLE_SK_NEW"/"BA_NOTHING".
    static std::string setNameInForce(int kind);
    // The skill line of a card in the kind's party: the battle skill in the battle party, else the
    // unit skill; "BATTLE_SK_NEW"/"BA_NOTHING" without one.
    static std::string skillText(const Card& card, int kind);
    // The AUTO SET choice: candidates strongest first (material-only cards already left out); each
    // row of four prefers one card of each class, the leader is the strongest that fits, the force
    // stays at or below limit. The chosen keys in slot order.
    static std::vector<std::string> autoSetChoice(const std::vector<const Card*>& candidates, int slots,
                                                  int limit);

    void tick(float dt);
    void showParty();
    void setInfo();
    void refreshSetName();

    void cbSelectParty(g2d::Ref* sender);
    void cbSelectChange(g2d::Ref* sender);
    void cbSelectRemove(g2d::Ref* sender);
    void cbSelectAutoSet(g2d::Ref* sender);
    void cbSelectAutoSetCallBack(const std::string& error, const Json::Value& data);
    void cbSelectAutoSetCallBackPerfom();
    void cbTabQuestParty(g2d::Ref* sender);
    void cbTabHellGateParty(g2d::Ref* sender);
    void cbTabBattleParty(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbShowSetInfo(g2d::Ref* sender);

    // What the screen shows, for its tests and the host's scripts.
    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getSetLabel() const { return setLabel_; }
    g2d::LabelTTF* getNameLabel() const { return nameLabel_; }
    GxLabelNumber* getForceNumber() const { return forceNumber_; }
    GxLabelNumber* getLimitNumber() const { return limitNumber_; }
    GxLabelNumber* getAtkNumber() const { return partyAtkNumber_; }
    GxLabelNumber* getHpNumber() const { return partyHpNumber_; }
    vu::Button* getRemoveButton() const { return removeButton_; }
    g2d::Node* getCursor() const { return cursor_; }
    // The slot's holder node: a seated card's figure or the empty frame.
    g2d::Node* getSlot(int slot) const;

  protected:
    SceneMyParty() = default;

  private:
    void addTabs();
    void addPartyRow();
    void addSlot(g2d::Node* row, int slot);
    void drawSlotContent(int slot);
    void addSetRow();
    void addInfoRow();
    void redrawTotals();
    void moveCursor();
    void openPicker();
    void switchKind(int kind, const char* analyticsValue);

    vu::TableView* list_ = nullptr;
    g2d::Node* partyRow_ = nullptr;
    g2d::Node* infoRow_ = nullptr;
    std::vector<g2d::Node*> slots_;
    std::vector<std::unique_ptr<ZR_ENGINE::ZR_Frame>> figures_;
    g2d::Node* cursor_ = nullptr;
    g2d::LabelTTF* setLabel_ = nullptr;
    g2d::LabelTTF* nameLabel_ = nullptr;
    g2d::LabelTTF* skillLabel_ = nullptr;
    GxLabelNumber* forceNumber_ = nullptr;
    GxLabelNumber* limitNumber_ = nullptr;
    GxLabelNumber* partyAtkNumber_ = nullptr;
    GxLabelNumber* partyHpNumber_ = nullptr;
    GxLabelNumber* levelNumber_ = nullptr;
    GxLabelNumber* cardForceNumber_ = nullptr;
    GxLabelNumber* cardAtkNumber_ = nullptr;
    GxLabelNumber* cardHpNumber_ = nullptr;
    g2d::Sprite* expBar_ = nullptr;
    float expBarScale_ = 1;
    g2d::Sprite* maxMark_ = nullptr;
    g2d::Node* detailPicture_ = nullptr;
    g2d::Node* classPictures_ = nullptr;
    g2d::Sprite* leaderBadge_ = nullptr;
    vu::Button* removeButton_ = nullptr;
    bool autoSetPending_ = false;
};

}  // namespace KRV
