// The account calls: the server address, new accounts, log-in and log-out, the player's data, the
// push token, the social-network link, the beta tester's address and the withdrawal.
#include <cstdio>
#include <iterator>

#include "host/server/Envelope.h"
#include "host/server/world/QuestClear.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

const char* const kModule = "account";
constexpr int kMaxCounter = 100000000;
// The longest nickname the world keeps, in bytes.
constexpr std::size_t kMaxNickBytes = 16;

std::string getAddr(WorldState& world, const FormBody&) {
    Json::Value data(Json::objectValue);
    data["ip"] = world.api.host;
    data["port"] = world.api.port;
    data["resip"] = world.content.host;
    data["resport"] = world.content.port;
    return Envelope::ok(data);
}

std::string add(WorldState& world, const FormBody& form) {
    const std::string nickName = form.get("goanftlfgdj_nickName");
    if (nickName.empty() || nickName.size() > kMaxNickBytes) return Envelope::error(kWorldNicknameRefused);
    char key[32];
    // A key already given out is never handed out again, whatever the saved counter says.
    do {
        std::snprintf(key, sizeof key, "demo-account-%04d", world.nextAccount++);
    } while (world.accounts.count(key) != 0);
    world.accounts[key] = WorldAccount{key, nickName, 1, "", ""};
    // After a withdrawal the world has no player until the next account is made.
    if (world.primaryAccountKey.empty()) world.primaryAccountKey = key;
    Json::Value info(Json::objectValue);
    info["key"] = key;
    info["nick"] = nickName;
    info["level"] = 1;
    Json::Value data(Json::objectValue);
    data["accountInfo"] = info;
    return Envelope::ok(data);
}

std::string login(WorldState& world, const FormBody& form) {
    const std::string accountKey = form.get("fhrmdlsgkwk_accountKey");
    if (world.accounts.count(accountKey) == 0) return Envelope::error(kWorldRefused);
    char loginKey[32];
    std::snprintf(loginKey, sizeof loginKey, "demo-login-%04d", world.nextSession++);
    world.sessions[loginKey] = accountKey;
    Json::Value info(Json::objectValue);
    info["key"] = loginKey;
    info["loginTime"] = world.serverTimeText();
    Json::Value data(Json::objectValue);
    data["loginInfo"] = info;
    return Envelope::ok(data);
}

std::string logout(WorldState& world, const FormBody& form) {
    if (world.sessions.erase(form.get("loginKey")) == 0) return Envelope::error(kWorldSessionExpired);
    return Envelope::ok(Json::Value(Json::objectValue));
}

std::string setPushToken(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    account->pushToken = form.get("goanftlfgdj_token");
    return Envelope::ok(Json::Value(Json::objectValue));
}

// The account and every log-in it holds go; its holdings stay with the world for the next player.
std::string leaveGame(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const std::string key = account->key;
    for (auto session = world.sessions.begin(); session != world.sessions.end();) {
        session = session->second == key ? world.sessions.erase(session) : std::next(session);
    }
    world.accounts.erase(key);
    if (world.primaryAccountKey == key) world.primaryAccountKey.clear();
    return Envelope::ok(Json::Value(Json::objectValue));
}

std::string setFacebookId(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    const std::string id = form.get("goanftlfgdj_facebookId");
    if (!account) return Envelope::error(kWorldSessionExpired);
    if (id.empty()) return Envelope::error(kWorldRefused);
    account->facebookId = id;
    return Envelope::ok(Json::Value(Json::objectValue));
}

// The key of the account linked to a social-network id; an empty text when none is.
std::string getUserKeyByFacebookId(WorldState& world, const FormBody& form) {
    const std::string id = form.get("goanftlfgdj_facebookId");
    for (const auto& [key, account] : world.accounts) {
        if (!id.empty() && account.facebookId == id) return Envelope::ok(Json::Value(key));
    }
    return Envelope::ok(Json::Value(""));
}

// The beta testers' addresses, kept in a part of their own: the account module's part is its records.
std::string setEmail(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const std::string email = form.get("goanftlfgdj_email");
    if (email.empty() || email.find('@') == std::string::npos) return Envelope::error(kWorldRefused);
    world.part("beta")["emails"][account->key] = email;
    return Envelope::ok(Json::Value(Json::objectValue));
}

}  // namespace

Json::Value userInfo(const WorldState& world, const WorldAccount& account, const std::string& now) {
    Json::Value info = world.profile;
    info["key"] = account.key;
    info["nick"] = account.nickName;
    info["level"] = account.level;
    info["nextExp"] = experienceForNextLevel(account.level);
    if (!info["frCode"].isString()) info["frCode"] = "DEMO" + account.key.substr(account.key.size() - 4);
    const Json::Value& cards = memberOf(world.cards, "cardList");
    const Json::Value& leader = cards.isArray() && cards.size() > 0 ? memberOf(cards[0], "cardId") : cards;
    info["leaderCard"] = leader.isInt() ? leader.asInt() : 0;
    info["pushEmblem"] = true;
    info["pushTrade"] = true;
    info["facebook"] = !account.facebookId.empty();
    for (const char* time : {"lastStaminaTime", "lastBattleGaugeTime", "lastHellGaugeTime"}) info[time] = now;
    return info;
}

