// Friends by code: the players of the world whose codes can be typed in, the players who joined with
// the player's own code, and the rewards for 1, 10 and 20 of them, each paid once with its card.
#include "host/server/world/CodeFriend.h"

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr const char* kModule = "codeFriend";
// Players who joined with the player's code before the demo starts: the first two rewards are due.
constexpr int kSeededJoins = 10;

constexpr const char* kCodeHolders[] = {"QX7M2KPA", "RT4W9ZLB", "MN3C8VYD", "HG5S1TJE"};

struct CodeReward {
    int rewardId;
    int friends;
    int cardId;
};
constexpr CodeReward kRewards[] = {{1, 1, 329}, {2, 10, 330}, {3, 20, 325}};

Json::Value& partOf(WorldState& world) {
    Json::Value& part = world.part(kModule);
    if (!part.isObject()) part = Json::Value(Json::objectValue);
    if (!part["joined"].isInt()) part["joined"] = kSeededJoins;
    if (!part["received"].isObject()) part["received"] = Json::Value(Json::objectValue);
    return part;
}

bool received(WorldState& world, const CodeReward& reward) {
    return partOf(world)["received"].isMember(std::to_string(reward.rewardId));
}

Json::Value stateOf(WorldState& world, const CodeReward& reward) {
    Json::Value entry(Json::objectValue);
    entry["rewardId"] = reward.rewardId;
    entry["cardId"] = reward.cardId;
    entry["count"] = reward.friends;
    entry["clear"] = codeFriendCount(world) >= reward.friends;
    entry["received"] = received(world, reward);
    return entry;
}

std::string rewardState(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    data["codeFriendCount"] = codeFriendCount(world);
    data["state"] = Json::Value(Json::arrayValue);
    for (const CodeReward& reward : kRewards) data["state"].append(stateOf(world, reward));
    return Envelope::ok(data);
}

// Refused for an unknown reward, one not yet reached, or one already paid.
std::string claimReward(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const int rewardId = form.getInt("goanftlfgdj_rewardId", 0);
    for (const CodeReward& reward : kRewards) {
        if (reward.rewardId != rewardId) continue;
        if (codeFriendCount(world) < reward.friends || received(world, reward)) break;
        partOf(world)["received"][std::to_string(rewardId)] = world.serverTimeText();
        Json::Value data(Json::objectValue);
        data["reward"]["card"] = Json::Value(Json::arrayValue);
        data["reward"]["card"].append(grantCard(world, reward.cardId));
        return Envelope::ok(data);
    }
    return Envelope::error(kWorldRefused);
}

}  // namespace

bool isOtherPlayersCode(WorldState& world, const WorldAccount& account, const std::string& code) {
    if (code == userInfo(world, account, world.serverTimeText())["frCode"].asString()) return false;
    for (const char* holder : kCodeHolders)
        if (code == holder) return true;
    return false;
}

int codeFriendCount(WorldState& world) {
    return partOf(world)["joined"].asInt();
}

WorldModule codeFriendModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {{WorldModule::path("friends", "friends_getCodeFriendRewardState"), rewardState},
                     {WorldModule::path("friends", "friends_getCodeFriendReward"), claimReward}};
    return module;
}

}  // namespace krvserver
