/*
 * Tests the start of a quest battle in the demo world: what an attack answers, what it costs, and
 * when a friend may help. The fixture seeds one account, two stages and two friends, logs in, and
 * keeps the login key that its helpers put into each request. Stamina and the daily help depend on
 * time, so the world reads a clock the tests advance. Refusals are told apart by their error code,
 * and the tests also look at the state to see that a refused attack changed nothing.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

Json::Value call(DemoWorld& world, const std::string& path, const std::string& body) {
    const auto reply = world.handle(path, FormBody::parse(body));
    EXPECT_TRUE(reply.has_value()) << path;
    return reply ? krvtest::parseJson(*reply) : Json::Value();
}

// A world of one account and two stages: one with the battle described, one with only its monsters.
class QuestAttackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Json::Value seed(Json::objectValue);
        seed["account"]["accountKey"] = "acc-1";
        seed["account"]["nick"] = "Kim";
        Json::Value quests(Json::arrayValue);
        Json::Value world(Json::objectValue);
        world["world"] = 1;
        Json::Value plain = krvtest::parseJson(R"({"stageId": 102, "monsters": [5, 6, 7, 8, 9]})");
        Json::Value gimmicks = krvtest::parseJson(R"({"stageId": 101, "monsters": [1, 2], "battle": {
            "gimmicks": [{"type": 6, "num": 2, "pos": 3515}, {"type": 12, "num": 1, "pos": 43}],
            "monsters": [{"monsterId": 1, "o1Type": 1, "o1Num": 2, "o1Pos": 6222}]}})");
        // Subscripting a null value creates the missing land and its stage list, so nothing has to
        // be built beforehand. 101 goes in first and 102 after it.
        world["lands"][0]["stages"].append(gimmicks);
        world["lands"][0]["stages"].append(plain);
        quests.append(world);
        seed["quests"] = quests;
        // The friends differ on purpose: fr-1 has a leader card of its own, while fr-2 has only
        // the cards in its slots.
        seed["friends"] = krvtest::parseJson(R"([
            {"key": "fr-1", "nick": "Aria", "level": 24, "slot": [21, 1, 2, 3],
             "leaderCard": {"cardId": 21, "level": 24, "atk": 780, "hp": 1860}},
            {"key": "fr-2", "nick": "Bram", "level": 17, "slot": [15, 0, 0, 0]}])");
        // Set before the seed and the login so that both use the test's time. The lambda reads the
        // member at each call, so adding to now moves the world's time; now is declared before
        // demo and so outlives it.
        demo.setClock([this] { return now; });
        ASSERT_TRUE(demo.seed(seed));
        loginKey = call(demo, "/vobrkdnn11/vobrkaccount/account_login",
                        "fhrmdlsgkwk_accountKey=acc-1")["data"]["loginInfo"]["key"]
                       .asString();
        ASSERT_FALSE(loginKey.empty());
    }

    Json::Value attack(int world, int stage) {
        return call(demo, "/vobrkdnn11/vobrkquest/quest_attack",
                    "loginKey=" + loginKey + "&goanftlfgdj_questId=" + std::to_string(stage) +
                        "&goanftlfgdj_worldId=" + std::to_string(world) + "&reqseq=3");
    }

    // An empty friend code is sent as an empty member and means an attack without a helper.
    Json::Value attackBoss(int stage, const std::string& friendCode) {
        return call(demo, "/vobrkdnn11/vobrkquest/quest_attackboss",
                    "loginKey=" + loginKey + "&goanftlfgdj_questId=" + std::to_string(stage) +
                        "&goanftlfgdj_worldId=1&goanftlfgdj_friendCode1=" + friendCode);
    }
    // The friends_getlist entry of a friend.
    Json::Value listed(const std::string& key) {
        const Json::Value list = call(demo, "/vobrkdnn11/vobrkfriends/friends_getlist",
                                      "loginKey=" + loginKey)["data"]["friendList"];
        for (const Json::Value& entry : list)
            if (entry["key"].asString() == key) return entry;
        // Null stands for a friend who is not listed. Its members read as false or 0, which is why
        // a test should also look at a value such as the slot.
        return Json::Value();
    }

    std::int64_t now = 1400000000;
    DemoWorld demo;
    std::string loginKey;
};

TEST_F(QuestAttackTest, TheAttackAnswersWithTheStagesMonstersPatchesAndGimmicks) {
    const Json::Value reply = attack(1, 101);
    EXPECT_EQ(reply["error"].asString(), "");
    const Json::Value& info = reply["data"]["questInfo"];
    EXPECT_EQ(info["stageId"].asInt(), 101);
    ASSERT_EQ(info["scene"].size(), 2u);
    // Two monsters over two areas make one each.
    EXPECT_EQ(info["scene"][0]["enemy"], krvtest::parseJson("[1]"));
    EXPECT_EQ(info["scene"][1]["enemy"], krvtest::parseJson("[2]"));
    EXPECT_EQ(info["monster"][0]["o1Type"].asInt(), 1);
    EXPECT_EQ(info["monster"][0]["o1Pos"].asInt(), 6222);
    // Gimmicks are numbered in the order of the stage's list: the first fills o1, the second o2,
    // and a place without one answers type 0.
    EXPECT_EQ(info["o1Type"].asInt(), 6);
    EXPECT_EQ(info["o1Num"].asInt(), 2);
    EXPECT_EQ(info["o1Pos"].asInt(), 3515);
    EXPECT_EQ(info["o2Type"].asInt(), 12);
    EXPECT_EQ(info["o3Type"].asInt(), 0);
    EXPECT_EQ(demo.state().part("quest")["lastAttack"]["questId"].asInt(), 101);
    EXPECT_EQ(demo.state().part("quest")["lastAttack"]["worldId"].asInt(), 1);
}

TEST_F(QuestAttackTest, AStageWithoutABattleFightsItsMonstersInTwoAreas) {
    const Json::Value info = attack(1, 102)["data"]["questInfo"];
    ASSERT_EQ(info["scene"].size(), 2u);
    // An odd count puts the extra monster in the first area: five split into three and two.
    EXPECT_EQ(info["scene"][0]["enemy"], krvtest::parseJson("[5, 6, 7]"));
    EXPECT_EQ(info["scene"][1]["enemy"], krvtest::parseJson("[8, 9]"));
    EXPECT_EQ(info["monster"], Json::Value(Json::arrayValue));
    EXPECT_EQ(info["o1Type"].asInt(), 0);
}

TEST_F(QuestAttackTest, AttacksSpendTheStagesStaminaAndAShortPoolRefusesWith51) {
    // The pool is traced through the test: 5 less 3 leaves 2, which is too little for the next
    // attack. A minute later it is 3, and the attack takes it to 0. The refused attacks in between
    // must cost nothing for this to come out.
    demo.state().profile["stamina"] = 5;
    demo.state().profile["maxStamina"] = 30;
    Json::Value reply = attack(1, 102);  // three a stage
    ASSERT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["stamina"].asInt(), 2);
    EXPECT_TRUE(reply["data"]["lastStaminaTime"].isString());
    EXPECT_TRUE(reply["data"]["money"].isInt());
    reply = attack(1, 101);
    EXPECT_EQ(reply["error"].asString(), "51");
    EXPECT_EQ(demo.state().profile["stamina"].asInt(), 2);
    EXPECT_EQ(demo.state().part("quest")["lastAttack"]["questId"].asInt(), 102);  // the refused one is not
    EXPECT_EQ(attackBoss(101, "")["error"].asString(), "51");
    now += 60;  // a point a minute
    EXPECT_EQ(attack(1, 101)["data"]["stamina"].asInt(), 0);
}

TEST_F(QuestAttackTest, TheBossAttackBorrowsAFriendsLeaderOnceADay) {
    EXPECT_FALSE(listed("fr-1")["didHelpQuest"].asBool());
    EXPECT_EQ(listed("fr-1")["slot"][0].asInt(), 21);
    // The list does not show the leader card; it is handed over by the boss attack alone.
    EXPECT_FALSE(listed("fr-1").isMember("leaderCard"));

    Json::Value reply = attackBoss(101, "fr-1");
    ASSERT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["questInfo"]["stageId"].asInt(), 101);
    ASSERT_EQ(reply["data"]["friendCard"].size(), 1u);
    EXPECT_EQ(reply["data"]["friendCard"][0]["cardId"].asInt(), 21);
    EXPECT_EQ(reply["data"]["friendCard"][0]["atk"].asInt(), 780);
    EXPECT_EQ(reply["data"]["friendInfo"][0]["nick"].asString(), "Aria");
    // The boss attack is what marks the friend as used, and the list reports it at once.
    EXPECT_TRUE(listed("fr-1")["didHelpQuest"].asBool());

    // A friend who helped today, or one the player does not have, lends nothing.
    EXPECT_EQ(attackBoss(101, "fr-1")["error"].asString(), "1");
    EXPECT_EQ(attackBoss(101, "stranger")["error"].asString(), "1");
    reply = attackBoss(101, "");
    EXPECT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["friendCard"].size(), 0u);
    // Without a card of its own a friend lends its first party card.
    EXPECT_EQ(attackBoss(102, "fr-2")["data"]["friendCard"][0]["cardId"].asInt(), 15);

    // A full day on, the date has changed whatever the hour was at the start.
    now += 24 * 60 * 60;
    EXPECT_FALSE(listed("fr-1")["didHelpQuest"].asBool());
}

TEST_F(QuestAttackTest, AnUnknownStageAWrongWorldOrNoSessionIsRefused) {
    EXPECT_EQ(attack(1, 999)["error"].asString(), "1");
    // Stage 101 exists, but in world 1; the pair has to match.
    EXPECT_EQ(attack(0, 101)["error"].asString(), "1");
    // The helpers read the member at each call, so the next attack goes out with this unknown key
    // and gets "2", the session's refusal, not the stage's "1".
    loginKey = "stale";
    EXPECT_EQ(attack(1, 101)["error"].asString(), "2");
}

}  // namespace
