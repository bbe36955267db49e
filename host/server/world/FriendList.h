#pragma once

#include <string>

#include <json/json.h>

#include "host/server/world/WorldState.h"

namespace krvserver {

// The player's friends as the friend module keeps them (seeded from the world document's "friends"),
// for the calls of other modules that borrow a friend: the quest boss attack lends a leader card.
class FriendList {
  public:
    explicit FriendList(WorldState& world) : world_(world) {}

    // The friend of this key (or friend code), or null.
    const Json::Value* find(const std::string& key) const;
    // A friend lends a card to one quest a day.
    bool helpedToday(const Json::Value& friendRecord) const;
    void markHelped(const std::string& key);
    // One heart a day to each friend.
    bool likedToday(const Json::Value& friendRecord) const;
    void markLiked(const std::string& key);
    // The friend as the friend-list reply lists it, "didHelpQuest" for today.
    Json::Value listed(const Json::Value& friendRecord) const;
    // The friend's leader card as the boss attack lends it (a "friendCard" entry).
    static Json::Value leaderCard(const Json::Value& friendRecord);

  private:
    std::string today() const;

    WorldState& world_;
};

}  // namespace krvserver
