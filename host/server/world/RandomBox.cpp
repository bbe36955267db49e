// The random boxes: normal boxes the player holds as tickets and super boxes, held or opened at once
// for gems. Each opening pays the next prize of its box's round, so a run is the same every time; a
// super box also hands over one of the six keys in turn and pays no gems, so its gem price shows whole.
#include <array>
#include <string>

#include "host/server/Envelope.h"
#include "host/server/world/StageFights.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

using StageFights::intOf;

constexpr const char* kModule = "randombox";
constexpr const char* kNotEnoughMoney = "not enough money";
constexpr int kSuperBoxGems = 30;
constexpr int kKeyCount = 6;
constexpr int kStartingBoxes = 3;
constexpr int kStartingSuperBoxes = 1;
constexpr int kOwnedOpening = 2;
constexpr int kGemOpening = 1;

// A prize: the profile member it adds to, the reply member the game's reward parser reads, how many.
struct Prize {
    const char* holding;
    const char* member;
    int amount;
};

constexpr std::array<Prize, 4> kBoxPrizes = {{
    {"money", "money", 5000},
    {"wine", "wine", 2},
    {"cash", "gem", 5},
    {"battleWine", "battleWine", 2},
}};

constexpr std::array<Prize, 4> kSuperBoxPrizes = {{
    {"money", "money", 30000},
    {"battleWine", "battleWine", 5},
    {"hellWine", "hellWine", 5},
    {"wine", "wine", 5},
}};

std::string keyName(int key) {
    return "superRandomKey" + std::to_string(key);
}

// The boxes and keys live in the profile, where the user data reads them; a new world starts with a
// few boxes and the first key.
void startHoldings(WorldState& world) {
    Json::Value& profile = world.profile;
    if (!profile.isMember("randomBox")) profile["randomBox"] = kStartingBoxes;
    if (!profile.isMember("superRandomBox")) profile["superRandomBox"] = kStartingSuperBoxes;
    for (int key = 1; key <= kKeyCount; ++key)
        if (!profile.isMember(keyName(key))) profile[keyName(key)] = key == 1 ? 1 : 0;
}

// The next prize of a round: the round's counter in the module's part moves on.
template <std::size_t N>
const Prize& nextPrize(WorldState& world, const char* round, const std::array<Prize, N>& prizes) {
    Json::Value& part = world.part(kModule);
    const int opened = intOf(part, round);
    part[round] = opened + 1;
    return prizes[static_cast<std::size_t>(opened) % N];
}

void pay(WorldState& world, const Prize& prize, Json::Value& data) {
    const int total = intOf(world.profile, prize.holding) + prize.amount;
    world.profile[prize.holding] = total;
    data["reward"][prize.member]["count"] = prize.amount;
    data["reward"][prize.member]["total"] = total;
}

std::string openBox(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    startHoldings(world);
    const int held = intOf(world.profile, "randomBox");
    if (held < 1) return Envelope::error(kWorldRefused);
    world.profile["randomBox"] = held - 1;
    Json::Value data(Json::objectValue);
    pay(world, nextPrize(world, "boxesOpened", kBoxPrizes), data);
    data["randombox"] = held - 1;
    return Envelope::ok(data);
}

// Takes what the opening costs: a held super box, or the gems; the refusal's text when it cannot.
std::string chargeSuperBox(WorldState& world, int opening) {
    const char* holding = opening == kGemOpening ? "cash" : "superRandomBox";
    const int price = opening == kGemOpening ? kSuperBoxGems : 1;
    const int held = intOf(world.profile, holding);
    if (held < price) return opening == kGemOpening ? kNotEnoughMoney : kWorldRefused;
    world.profile[holding] = held - price;
    return "";
}

// The next key in turn, counted in the profile.
int handKey(WorldState& world) {
    Json::Value& part = world.part(kModule);
    const int handed = intOf(part, "keysHanded");
    part["keysHanded"] = handed + 1;
    const int key = handed % kKeyCount + 1;
    world.profile[keyName(key)] = intOf(world.profile, keyName(key).c_str()) + 1;
    return key;
}

std::string openSuperBox(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    startHoldings(world);
    const int opening = form.getInt("wlqdprkwk_type");
    if (opening != kGemOpening && opening != kOwnedOpening) return Envelope::error(kWorldRefused);
    const std::string refusal = chargeSuperBox(world, opening);
    if (!refusal.empty()) return Envelope::error(refusal);
    Json::Value data(Json::objectValue);
    pay(world, nextPrize(world, "superBoxesOpened", kSuperBoxPrizes), data);
    data["reward"]["superRandomboxKey"] = handKey(world);
    data["sbox"] = intOf(world.profile, "superRandomBox");
    Json::Value& keys = data["skeys"] = Json::Value(Json::arrayValue);
    for (int key = 1; key <= kKeyCount; ++key) keys.append(intOf(world.profile, keyName(key).c_str()));
    data["gem"] = intOf(world.profile, "cash");
    return Envelope::ok(data);
}

void putHoldings(const WorldState& world, Json::Value& target) {
    for (const char* member : {"randomBox", "superRandomBox"}) target[member] = intOf(world.profile, member);
    for (int key = 1; key <= kKeyCount; ++key)
        target[keyName(key)] = intOf(world.profile, keyName(key).c_str());
}

}  // namespace

WorldModule randomBoxModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {{WorldModule::path("shop", "shop_randombox"), openBox},
                     {WorldModule::path("shop", "shop_superRandombox"), openSuperBox}};
    // The account record carries the normal boxes, the reply's top level the super boxes and keys;
    // both get all of them, as the holdings start here on a new world's first log-in.
    module.addToUserInfos = [](WorldState& world, const WorldAccount& /*account*/, Json::Value& data) {
        startHoldings(world);
        putHoldings(world, data);
        if (data["userInfo"].isObject()) putHoldings(world, data["userInfo"]);
    };
    return module;
}

}  // namespace krvserver
