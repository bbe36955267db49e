#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/server/FormBody.h"

namespace krvserver {

// The small world the demo server plays: one seeded account with a few cards and quests, the
// accounts made through account_add, and the sessions of those that logged in.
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

    // The reply text for an account call, or nothing for a path this world does not answer.
    std::optional<std::string> handle(const std::string& path, const FormBody& form);

    void setApiAddress(const std::string& host, int port) { api_ = {host, port}; }
    void setContentAddress(const std::string& host, int port) { content_ = {host, port}; }
    void setResourceVersion(int version) { resourceVersion_ = version; }
    // Seconds since the epoch for "startTime"; the host gives the virtual clock.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    const std::map<std::string, Account>& accounts() const { return accounts_; }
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

    Account* accountOfSession(const FormBody& form);
    std::string serverTimeText() const;

    std::map<std::string, Handler> handlers_;
    std::map<std::string, Account> accounts_;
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
