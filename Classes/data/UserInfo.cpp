/*
 * Holds the player's cards and items and seats cards in three parties, with one shared instance
 * behind a static registry. A seat lives in two places: a card pointer here and a card key in the
 * party model, which outlasts the pointer. Rebuilding the deck drops the pointers, creates new
 * cards from the card list model and seats them again by key. A seat change made through a request
 * is applied locally first, then sent; an error reply takes it back by key, because the card
 * objects may have been replaced meanwhile.
 */
#include "data/UserInfo.h"

#include <algorithm>
#include <utility>

#include "data/Card.h"
#include "data/Item.h"
#include "data/model/CardListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/PartyModels.h"
#include "frame/GameData.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The sender sits beside the instance, not in it, so it can be installed before the first instance
// exists.
struct UserInfoSlot {
    UserInfo* instance = nullptr;
    PartySeatSender sender;
};

UserInfoSlot& registry() {
    static UserInfoSlot holder;
    return holder;
}

// Equal totals put the larger card id first; the newer card settles what is left, so the order never
// depends on where the sort started.
bool byNewest(const Card* a, const Card* b) {
    return a->seq > b->seq;
}

// Only the totals follow the chosen direction; the tie-breaks do not. Two cards with total 900 and
// ids 12 and 40 put 40 first in both the ascending and the descending list.
template <typename Value>
bool byTotal(const Card* a, const Card* b, Value value, bool descending) {
    if (value(a) != value(b)) return descending ? value(a) > value(b) : value(a) < value(b);
    if (a->id != b->id) return a->id > b->id;
    return byNewest(a, b);
}

// An empty string stands for an empty seat in the party models, so a null card maps to it.
std::string keyOf(const Card* card) {
    return card ? card->key : std::string();
}

}  // namespace

UserInfo* UserInfo::instance() {
    UserInfo*& instance = registry().instance;
    if (!instance) instance = new UserInfo();  // kept for the whole run, never autoreleased
    return instance;
}

// Drops the installed sender along with the instance, so it must be set again before seat changes
// can reach the server.
void UserInfo::resetInstance() {
    UserInfoSlot& holder = registry();
    if (holder.instance) holder.instance->release();
    holder = UserInfoSlot();
}

void UserInfo::setPartySeatSender(PartySeatSender sender) {
    registry().sender = std::move(sender);
}

UserInfo::~UserInfo() {
    emptyAllSeats();
    clearDeck();
    clearItems();
}

// An index outside the deck gives null. Positions shift whenever the list is sorted, so an index
// is only good until the next sort.
Card* UserInfo::getCard(int index) const {
    return index >= 0 && index < getCardCount() ? cards_[static_cast<std::size_t>(index)] : nullptr;
}

Item* UserInfo::getItem(int index) const {
    return index >= 0 && index < getItemCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

Card* UserInfo::getCardByKey(const std::string& key) const {
    const auto found =
        std::find_if(cards_.begin(), cards_.end(), [&key](const Card* c) { return c->key == key; });
    return found == cards_.end() ? nullptr : *found;
}

// A slot out of range falls back to the first seat rather than null, here and in the two getters
// below.
Card* UserInfo::getQuestParty(int slot) const {
    return questParty_[slot >= 0 && slot < kQuestSlots ? static_cast<std::size_t>(slot) : 0];
}

Card* UserInfo::getHellGateParty(int slot) const {
    return hellGateParty_[slot >= 0 && slot < kHellGateSlots ? static_cast<std::size_t>(slot) : 0];
}

Card* UserInfo::getBattleParty(int slot) const {
    return battleParty_[slot >= 0 && slot < kBattleSlots ? static_cast<std::size_t>(slot) : 0];
}

// These three match by key, so a card object from before a rebuild still finds its seat. The
// SlotOf group below compares pointers and finds only the very object that is seated. Both give -1
// for null or unseated cards.
int UserInfo::isQuestParty(const Card* card) const {
    return slotWithKey(Party::Quest, card);
}
int UserInfo::isHellGateParty(const Card* card) const {
    return slotWithKey(Party::Hellgate, card);
}
int UserInfo::isBattleParty(const Card* card) const {
    return slotWithKey(Party::Battle, card);
}
int UserInfo::questSlotOf(const Card* card) const {
    return slotOfObject(Party::Quest, card);
}
int UserInfo::hellGateSlotOf(const Card* card) const {
    return slotOfObject(Party::Hellgate, card);
}
int UserInfo::battleSlotOf(const Card* card) const {
    return slotOfObject(Party::Battle, card);
}

// Bundles the parts of one party so the seat code is written once. The views point into this
// object and the live party model, so writing through them changes both directly.
UserInfo::PartySeats UserInfo::seats(Party party) {
    switch (party) {
        case Party::Quest:
            return {questParty_, QuestParty::inst().keys, &QuestParty::inst().force};
        case Party::Hellgate:
            return {hellGateParty_, HellgateParty::inst().keys, &HellgateParty::inst().force};
        case Party::Battle:
        default:
            return {battleParty_, BattleParty::inst().keys, &BattleParty::inst().force};
    }
}

int UserInfo::slotWithKey(Party party, const Card* card) const {
    if (!card) return -1;
    // The cast is needed because seats() hands out writable views; this lookup only reads them.
    const std::span<Card*> slots = const_cast<UserInfo*>(this)->seats(party).slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] && slots[i]->key == card->key) return static_cast<int>(i);
    }
    return -1;
}

