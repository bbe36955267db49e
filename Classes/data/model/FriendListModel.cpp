/*
 * Reads player records and keeps them in maps for the friend list and the heart list. Both lists
 * go through the same refill helper, which parses each array element into a FriendModel and files
 * it under that model's key. A looked-up player reuses the FriendModel parsing and differs only in
 * its printed heading.
 */
#include "data/model/FriendListModel.h"

#include <utility>

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "ui/ZRLog.h"

namespace {

void refillFriends(const Json::Value& list, std::map<std::string, FriendModel>& friends) {
    // Emptying comes before the array check, so a value that is not an array leaves no friends
    // rather than the old ones.
    friends.clear();
    if (!list.isArray()) return;
    for (const Json::Value& element : list) {
        FriendModel friendModel;
        friendModel.parse(element);
        // The map needs its own copy of the key: moving it out of the model would leave the stored
        // friend without the key that findFriend compares.
        std::string friendKey = friendModel.key;
        friends.try_emplace(std::move(friendKey), std::move(friendModel));
    }
}

void printFriends(const char* title, const std::map<std::string, FriendModel>& friends) {
    ZRLog::log("%s", title);
    for (const auto& entry : friends) entry.second.print();
    ZRLog::log("count : %d", static_cast<int>(friends.size()));
}

}  // namespace

void FriendModel::parse(const Json::Value& value) {
    nick = asString(value, "nick", "");
    key = asString(value, "key", "");
    // Some records carry no "key"; the friend code then takes its place, so the lists can still
    // file and find them.
    if (key.empty()) key = asString(value, "frCode", "");
    level = asInt(value, "level", 0);
    didUseLike = asBool(value, "didUseLike", false);
    battleWin = asInt(value, "battleWin", 0);
    battleLose = asInt(value, "battleLose", 0);
    battleForce = asInt(value, "battleForce", 0);
    didHelpQuest = asBool(value, "didHelpQuest", false);
    loginTime = asString(value, "loginTime", "");
    // This early return must stay behind the other fields, as anything read after it would be
    // skipped for records without a party.
    if (!hasMember(value, "slot")) return;
    const Json::Value& party = value["slot"];
    for (int i = 0; i < kPartySize; ++i) {
        if (const Json::Value* card = elementOf(party, i))
            slot[static_cast<std::size_t>(i)] = integerOrZero(*card);
    }
}

void FriendModel::print() const {
    ZRLog::log("--Friend--");
    ZRLog::log("nick : %s", nick.c_str());
    ZRLog::log("level : %d", level);
    ZRLog::log("loginTime : %s", loginTime.c_str());
}

void FriendListModel::parse(const Json::Value& value) {
    refillFriends(value, friends);
}

const FriendModel* FriendListModel::findFriend(const std::string& friendKey) const {
    // Walks the whole map and compares the key inside each model, so the cost grows with the list.
    // The returned pointer refers into the map and dangles once parse refills it.
    for (const auto& entry : friends) {
        if (entry.second.key == friendKey) return &entry.second;
    }
    return nullptr;
}

void FriendListModel::print() const {
    printFriends("----FriendList----", friends);
    ZRLog::log("likealltime : %s", likeAllTime.c_str());
    ZRLog::log("codeFriendCount : %d", codeFriendCount);
}

void HeartListModel::parse(const Json::Value& value) {
    refillFriends(value, friends);
}

void HeartListModel::print() const {
    printFriends("----HeartList----", friends);
}

void RankingUserInfoModel::print() const {
    ZRLog::log("---RankingUserInfo---");
    // The qualified name calls the base version; an unqualified print() would call this method
    // again without end.
    FriendModel::print();
}
