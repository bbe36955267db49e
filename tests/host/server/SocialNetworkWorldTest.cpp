// The demo world's social-network events: a linked account is rewarded once per event, the user data
// carries the flags, and an unlinked account or an unknown event gets nothing.
#include <gtest/gtest.h>
#include <json/json.h>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"
#include "tests/support/WorldFixture.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kAccount = "/vobrkdnn11/vobrkaccount/";

class SocialNetworkWorldTest : public krvtest::WorldFixture {
  protected:
    // The id is a string so that a test can also send one that is not a number.
    Json::Value event(const char* action, const std::string& id) {
        return callLoggedIn(kAccount + action, "&goanftlfgdj_eventId=" + id);
    }
    // Reads the gems from the user data reply, so the reward is checked as the client would see
    // it.
    int gems() { return callLoggedIn(kAccount + "account_getuserinfos")["data"]["userInfo"]["cash"].asInt(); }
};

TEST_F(SocialNetworkWorldTest, ALinkedAccountIsRewardedOncePerEvent) {
    // Claims before linking, as the link made below holds for the rest of the test.
    EXPECT_NE(event("account_facebookEvent", "5")["error"].asString(), "") << "not linked yet";
    call(kAccount + "account_setFacebookId", "loginKey=" + loginKey_ + "&goanftlfgdj_facebookId=fb-9");

    EXPECT_EQ(event("account_checkFacebookEventCleared", "5")["data"], Json::Value(false));
    EXPECT_EQ(event("account_facebookEvent", "5")["error"].asString(), "");
    EXPECT_EQ(event("account_checkFacebookEventCleared", "5")["data"], Json::Value(true));
    EXPECT_NE(event("account_facebookEvent", "5")["error"].asString(), "") << "a second claim";

    // Taken after event 5 has been claimed, so the difference of 3 belongs to event 1 alone.
    const int before = gems();
    EXPECT_EQ(event("account_facebookEvent", "1")["error"].asString(), "");
    EXPECT_EQ(gems(), before + 3);

    const Json::Value infos = call(kAccount + "account_getuserinfos", "loginKey=" + loginKey_)["data"];
    // Event n sits at index n - 1: the claimed events 1 and 5 set entries 0 and 4, and the
    // unclaimed event 2 leaves entry 1 false.
    ASSERT_EQ(infos["facebookEvent"].size(), 8u);
    EXPECT_TRUE(infos["facebookEvent"][0].asBool());
    EXPECT_FALSE(infos["facebookEvent"][1].asBool());
    EXPECT_TRUE(infos["facebookEvent"][4].asBool());
    EXPECT_TRUE(infos["userInfo"]["facebook"].asBool());

    // 0 and 9 lie just outside the eight events. The account is linked by now, so the id itself is
    // what gets refused.
    for (const char* id : {"0", "9", "101", "x"})
        EXPECT_NE(event("account_checkFacebookEventCleared", id)["error"].asString(), "") << id;
}

}  // namespace
