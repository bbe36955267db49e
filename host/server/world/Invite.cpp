// Invitations: players the world proposes as friends (each invited once, from the list or after a
// battle) and players who asked to become the player's friend, whom the player accepts or turns down.
#include "host/server/Envelope.h"
#include "host/server/world/CodeFriend.h"
#include "host/server/world/FriendList.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// A typed code must name another player of the world; the list and a battle offer only real players.
std::string inviteFriend(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const std::string code = form.get("goanftlfgdj_friendCode");
    const bool byCode = form.getInt("goanftlfgdj_codeFriend") == 1;
    Json::Value& invited = world.part("invite")["invited"];
    // "invited" is null until the first invitation, so its type is checked before isMember. A code
    // already there is refused whichever way it was first invited.
    if (code.empty() || (invited.isObject() && invited.isMember(code))) return Envelope::error(kWorldRefused);
    // These checks apply to typed codes; a code from the list or a battle skips them.
    if (byCode && (!isOtherPlayersCode(world, *account, code) || FriendList(world).find(code)))
        return Envelope::error(kWorldRefused);
    // The key blocks a second invitation and takes the player out of inviteList; the value records
    // how the invitation came about. The first write turns the null member into an object.
    invited[code] = byCode ? "code" : "battle";
    return Envelope::ok(Json::Value(Json::objectValue));
}

// A seeded player, used both for the friends the world proposes and for the requests; leader is a
// card id.
struct Player {
    const char* code;
    const char* nick;
    int level;
    int leader;
};

constexpr Player kCandidates[] = {{"cand-0001", "Iris", 14, 12},
                                  {"cand-0002", "Jory", 22, 18},
                                  {"cand-0003", "Kael", 8, 13},
                                  {"cand-0004", "Lune", 27, 20},
                                  {"cand-0005", "Milo", 5, 14}};
constexpr Player kRequests[] = {{"req-0001", "Nora", 18, 19}, {"req-0002", "Otto", 11, 24}};

Json::Value listed(const Player& player) {
    Json::Value entry(Json::objectValue);
    entry["frCode"] = player.code;
    entry["nick"] = player.nick;
    entry["level"] = player.level;
    entry["leaderCard"] = player.leader;
    entry["codeFriend"] = false;
    return entry;
}

// The requests still open: the seeded ones the player has neither accepted nor turned down.
Json::Value& settled(WorldState& world) {
    // Maps the code of an answered request to "friend" or "denied". A missing member becomes an
    // empty object, so callers can test and write it directly.
    Json::Value& done = world.part("invite")["settled"];
    if (!done.isObject()) done = Json::Value(Json::objectValue);
    return done;
}

// Finds seeded requests alone, so an unknown or empty code gives null, as does an answered one.
// The pointer leads into the constant table and stays valid after the request is settled, which
// acceptFriend relies on.
const Player* openRequest(WorldState& world, const std::string& code) {
    for (const Player& player : kRequests)
        if (code == player.code && !settled(world).isMember(code)) return &player;
    return nullptr;
}

std::string inviteList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    // May still be null when nobody has been invited, hence the type check in the loop; every
    // candidate who is not yet a friend is then listed.
    const Json::Value& invited = world.part("invite")["invited"];
    FriendList friends(world);
    Json::Value data(Json::objectValue);
    data["inviteList"] = Json::Value(Json::arrayValue);
    for (const Player& player : kCandidates)
        if (!(invited.isObject() && invited.isMember(player.code)) && !friends.find(player.code))
            data["inviteList"].append(listed(player));
    return Envelope::ok(data);
}

std::string requestList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    data["list"] = Json::Value(Json::arrayValue);
    // Goes through openRequest, so the list shows exactly the requests that accepting or denying
    // would still take.
    for (const Player& player : kRequests)
        if (openRequest(world, player.code)) data["list"].append(listed(player));
    return Envelope::ok(data);
}

std::string acceptFriend(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const std::string code = form.get("goanftlfgdj_friendCode");
    const Player* player = openRequest(world, code);
    if (player == nullptr) return Envelope::error(kWorldRefused);
    // Settling the request makes a repeated accept fail at openRequest, so the friend is not
    // appended twice.
    settled(world)[code] = "friend";
    Json::Value record(Json::objectValue);
    record["key"] = player->code;
    record["nick"] = player->nick;
    record["level"] = player->level;
    record["slot"] = Json::Value(Json::arrayValue);
    // The leader's card comes first, followed by three fixed ones: accepting Nora gives 19, 1, 2,
    // 3.
    for (int card : {player->leader, 1, 2, 3}) record["slot"].append(card);
    record["loginTime"] = world.serverTimeText();
    Json::Value& friends = world.part("friend")["friends"];
    if (!friends.isArray()) friends = Json::Value(Json::arrayValue);
    friends.append(record);
    Json::Value data(Json::objectValue);
    // The reply uses FriendList's own form of the stored record, not the listed() above, which
    // builds entries for proposals and requests.
    data["friend"] = FriendList(world).listed(record);
    return Envelope::ok(data);
}

std::string denyRequest(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const std::string code = form.get("goanftlfgdj_friendCode");
    if (openRequest(world, code) == nullptr) return Envelope::error(kWorldRefused);
    // Turning down writes just this mark and leaves the friend list alone; the request is then
    // gone from requestList and can no longer be accepted.
    settled(world)[code] = "denied";
    Json::Value data(Json::objectValue);
    data["friendCode"] = code;
    return Envelope::ok(data);
}

}  // namespace

WorldModule inviteModule() {
    WorldModule module;
    module.name = "invite";
    // The five calls share the "invite" part of the world state: the invited codes serve the first
    // two, the settled ones the other three.
    module.routes = {{WorldModule::path("invite", "invite_friend"), inviteFriend},
                     {WorldModule::path("invite", "invite_getlist"), inviteList},
                     {WorldModule::path("accept", "accept_getlist"), requestList},
                     {WorldModule::path("accept", "accept_friend"), acceptFriend},
                     {WorldModule::path("accept", "accept_deny"), denyRequest}};
    return module;
}

}  // namespace krvserver
