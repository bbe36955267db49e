#pragma once

#include <string>

#include <json/json.h>

#include "host/server/world/WorldState.h"

namespace krvserver {

// The cards and parties of the world as the card, fusion and party modules change them.
class Holdings {
  public:
    explicit Holdings(WorldState& world) : world_(world) {}

    // The owned card record of the key, or null.
    Json::Value* card(const std::string& key);
    // Drops the card from the list and from every party seat; false when it is not owned.
    bool removeCard(const std::string& key);
    // The party's seat keys ("questParty", "hellgateParty", "battleParty"); empty seats are "".
    Json::Value& seats(const char* party);
    // The 0-based seat of the key in the party, or -1.
    int seatOf(const char* party, const std::string& key);
    // Writes one seat and recomputes the party's card ids and force.
    void seat(const char* party, int slot, const std::string& key);

  private:
    void refresh(const char* party);

    WorldState& world_;
};

}  // namespace krvserver
