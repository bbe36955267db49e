/*
 * Applies the server's replies for the quest, hell-gate and battle parties to their shared models.
 * Each handler stops on an error, then picks its party and passes it to one of three templates:
 * fill a seat, empty a seat, or read the whole party. The templates rely on a keys container and
 * print(), and on being parseable by asModel where the whole party is read. Only the quest party
 * also has card ids to maintain, which its set and remove handlers do before calling the template.
 */
#include <cstddef>

#include "data/model/PartyModels.h"
#include "data/model/ReplyAccess.h"
#include "data/model/SetEffectList.h"
#include "net/DefaultCallBack.h"

namespace {

// Set effects are held once for all three parties, so the latest reply that carries them is the
// one written.
void takeSetEffects(const Json::Value& data) {
    asModel(data, "setEffect", &SetEffectList::inst());
}

// The reply's "pos" as a slot of a party of slotCount seats; -1 when it names none.
int replySlot(const Json::Value& data, std::size_t slotCount) {
    // With five seats, "pos" 5 gives slot 4, while 6, 0 or an absent "pos" gives -1. The test for
    // at least 1 runs before the cast, so a negative number is never turned into a huge unsigned
    // one.
    const int pos = asInt(data, "pos", 0);
    return pos >= 1 && static_cast<std::size_t>(pos) <= slotCount ? pos - 1 : -1;
}

// A set reply: the server's key at the seat it names.
template <typename PartyModel>
void seatFromReply(PartyModel& party, const Json::Value& data) {
    const int slot = replySlot(data, party.keys.size());
    // A position outside the party leaves the seats alone, but the set effects are still taken. An
    // absent "cardKey" leaves the named seat empty.
    if (slot >= 0) party.keys[static_cast<std::size_t>(slot)] = asString(data, "cardKey", "");
    takeSetEffects(data);
    party.print();
}

// The seat is emptied in place and not erased, so the other cards keep their positions.
template <typename PartyModel>
void emptySeatFromReply(PartyModel& party, const Json::Value& data) {
    const int slot = replySlot(data, party.keys.size());
    if (slot >= 0) party.keys[static_cast<std::size_t>(slot)].clear();
    takeSetEffects(data);
    party.print();
}

// Swap, set-all and get replies carry the whole party.
template <typename PartyModel>
void wholePartyFromReply(PartyModel& party, const Json::Value& data, bool withSetEffects) {
    asModel(data, "party", &party);
    // Set-all handlers pass true; the get and swap handlers pass false and leave the set effects
    // as they are.
    if (withSetEffects) takeSetEffects(data);
    party.print();
}

}  // namespace

// --- quest party ------------------------------------------------------------------------------------

void DefaultCallBack::partyGetQuest(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(QuestParty::inst(), data, false);
}

void DefaultCallBack::partySetQuest(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    QuestParty& party = QuestParty::inst();
    // The slot is checked against keys but used on ids, so ids must have at least as many entries.
    // seatFromReply works out the same slot again from the same reply, which keeps id and key on
    // one seat.
    const int slot = replySlot(data, party.keys.size());
    // The quest party also mirrors the card ids.
    if (slot >= 0) party.ids[static_cast<std::size_t>(slot)] = asInt(data, "cardId", 0);
    seatFromReply(party, data);
}

void DefaultCallBack::partyRemoveQuest(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    QuestParty& party = QuestParty::inst();
    const int slot = replySlot(data, party.keys.size());
    // An id of 0 goes with an empty key; clearing only the key would leave the removed card's id
    // behind.
    if (slot >= 0) party.ids[static_cast<std::size_t>(slot)] = 0;
    emptySeatFromReply(party, data);
}

void DefaultCallBack::partySwapQuest(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(QuestParty::inst(), data, false);
}

void DefaultCallBack::partySetQuestAll(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(QuestParty::inst(), data, true);
}

// --- hell-gate party --------------------------------------------------------------------------------

void DefaultCallBack::partyGetHellgate(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(HellgateParty::inst(), data, false);
}

void DefaultCallBack::partySetHellgate(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    // No ids are written for this party, so the shared template does all the work; the battle
    // party is handled the same way.
    seatFromReply(HellgateParty::inst(), data);
}

void DefaultCallBack::partyRemoveHellgate(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    emptySeatFromReply(HellgateParty::inst(), data);
}

void DefaultCallBack::partySwapHellgate(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(HellgateParty::inst(), data, false);
}

void DefaultCallBack::partySetHellgateAll(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(HellgateParty::inst(), data, true);
}

// --- battle party -----------------------------------------------------------------------------------

void DefaultCallBack::partyGetBattle(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(BattleParty::inst(), data, false);
}

void DefaultCallBack::partySetBattle(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    seatFromReply(BattleParty::inst(), data);
}

void DefaultCallBack::partyRemoveBattle(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    emptySeatFromReply(BattleParty::inst(), data);
}

void DefaultCallBack::partySwapBattle(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(BattleParty::inst(), data, false);
}

void DefaultCallBack::partySetBattleAll(const std::string& error, const Json::Value& data) {
    if (checkError(error)) return;
    wholePartyFromReply(BattleParty::inst(), data, true);
}
