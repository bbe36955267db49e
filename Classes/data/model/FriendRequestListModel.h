#pragma once

#include <array>
#include <map>
#include <string>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One pending friend request.
class FriendRequestModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    std::string frCode;
    int level = 0;
    std::string nick;
    int leaderCard = 0;
    bool codeFriend = false;
};

// Pending friend requests by friend code; the first of equal codes stays.
class FriendRequestListModel : public ModelBase, public Singletone<FriendRequestListModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    std::map<std::string, FriendRequestModel> requests;
};

// One friend-code reward; members the reply leaves out keep their values.
class CodeFriendRewardInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int cardId = 0;
    int rewardId = 0;
    int count = 0;
    bool received = false;
    bool clear = false;
};

// The three friend-code rewards and how many friends joined by code.
class CodeFriendRewardInfoListModel : public ModelBase, public Singletone<CodeFriendRewardInfoListModel> {
  public:
    static constexpr int kRewardCount = 3;

    void parse(const Json::Value& value) override;

    std::array<CodeFriendRewardInfoModel, kRewardCount> rewards;
    int codeFriendCount = 0;
};
