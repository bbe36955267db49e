// The demo world's end of a quest battle: what the clear pays and opens, the level it may raise, what
// the fail leaves, and the lobby's fight end on the player's record.
#include <gtest/gtest.h>
#include <json/json.h>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "host/server/world/QuestClear.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

// An unanswered path fails the test without stopping it and gives null, on which the callers'
// subscripts read as empty.
Json::Value call(DemoWorld& world, const std::string& path, const std::string& body) {
    const auto reply = world.handle(path, FormBody::parse(body));
    EXPECT_TRUE(reply.has_value()) << path;
    return reply ? krvtest::parseJson(*reply) : Json::Value();
}

// One account at level 3 with 120 experience, one land of three stages: the first cleared, the second
// carrying an item code, a battle of 150 gold.
class QuestClearWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The numbers are chosen so that stage 2 stays below the next level and stage 3 passes it:
        // the level after 3 begins at 150 experience, and the account starts at 120. Stage 2 has a
        // gold value of its own; the other two have none.
        Json::Value seed = krvtest::parseJson(R"({
            "account": {"accountKey": "acc-1", "nick": "Kim", "level": 3, "exp": 120, "money": 1000,
                        "stamina": 20, "maxStamina": 30, "battleGauge": 2, "maxBattleGauge": 10},
            "quests": [{"world": 0, "lands": [{"landId": 1, "stages": [
                {"stageId": 1, "monsters": [1], "cleared": true},
                {"stageId": 2, "monsters": [2], "item": ["I7", "C3", "I0"], "battle": {"gold": 150}},
                {"stageId": 3, "monsters": [3]}]}]}]})");
        ASSERT_TRUE(demo.seed(seed));
        loginKey = call(demo, "/vobrkdnn11/vobrkaccount/account_login",
                        "fhrmdlsgkwk_accountKey=acc-1")["data"]["loginInfo"]["key"]
                       .asString();
        ASSERT_FALSE(loginKey.empty());
    }

    Json::Value quest(const char* action, int stage) {
        return call(demo, std::string("/vobrkdnn11/vobrkquest/") + action,
                    "loginKey=" + loginKey + "&goanftlfgdj_questId=" + std::to_string(stage) +
                        "&goanftlfgdj_worldId=0");
    }
    // Attacks first, as a battle would, and reports a refused attack before it asks for the clear.
    Json::Value clear(int stage) {
        EXPECT_EQ(quest("quest_attack", stage)["error"].asString(), "");
        return quest("quest_clear", stage);
    }

    DemoWorld demo;
    std::string loginKey;
};

TEST_F(QuestClearWorldTest, AFirstClearPaysOpensTheNextStageAndRaisesTheLevel) {
    const Json::Value reply = clear(2);
    ASSERT_EQ(reply["error"].asString(), "");
    const Json::Value& data = reply["data"];
    EXPECT_EQ(data["quest"]["stageId"].asInt(), 2);
    EXPECT_EQ(data["quest"]["clearCount"].asInt(), 1);
    EXPECT_EQ(data["nextQuest"]["stageId"].asInt(), 3);
    EXPECT_EQ(data["nextQuest"]["land"].asInt(), 1) << "the next quest's land names its world from 1";
    // gainedGold is the stage's own 150, while the money reward below also includes the first
    // clear's bonus.
    EXPECT_EQ(data["gainedGold"].asInt(), 150);
    // 120 and 20 make 140, ten short of the next level.
    EXPECT_EQ(data["gainedExp"].asInt(), 20);
    // The stage's 150 and the first clear's bonus of 50 a stage index, as one gold reward.
    EXPECT_EQ(data["money"]["count"].asInt(), 250);
    // The 1000 the account was seeded with and the reward of 250.
    EXPECT_EQ(data["money"]["total"].asInt(), 1250);
    // The first code in the stage's list, "I7", gives the item id 7.
    EXPECT_EQ(data["item"]["itemId"].asInt(), 7) << "the stage's item on its first clear";
    // 140 experience is level 3 still; nothing raised.
    EXPECT_FALSE(data["levelUp"].asBool());
    EXPECT_EQ(data["accountInfo"]["level"].asInt(), 3);
    EXPECT_EQ(data["accountInfo"]["nextExp"].asInt(), 150) << "the top bar's experience of the next level";

    // Stage 3 pays 30 experience, so 140 becomes 170 and passes 150. The next threshold is then
    // 260, and one level adds 2 to the stamina limit and 1 to the battle gauge limit.
    const Json::Value next = clear(3);
    ASSERT_EQ(next["error"].asString(), "");
    EXPECT_TRUE(next["data"]["levelUp"].asBool()) << "170 experience reaches level 4";
    const Json::Value& account = next["data"]["accountInfo"];
    EXPECT_EQ(account["level"].asInt(), 4);
    EXPECT_EQ(account["exp"].asInt(), 170);
    EXPECT_EQ(account["nextExp"].asInt(), 260);
    EXPECT_EQ(account["maxStamina"].asInt(), 32);
    EXPECT_EQ(account["maxBattleGauge"].asInt(), 11);
    EXPECT_EQ(account["stamina"].asInt(), 32) << "a level reached fills the pools";
    // The member is left out altogether, not sent as null, so the check is for its presence.
    EXPECT_FALSE(next["data"].isMember("nextQuest")) << "the last stage opens nothing";
}

