// The party calls: one seat of the quest, hell-gate or battle party set, emptied or swapped with
// another, or the whole party set at once, under the account's force limit for that party. Every
// change answers with the card sets in force.
#include <set>

#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/PartySets.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// One party as the calls name it.
struct PartyKind {
    const char* action;    // the calls' suffix: "quest" in "party_setquest"
    const char* seats;     // the world's party member
    const char* limitKey;  // the profile's force limit of the party
    bool withIds;          // the quest replies also carry the seated card ids
};

constexpr PartyKind kQuest{"quest", "questParty", "questForce", true};
constexpr PartyKind kHellgate{"hellgate", "hellgateParty", "hellgateForce", false};
constexpr PartyKind kBattle{"battle", "battleParty", "battleForce", false};

// The seat a form member names (counting from 1) as a slot of the party, or -1.
int slotOf(Holdings& holdings, const PartyKind& kind, const FormBody& form, const char* member) {
    const int pos = form.getInt(member, 0);
    const int seats = static_cast<int>(holdings.seats(kind.seats).size());
    return pos >= 1 && pos <= seats ? pos - 1 : -1;
}

int forceOf(Holdings& holdings, const std::string& key) {
    const Json::Value* owned = holdings.card(key);
    return owned && (*owned)["force"].isInt() ? (*owned)["force"].asInt() : 0;
}

// The force of the party with the given keys against the account's limit; a world without a limit
// (an old saved one) takes any force.
bool withinLimit(WorldState& world, Holdings& holdings, const PartyKind& kind, const Json::Value& keys) {
    const Json::Value& limit = memberOf(world.profile, kind.limitKey);
    if (!limit.isInt()) return true;
    int force = 0;
    for (const Json::Value& key : keys)
        if (key.isString()) force += forceOf(holdings, key.asString());
    return force <= limit.asInt();
}

Json::Value replyWithSets(WorldState& world) {
    Json::Value data(Json::objectValue);
    data["setEffect"] = PartySets::effects(world);
    return data;
}

Json::Value replyWithParty(WorldState& world, const PartyKind& kind) {
    Json::Value data = replyWithSets(world);
    data["party"] = world.parties[kind.seats]["party"];
    return data;
}

std::string setSeat(WorldState& world, const FormBody& form, const PartyKind& kind) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    const int slot = slotOf(holdings, kind, form, "goanftlfgdj_pos");
    const std::string key = form.get("goanftlfgdj_cardKey");
    const Json::Value* owned = holdings.card(key);
    // A card sits in one seat only; moving it is the swap call's work.
    if (slot < 0 || !owned || holdings.seatOf(kind.seats, key) >= 0) return Envelope::error(kWorldRefused);
    Json::Value after = holdings.seats(kind.seats);
    after[static_cast<Json::ArrayIndex>(slot)] = key;
    if (!withinLimit(world, holdings, kind, after)) return Envelope::error(kWorldRefused);
    const int cardId = (*owned)["cardId"].asInt();
    holdings.seat(kind.seats, slot, key);
    Json::Value data = replyWithSets(world);
    data["pos"] = slot + 1;
    data["cardKey"] = key;
    if (kind.withIds) data["cardId"] = cardId;
    return Envelope::ok(data);
}

std::string removeSeat(WorldState& world, const FormBody& form, const PartyKind& kind) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    const int slot = slotOf(holdings, kind, form, "goanftlfgdj_pos");
    if (slot < 0) return Envelope::error(kWorldRefused);
    holdings.seat(kind.seats, slot, "");
    Json::Value data = replyWithSets(world);
    data["pos"] = slot + 1;
    return Envelope::ok(data);
}

std::string swapSeats(WorldState& world, const FormBody& form, const PartyKind& kind) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    const int first = slotOf(holdings, kind, form, "goanftlfgdj_pos1");
    const int second = slotOf(holdings, kind, form, "goanftlfgdj_pos2");
    if (first < 0 || second < 0) return Envelope::error(kWorldRefused);
    const Json::Value& seats = holdings.seats(kind.seats);
    const std::string firstKey = seats[static_cast<Json::ArrayIndex>(first)].asString();
    const std::string secondKey = seats[static_cast<Json::ArrayIndex>(second)].asString();
    holdings.seat(kind.seats, first, secondKey);
    holdings.seat(kind.seats, second, firstKey);
    return Envelope::ok(replyWithParty(world, kind));
}

// Seats the listed keys from the leader on and empties the rest; an unknown card, a card listed
// twice, more cards than seats or a force over the limit refuses the whole call.
std::string setAll(WorldState& world, const FormBody& form, const PartyKind& kind) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    const int seatCount = static_cast<int>(holdings.seats(kind.seats).size());
    Json::Value after(Json::arrayValue);
    std::set<std::string> listed;
    for (int n = 1; !form.get("goanftlfgdj_cardKey" + std::to_string(n)).empty(); ++n) {
        const std::string key = form.get("goanftlfgdj_cardKey" + std::to_string(n));
        if (n > seatCount || !holdings.card(key) || !listed.insert(key).second)
            return Envelope::error(kWorldRefused);
        after.append(key);
    }
    if (!withinLimit(world, holdings, kind, after)) return Envelope::error(kWorldRefused);
    for (int slot = 0; slot < seatCount; ++slot)
        holdings.seat(kind.seats, slot,
                      slot < static_cast<int>(after.size())
                          ? after[static_cast<Json::ArrayIndex>(slot)].asString()
                          : std::string());
    return Envelope::ok(replyWithParty(world, kind));
}

void addRoutes(WorldModule& module, const PartyKind& kind) {
    const std::string suffix = kind.action;
    const auto route = [&module, &kind](const std::string& action, auto handler) {
        module.routes.push_back(
            {WorldModule::path("party", action), [&kind, handler](WorldState& world, const FormBody& form) {
                 return handler(world, form, kind);
             }});
    };
    route("party_set" + suffix, setSeat);
    route("party_remove" + suffix, removeSeat);
    route("party_swap" + suffix, swapSeats);
    route("party_set" + suffix + "all", setAll);
}

}  // namespace

WorldModule partyModule() {
    WorldModule module;
    module.name = "party";
    for (const PartyKind* kind : {&kQuest, &kHellgate, &kBattle}) addRoutes(module, *kind);
    module.addToUserInfos = [](WorldState& world, const WorldAccount& /*account*/, Json::Value& data) {
        data["setEffect"] = PartySets::effects(world);
    };
    return module;
}

}  // namespace krvserver
