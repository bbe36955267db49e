/*
 * Handles pending friend requests and the rewards for friends who joined by code. The two follow
 * opposite rules: a request list is rebuilt from scratch by each parse, while the reward data is
 * updated in place, so a partial reply changes only what it names.
 */
#include "data/model/FriendRequestListModel.h"

#include <utility>

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "ui/ZRLog.h"

void FriendRequestModel::parse(const Json::Value& value) {
    frCode = asString(value, "frCode", "");
    level = asInt(value, "level", 0);
    nick = asString(value, "nick", "");
    leaderCard = integerOrZero(memberOrNull(value, "leaderCard"));
    codeFriend = asBool(value, "codeFriend", false);
}

void FriendRequestModel::print() const {
    ZRLog::log("--FriendRequest--");
    ZRLog::log("nick : %s", nick.c_str());
    ZRLog::log("level : %d", level);
}

void FriendRequestListModel::parse(const Json::Value& value) {
    requests.clear();
    if (!value.isArray()) return;
    for (const Json::Value& element : value) {
        FriendRequestModel request;
        request.parse(element);
        // Copied, not moved, so the request keeps its frCode after the map has taken a key of its
        // own.
        std::string code = request.frCode;
        requests.try_emplace(std::move(code), std::move(request));
    }
}

void FriendRequestListModel::print() const {
    ZRLog::log("----FriendRequestList----");
    for (const auto& entry : requests) entry.second.print();
    ZRLog::log("count : %d", static_cast<int>(requests.size()));
}

void CodeFriendRewardInfoModel::parse(const Json::Value& value) {
    // The current value is passed as the fallback, which is what lets an absent member survive.
    // Passing 0 here would wipe rewards on a partial reply.
    cardId = asIntIfPresent(value, "cardId", cardId);
    rewardId = asIntIfPresent(value, "rewardId", rewardId);
    count = asIntIfPresent(value, "count", count);
    received = asBoolIfPresent(value, "received", received);
    clear = asBoolIfPresent(value, "clear", clear);
}

void CodeFriendRewardInfoListModel::parse(const Json::Value& value) {
    if (hasMember(value, "state")) {
        const Json::Value& states = value["state"];
        // Rewards are matched by position, so a "state" array of two elements updates rewards 0
        // and 1 and leaves reward 2 alone. Elements past the third are not read.
        for (int i = 0; i < kRewardCount; ++i) {
            if (const Json::Value* state = elementOf(states, i))
                rewards[static_cast<std::size_t>(i)].parse(*state);
        }
    }
    codeFriendCount = asIntIfPresent(value, "codeFriendCount", codeFriendCount);
}
