#pragma once

#include <string>

#include "data/BaseCard.h"
#include "platform/engine/base/Forward.h"

class CardModel;
class ItemSlotInfo;

namespace KRV {

class Item;

// One card the player owns: its master record joined with the server's values for this copy.
// Engine-counted; it owns its two worn items.
class Card : public BaseCard {
  public:
    // Party flag bits.
    static constexpr int kInQuestParty = 1;
    static constexpr int kInHellgateParty = 2;
    static constexpr int kInBattleParty = 4;
    static constexpr int kNoMark = -1;

    // Copies the master record of id (an id the table lacks leaves every base value at 0).
    Card(int id, int level, int exp);
    ~Card() override;

    // From a server card record, with one reference for the caller; none for card id 0 or an id the
    // card table lacks (logged).
    static Card* createFromRecord(const CardModel& record);

    // The framed picture of card id in kind 2 (large), 3 (medium), 4 (small) or 5 (face).
    static g2d::Node* createCardView(int id, int kind);
    g2d::Node* createCardView(int kind);
    // With the party marks when mark is 0 or more and kind is 4.
    g2d::Node* createCardViewWithMark(int kind, int mark);
    // Material-only cards (type 5, 6, 8, 9) carry no pips and no stars.
    static bool isOnlySourceCard(const BaseCardValues& card);

    Item* getItem1() const { return item1_; }
    Item* getItem2() const { return item2_; }

    int exp = 0;
    int neededExp = 0;
    int level = 0;
    std::string key;
    int totalATK = 0;
    int def = 0;
    int totalHP = 0;
    int force = 0;
    int seq = 0;
    bool selected = false;
    bool lock = false;
    bool trade = false;
    bool isNew = false;
    int partyFlags = 0;
    int lastViewKind = 0;

  private:
    // The item of one worn slot, its values halved when it suits another class; none for an empty slot.
    Item* wearItem(const ItemSlotInfo& slot);

    Item* item1_ = nullptr;
    Item* item2_ = nullptr;
};

}  // namespace KRV