int UserInfo::slotOfObject(Party party, const Card* card) const {
    if (!card) return -1;
    const std::span<Card*> slots = const_cast<UserInfo*>(this)->seats(party).slots;
    const auto found = std::find(slots.begin(), slots.end(), card);
    return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

// Takes over one reference from the caller: nothing is retained here, yet clearDeck releases the
// card. The same holds for addItem and clearItems.
void UserInfo::addCard(Card* card) {
    if (card) cards_.push_back(card);
}

void UserInfo::addItem(Item* item) {
    if (item) items_.push_back(item);
}

void UserInfo::clearDeck() {
    // Seats must not outlive the cards they point at.
    emptyAllSeats();
    std::vector<Card*> released;
    // The list is emptied before the first release, so code run by a card's destruction never sees
    // a half-released deck.
    released.swap(cards_);
    for (Card* card : released) card->release();
}

void UserInfo::clearItems() {
    std::vector<Item*> released;
    released.swap(items_);
    for (Item* item : released) item->release();
}

// Clears pointers only. The keys in the party models stay, and sortCardList depends on them to
// fill the seats again.
void UserInfo::emptyAllSeats() {
    questParty_.fill(nullptr);
    hellGateParty_.fill(nullptr);
    battleParty_.fill(nullptr);
}

// Writes pointer and key together so the two stay in step. It leaves the party's force alone, and
// a slot out of range changes nothing. The seat does not retain the card; the deck must keep it
// alive.
void UserInfo::seatWithoutNetwork(Party party, int slot, Card* card) {
    const PartySeats seated = seats(party);
    if (slot < 0 || slot >= static_cast<int>(seated.slots.size())) {
        ZRLog::log("UserInfo: no party slot %d", slot);
        return;
    }
    seated.slots[static_cast<std::size_t>(slot)] = card;
    seated.keys[static_cast<std::size_t>(slot)] = keyOf(card);
}

void UserInfo::setQuestPartyWithoutNetwork(int slot, Card* card) {
    seatWithoutNetwork(Party::Quest, slot, card);
}
void UserInfo::setHellGatePartyWithoutNetwork(int slot, Card* card) {
    seatWithoutNetwork(Party::Hellgate, slot, card);
}
void UserInfo::setBattlePartyWithoutNetwork(int slot, Card* card) {
    seatWithoutNetwork(Party::Battle, slot, card);
}

void UserInfo::setQuestParty(int slot, Card* card) {
    seatWithRequest(Party::Quest, slot, card);
}
void UserInfo::setQuestParty(int slot, Card* card, PartySeatReply onReply) {
    seatWithRequest(Party::Quest, slot, card, std::move(onReply));
}
void UserInfo::setHellGateParty(int slot, Card* card) {
    seatWithRequest(Party::Hellgate, slot, card);
}
void UserInfo::setBattleParty(int slot, Card* card) {
    seatWithRequest(Party::Battle, slot, card);
}
void UserInfo::setHellGateParty(int slot, Card* card, PartySeatReply onReply) {
    seatWithRequest(Party::Hellgate, slot, card, std::move(onReply));
}
void UserInfo::setBattleParty(int slot, Card* card, PartySeatReply onReply) {
    seatWithRequest(Party::Battle, slot, card, std::move(onReply));
}

// Sums the force of the seated cards, skipping empty seats, and stores the result in the party
// model.
void UserInfo::recomputeForce(Party party) {
    const PartySeats seated = seats(party);
    int force = 0;
    for (const Card* card : seated.slots) {
        if (card) force = addClamped(force, card->force);
    }
    *seated.force = force;
}

// Seats a card, or empties the slot when card is null, and shows the result before the server has
// answered. onReply may be empty. It is called at once for a bad slot or when no sender is
// installed, otherwise once the sender reports back.
void UserInfo::seatWithRequest(Party party, int slot, Card* card, PartySeatReply onReply) {
    const PartySeats seated = seats(party);
    if (slot < 0 || slot >= static_cast<int>(seated.slots.size())) {
        ZRLog::log("UserInfo: no party slot %d", slot);
        if (onReply) onReply("no slot");
        return;
    }
    // Looked up before any seat is written; a null card gives -1, which leads to the remove
    // request below.
    const int old = slotWithKey(party, card);
    std::vector<SeatEdit> edits;
    const int forceBefore = *seated.force;
    if (old >= 0) {
        // The card leaves its old seat for slot, and whoever sat in slot takes the old seat.
        Card* displaced = seated.slots[static_cast<std::size_t>(slot)];
        // The edit must be recorded before the write, while the model still holds the old key.
        // Moving A from slot 0 to slot 2, where B sits, records slot 0 as A to B, then slot 2 as B
        // to A, and sends a swap with position 3 and other position 1.
        edits.push_back({old, seated.keys[static_cast<std::size_t>(old)], keyOf(displaced)});
        seatWithoutNetwork(party, old, displaced);
    }
    edits.push_back({slot, seated.keys[static_cast<std::size_t>(slot)], keyOf(card)});
    seatWithoutNetwork(party, slot, card);
    recomputeForce(party);

    PartySeatRequest request;
    request.party = party;
    request.position = slot + 1;
    request.loginKey = LoginInfoModel::inst().key;
    if (old >= 0) {
        request.action = PartySeatRequest::Action::Swap;
        request.otherPosition = old + 1;
    } else {
        request.action = card ? PartySeatRequest::Action::Set : PartySeatRequest::Action::Remove;
        request.cardKey = keyOf(card);
    }
    const PartySeatSender& sender = registry().sender;
    if (!sender) {
        ZRLog::log("UserInfo: no party sender, the seat change stays local");
        // With no sender the local change stands, so the caller is told it succeeded.
        if (onReply) onReply("");
        return;
    }
    // The reply may come after a rebuild or a reset, so it finds the holdings afresh.
    sender(request, [party, edits, forceBefore, onReply = std::move(onReply)](const std::string& error) {
        // The seats are restored before the caller's handler runs, so a screen redrawn from it
        // shows the party after the undo.
        if (!error.empty()) UserInfo::instance()->takeBackSeatEdits(party, edits, forceBefore);
        if (onReply) onReply(error);
    });
}

// Undoes a refused change seat by seat, by key, and only where nothing has changed the seat since.
void UserInfo::takeBackSeatEdits(Party party, const std::vector<SeatEdit>& edits, int forceBefore) {
    const PartySeats seated = seats(party);
    std::size_t takenBack = 0;
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        const auto at = static_cast<std::size_t>(edit->slot);
        // A seat that no longer holds the key this edit wrote belongs to a later change and is
        // left alone. After A moved from 0 to 2 and B to 0, suppose C has since taken slot 2: only
        // slot 0 goes back to A, one edit of two, and the force is summed afresh.
        if (at >= seated.keys.size() || seated.keys[at] != edit->after) continue;
        // The key finds the current card object. If the deck no longer has it, the pointer becomes
        // null but the key is still restored, so a later rebuild can seat the card.
        Card* before = edit->before.empty() ? nullptr : getCardByKey(edit->before);
        seated.slots[at] = before;
        seated.keys[at] = edit->before;
        ++takenBack;
    }
    // Wholly undone, the party is as the server last described it, force included.
    if (takenBack == edits.size()) {
        *seated.force = forceBefore;
    } else {
        recomputeForce(party);
    }
    ZRLog::log("UserInfo: the server refused a seat change; taken back");
}

