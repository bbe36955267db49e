// The party calls: one quest-party seat set or emptied.
#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr const char* kQuestParty = "questParty";

// The seat the call names (counting from 1) as a slot of the quest party, or -1.
int slotOf(Holdings& holdings, const FormBody& form) {
    const int pos = form.getInt("goanftlfgdj_pos", 0);
    const int seats = static_cast<int>(holdings.seats(kQuestParty).size());
    return pos >= 1 && pos <= seats ? pos - 1 : -1;
}

std::string setQuest(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    const int slot = slotOf(holdings, form);
    const std::string key = form.get("goanftlfgdj_cardKey");
    const Json::Value* owned = holdings.card(key);
    // A card sits in one seat only; moving it is the swap call's work.
    if (slot < 0 || !owned || holdings.seatOf(kQuestParty, key) >= 0) return Envelope::error(kWorldRefused);
    const int cardId = (*owned)["cardId"].asInt();
    holdings.seat(kQuestParty, slot, key);
    Json::Value data(Json::objectValue);
    data["pos"] = slot + 1;
    data["cardKey"] = key;
    data["cardId"] = cardId;
    return Envelope::ok(data);
}

std::string removeQuest(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Holdings holdings(world);
    const int slot = slotOf(holdings, form);
    if (slot < 0) return Envelope::error(kWorldRefused);
    holdings.seat(kQuestParty, slot, "");
    Json::Value data(Json::objectValue);
    data["pos"] = slot + 1;
    return Envelope::ok(data);
}

}  // namespace

WorldModule partyModule() {
    WorldModule module;
    module.name = "party";
    module.routes = {{WorldModule::path("party", "party_setquest"), setQuest},
                     {WorldModule::path("party", "party_removequest"), removeQuest}};
    return module;
}

}  // namespace krvserver
