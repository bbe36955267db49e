#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "host/server/FormBody.h"

namespace krvserver {

// The small world the demo server plays: one seeded account with a few cards and quests, the
// accounts made through account_add (they share the seed's holdings), and the sessions of those
// that logged in. The sample content's "world.json" and "versiondocu.json" can replace the seed.
class DemoWorld {
  public:
    static constexpr const char* kSeedAccountKey = "demo-account-0001";
    static constexpr const char* kAccountPrefix = "/vobrkdnn11/vobrkaccount/";

    struct Address {
        std::string host;
        int port = 0;
    };
    struct Account {
        std::string key;
        std::string nickName;
        int level = 1;
        std::string pushToken;
    };

    DemoWorld();

    // Replaces the built-in seed with a world document ({"account", "cards", "items", "parties",
    // "quests", "resourceVersion"}); members that are missing or of the wrong kind keep the built-in
    // values. False when the document is not an object.
    bool seed(const Json::Value& world);
    // The "data" of the version call ("/get_versiondocu").
    void setVersionDocument(const Json::Value& document) { versionDocument_ = document; }

    // The reply text for an account call, or nothing for a path this world does not answer.
    std::optional<std::string> handle(const std::string& path, const FormBody& form);

    void setApiAddress(const std::string& host, int port) { api_ = {host, port}; }
    void setContentAddress(const std::string& host, int port) { content_ = {host, port}; }
    void setResourceVersion(int version) { resourceVersion_ = version; }
    // Seconds since the epoch for "startTime"; the host gives the virtual clock.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    const std::map<std::string, Account>& accounts() const { return accounts_; }
    // The seeded account (the world document's when it has one): the player of a demo run.
    const std::string& primaryAccountKey() const { return primaryAccountKey_; }
    int resourceVersion() const { return resourceVersion_; }
    const Json::Value& versionDocument() const { return versionDocument_; }
    bool isLoggedIn(const std::string& loginKey) const { return sessions_.count(loginKey) != 0; }
    size_t sessionCount() const { return sessions_.size(); }

  private:
    using Handler = std::string (DemoWorld::*)(const FormBody& form);

    std::string getAddr(const FormBody& form);
    std::string add(const FormBody& form);
    std::string login(const FormBody& form);
    std::string logout(const FormBody& form);
    std::string getUserInfos(const FormBody& form);
    std::string setPushToken(const FormBody& form);
    std::string getVersionDocument(const FormBody& form);
    Json::Value userInfo(const Account& account, const std::string& now) const;
    void seedBuiltIn();

    Account* accountOfSession(const FormBody& form);
    std::string serverTimeText() const;

    std::map<std::string, Handler> handlers_;
    Json::Value profile_;    // userInfo members shared by every account
    Json::Value cards_;      // the "cardList" member of the user-data reply
    Json::Value items_;      // the "itemList" member
    Json::Value parties_;    // "questParty", "hellgateParty", "battleParty"
    Json::Value quests_[2];  // the quest lists of the two worlds
    Json::Value versionDocument_{Json::objectValue};
    std::map<std::string, Account> accounts_;
    std::string primaryAccountKey_ = kSeedAccountKey;
    std::map<std::string, std::string> sessions_;  // login key -> account key
    Address api_{"127.0.0.1", 443};
    Address content_{"127.0.0.1", 80};
    int resourceVersion_ = 1;
    int nextAccount_ = 2;
    int nextSession_ = 1;
    int reqseq_ = 1;
    std::function<std::int64_t()> clock_;
};

}  // namespace krvserver