namespace {

// The stages a player can see: the cleared ones and the first not cleared; a first clear opens the
// next (the clear's "nextQuest"), so a later land's chapter starts when the land before is cleared.
Json::Value openedStages(const Json::Value& stages) {
    Json::Value opened(Json::arrayValue);
    if (!stages.isArray()) return opened;
    for (const Json::Value& stage : stages) {
        opened.append(stage);
        const Json::Value& clears = memberOf(stage, "clearCount");
        if (!clears.isInt() || clears.asInt() <= 0) break;
    }
    return opened;
}

std::string getUserInfos(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const std::string now = world.serverTimeText();
    Json::Value data(Json::objectValue);
    data["cardList"] = world.cards;
    data["itemList"] = world.items;
    // Each world's list is a quest-list object: its stages under "questList".
    data["questList"]["questList"] = openedStages(world.quests[0]);
    data["questList_1"]["questList"] = openedStages(world.quests[1]);
    for (const char* name : {"questParty", "hellgateParty", "battleParty"})
        data[name] = memberOf(world.parties, name);
    data["resourceVersion"] = world.resourceVersion;
    data["boardNewCount"]["count"] = 0;
    data["presentCount"] = 0;
    data["missionCount"] = 0;
    data["giftCount"] = 0;
    data["openEvent"] = false;
    data["reviewEvent"] = false;
    data["questContinueGem"] = 5;
    data["railTypeList"] = Json::Value(Json::arrayValue);
    data["railList"] = Json::Value(Json::arrayValue);
    data["userInfo"] = userInfo(world, *account, now);
    data["startTime"] = now;
    data["maxLevel"] = 99;
    data["reqseq"] = world.reqseq;
    data["resip"] = world.content.host;
    data["resport"] = world.content.port;
    for (const auto& addition : world.userInfosAdditions) addition(world, *account, data);
    return Envelope::ok(data);
}

// The counters that number new keys, kept far from the end of int so counting on never overflows.
bool isCounter(const Json::Value& value) {
    return value.isInt() && value.asInt() >= 1 && value.asInt() <= kMaxCounter;
}

Json::Value saveAccounts(const WorldState& world) {
    Json::Value part(Json::objectValue);
    Json::Value accounts(Json::arrayValue);
    for (const auto& [key, account] : world.accounts) {
        Json::Value record(Json::objectValue);
        record["key"] = key;
        record["nick"] = account.nickName;
        record["level"] = account.level;
        if (!account.facebookId.empty()) record["facebookId"] = account.facebookId;
        accounts.append(record);
    }
    part["accounts"] = accounts;
    part["primary"] = world.primaryAccountKey;
    part["nextAccount"] = world.nextAccount;
    part["nextSession"] = world.nextSession;
    return part;
}

bool loadAccounts(WorldState& world, const Json::Value& part, std::string& error) {
    if (!part.isObject() || !part["accounts"].isArray() || !part["primary"].isString() ||
        !isCounter(part["nextAccount"]) || !isCounter(part["nextSession"])) {
        error = "the accounts are missing";
        return false;
    }
    std::map<std::string, WorldAccount> accounts;
    for (const Json::Value& record : part["accounts"]) {
        if (!record.isObject() || !record["key"].isString() || record["key"].asString().size() < 4 ||
            !record["nick"].isString() || !record["level"].isInt() ||
            !(record["facebookId"].isNull() || record["facebookId"].isString())) {
            error = "an account record is broken";
            return false;
        }
        const std::string key = record["key"].asString();
        accounts[key] = WorldAccount{key, record["nick"].asString(), record["level"].asInt(), "",
                                     record["facebookId"].asString()};
    }
    // An empty primary is a world whose player withdrew and has not made a new account yet.
    const std::string primary = part["primary"].asString();
    if (!primary.empty() && accounts.count(primary) == 0) {
        error = "the player's account is missing";
        return false;
    }
    world.accounts = std::move(accounts);
    world.primaryAccountKey = part["primary"].asString();
    world.nextAccount = part["nextAccount"].asInt();
    world.nextSession = part["nextSession"].asInt();
    return true;
}

}  // namespace

WorldModule accountModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path(kModule, "account_getAddr"), getAddr},
        {WorldModule::path(kModule, "account_add"), add},
        {WorldModule::path(kModule, "account_login"), login},
        {WorldModule::path(kModule, "account_logout"), logout},
        {WorldModule::path(kModule, "account_getuserinfos"), getUserInfos},
        {WorldModule::path(kModule, "account_setpushtoken"), setPushToken},
        {WorldModule::path(kModule, "account_leavegame"), leaveGame},
        {WorldModule::path(kModule, "account_setFacebookId"), setFacebookId},
        {WorldModule::path(kModule, "account_getUserKeyByFacebookId"), getUserKeyByFacebookId},
        {WorldModule::path(kModule, "account_setEmail"), setEmail},
    };
    module.save = saveAccounts;
    module.load = loadAccounts;
    return module;
}

}  // namespace krvserver
