// A demo world on the test's own clock, logged in as its primary account: the module tests of the
// world send it paths and bodies as the game would and read the replies as JSON.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace krvtest {

class WorldFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        world_.setClock([this] { return now_; });
        seedWorld(world_.state().profile);
        const Json::Value login = call("/vobrkdnn11/vobrkaccount/account_login",
                                       "fhrmdlsgkwk_accountKey=" + world_.primaryAccountKey());
        loginKey_ = login["data"]["loginInfo"]["key"].asString();
    }

    // The player's holdings before the log-in (the world's seed by default).
    virtual void seedWorld(Json::Value& /*profile*/) {}

    // The world's reply to the path and form body; null (and a failure) when it has none.
    Json::Value call(const std::string& path, const std::string& body) {
        const auto reply = world_.handle(path, krvserver::FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << path;
        return reply ? parseJson(*reply) : Json::Value();
    }
    // The same, logged in, with more form members ("&name=value...").
    Json::Value callLoggedIn(const std::string& path, const std::string& extra = "") {
        return call(path, "loginKey=" + loginKey_ + extra);
    }
    int held(const char* member) { return world_.state().profile[member].asInt(); }

    krvserver::DemoWorld world_;
    std::int64_t now_ = 1400000000;
    std::string loginKey_;
};

}  // namespace krvtest
