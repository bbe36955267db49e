// The friend calls: the friend list, from the friends the world document seeds. A friend who lent a
// card to a boss stage shows as having helped until the server's day changes.
#include "host/server/Envelope.h"
#include "host/server/world/FriendList.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr std::size_t kDateLength = 10;  // "2026-01-01" of the server's time text

Json::Value& friendsOf(WorldState& world) {
    Json::Value& friends = world.part("friend")["friends"];
    if (!friends.isArray()) friends = Json::Value(Json::arrayValue);
    return friends;
}

std::string keyOf(const Json::Value& record) {
    const Json::Value& key = memberOf(record, "key");
    return key.isString() ? key.asString() : "";
}

std::string getList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const FriendList friends(world);
    Json::Value data(Json::objectValue);
    data["friendList"] = Json::Value(Json::arrayValue);
    for (const Json::Value& record : friendsOf(world))
        if (record.isObject() && !keyOf(record).empty()) data["friendList"].append(friends.listed(record));
    data["likeAllTime"] = "";
    data["codeFriendCount"] = 0;
    return Envelope::ok(data);
}

}  // namespace

const Json::Value* FriendList::find(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const Json::Value& record : friendsOf(world_))
        if (keyOf(record) == key) return &record;
    return nullptr;
}

std::string FriendList::today() const {
    return world_.serverTimeText().substr(0, kDateLength);
}

bool FriendList::helpedToday(const Json::Value& friendRecord) const {
    const Json::Value& day = memberOf(world_.part("friend")["helpedOn"], keyOf(friendRecord).c_str());
    return day.isString() && day.asString() == today();
}

void FriendList::markHelped(const std::string& key) {
    if (find(key)) world_.part("friend")["helpedOn"][key] = today();
}

Json::Value FriendList::listed(const Json::Value& friendRecord) const {
    Json::Value entry(Json::objectValue);
    for (const char* name : {"key", "nick", "level", "slot", "loginTime"})
        if (friendRecord.isMember(name)) entry[name] = friendRecord[name];
    entry["didUseLike"] = false;
    entry["didHelpQuest"] = helpedToday(friendRecord);
    return entry;
}

Json::Value FriendList::leaderCard(const Json::Value& friendRecord) {
    const Json::Value& lent = memberOf(friendRecord, "leaderCard");
    Json::Value card = lent.isObject() ? lent : Json::Value(Json::objectValue);
    const Json::Value& slot = memberOf(friendRecord, "slot");
    if (!card["cardId"].isInt() && slot.isArray() && !slot.empty() && slot[0].isInt())
        card["cardId"] = slot[0].asInt();
    card["key"] = "friend-" + keyOf(friendRecord);
    return card;
}

WorldModule friendModule() {
    WorldModule module;
    module.name = "friend";
    module.routes = {{WorldModule::path("friends", "friends_getlist"), getList}};
    return module;
}

}  // namespace krvserver
