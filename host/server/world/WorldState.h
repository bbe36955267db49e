#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "host/server/FormBody.h"

namespace krvserver {

// Error codes of this world: a refused call, an unknown or expired login key.
inline constexpr const char* kWorldRefused = "1";
inline constexpr const char* kWorldSessionExpired = "2";
// A nickname the world does not take (empty or longer than it keeps).
inline constexpr const char* kWorldNicknameRefused = "3";

// A member of an object; null for anything else, so a broken saved record never throws.
inline const Json::Value& memberOf(const Json::Value& value, const char* name) {
    static const Json::Value none;
    return value.isObject() ? value[name] : none;
}

struct WorldAddress {
    std::string host;
    int port = 0;
};

struct WorldAccount {
    std::string key;
    std::string nickName;
    int level = 1;
    std::string pushToken;   // kept in memory only: the saved world holds no device token
    std::string facebookId;  // the social-network account linked to it, or empty
};

// What the demo world holds, shared by its modules (one file per server module under
// host/server/world). The accounts share one set of holdings: the demo plays one player.
struct WorldState {
    // Saved by the account module.
    std::map<std::string, WorldAccount> accounts;
    std::string primaryAccountKey;
    int nextAccount = 2;
    int nextSession = 1;
    // Saved as the world's holdings.
    Json::Value profile{Json::objectValue};  // userInfo members shared by every account
    Json::Value cards{Json::objectValue};    // the "cardList" member of the user-data reply
    Json::Value items{Json::objectValue};    // the "itemList" member
    Json::Value parties{Json::objectValue};  // "questParty", "hellgateParty", "battleParty"
    Json::Value quests[2];                   // the quest lists of the two worlds
    // Each module's own saved state, by module name (see WorldState::part).
    Json::Value parts{Json::objectValue};

    // Not saved: a restarted server has no sessions, and the rest comes from the host and the seed.
    std::map<std::string, std::string> sessions;    // login key -> account key
    std::map<int, std::vector<int>> stageMonsters;  // stage id -> the monsters the seed lists
    std::map<int, Json::Value> stageBattles;        // stage id -> the battle the seed describes
    Json::Value versionDocument{Json::objectValue};
    WorldAddress api{"127.0.0.1", 443};
    WorldAddress content{"127.0.0.1", 80};
    int resourceVersion = 1;
    int reqseq = 1;
    std::function<std::int64_t()> clock;
    // What the modules add to the user-data reply, from their registrations.
    using UserInfosAddition =
        std::function<void(WorldState& world, const WorldAccount& account, Json::Value& data)>;
    std::vector<UserInfosAddition> userInfosAdditions;

    // A module's own part of the saved document (an object, made on first use).
    Json::Value& part(const std::string& module);
    // The account of the call's login key ("loginKey", else "key"), or null.
    WorldAccount* accountOfSession(const FormBody& form);
    // The clock's time as the server writes it ("2026-01-01 09:00:00", local time).
    std::string serverTimeText() const;
    // The quest record of a stage in either world, or null.
    const Json::Value* questStage(int stageId, int* world = nullptr) const;
};

}  // namespace krvserver
