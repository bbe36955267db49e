/*
 * Records the outcome of a wheel spin and credits part of it to other models. Parsing takes the
 * slot number and the winnings, refreshes the reward list if one was sent, and finally marks the
 * spin as done. Because the credits are added to running totals, a reply must be parsed once only.
 */
#include "data/model/SpinOfWheelModel.h"

#include "data/model/AccountModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "ui/ZRLog.h"

void SpinOfWheelModel::parse(const Json::Value& reply) {
    number = asInt(reply, "number", 0);
    parseWinnings(reply);
    if (hasMember(reply, "rewardList")) {
        rewardList.clear();
        const Json::Value& rewards = reply["rewardList"];
        if (rewards.isArray()) {
            for (const Json::Value& reward : rewards) rewardList.push_back(integerOrZero(reward));
        }
    }
    done = true;
}

void SpinOfWheelModel::parseWinnings(const Json::Value& reply) {
    // Only one prize is won; the reply names it under its own kind.
    for (const char* kind : {"gem", "gold", "locker", "wine", "hellwine", "randomBox"}) {
        if (hasMember(reply, kind)) value = asInt(reply, kind, 0);
    }
    // Lockers and hell wine are credited here as well as recorded: "locker": 3 sets value to 3 and
    // also raises boxCount by 3, within the clamp. The other kinds are just recorded in value.
    if (hasMember(reply, "locker")) {
        int& boxes = MedalListModel::inst().boxCount;
        boxes = addClamped(boxes, asInt(reply, "locker", 0));
    }
    if (hasMember(reply, "hellwine")) {
        int& hellWine = AccountModel::inst().hellWine;
        hellWine = addClamped(hellWine, asInt(reply, "hellwine", 0));
    }
}

void SpinOfWheelModel::print() const {
    for (std::size_t i = 0; i < rewardList.size(); ++i) {
        ZRLog::log("reward%d = %d", static_cast<int>(i), rewardList[i]);
    }
    ZRLog::log("number = %d", number);
    ZRLog::log("value = %d", value);
}