TEST(QuestClearNextWorldTest, TheFirstWorldsLastStageOpensTheSecondWorld) {
    DemoWorld demo;
    // Two worlds, the first with a single stage, so that its first clear is also its last and has
    // to look into the next world for what it opens.
    ASSERT_TRUE(demo.seed(krvtest::parseJson(R"({
        "account": {"accountKey": "acc-1", "nick": "Kim", "level": 3, "exp": 120, "money": 1000,
                    "stamina": 20, "maxStamina": 30, "battleGauge": 2, "maxBattleGauge": 10},
        "quests": [{"world": 0, "lands": [{"landId": 1, "stages": [{"stageId": 1, "monsters": [1]}]}]},
                   {"world": 1, "lands": [{"landId": 1, "stages": [{"stageId": 101, "monsters": [2]},
                                                                   {"stageId": 102, "monsters": [3]}]}]}]})")));
    const std::string key = call(demo, "/vobrkdnn11/vobrkaccount/account_login",
                                 "fhrmdlsgkwk_accountKey=acc-1")["data"]["loginInfo"]["key"]
                                .asString();
    // Takes the world as an argument, unlike the fixture's helper, which is fixed to world 0.
    const auto quest = [&](const char* action, int stage, int worldId) {
        return call(demo, std::string("/vobrkdnn11/vobrkquest/") + action,
                    "loginKey=" + key + "&goanftlfgdj_questId=" + std::to_string(stage) +
                        "&goanftlfgdj_worldId=" + std::to_string(worldId));
    };
    ASSERT_EQ(quest("quest_attack", 1, 0)["error"].asString(), "");
    const Json::Value first = quest("quest_clear", 1, 0)["data"];
    EXPECT_EQ(first["nextQuest"]["stageId"].asInt(), 101);
    // The number comes from the world, 1 in the seed and 2 when counted from 1; the stage's own
    // landId is 1 and would give another answer.
    EXPECT_EQ(first["nextQuest"]["land"].asInt(), 2) << "the second world, counted from 1";
    // The second world's last stage has no world after it.
    ASSERT_EQ(quest("quest_attack", 102, 1)["error"].asString(), "");
    EXPECT_FALSE(quest("quest_clear", 102, 1)["data"].isMember("nextQuest"));
}

TEST_F(QuestClearWorldTest, ARepeatedClearPaysGoldOnlyAndTheFailSpendsNothing) {
    // The seed marks stage 1 as cleared, which counts as one clear, so this one makes two. It pays
    // 100 gold without the first clear's bonus, names no next stage and gives no item.
    const Json::Value again = clear(1);
    ASSERT_EQ(again["error"].asString(), "");
    EXPECT_EQ(again["data"]["quest"]["clearCount"].asInt(), 2);
    EXPECT_FALSE(again["data"].isMember("nextQuest"));
    EXPECT_FALSE(again["data"].isMember("item"));
    EXPECT_EQ(again["data"]["money"]["count"].asInt(), 100);

    EXPECT_EQ(quest("quest_attack", 2)["error"].asString(), "");
    const Json::Value failed = quest("quest_fail", 2);
    EXPECT_EQ(failed["error"].asString(), "");
    // Sent through quest and not clear, so that no new attack comes between the fail and this
    // clear. The count must be 1 and the first clear's bonus still due.
    const Json::Value cleared = quest("quest_clear", 2);
    EXPECT_EQ(cleared["data"]["quest"]["clearCount"].asInt(), 1) << "the fail counted nothing";
    // 1000 from the seed, 100 for the repeated stage and 250 for this one make 1350.
    EXPECT_EQ(cleared["data"]["accountInfo"]["money"].asInt(), 1350)
        << "100, then 150 and the first clear's 100";
    EXPECT_NE(quest("quest_fail", 9)["error"].asString(), "") << "no such stage";
}

TEST_F(QuestClearWorldTest, LevelsByExperience) {
    struct Case {
        int level;
        int exp;
        int reached;
    };
    // Thresholds are inclusive: 150 reaches level 4, 259 is still 4, and 260 is 5. One call can
    // climb several levels, as 500 takes 3 to 6. Too little experience does not lower a level (5
    // with 0 stays 5), a level of 0 is raised to 1, and 999999 stops at 99.
    for (const Case& c : std::vector<Case>{{3, 120, 3},
                                           {3, 150, 4},
                                           {3, 259, 4},
                                           {3, 260, 5},
                                           {3, 500, 6},
                                           {5, 0, 5},
                                           {0, 0, 1},
                                           {98, 999999, 99}})
        EXPECT_EQ(krvserver::levelForExperience(c.level, c.exp), c.reached) << c.level << "/" << c.exp;
}

TEST_F(QuestClearWorldTest, TheFightEndUpdatesTheLobbyRecord) {
    const std::string path = "/vobrkdnn11/vobrkbattle/battleNew_attackEnd";
    // The record is read first because the test does not set its starting values; the checks below
    // compare against this reading.
    const Json::Value before =
        call(demo, "/vobrkdnn11/vobrkbattle/battleNew_getBattleInfo", "loginKey=" + loginKey);
    const Json::Value& info = before["data"]["myBattleInfo"];
    const Json::Value won = call(demo, path, "loginKey=" + loginKey + "&win=1")["data"]["myBattleResult"];
    EXPECT_EQ(won["battleWin"].asInt(), info["battleWin"].asInt() + 1);
    EXPECT_EQ(won["winningStreak"].asInt(), info["winningStreak"].asInt() + 1);
    // The reply gives both the points won and the new total, and the two have to agree with the
    // old total.
    EXPECT_EQ(won["battlePoint"].asInt(), info["battlePoint"].asInt() + won["getBattlePoint"].asInt());
    EXPECT_GT(won["getBattlePoint"].asInt(), 0);
    // A smaller number is the better rank; a win may leave it where it was.
    EXPECT_LE(won["rankDaily"].asInt(), info["rankDaily"].asInt()) << "points never lower the rank";
    // win=2 reports a loss. The earlier win did not touch the losses, so the first reading still
    // serves as the base, while the streak falls back to 0.
    const Json::Value lost = call(demo, path, "loginKey=" + loginKey + "&win=2")["data"]["myBattleResult"];
    EXPECT_EQ(lost["battleLose"].asInt(), info["battleLose"].asInt() + 1);
    EXPECT_EQ(lost["winningStreak"].asInt(), 0);
    // A result that is neither a win nor a loss is refused.
    EXPECT_NE(call(demo, path, "loginKey=" + loginKey + "&win=0")["error"].asString(), "");
}

}  // namespace

