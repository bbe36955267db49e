/*
 * Plays a seeded account through friend, message board and invitation requests and checks that
 * what is paid or sent once stays so. SetUp seeds the DemoWorld, ties its clock to now_ and logs
 * in; the helpers then add the login key to each friends or board request. Tests read results back
 * through later list requests instead of looking into the state, and step now_ by a day where a
 * daily limit must lift.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

// A world of one account with 300 gems and three friends, one of them hearted on the first day.
class SocialWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Json::Value seed(Json::objectValue);
        seed["account"]["accountKey"] = "acc-1";
        seed["account"]["nick"] = "Kim";
        seed["account"]["cash"] = 300;
        seed["friends"] = krvtest::parseJson(R"([
            {"key": "fr-1", "nick": "Aria", "level": 24, "slot": [21, 1, 2, 3], "battleWin": 4},
            {"key": "fr-2", "nick": "Bram", "level": 17, "slot": [15, 0, 0, 0], "heartedAtStart": true},
            {"key": "fr-3", "nick": "Cleo", "level": 9, "slot": [10, 0, 0, 0]}])");
        // The lambda reads now_ at the time of each call, so a test moves the server's time by
        // changing the field. It is set before seeding so the seeded world starts on this clock
        // too.
        demo_.setClock([this] { return now_; });
        ASSERT_TRUE(demo_.seed(seed));
        loginKey_ = call("/vobrkdnn11/vobrkaccount/account_login",
                         "fhrmdlsgkwk_accountKey=acc-1")["data"]["loginInfo"]["key"]
                        .asString();
        // The helpers send this key with their requests; without it later failures would hide that
        // the login went wrong.
        ASSERT_FALSE(loginKey_.empty());
    }
    // An unhandled path is reported as a failure but does not stop the test; the caller goes on
    // with a null value, whose members read as null.
    Json::Value call(const std::string& path, const std::string& body) {
        const auto reply = demo_.handle(path, FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << path;
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    Json::Value friends(const std::string& action, const std::string& extra = "") {
        return call("/vobrkdnn11/vobrkfriends/" + action, "loginKey=" + loginKey_ + extra);
    }
    Json::Value board(const std::string& action, const std::string& extra = "") {
        return call("/vobrkdnn11/vobrkboard/" + action, "loginKey=" + loginKey_ + extra);
    }
    // Asks the server anew on each call and keys the marks by friend, so comparisons do not depend
    // on list order.
    std::map<std::string, bool> hearted() {
        std::map<std::string, bool> out;
        const Json::Value list = friends("friends_getlist")["data"]["friendList"];
        for (const Json::Value& entry : list) out[entry["key"].asString()] = entry["didUseLike"].asBool();
        return out;
    }

    DemoWorld demo_;
    // Seconds; adding 86400 lands at the same time on the next day.
    std::int64_t now_ = 1800000000;
    std::string loginKey_;
};

TEST_F(SocialWorldTest, HeartsGoOnceADayAndHeartsToAllWaitForTheNextDay) {
    EXPECT_EQ(hearted(), (std::map<std::string, bool>{{"fr-1", false}, {"fr-2", true}, {"fr-3", false}}));
    // A single heart can go to fr-1 because only fr-2 was hearted in the seed. A repeat and an
    // unknown friend are both refused.
    EXPECT_EQ(friends("friends_like", "&goanftlfgdj_friendCode=fr-1")["data"]["friendCode"], "fr-1");
    EXPECT_NE(friends("friends_like", "&goanftlfgdj_friendCode=fr-1")["error"].asString(), "");
    EXPECT_NE(friends("friends_like", "&goanftlfgdj_friendCode=nobody")["error"].asString(), "");
    // Hearts to all succeeds although fr-1 and fr-2 already have theirs, and fills in fr-3.
    const Json::Value all = friends("friends_likeall");
    EXPECT_EQ(all["error"].asString(), "");
    EXPECT_FALSE(all["data"]["likeAllTime"].asString().empty());
    EXPECT_EQ(hearted(), (std::map<std::string, bool>{{"fr-1", true}, {"fr-2", true}, {"fr-3", true}}));
    // The list must repeat the time that the request returned.
    EXPECT_EQ(friends("friends_getlist")["data"]["likeAllTime"], all["data"]["likeAllTime"]);
    EXPECT_NE(friends("friends_likeall")["error"].asString(), "");
    // A new day clears the single marks and also lifts the limit on hearts to all, which was
    // refused a moment before.
    now_ += 86400;
    EXPECT_EQ(hearted()["fr-1"], false);
    EXPECT_EQ(friends("friends_likeall")["error"].asString(), "");
}

TEST_F(SocialWorldTest, AFriendRemovedIsListedNoMore) {
    EXPECT_EQ(friends("friends_farewell", "&goanftlfgdj_friendCode=fr-2")["data"]["friendCode"], "fr-2");
    EXPECT_EQ(hearted().count("fr-2"), 0u);
    EXPECT_NE(friends("friends_farewell", "&goanftlfgdj_friendCode=fr-2")["error"].asString(), "");
    // With fr-2 gone the first entry is still fr-1, whose seeded battleWin of 4 must reach the
    // list.
    EXPECT_EQ(friends("friends_getlist")["data"]["friendList"][0]["battleWin"], 4);
}

TEST_F(SocialWorldTest, TheBoardKeepsReadMarksAndPaysThePresentOnce) {
    const Json::Value list = board("board_getlist", "&goanftlfgdj_page=0")["data"];
    // Stops here on a short list, since the steps below rely on the first message being the
    // present.
    ASSERT_GT(list["messageList"].size(), 10u);
    const Json::Value present = list["messageList"][0];
    EXPECT_EQ(present["type"], 15);
    const int unread = list["newCount"].asInt();
    const std::string id = "&goanftlfgdj_messageId=" + present["msgId"].asString();
    const Json::Value paid = board("board_setread", id)["data"];
    // The present adds 5 gems to the seeded 300.
    EXPECT_EQ(paid["gem"]["total"], 305);
    // Reading the same message again pays nothing, and newCount below drops by one in total, not
    // by one per request.
    EXPECT_FALSE(board("board_setread", id)["data"].isMember("gem"));
    const Json::Value after = board("board_getlist", "&goanftlfgdj_page=0")["data"];
    EXPECT_EQ(after["newCount"], unread - 1);
    EXPECT_TRUE(after["messageList"][0]["read"].asBool());
    EXPECT_NE(board("board_setread", "&goanftlfgdj_messageId=1")["error"].asString(), "");
}

}  // namespace

// The fixture is still visible here, outside the unnamed namespace, because its names can be used
// throughout the same source file.
TEST_F(SocialWorldTest, ATypedCodeMustNameAnotherPlayerAndEachCodeRewardIsPaidOnce) {
    const auto invite = [this](const std::string& code) {
        return call(
            "/vobrkdnn11/vobrkinvite/invite_friend",
            "loginKey=" + loginKey_ + "&goanftlfgdj_friendCode=" + code + "&goanftlfgdj_codeFriend=1");
    };
    const std::string own = call("/vobrkdnn11/vobrkaccount/account_getuserinfos",
                                 "loginKey=" + loginKey_)["data"]["userInfo"]["frCode"]
                                .asString();
    ASSERT_FALSE(own.empty());
    // The player's own code and an unknown one are refused first; neither may use up the one
    // request, as the valid code that follows still has to succeed.
    EXPECT_NE(invite(own)["error"].asString(), "");
    EXPECT_NE(invite("NOBODY00")["error"].asString(), "");
    EXPECT_EQ(invite("QX7M2KPA")["error"].asString(), "");
    EXPECT_NE(invite("QX7M2KPA")["error"].asString(), "") << "one request per player";

    // Ten players joined with the player's code: the rewards for 1 and 10 are due, 20 is not.
    EXPECT_EQ(friends("friends_getlist")["data"]["codeFriendCount"], 10);
    const Json::Value state = friends("friends_getCodeFriendRewardState")["data"];
    EXPECT_EQ(state["codeFriendCount"], 10);
    ASSERT_EQ(state["state"].size(), 3u);
    // Ten joined players reach the first two thresholds, 1 and 10, so entries 0 and 1 are clear
    // and entry 2, which needs 20, is not.
    for (Json::ArrayIndex i = 0; i < 3; ++i) EXPECT_EQ(state["state"][i]["clear"], i < 2) << i;
    // Reward ids count from 1, so id 2 is the reward for ten players and entry 1 of the state
    // list.
    const Json::Value paid = friends("friends_getCodeFriendReward", "&goanftlfgdj_rewardId=2");
    EXPECT_EQ(paid["error"].asString(), "");
    EXPECT_EQ(paid["data"]["reward"]["card"][0]["cardId"], 330);
    // Three different refusals: already paid, not yet due, and no such reward.
    EXPECT_NE(friends("friends_getCodeFriendReward", "&goanftlfgdj_rewardId=2")["error"].asString(), "");
    EXPECT_NE(friends("friends_getCodeFriendReward", "&goanftlfgdj_rewardId=3")["error"].asString(), "");
    EXPECT_NE(friends("friends_getCodeFriendReward", "&goanftlfgdj_rewardId=9")["error"].asString(), "");
    EXPECT_EQ(friends("friends_getCodeFriendRewardState")["data"]["state"][1]["received"], true);
}
