/*
 * Runs the demo world's account calls in process and checks both the replies and the state they
 * leave. Each test has a fresh DemoWorld; call() passes a form body to handle() and parses the
 * JSON reply, in which an empty "error" means success. Calls on an existing account need the key
 * that a log-in returned, so logIn() comes before them. Where a change has to outlast the session,
 * the world is saved and loaded into a second one.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

const std::string kAccount = "/vobrkdnn11/vobrkaccount/";

class AccountWorldTest : public ::testing::Test {
  protected:
    Json::Value call(const std::string& name, const std::string& body) {
        const auto reply = world_.handle(kAccount + name, FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << name;
        // A call without a reply is recorded as a failure by name and yields a null value, so the
        // caller's lookups read as empty instead of using a missing reply.
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    std::string logIn(const std::string& accountKey) {
        return call("account_login", "fhrmdlsgkwk_accountKey=" + accountKey)["data"]["loginInfo"]["key"]
            .asString();
    }

    DemoWorld world_;
};

TEST_F(AccountWorldTest, NicknamesOutsideOneToSixteenBytesAreRefusedWithTheirCode) {
    // The length is counted in bytes after the form is decoded: %C3%A9 is one letter of two bytes,
    // so eight of them make 16 and pass, while one more "a" makes 17 and is refused.
    const struct {
        std::string body;
        std::string error;
    } cases[] = {
        {"goanftlfgdj_nickName=", "3"},
        {"", "3"},
        {"goanftlfgdj_nickName=abcdefghijklmnop", ""},    // 16 bytes
        {"goanftlfgdj_nickName=abcdefghijklmnopq", "3"},  // 17 bytes
        {"goanftlfgdj_nickName=%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9", ""},
        {"goanftlfgdj_nickName=%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9a", "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(call("account_add", c.body)["error"].asString(), c.error) << c.body;
}

TEST_F(AccountWorldTest, LeavingRemovesTheAccountAndItsLogInsAndTheNextAccountIsThePlayer) {
    const std::string seeded = world_.primaryAccountKey();
    // Two log-ins of the same account, so that leaving with the first can be shown to end the
    // second too.
    const std::string first = logIn(seeded);
    const std::string second = logIn(seeded);
    EXPECT_EQ(call("account_leavegame", "loginKey=" + first)["error"].asString(), "");
    EXPECT_EQ(world_.accounts().count(seeded), 0u);
    EXPECT_EQ(world_.primaryAccountKey(), "");
    // Neither log-in answers any more, nor does the key log in again.
    EXPECT_EQ(call("account_getuserinfos", "loginKey=" + second)["error"].asString(), "2");
    EXPECT_EQ(call("account_leavegame", "loginKey=" + first)["error"].asString(), "2");
    EXPECT_NE(call("account_login", "fhrmdlsgkwk_accountKey=" + seeded)["error"].asString(), "");

    // The withdrawn world saves and loads; the next account made becomes its player.
    std::string error;
    DemoWorld reloaded;
    ASSERT_TRUE(reloaded.load(world_.save(), error)) << error;
    EXPECT_EQ(reloaded.primaryAccountKey(), "");
    // Made in world_, not in the reloaded copy; with no player left, the new account takes the
    // place.
    const std::string fresh =
        call("account_add", "goanftlfgdj_nickName=Ann")["data"]["accountInfo"]["key"].asString();
    EXPECT_EQ(world_.primaryAccountKey(), fresh);
}

TEST_F(AccountWorldTest, ASocialNetworkIdLeadsBackToItsAccountAndAnAddressIsKept) {
    const std::string key = world_.primaryAccountKey();
    const std::string loginKey = logIn(key);
    // An id not yet linked answers with an empty string as data; once linked, the data is the
    // account key itself.
    EXPECT_EQ(call("account_getUserKeyByFacebookId", "goanftlfgdj_facebookId=fb-7")["data"], Json::Value(""));
    EXPECT_EQ(call("account_setFacebookId", "loginKey=" + loginKey + "&goanftlfgdj_facebookId=fb-7")["error"]
                  .asString(),
              "");
    EXPECT_EQ(call("account_getUserKeyByFacebookId", "goanftlfgdj_facebookId=fb-7")["data"],
              Json::Value(key));
    std::string error;
    DemoWorld reloaded;
    ASSERT_TRUE(reloaded.load(world_.save(), error)) << error;
    EXPECT_EQ(reloaded.accounts().at(key).facebookId, "fb-7");

    EXPECT_EQ(
        call("account_setEmail", "loginKey=" + loginKey + "&goanftlfgdj_email=ann%40example.org")["error"]
            .asString(),
        "");
    // The address is stored under the account's key, with %40 decoded to @.
    EXPECT_EQ(world_.save()["beta"]["emails"][key].asString(), "ann@example.org");
    EXPECT_NE(
        call("account_setEmail", "loginKey=" + loginKey + "&goanftlfgdj_email=nobody")["error"].asString(),
        "");
    // The address has the accepted form here, so the refusal comes from the unknown log-in key.
    EXPECT_NE(call("account_setEmail", "loginKey=stale&goanftlfgdj_email=a%40b")["error"].asString(), "");
}

}  // namespace
