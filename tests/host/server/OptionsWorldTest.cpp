/*
 * Checks two small account options of the demo world, the push emblem switch and the event query,
 * and that the switch needs a session.
 */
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

class OptionsWorldTest : public krvtest::WorldFixture {};

TEST_F(OptionsWorldTest, EmblemSwitchAnswersItsFlagAndTheEventIsOpen) {
    Json::Value off =
        call(kAccount + "account_setpushemblem", "loginKey=" + loginKey_ + "&goanftlfgdj_flag=0");
    EXPECT_EQ(off["error"].asString(), "");
    // Json values of different types are unequal, so a 0 or a missing flag would fail here as well
    // as a true one.
    EXPECT_EQ(off["data"]["flag"], Json::Value(false));
    Json::Value on =
        call(kAccount + "account_setpushemblem", "loginKey=" + loginKey_ + "&goanftlfgdj_flag=1");
    EXPECT_EQ(on["data"]["flag"], Json::Value(true));
    Json::Value event = call(kAccount + "account_checkFacebookEventCleared",
                             "loginKey=" + loginKey_ + "&goanftlfgdj_eventId=1");
    // The answer is the bare value false in "data", not an object with a member.
    EXPECT_EQ(event["data"], Json::Value(false));
    // A call without a session is refused.
    EXPECT_NE(
        call(kAccount + "account_setpushemblem", "loginKey=nobody&goanftlfgdj_flag=1")["error"].asString(),
        "");
}

}  // namespace
