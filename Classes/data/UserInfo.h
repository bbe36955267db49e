#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "data/Model.h"
#include "data/PartySeatRequest.h"

namespace KRV {

class Card;
class Item;

// The player's holdings as the screens see them: the owned cards in display order, the items no
// card wears, and the three parties as pointers into the card list (slot 0 the leader).
class UserInfo : public Model {
  public:
    static constexpr int kQuestSlots = 4;
    static constexpr int kHellGateSlots = 8;
    static constexpr int kBattleSlots = 8;

    // Sort kinds of sortCardList; any other value is newest first.
    static constexpr int kSortAtkDescending = 1;
    static constexpr int kSortAtkAscending = 2;
    static constexpr int kSortHpDescending = 3;
    static constexpr int kSortHpAscending = 4;

    static UserInfo* instance();
    // Drops the object and the installed sender (tests).
    static void resetInstance();
    // The server side of a seat change; the request pipeline installs it. Without one a seat change
    // stays local and is logged.
    static void setPartySeatSender(PartySeatSender sender);

    ~UserInfo() override;

    // Null for a position outside the list.
    Card* getCard(int index) const;
    Item* getItem(int index) const;
    int getCardCount() const { return static_cast<int>(cards_.size()); }
    int getItemCount() const { return static_cast<int>(items_.size()); }
    Card* getCardByKey(const std::string& key) const;

    // A slot beyond the party gives the leader.
    Card* getQuestParty(int slot) const;
    Card* getHellGateParty(int slot) const;
    Card* getBattleParty(int slot) const;
    // The first slot holding a card of the same key; -1 for none or no card.
    int isQuestParty(const Card* card) const;
    int isHellGateParty(const Card* card) const;
    int isBattleParty(const Card* card) const;
    // The slot holding this very card object; -1 when it is not seated.
    int questSlotOf(const Card* card) const;
    int hellGateSlotOf(const Card* card) const;
    int battleSlotOf(const Card* card) const;

    // Takes over the caller's reference.
    void addCard(Card* card);
    void addItem(Item* item);
    void clearDeck();
    void clearItems();

    // Seat card (or none) in a slot and write its key into the party model; nothing is sent.
    void setQuestPartyWithoutNetwork(int slot, Card* card);
    void setHellGatePartyWithoutNetwork(int slot, Card* card);
    void setBattlePartyWithoutNetwork(int slot, Card* card);
    // The same with a request to the server; a seat change the server refuses is taken back.
    void setQuestParty(int slot, Card* card);
    void setHellGateParty(int slot, Card* card);
    void setBattleParty(int slot, Card* card);
    // The same, with onReply told the server's answer once the change is kept or taken back (at once
    // with an empty text when no sender is installed).
    void setQuestParty(int slot, Card* card, PartySeatReply onReply);
    void setHellGateParty(int slot, Card* card, PartySeatReply onReply);
    void setBattleParty(int slot, Card* card, PartySeatReply onReply);

    // Rebuilds the cards from the server's card list, seats the parties and sorts.
    void sortCardList(int kind);
    // Sorts the item list: 1 attack descending, 2 ascending, 3 health descending, 4 ascending,
    // else newest first.
    void sortItems(int kind);

    // Cards the server consumed or took (sold, fused, traded): each key leaves every party seat,
    // whose force falls by the card's, then the holdings and CardListModel; nothing is sent. An
    // empty key is skipped.
    void removeCardsByKey(const std::vector<std::string>& keys);

  private:
    using Party = PartySeatRequest::Party;

    // One party's slots with the model keys and force they mirror.
    struct PartySeats {
        std::span<Card*> slots;
        std::span<std::string> keys;
        int* force;
    };
    // What one seat change did to a slot: the key before and after.
    struct SeatEdit {
        int slot;
        std::string before;
        std::string after;
    };

    UserInfo() = default;

    PartySeats seats(Party party);
    int slotWithKey(Party party, const Card* card) const;
    int slotOfObject(Party party, const Card* card) const;
    void seatWithoutNetwork(Party party, int slot, Card* card);
    void seatWithRequest(Party party, int slot, Card* card, PartySeatReply onReply = nullptr);
    void recomputeForce(Party party);
    void takeBackSeatEdits(Party party, const std::vector<SeatEdit>& edits, int forceBefore);
    void emptyAllSeats();
    void seatFromModels(Card* card);

    std::vector<Card*> cards_;
    std::vector<Item*> items_;
    std::array<Card*, kQuestSlots> questParty_{};
    std::array<Card*, kHellGateSlots> hellGateParty_{};
    std::array<Card*, kBattleSlots> battleParty_{};
};

}  // namespace KRV