namespace {

// A dungeon's sixth stage is its boss: its record names the boss, so the stage row can show its face.
TEST(QuestBossStageWorldTest, TheBossStageNamesItsBossAndTheOthersNone) {
    DemoWorld demo;
    Json::Value stages(Json::arrayValue);
    // Each stage gets two monsters, its id and its id plus 10, so the expected boss tells which of
    // the two was taken.
    for (int id = 1; id <= 6; ++id)
        stages.append(krvtest::parseJson("{\"stageId\": " + std::to_string(id) + ", \"monsters\": [" +
                                         std::to_string(id) + ", " + std::to_string(id + 10) + "]}"));
    Json::Value seed = krvtest::parseJson(R"({"account": {"accountKey": "acc-1", "nick": "Kim"},
        "quests": [{"world": 0, "lands": [{"landId": 1}]}]})");
    // The stages are put into the parsed seed afterwards, as they are built in a loop.
    seed["quests"][0]["lands"][0]["stages"] = stages;
    ASSERT_TRUE(demo.seed(seed));
    const Json::Value& records = demo.state().quests[0];
    ASSERT_EQ(records.size(), 6u);
    // The first five records lack the member entirely; a bossId of 0 would fail here.
    for (Json::ArrayIndex i = 0; i < 5; ++i) EXPECT_FALSE(records[i].isMember("bossId")) << i;
    // The sixth stage has the monsters 6 and 16, and its boss is the last of them.
    EXPECT_EQ(records[5]["bossId"].asInt(), 16);
}

}  // namespace
