#include <gtest/gtest.h>
#include <json/json.h>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kAccount = "/vobrkdnn11/vobrkaccount/";

class OptionsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const Json::Value login =
            call(kAccount + "account_login", "fhrmdlsgkwk_accountKey=" + world_.primaryAccountKey());
        loginKey_ = login["data"]["loginInfo"]["key"].asString();
    }
    Json::Value call(const std::string& path, const std::string& body) {
        const auto reply = world_.handle(path, FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << path;
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }

    DemoWorld world_;
    std::string loginKey_;
};

TEST_F(OptionsWorldTest, EmblemSwitchAnswersItsFlagAndTheEventIsOpen) {
    Json::Value off =
        call(kAccount + "account_setpushemblem", "loginKey=" + loginKey_ + "&goanftlfgdj_flag=0");
    EXPECT_EQ(off["error"].asString(), "");
    EXPECT_EQ(off["data"]["flag"], Json::Value(false));
    Json::Value on =
        call(kAccount + "account_setpushemblem", "loginKey=" + loginKey_ + "&goanftlfgdj_flag=1");
    EXPECT_EQ(on["data"]["flag"], Json::Value(true));
    Json::Value event = call(kAccount + "account_checkFacebookEventCleared",
                             "loginKey=" + loginKey_ + "&goanftlfgdj_eventId=1");
    EXPECT_EQ(event["data"], Json::Value(false));
    // A call without a session is refused.
    EXPECT_NE(
        call(kAccount + "account_setpushemblem", "loginKey=nobody&goanftlfgdj_flag=1")["error"].asString(),
        "");
}

}  // namespace
