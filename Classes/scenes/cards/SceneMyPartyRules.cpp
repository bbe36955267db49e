/*
 * Answers what differs between the party kinds and picks the cards for AUTO SET. The methods that
 * take a kind reduce it to quest, hell gate or battle through kindOf, directly or by way of
 * another method, so a stray kind reads and writes the quest party throughout. autoSetChoice
 * stands apart: it works on its arguments alone and returns keys without seating a card.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "data/Card.h"
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/PartyModels.h"
#include "frame/GameData.h"
#include "scenes/cards/SceneMyParty.h"
#include "scenes/cards/SceneSetInfo.h"
#include "ui/Localization.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

int kindOf(int kind) {
    return kind == SceneMyParty::kHellGate || kind == SceneMyParty::kBattle ? kind : SceneMyParty::kQuest;
}

// The class preference starts afresh after this many slots: slots 0 to 3 are one row, 4 to 7 the
// next.
constexpr int kRow = 4;

}  // namespace

int SceneMyParty::slotCount(int kind) {
    return kindOf(kind) == kQuest ? UserInfo::kQuestSlots : UserInfo::kBattleSlots;
}

// The slot is checked against its own kind, so slot 5 gives null in the four-slot quest party but
// is looked up in the battle party.
Card* SceneMyParty::seatOf(int kind, int slot) {
    if (slot < 0 || slot >= slotCount(kind)) return nullptr;
    const UserInfo* holdings = UserInfo::instance();
    switch (kindOf(kind)) {
        case kHellGate:
            return holdings->getHellGateParty(slot);
        case kBattle:
            return holdings->getBattleParty(slot);
        default:
            return holdings->getQuestParty(slot);
    }
}

int SceneMyParty::partyForce(int kind) {
    switch (kindOf(kind)) {
        case kHellGate:
            return HellgateParty::inst().force;
        case kBattle:
            return BattleParty::inst().force;
        default:
            return QuestParty::inst().force;
    }
}

int SceneMyParty::forceLimit(int kind) {
    const AccountModel& account = AccountModel::inst();
    switch (kindOf(kind)) {
        case kHellGate:
            return account.hellgateForce;
        case kBattle:
            return account.battleForce;
        default:
            return account.questForce;
    }
}

void SceneMyParty::seat(int kind, int slot, Card* card, PartySeatReply onReply) {
    UserInfo* holdings = UserInfo::instance();
    switch (kindOf(kind)) {
        case kHellGate:
            holdings->setHellGateParty(slot, card, std::move(onReply));
            break;
        case kBattle:
            holdings->setBattleParty(slot, card, std::move(onReply));
            break;
        default:
            holdings->setQuestParty(slot, card, std::move(onReply));
            break;
    }
}

int SceneMyParty::setCategory(int kind) {
    switch (kindOf(kind)) {
        case kHellGate:
            return SceneSetInfo::kWorldBoss | SceneSetInfo::kHellGate;
        case kBattle:
            return SceneSetInfo::kBattle;
        default:
            return SceneSetInfo::kQuest;
    }
}

std::string SceneMyParty::setNameInForce(int kind) {
    const tag_setInfo* set = SceneSetInfo::getSortListMyParty(setCategory(kind));
    const std::string name = set ? vu::text("CARD_SET", set->NAME) : vu::text("BATTLE_SK_NEW", "BA_NOTHING");
    return vu::text("SETINFO", "SET_NAME") + " : " + name;
}

std::string SceneMyParty::skillText(const Card& card, int kind) {
    if (kindOf(kind) == kBattle) {
        // Battle skills count from 1 on the card and from 0 in the table: skill 1 reads record 0,
        // and anything below 1 means no skill.
        if (card.battleSkill < 1) return vu::text("BATTLE_SK_NEW", "BA_NOTHING");
        const tag_tableBattleSikillNew* skill =
            GameData::getInstance()->getMasterTables().getBattleSkillNew(card.battleSkill - 1);
        if (!skill) {
            ZRLog::log("SceneMyParty: card %d names battle skill %d beyond the table", card.id,
                       card.battleSkill);
            return "";
        }
        return vu::text("BATTLE_SK_NEW", skill->NAME);
    }
    if (card.skill == 0) return vu::text("BATTLE_SK_NEW", "BA_NOTHING");
    return vu::text("CARD", "UNIT_SKILL_" + std::to_string(card.skill));
}

// Greedy, one slot at a time. With limit 100 and forces 60 (class 1), 50 (class 2) and 40 (class
// 1), slot 0 takes the 60, the 50 would make 110, and slot 1 falls back to the 40 for exactly 100.
std::vector<std::string> SceneMyParty::autoSetChoice(const std::vector<const Card*>& candidates, int slots,
                                                     int limit) {
    std::vector<const Card*> left = candidates;
    std::vector<std::string> chosen;
    std::array<int, 8> classes{};
    int sum = 0;
    const auto fits = [&](const Card* card) { return card && sum + card->force <= limit; };
    // Reads the card before erasing it. The erase invalidates iterators into left, so callers must
    // be done with theirs by then.
    const auto take = [&](std::vector<const Card*>::iterator at) {
        sum += (*at)->force;
        chosen.push_back((*at)->key);
        left.erase(at);
    };
    // The cap of 8 keeps slot inside the classes array.
    for (int slot = 0; slot < std::min(slots, 8) && !left.empty(); ++slot) {
        if (slot % kRow == 0) classes.fill(0);
        // Only the slots already filled in this row are compared: slot 6 looks at 4 and 5, while
        // slots 0 and 4 look at none and accept any class.
        const auto rowStart = classes.begin() + (slot - slot % kRow);
        const auto rowEnd = classes.begin() + slot;
        auto first = std::find_if(left.begin(), left.end(), [&](const Card* card) {
            return fits(card) && std::find(rowStart, rowEnd, card->cardClass) == rowEnd &&
                   std::find(chosen.begin(), chosen.end(), card->key) == chosen.end();
        });
        if (first != left.end()) {
            classes[static_cast<std::size_t>(slot)] = (*first)->cardClass;
            take(first);
            continue;
        }
        // No new class fits, so the strongest card that fits is taken whatever its class. If none
        // fits, the slot adds no key and the result is shorter than slots.
        auto any = std::find_if(left.begin(), left.end(), fits);
        if (any != left.end()) take(any);
    }
    return chosen;
}

}  // namespace KRV
