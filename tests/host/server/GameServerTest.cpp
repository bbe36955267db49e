/*
 * Covers how form bodies are decoded and how GameServer picks an answer for a path. A queued reply
 * comes before a route, a route before the demo world, and a server built without scripts for a
 * path still gives an empty success. The later tests follow an account through the demo world: a
 * key from account_add buys a login key, and that login key is what the other calls must present
 * until logout. The last one replaces the built-in world with a seed document that is partly
 * unusable.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include "host/server/FormBody.h"
#include "host/server/GameServer.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::FormBody;
using krvserver::GameServer;

const std::string kAccount = "/vobrkdnn11/vobrkaccount/";
// Starts with "&" so that it can follow other members; sent alone, it merely begins with an empty
// member. The raw spaces are kept by the decoder, as the last row of the FormBody table shows.
const std::string kSuffix = "&version=VER 2.0.4&res_ver=0";

Json::Value parse(const std::string& text) {
    const Json::Value root = krvtest::parseJson(text);
    EXPECT_FALSE(root.isNull()) << text;
    return root;
}

TEST(FormBodyTest, DecodesMembersAndKeepsBrokenEscapes) {
    struct Case {
        std::string body;
        std::string name;
        std::string value;
    };
    // The rows fix the odd cases: an escape that is not two hex digits stays as written, the last
    // of two equal names wins, empty members are passed over, and a name without "=" is present
    // with an empty value.
    const Case cases[] = {
        {"a=1&b=x%20y", "b", "x y"},
        {"goanftlfgdj_nickName=%ED%95%9C", "goanftlfgdj_nickName", "\xED\x95\x9C"},
        {"a=%zz%4", "a", "%zz%4"},
        {"a=1&a=2", "a", "2"},
        {"&&flag&x=", "flag", ""},
        {"version=VER 2.0.4", "version", "VER 2.0.4"},
    };
    for (const Case& c : cases) {
        const FormBody form = FormBody::parse(c.body);
        // Checked apart from the value, since an empty string alone would not show that "flag" was
        // found.
        EXPECT_TRUE(form.has(c.name)) << c.body;
        EXPECT_EQ(form.get(c.name), c.value) << c.body;
    }
    // The whole value has to be a number: "12x" gives the fallback -1, not 12.
    EXPECT_EQ(FormBody::parse("n=12x").getInt("n", -1), -1);
    EXPECT_EQ(FormBody::parse("n=-12").getInt("n"), -12);
}

TEST(GameServerTest, ScriptedRepliesAnswerInOrderThenFallBackAndEverythingIsRecorded) {
    GameServer server(false);
    server.queueReply("/p", "first");
    server.queueReply("/p", "second");
    EXPECT_EQ(server.handle("/p", "a=1"), "first");
    // A request to another path takes nothing from the queue of /p, so "second" is still waiting
    // for the next call there.
    EXPECT_EQ(server.handle("/other", "b=2"), R"({"data":{},"error":""})");
    EXPECT_EQ(server.handle("/p", "a=3"), "second");
    EXPECT_EQ(parse(server.handle("/p", "a=4"))["error"].asString(), "");

    const auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[2].path, "/p");
    EXPECT_EQ(recorded[2].body, "a=3");
    EXPECT_EQ(server.requestsTo("/p").size(), 3u);
    // /p is listed because its third call found the queue empty; the two scripted calls did not
    // put it there.
    EXPECT_EQ(server.unhandledPaths(), (std::vector<std::string>{"/other", "/p"}));
}

TEST(GameServerTest, RouteOverridesDemoWorldButNotAQueuedReply) {
    GameServer server;
    const std::string path = kAccount + "account_getAddr";
    server.setRoute(path, [](const std::string&, const FormBody&) { return std::string("routed"); });
    server.queueReply(path, "queued");
    EXPECT_EQ(server.handle(path, kSuffix), "queued");
    EXPECT_EQ(server.handle(path, kSuffix), "routed");
    // A null handler takes the route away. "routed" is not JSON, so parse would report it if the
    // route still answered.
    server.setRoute(path, nullptr);
    EXPECT_EQ(parse(server.handle(path, kSuffix))["error"].asString(), "");
}

TEST(GameServerTest, DemoAccountRoadFromCreationToLogout) {
    GameServer server;
    server.withWorld([](krvserver::DemoWorld& world) {
        world.setContentAddress("127.0.0.1", 8123);
        world.setResourceVersion(7);
    });
    const Json::Value addr = parse(server.handle(kAccount + "account_getAddr", kSuffix));
    EXPECT_EQ(addr["data"]["resip"].asString(), "127.0.0.1");
    EXPECT_EQ(addr["data"]["resport"].asInt(), 8123);
    EXPECT_TRUE(addr["data"]["port"].isInt());

    // The nickname is sent escaped and must come back as "Ann B" in the user infos.
    const Json::Value added =
        parse(server.handle(kAccount + "account_add", "goanftlfgdj_nickName=Ann%20B" + kSuffix));
    // Fatal, as the steps after it are built on the account key from this reply.
    ASSERT_EQ(added["error"].asString(), "");
    const std::string accountKey = added["data"]["accountInfo"]["key"].asString();
    EXPECT_FALSE(accountKey.empty());

    const Json::Value login =
        parse(server.handle(kAccount + "account_login",
                            "fhrmdlsgkwk_accountKey=" + accountKey + "&fhrmdlsgkwk_language=en" + kSuffix));
    ASSERT_EQ(login["error"].asString(), "");
    const std::string loginKey = login["data"]["loginInfo"]["key"].asString();

    const Json::Value infos =
        parse(server.handle(kAccount + "account_getuserinfos", "loginKey=" + loginKey + kSuffix));
    ASSERT_EQ(infos["error"].asString(), "");
    const Json::Value& data = infos["data"];
    EXPECT_EQ(data["userInfo"]["nick"].asString(), "Ann B");
    EXPECT_EQ(data["userInfo"]["key"].asString(), accountKey);
    EXPECT_TRUE(data["cardList"]["cardList"].isArray());
    EXPECT_GT(data["cardList"]["cardList"].size(), 0u);
    EXPECT_TRUE(data["questParty"]["party"]["slot"].isArray());
    EXPECT_EQ(data["questParty"]["party"]["slot"].size(), 4u);
    EXPECT_EQ(data["resourceVersion"].asInt(), 7);
    EXPECT_TRUE(data["reqseq"].isInt());
    EXPECT_EQ(data["startTime"].asString().size(), 19u);

    EXPECT_EQ(parse(server.handle(
                  kAccount + "account_setpushtoken",
                  "loginKey=" + loginKey + "&goanftlfgdj_type=1&goanftlfgdj_token=tok" + kSuffix))["error"]
                  .asString(),
              "");
    EXPECT_EQ(parse(server.handle(kAccount + "account_logout", "loginKey=" + loginKey + kSuffix))["error"]
                  .asString(),
              "");
    // The session is gone: the next call with that key is refused as expired.
    EXPECT_EQ(
        parse(server.handle(kAccount + "account_getuserinfos", "loginKey=" + loginKey))["error"].asString(),
        "2");
}

TEST(GameServerTest, DemoWorldRefusesUnknownAccountsAndEmptyNicknames) {
    GameServer server;
    // The error codes tell the refusals apart: "1" for an unknown account, "3" for an empty
    // nickname, "2" for a call without a login key.
    EXPECT_EQ(
        parse(server.handle(kAccount + "account_login", "fhrmdlsgkwk_accountKey=nobody"))["error"].asString(),
        "1");
    EXPECT_EQ(parse(server.handle(kAccount + "account_add", "goanftlfgdj_nickName="))["error"].asString(),
              "3");
    EXPECT_EQ(parse(server.handle(kAccount + "account_getuserinfos", ""))["error"].asString(), "2");
    // The built-in account can log in without an account_add before it.
    const Json::Value seeded =
        parse(server.handle(kAccount + "account_login",
                            std::string("fhrmdlsgkwk_accountKey=") + krvserver::DemoWorld::kSeedAccountKey));
    EXPECT_EQ(seeded["error"].asString(), "");
}

TEST(GameServerTest, WorldDocumentSeedsTheAccountAndBadMembersKeepTheBuiltInOnes) {
    GameServer server;
    // Usable and unusable members are mixed on purpose. Of the three cards one has no key and one
    // is no object, so a single card remains; "items" and "battleParty" have the wrong type and
    // leave the built-in ones in place.
    const Json::Value world = parse(R"({
        "account": {"accountKey": "seed-1", "nick": "Seeded", "level": 4, "money": 77},
        "cards": [{"cardKey": "c1", "cardId": 9, "level": 2}, {"cardId": 3}, 5],
        "items": "not a list",
        "parties": {"questParty": ["c1", "", "", ""], "battleParty": 12},
        "quests": [{"world": 1,
                    "lands": [{"landId": 1, "stages": [{"stageId": 101, "stamina": 4, "cleared": true}]}]},
                   {"world": 7, "lands": []}],
        "resourceVersion": 3})");
    // Carried out of the lambda because a fatal assertion inside it would leave the lambda and not
    // the test.
    bool seeded = false;
    server.withWorld([&](krvserver::DemoWorld& demo) {
        seeded = demo.seed(world);
        // A document that is no object is refused, and the seed applied just before has to survive
        // it.
        EXPECT_FALSE(demo.seed(Json::Value("text")));
        demo.setVersionDocument(parse(R"({"ui.sdt": [1, 1, 10]})"));
    });
    ASSERT_TRUE(seeded);
    const Json::Value login = parse(
        server.handle(kAccount + "account_login", "fhrmdlsgkwk_accountKey=seed-1&fhrmdlsgkwk_language=en"));
    const std::string loginKey = login["data"]["loginInfo"]["key"].asString();
    const Json::Value data =
        parse(server.handle(kAccount + "account_getuserinfos", "loginKey=" + loginKey))["data"];
    EXPECT_EQ(data["userInfo"]["nick"].asString(), "Seeded");
    EXPECT_EQ(data["userInfo"]["money"].asInt(), 77);
    ASSERT_EQ(data["cardList"]["cardList"].size(), 1u);  // entries without a key are skipped
    EXPECT_EQ(data["cardList"]["cardList"][0]["key"].asString(), "c1");
    // The party names its card by key; the id is looked up from the card list, so "c1" becomes 9.
    EXPECT_EQ(data["questParty"]["party"]["ids"][0].asInt(), 9);
    EXPECT_EQ(data["itemList"]["itemList"].size(), 1u);  // the built-in items stay
    EXPECT_EQ(data["battleParty"]["party"]["slot"].size(), 8u);
    ASSERT_EQ(data["questList_1"]["questList"].size(), 1u);
    EXPECT_EQ(data["questList_1"]["questList"][0]["stageId"].asInt(), 101);
    // "cleared": true in the seed turns into a clear count of 1.
    EXPECT_EQ(data["questList_1"]["questList"][0]["clearCount"].asInt(), 1);
    EXPECT_EQ(data["resourceVersion"].asInt(), 3);

    // This path takes the login key under the name "key", not "loginKey".
    const Json::Value versions = parse(server.handle("/get_versiondocu", "key=" + loginKey + "&reqseq=1"));
    EXPECT_EQ(versions["error"].asString(), "");
    EXPECT_EQ(versions["data"]["ui.sdt"][2].asInt(), 10);
    EXPECT_EQ(parse(server.handle("/get_versiondocu", "key=stale"))["error"].asString(), "2");
}

}  // namespace