// Seats a newly created card wherever a party model names its key. Flags are combined because one
// card can sit in several parties.
void UserInfo::seatFromModels(Card* card) {
    card->partyFlags = 0;
    card->selected = false;
    // One loop covers both parties, so it relies on hellgate and battle having the same number of
    // seats.
    for (int j = 0; j < kHellGateSlots; ++j) {
        if (HellgateParty::inst().keys[static_cast<std::size_t>(j)] == card->key) {
            setHellGatePartyWithoutNetwork(j, card);
            card->partyFlags |= Card::kInHellgateParty;
        }
        if (BattleParty::inst().keys[static_cast<std::size_t>(j)] == card->key) {
            setBattlePartyWithoutNetwork(j, card);
            card->partyFlags |= Card::kInBattleParty;
        }
    }
    for (int j = 0; j < kQuestSlots; ++j) {
        if (QuestParty::inst().keys[static_cast<std::size_t>(j)] == card->key) {
            setQuestPartyWithoutNetwork(j, card);
            card->partyFlags |= Card::kInQuestParty;
        }
    }
}

// Rebuilds the whole deck, not just its order: card pointers taken earlier must not be used
// afterwards. A kind that matches no case sorts newest first.
void UserInfo::sortCardList(int kind) {
    clearDeck();
    GameData* game = GameData::getInstance();
    for (const auto& [key, record] : CardListModel::inst().cards) {
        Card* card = game->createCard(record);
        // A record that yields no card is skipped, and its key stays in any party model that names
        // it.
        if (!card) continue;
        // Seating before the sort is fine, since seats hold pointers and not deck positions.
        seatFromModels(card);
        cards_.push_back(card);
    }
    const auto atk = [](const Card* c) { return c->totalATK; };
    const auto hp = [](const Card* c) { return c->totalHP; };
    switch (kind) {
        case kSortAtkDescending:
            std::sort(cards_.begin(), cards_.end(), [&](auto a, auto b) { return byTotal(a, b, atk, true); });
            break;
        case kSortAtkAscending:
            std::sort(cards_.begin(), cards_.end(),
                      [&](auto a, auto b) { return byTotal(a, b, atk, false); });
            break;
        case kSortHpDescending:
            std::sort(cards_.begin(), cards_.end(), [&](auto a, auto b) { return byTotal(a, b, hp, true); });
            break;
        case kSortHpAscending:
            std::sort(cards_.begin(), cards_.end(), [&](auto a, auto b) { return byTotal(a, b, hp, false); });
            break;
        default:
            std::sort(cards_.begin(), cards_.end(), byNewest);
            break;
    }
}

// Unlike sortCardList, this reorders the existing items in place, so item pointers stay valid.
void UserInfo::sortItems(int kind) {
    const auto compare = [kind](const Item* a, const Item* b) {
        switch (kind) {
            case kSortAtkDescending:
                if (a->atk != b->atk) return a->atk > b->atk;
                break;
            case kSortAtkAscending:
                if (a->atk != b->atk) return a->atk < b->atk;
                break;
            case kSortHpDescending:
                if (a->hp != b->hp) return a->hp > b->hp;
                break;
            case kSortHpAscending:
                if (a->hp != b->hp) return a->hp < b->hp;
                break;
            default:
                break;
        }
        // Reached on equal values or an unmatched kind: the higher seq comes first, whichever
        // direction was asked for. Two items with atk 50 and seq 3 and 7 put 7 first.
        return a->seq > b->seq;
    };
    std::sort(items_.begin(), items_.end(), compare);
}

}  // namespace KRV
