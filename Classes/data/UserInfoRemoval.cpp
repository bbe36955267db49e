#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/PartyModels.h"

namespace KRV {

namespace {

// The listed card's force, 0 when the list does not hold it; the lookup adds no entry.
int forceOfListedCard(const std::string& key) {
    const auto& cards = CardListModel::inst().cards;
    const auto found = cards.find(key);
    return found == cards.end() ? 0 : found->second.force;
}

// Negating the server's force could overflow, so the subtraction is done wide.
int withoutForce(int partyForce, int cardForce) {
    return addClamped(partyForce, static_cast<int>(std::clamp<std::int64_t>(
                                      -static_cast<std::int64_t>(cardForce), INT32_MIN, INT32_MAX)));
}

}  // namespace

void UserInfo::removeCardsByKey(const std::vector<std::string>& keys) {
    constexpr Party kParties[] = {Party::Quest, Party::Hellgate, Party::Battle};
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        const int force = forceOfListedCard(key);
        for (const Party party : kParties) {
            const PartySeats seated = seats(party);
            // Every seat with the key, not just the first: a seat left pointing at the card would
            // dangle once the card is released below.
            for (std::size_t slot = 0; slot < seated.keys.size(); ++slot) {
                if (seated.keys[slot] != key) continue;
                seatWithoutNetwork(party, static_cast<int>(slot), nullptr);
                *seated.force = withoutForce(*seated.force, force);
                if (party == Party::Quest) QuestParty::inst().ids[slot] = 0;
            }
        }
        const auto leaving = std::stable_partition(cards_.begin(), cards_.end(),
                                                   [&key](const Card* card) { return card->key != key; });
        for (auto card = leaving; card != cards_.end(); ++card) {
            for (const Party party : kParties) {
                const int slot = slotOfObject(party, *card);
                if (slot >= 0) seatWithoutNetwork(party, slot, nullptr);
            }
            (*card)->release();
        }
        cards_.erase(leaving, cards_.end());
        CardListModel::inst().cards.erase(key);
    }
}

}  // namespace KRV
