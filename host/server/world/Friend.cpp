// The friend calls: the friend list, from the friends the world document seeds, hearts to one friend
// or to all, and removing a friend. A friend who lent a card to a boss stage shows as having helped,
// and a friend sent a heart as hearted, until the server's day changes; hearts to all wait a day.
#include "host/server/Envelope.h"
#include "host/server/world/CodeFriend.h"
#include "host/server/world/FriendList.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Answers the friend list, heart and farewell calls out of one store, world.part("friend"), which
// holds the friend array, the time of the last hearts-to-all and a date per friend for hearts and
// for help. FriendList is a view on that same store, so a mark set through it by another module
// shows in the next list reply. Marks are never cleared: each is a date text compared with the
// first ten characters of the server time, and it lapses when those change.
constexpr std::size_t kDateLength = 10;  // "2026-01-01" of the server's time text

// Hands out the live array, so assigning through the reference changes the stored friends.
// Anything but an array is first replaced by an empty one, which lets callers loop over it
// unchecked.
Json::Value& friendsOf(WorldState& world) {
    Json::Value& friends = world.part("friend")["friends"];
    if (!friends.isArray()) friends = Json::Value(Json::arrayValue);
    return friends;
}

// A missing or non-string key reads as "", which find() refuses, so such a record can never be
// marked.
std::string keyOf(const Json::Value& record) {
    const Json::Value& key = memberOf(record, "key");
    return key.isString() ? key.asString() : "";
}

// The seeded friends marked as hearted start the first day so.
void seedHearts(WorldState& world, FriendList& friends) {
    Json::Value& part = world.part("friend");
    // The presence of "likedOn" doubles as the flag that seeding is done. It is created before the
    // loop so that it exists even when no friend is marked; otherwise a later day's list call
    // would seed again.
    if (part.isMember("likedOn")) return;
    part["likedOn"] = Json::Value(Json::objectValue);
    for (const Json::Value& record : friendsOf(world))
        if (record.isObject() && memberOf(record, "heartedAtStart").asBool())
            friends.markLiked(keyOf(record));
}

std::string getList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    FriendList friends(world);
    // Must come before the loop below, because listed() reads the heart marks.
    seedHearts(world, friends);
    Json::Value data(Json::objectValue);
    data["friendList"] = Json::Value(Json::arrayValue);
    for (const Json::Value& record : friendsOf(world))
        if (record.isObject() && !keyOf(record).empty()) data["friendList"].append(friends.listed(record));
    const Json::Value& likeAllTime = memberOf(world.part("friend"), "likeAllTime");
    data["likeAllTime"] = likeAllTime.isString() ? likeAllTime.asString() : "";
    data["codeFriendCount"] = codeFriendCount(world);
    return Envelope::ok(data);
}

std::string like(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    FriendList friends(world);
    const std::string key = form.get("goanftlfgdj_friendCode");
    const Json::Value* record = friends.find(key);
    // Covers an unknown or empty key as well as a second heart on the same day; nothing has been
    // written yet.
    if (record == nullptr || friends.likedToday(*record)) return Envelope::error(kWorldRefused);
    friends.markLiked(key);
    Json::Value data(Json::objectValue);
    data["friendCode"] = key;
    return Envelope::ok(data);
}

bool likeAllWaits(WorldState& world) {
    const Json::Value& last = memberOf(world.part("friend"), "likeAllTime");
    if (!last.isString() || last.asString().empty()) return false;
    // Compares calendar dates, not 24 hours: after a call late on 2026-01-01 the next is allowed
    // as soon as the text reads 2026-01-02, even minutes later.
    return world.serverTimeText().substr(0, kDateLength) == last.asString().substr(0, kDateLength);
}

std::string likeAll(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    if (likeAllWaits(world)) return Envelope::error(kWorldRefused);
    FriendList friends(world);
    // Friends already hearted today are marked again, which only rewrites the same date.
    for (const Json::Value& record : friendsOf(world))
        if (record.isObject()) friends.markLiked(keyOf(record));
    world.part("friend")["likeAllTime"] = world.serverTimeText();
    Json::Value data(Json::objectValue);
    data["likeAllTime"] = world.serverTimeText();
    return Envelope::ok(data);
}

std::string farewell(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const std::string key = form.get("goanftlfgdj_friendCode");
    Json::Value& friends = friendsOf(world);
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& record : friends)
        if (!record.isObject() || keyOf(record) != key) kept.append(record);
    // Equal sizes mean that no record had this key. The empty key is refused separately, since a
    // record without a key reads as "" and would have been dropped from the kept list. The stored
    // array is replaced only after this check.
    if (key.empty() || kept.size() == friends.size()) return Envelope::error(kWorldRefused);
    friends = kept;
    Json::Value data(Json::objectValue);
    data["friendCode"] = key;
    return Envelope::ok(data);
}

}  // namespace

// The pointer leads into the stored array, so it must not be used after that array is replaced, as
// farewell does.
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
    // No entry and an entry from an earlier day both mean not helped.
    return day.isString() && day.asString() == today();
}

void FriendList::markHelped(const std::string& key) {
    // Unknown keys are ignored, so no dates gather for strangers; a known friend's older date is
    // overwritten.
    if (find(key)) world_.part("friend")["helpedOn"][key] = today();
}

bool FriendList::likedToday(const Json::Value& friendRecord) const {
    const Json::Value& day = memberOf(world_.part("friend")["likedOn"], keyOf(friendRecord).c_str());
    return day.isString() && day.asString() == today();
}

void FriendList::markLiked(const std::string& key) {
    if (find(key)) world_.part("friend")["likedOn"][key] = today();
}

Json::Value FriendList::listed(const Json::Value& friendRecord) const {
    Json::Value entry(Json::objectValue);
    // Only these members are copied, which keeps internal ones such as "heartedAtStart" and
    // "leaderCard" out of the reply. The record must be an object, as getList checks before
    // calling.
    for (const char* name :
         {"key", "nick", "level", "slot", "loginTime", "battleWin", "battleLose", "battleForce"})
        if (friendRecord.isMember(name)) entry[name] = friendRecord[name];
    entry["didUseLike"] = likedToday(friendRecord);
    entry["didHelpQuest"] = helpedToday(friendRecord);
    return entry;
}

Json::Value FriendList::leaderCard(const Json::Value& friendRecord) {
    const Json::Value& lent = memberOf(friendRecord, "leaderCard");
    Json::Value card = lent.isObject() ? lent : Json::Value(Json::objectValue);
    const Json::Value& slot = memberOf(friendRecord, "slot");
    // Without an integer card id of its own, the lent card takes the first entry of the friend's
    // "slot". The work is done on a copy, so the stored friend stays unchanged.
    if (!card["cardId"].isInt() && slot.isArray() && !slot.empty() && slot[0].isInt())
        card["cardId"] = slot[0].asInt();
    // Replaces any key the lent card had: friend "f7" lends "friend-f7".
    card["key"] = "friend-" + keyOf(friendRecord);
    return card;
}

WorldModule friendModule() {
    WorldModule module;
    module.name = "friend";
    module.routes = {{WorldModule::path("friends", "friends_getlist"), getList},
                     {WorldModule::path("friends", "friends_like"), like},
                     {WorldModule::path("friends", "friends_likeall"), likeAll},
                     {WorldModule::path("friends", "friends_farewell"), farewell}};
    return module;
}

}  // namespace krvserver
