#include "host/server/DemoWorld.h"

#include <ctime>

#include "host/server/Envelope.h"

namespace krvserver {

namespace {

// Error codes of this world: "1" a refused account call, "2" an unknown or expired login key.
constexpr const char* kRefused = "1";
constexpr const char* kSessionExpired = "2";

struct SeedCard {
    const char* key;
    int cardId;
};

constexpr SeedCard kBuiltInCards[] = {{"card-0001", 1}, {"card-0002", 2}, {"card-0003", 3}, {"card-0004", 4}};

Json::Value card(const std::string& key, int cardId, int level) {
    Json::Value record(Json::objectValue);
    record["key"] = key;
    record["cardId"] = cardId;
    record["level"] = level;
    record["exp"] = 0;
    record["atk"] = 100 + 10 * cardId;
    record["hp"] = 300 + 20 * cardId;
    record["force"] = 3 + cardId % 5;
    record["trade"] = false;
    return record;
}

Json::Value list(const char* member, const Json::Value& records, int maxCount) {
    Json::Value holder(Json::objectValue);
    holder[member] = records;
    holder["maxCount"] = maxCount;
    return holder;
}

Json::Value quest(int stageId, int stage, int stamina, int clearCount) {
    Json::Value record(Json::objectValue);
    record["land"] = stageId / 10 % 10 + 1;
    record["location"] = 1;
    record["dungeon"] = 1;
    record["stage"] = stage;
    record["stageId"] = stageId;
    record["exp"] = 10 * stage;
    record["stamina"] = stamina;
    record["item"] = Json::Value(Json::arrayValue);
    record["scene"] = 1;
    record["bg"] = 1;
    record["b2"] = 0;
    record["railSpace"] = 0;
    record["clearCount"] = clearCount;
    return record;
}

// A party reply member from its card keys; the ids and force come from the card list.
Json::Value party(const Json::Value& keys, const Json::Value& cards, bool withIds) {
    Json::Value slots(Json::arrayValue);
    Json::Value ids(Json::arrayValue);
    int force = 0;
    for (const Json::Value& key : keys) {
        const std::string text = key.isString() ? key.asString() : "";
        int id = 0;
        for (const Json::Value& owned : cards) {
            if (!text.empty() && owned["key"].asString() == text) {
                id = owned["cardId"].asInt();
                force += owned["force"].asInt();
            }
        }
        slots.append(text);
        ids.append(id);
    }
    Json::Value inner(Json::objectValue);
    inner["slot"] = slots;
    if (withIds) inner["ids"] = ids;
    inner["force"] = force;
    Json::Value holder(Json::objectValue);
    holder["party"] = inner;
    return holder;
}

Json::Value keys(std::initializer_list<const char*> names) {
    Json::Value out(Json::arrayValue);
    for (const char* name : names) out.append(name);
    return out;
}

int intOr(const Json::Value& object, const char* member, int fallback) {
    return object.isObject() && object[member].isInt() ? object[member].asInt() : fallback;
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
        {"/get_versiondocu", &DemoWorld::getVersionDocument},
    };
    seedBuiltIn();
}

void DemoWorld::seedBuiltIn() {
    accounts_[kSeedAccountKey] = Account{kSeedAccountKey, "Demo", 5, ""};
    profile_ = Json::Value(Json::objectValue);
    profile_["money"] = 5000;
    profile_["cash"] = 30;
    profile_["wine"] = 2;
    profile_["heart"] = 10;
    profile_["maxFriend"] = 20;
    profile_["stamina"] = 20;
    profile_["maxStamina"] = 20;
    profile_["battleGauge"] = 10;
    profile_["maxBattleGauge"] = 10;
    profile_["hellGauge"] = 5;
    profile_["maxHellGauge"] = 5;
    Json::Value cards(Json::arrayValue);
    for (const SeedCard& seed : kBuiltInCards) cards.append(card(seed.key, seed.cardId, 1));
    cards_ = list("cardList", cards, 100);
    Json::Value item(Json::objectValue);
    item["key"] = "item-0001";
    item["itemId"] = 1;
    Json::Value items(Json::arrayValue);
    items.append(item);
    items_ = list("itemList", items, 50);
    const Json::Value four = keys({"card-0001", "card-0002", "card-0003", ""});
    const Json::Value eight = keys({"card-0001", "card-0002", "card-0003", "", "", "", "", ""});
    parties_["questParty"] = party(four, cards, true);
    parties_["hellgateParty"] = party(eight, cards, false);
    parties_["battleParty"] = party(eight, cards, false);
    quests_[0] = Json::Value(Json::arrayValue);
    quests_[0].append(quest(1, 1, 3, 1));
    quests_[0].append(quest(2, 2, 3, 0));
    quests_[1] = Json::Value(Json::arrayValue);
}

bool DemoWorld::seed(const Json::Value& world) {
    if (!world.isObject()) return false;
    const Json::Value& account = world["account"];
    if (account.isObject() && account["accountKey"].isString()) {
        const std::string key = account["accountKey"].asString();
        accounts_[key] = Account{key, account["nick"].asString(), intOr(account, "level", 1), ""};
        primaryAccountKey_ = key;
        for (const auto& name : account.getMemberNames()) {
            if (name != "accountKey" && name != "nick" && name != "level") profile_[name] = account[name];
        }
    }
    if (world["cards"].isArray()) {
        Json::Value cards(Json::arrayValue);
        for (const Json::Value& owned : world["cards"]) {
            if (owned.isObject() && owned["cardKey"].isString()) {
                cards.append(
                    card(owned["cardKey"].asString(), intOr(owned, "cardId", 0), intOr(owned, "level", 1)));
            }
        }
        cards_ = list("cardList", cards, 100);
    }
    if (world["items"].isArray()) {
        Json::Value items(Json::arrayValue);
        for (const Json::Value& owned : world["items"]) {
            if (!owned.isObject() || !owned["itemKey"].isString()) continue;
            Json::Value item(Json::objectValue);
            item["key"] = owned["itemKey"].asString();
            item["itemId"] = intOr(owned, "itemId", 0);
            items.append(item);
        }
        items_ = list("itemList", items, 50);
    }
    const Json::Value& parties = world["parties"];
    for (const char* name : {"questParty", "hellgateParty", "battleParty"}) {
        if (parties.isObject() && parties[name].isArray()) {
            parties_[name] = party(parties[name], cards_["cardList"], std::string(name) == "questParty");
        }
    }
    if (world["quests"].isArray()) {
        for (const Json::Value& questWorld : world["quests"]) {
            const int index = intOr(questWorld, "world", -1);
            if (index < 0 || index > 1 || !questWorld["lands"].isArray()) continue;
            quests_[index] = Json::Value(Json::arrayValue);
            for (const Json::Value& land : questWorld["lands"]) {
                if (!land.isObject() || !land["stages"].isArray()) continue;
                int stage = 0;
                for (const Json::Value& entry : land["stages"]) {
                    const int clears =
                        entry.isObject() && entry["cleared"].isBool() && entry["cleared"].asBool() ? 1 : 0;
                    quests_[index].append(
                        quest(intOr(entry, "stageId", 0), ++stage, intOr(entry, "stamina", 3), clears));
                }
            }
        }
    }
    if (world["resourceVersion"].isInt()) resourceVersion_ = world["resourceVersion"].asInt();
    return true;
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
    const auto session = sessions_.find(form.get("loginKey", form.get("key")));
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

std::string DemoWorld::getVersionDocument(const FormBody& form) {
    if (!accountOfSession(form)) return Envelope::error(kSessionExpired);
    return Envelope::ok(versionDocument_);
}

Json::Value DemoWorld::userInfo(const Account& account, const std::string& now) const {
    Json::Value info = profile_;
    info["key"] = account.key;
    info["nick"] = account.nickName;
    info["level"] = account.level;
    if (!info["frCode"].isString()) info["frCode"] = "DEMO" + account.key.substr(account.key.size() - 4);
    const Json::Value& cards = cards_["cardList"];
    info["leaderCard"] = cards.size() > 0 ? cards[0]["cardId"].asInt() : 0;
    info["pushEmblem"] = true;
    info["pushTrade"] = true;
    for (const char* time : {"lastStaminaTime", "lastBattleGaugeTime", "lastHellGaugeTime"}) info[time] = now;
    return info;
}

std::string DemoWorld::getUserInfos(const FormBody& form) {
    const Account* account = accountOfSession(form);
    if (!account) return Envelope::error(kSessionExpired);
    const std::string now = serverTimeText();
    Json::Value data(Json::objectValue);
    data["cardList"] = cards_;
    data["itemList"] = items_;
    // Each world's list is a quest-list object: its stages under "questList".
    data["questList"]["questList"] = quests_[0];
    data["questList_1"]["questList"] = quests_[1];
    for (const char* name : {"questParty", "hellgateParty", "battleParty"}) data[name] = parties_[name];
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
    data["userInfo"] = userInfo(*account, now);
    data["startTime"] = now;
    data["maxLevel"] = 99;
    data["reqseq"] = reqseq_;
    data["resip"] = content_.host;
    data["resport"] = content_.port;
    return Envelope::ok(data);
}

}  // namespace krvserver
