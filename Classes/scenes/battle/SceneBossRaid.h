#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class FriendModel;

namespace KRV {

// The boss stage of a dungeon: the quest party with the support card a friend may lend in place of
// one of members 2 to 4, the friend list to borrow from, and ATTACK, which starts the battle at once
// (no loading page). Opened by the stage list on every sixth stage.
class SceneBossRaid : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneBossRaid";
    static constexpr int kFirstLentSlot = 1;
    static constexpr int kPartySlots = 4;
    static constexpr float kRowGap = 5;
    static constexpr float kListHeightLess = 148;
    static constexpr float kTitleFromTop = 70;
    static constexpr int kUnitSheet = 1;
    // Children of the action row.
    static constexpr int kResetTag = 1;
    static constexpr int kAttackTag = 2;

    // The quest-party slot (1 to 3) the support card takes in the coming battle; -1 for none.
    static int inxFriendUnit;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneBossRaid* create();

    void onEnter() override;
    void onExit() override;

    void cbSelectUnit(g2d::Ref* sender);
    void cbSelectFriend(g2d::Ref* sender);
    void cbResetFriend(g2d::Ref* sender);
    void cbGoRaid(g2d::Ref* sender);
    void cbFindFrend(g2d::Ref* sender);
    void ncbFriendList(const std::string& error, const Json::Value& data);
    void ncbGoRaid(const std::string& error, const Json::Value& data);

    // Draws every row from the screen's choice and the friend list.
    void showFriendList();

    // The marker's place over a party slot.
    static g2d::Point markerPlace(int slot);

    vu::TableView* getList() const { return list_; }
    int getChosenSlot() const { return chosenSlot_; }
    const std::string& getSupportKey() const { return supportKey_; }
    int getSupportCardId() const { return supportCardId_; }
    g2d::Sprite* getMarker() const { return marker_; }

  protected:
    SceneBossRaid() = default;

  private:
    struct SlotStats {
        int cardId = 0;
        int typeCode = 0;
        int cardClass = 0;
        int atk = 0;
        int hp = 0;
    };
    SlotStats slotStats(int slot) const;
    void addTitle();
    vu::TableNode* buildPartyRow();
    void addPartySlot(g2d::Node* row, int slot, const SlotStats& stats);
    vu::TableNode* buildActionRow();
    vu::TableNode* buildHeaderRow();
    vu::TableNode* buildFriendRow(const FriendModel& friendModel);
    void addNoFriendRows();
    void redraw();
    void resetChoice();

    vu::TableView* list_ = nullptr;
    g2d::Sprite* marker_ = nullptr;
    int chosenSlot_ = kFirstLentSlot;
    std::string supportKey_;
    int supportCardId_ = 0;
    bool seenNotice_ = false;
};

}  // namespace KRV
