#include "host/server/DemoWorld.h"

#include <ctime>

#include <json/json.h>

#include "host/server/Envelope.h"

namespace krvserver {

namespace {

// Error codes of this world: "1" a refused account call, "2" an unknown or expired login key.
constexpr const char* kRefused = "1";
constexpr const char* kSessionExpired = "2";

struct SeedCard {
    const char* key;
    int cardId;
    int atk;
    int hp;
    int force;
};

constexpr SeedCard kSeedCards[] = {
    {"card-0001", 1001, 120, 300, 5},
    {"card-0002", 1002, 95, 410, 5},
    {"card-0003", 2001, 150, 260, 7},
    {"card-0004", 3001, 80, 520, 4},
};

Json::Value cardList() {
    Json::Value list(Json::arrayValue);
    for (const SeedCard& seed : kSeedCards) {
        Json::Value card(Json::objectValue);
        card["key"] = seed.key;
        card["cardId"] = seed.cardId;
        card["atk"] = seed.atk;
        card["hp"] = seed.hp;
        card["force"] = seed.force;
        card["trade"] = false;
        list.append(card);
    }
    Json::Value holder(Json::objectValue);
    holder["cardList"] = list;
    holder["maxCount"] = 100;
    return holder;
}

Json::Value itemList() {
    Json::Value item(Json::objectValue);
    item["key"] = "item-0001";
    item["itemId"] = 501;
    Json::Value holder(Json::objectValue);
    holder["itemList"] = Json::Value(Json::arrayValue);
    holder["itemList"].append(item);
    holder["maxCount"] = 50;
    return holder;
}

Json::Value quest(int stage, int stageId, int clearCount) {
    Json::Value record(Json::objectValue);
    record["land"] = 1;
    record["location"] = 1;
    record["dungeon"] = 1;
    record["stage"] = stage;
    record["stageId"] = stageId;
    record["exp"] = 10 * stage;
    record["stamina"] = 3;
    record["item"] = Json::Value(Json::arrayValue);
    record["scene"] = 1;
    record["bg"] = 1;
    record["b2"] = 0;
    record["railSpace"] = 0;
    record["clearCount"] = clearCount;
    return record;
}

Json::Value party(int slots, bool withIds) {
    Json::Value keys(Json::arrayValue);
    Json::Value ids(Json::arrayValue);
    int force = 0;
    for (int i = 0; i < slots; ++i) {
        const bool seated = i < 3;
        keys.append(seated ? kSeedCards[i].key : "");
        ids.append(seated ? kSeedCards[i].cardId : 0);
        if (seated) force += kSeedCards[i].force;
    }
    Json::Value inner(Json::objectValue);
    inner["slot"] = keys;
    if (withIds) inner["ids"] = ids;
    inner["force"] = force;
    Json::Value holder(Json::objectValue);
    holder["party"] = inner;
    return holder;
}

void addPool(Json::Value& info, const char* name, const char* timeKey, const char* maxKey, int value,
             const std::string& time) {
    info[name] = value;
    info[timeKey] = time;
    info[maxKey] = value;
}

}  // namespace

DemoWorld::DemoWorld() {
    handlers_ = {
        {std::string(kAccountPrefix) + "account_getAddr", &DemoWorld::getAddr},
        {std::string(kAccountPrefix) + "account_add", &DemoWorld::add},
        {std::string(kAccountPrefix) + "account_login", &DemoWorld::login},
        {std::string(kAccountPrefix) + "account_logout", &DemoWorld::logout},
        {std::string(kAccountPrefix) + "account_getuserinfos", &DemoWorld::getUserInfos},
        {std::string(kAccountPrefix) + "account_setpushtoken", &DemoWorld::setPushToken},
    };
    accounts_[kSeedAccountKey] = Account{kSeedAccountKey, "Demo", 5, ""};
}

std::optional<std::string> DemoWorld::handle(const std::string& path, const FormBody& form) {
    const auto it = handlers_.find(path);
    if (it == handlers_.end()) return std::nullopt;
    return (this->*(it->second))(form);
}

std::string DemoWorld::serverTimeText() const {
    const std::time_t now = clock_ ? static_cast<std::time_t>(clock_()) : std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

DemoWorld::Account* DemoWorld::accountOfSession(const FormBody& form) {
    const auto session = sessions_.find(form.get("loginKey"));
    if (session == sessions_.end()) return nullptr;
    const auto account = accounts_.find(session->second);
    return account == accounts_.end() ? nullptr : &account->second;
}

std::string DemoWorld::getAddr(const FormBody&) {
    Json::Value data(Json::objectValue);
    data["ip"] = api_.host;
    data["port"] = api_.port;
    data["resip"] = content_.host;
    data["resport"] = content_.port;
    return Envelope::ok(data);
}

std::string DemoWorld::add(const FormBody& form) {
    const std::string nickName = form.get("goanftlfgdj_nickName");
    if (nickName.empty()) return Envelope::error(kRefused);
    char key[32];
    std::snprintf(key, sizeof key, "demo-account-%04d", nextAccount_++);
    accounts_[key] = Account{key, nickName, 1, ""};
    Json::Value info(Json::objectValue);
    info["key"] = key;
    info["nick"] = nickName;
    info["level"] = 1;
    Json::Value data(Json::objectValue);
    data["accountInfo"] = info;
    return Envelope::ok(data);
}

std::string DemoWorld::login(const FormBody& form) {
    const std::string accountKey = form.get("fhrmdlsgkwk_accountKey");
    if (accounts_.count(accountKey) == 0) return Envelope::error(kRefused);
    char loginKey[32];
    std::snprintf(loginKey, sizeof loginKey, "demo-login-%04d", nextSession_++);
    sessions_[loginKey] = accountKey;
    Json::Value info(Json::objectValue);
    info["key"] = loginKey;
    info["loginTime"] = serverTimeText();
    Json::Value data(Json::objectValue);
    data["loginInfo"] = info;
    return Envelope::ok(data);
}

std::string DemoWorld::logout(const FormBody& form) {
    if (sessions_.erase(form.get("loginKey")) == 0) return Envelope::error(kSessionExpired);
    return Envelope::ok(Json::Value(Json::objectValue));
}

std::string DemoWorld::setPushToken(const FormBody& form) {
    Account* account = accountOfSession(form);
    if (!account) return Envelope::error(kSessionExpired);
    account->pushToken = form.get("goanftlfgdj_token");
    return Envelope::ok(Json::Value(Json::objectValue));
}

std::string DemoWorld::getUserInfos(const FormBody& form) {
    const Account* account = accountOfSession(form);
    if (!account) return Envelope::error(kSessionExpired);
    const std::string now = serverTimeText();

    Json::Value info(Json::objectValue);
    info["key"] = account->key;
    info["nick"] = account->nickName;
    info["frCode"] = "DEMO" + account->key.substr(account->key.size() - 4);
    info["level"] = account->level;
    info["leaderCard"] = kSeedCards[0].cardId;
    info["maxFriend"] = 20;
    info["money"] = 5000;
    info["cash"] = 30;
    info["wine"] = 2;
    info["heart"] = 10;
    info["pushEmblem"] = true;
    info["pushTrade"] = true;
    addPool(info, "stamina", "lastStaminaTime", "maxStamina", 20, now);
    addPool(info, "battleGauge", "lastBattleGaugeTime", "maxBattleGauge", 10, now);
    addPool(info, "hellGauge", "lastHellGaugeTime", "maxHellGauge", 5, now);

    Json::Value quests(Json::arrayValue);
    quests.append(quest(1, 101, 1));
    quests.append(quest(2, 102, 0));

    Json::Value data(Json::objectValue);
    data["cardList"] = cardList();
    data["itemList"] = itemList();
    data["questList"] = quests;
    data["questParty"] = party(4, true);
    data["hellgateParty"] = party(8, false);
    data["battleParty"] = party(8, false);
    data["resourceVersion"] = resourceVersion_;
    data["boardNewCount"]["count"] = 0;
    data["presentCount"] = 0;
    data["missionCount"] = 0;
    data["giftCount"] = 0;
    data["openEvent"] = false;
    data["reviewEvent"] = false;
    data["questContinueGem"] = 5;
    data["railTypeList"] = Json::Value(Json::arrayValue);
    data["railList"] = Json::Value(Json::arrayValue);
    data["userInfo"] = info;
    data["startTime"] = now;
    data["maxLevel"] = 99;
    data["reqseq"] = reqseq_;
    data["resip"] = content_.host;
    data["resport"] = content_.port;
    return Envelope::ok(data);
}

}  // namespace krvserver
