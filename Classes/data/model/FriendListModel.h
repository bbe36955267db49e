#pragma once

#include <array>
#include <map>
#include <string>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One friend, or any player shown like one.
class FriendModel : public ModelBase {
  public:
    static constexpr int kPartySize = 4;

    void parse(const Json::Value& value) override;
    void print() const override;

    std::string nick;
    std::string key;  // the friend's key, else the friend code
    int level = 0;
    bool didUseLike = false;             // a heart was sent today
    std::array<int, kPartySize> slot{};  // party card ids; entries the reply lacks keep their values
    int battleWin = 0;
    int battleLose = 0;
    int battleForce = 0;
    bool didHelpQuest = false;
    std::string loginTime;
};

// The player's friends by key.
class FriendListModel : public ModelBase, public Singletone<FriendListModel> {
  public:
    // value is the array of friends; the map is replaced and the first of equal keys stays.
    void parse(const Json::Value& value) override;
    void print() const override;
    // The friend with this key, or none.
    const FriendModel* findFriend(const std::string& friendKey) const;

    std::map<std::string, FriendModel> friends;
    std::string likeAllTime;  // written by the friend-list and heart-to-all replies
    int codeFriendCount = 0;  // written by the friend-list reply
};

// The friends who sent a heart, by key.
class HeartListModel : public ModelBase, public Singletone<HeartListModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    std::map<std::string, FriendModel> friends;
};

// A player looked up by friend code.
class RankingUserInfoModel : public FriendModel, public Singletone<RankingUserInfoModel> {
  public:
    void print() const override;
};
