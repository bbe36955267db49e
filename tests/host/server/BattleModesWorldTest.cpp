// The demo world's fights outside the quest road: the devil's castle, the daily dungeons, raids, the
// world boss's fight and the invitation from a battle.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

// Each test starts from a fresh world with one logged-in account of 40 gems (cash) and 1000 money.
// Requests go through send(), and the results are compared both in the replies and in the world's
// own state.
class BattleModesWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Json::Value seed =
            krvtest::parseJson(R"({"account": {"accountKey": "acc-1", "nick": "Kim", "cash": 40,
            "money": 1000, "exp": 0},
            "quests": [{"world": 0, "lands": [{"stages": [{"stageId": 1, "monsters": [3, 4]},
                                                         {"stageId": 2, "monsters": [5]}]}]}]})");
        ASSERT_TRUE(demo.seed(seed));
        // Sent through call() and not send(), as there is no log-in key yet. If an assertion in
        // SetUp() fails, the test body does not run.
        loginKey =
            call("account", "account_login", "fhrmdlsgkwk_accountKey=acc-1")["data"]["loginInfo"]["key"]
                .asString();
        ASSERT_FALSE(loginKey.empty());
    }

    Json::Value call(const std::string& module, const std::string& action, const std::string& body) {
        const auto reply = demo.handle("/vobrkdnn11/vobrk" + module + "/" + action, FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << action;
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    // The "&" between key and body is added here, so bodies are passed without one, unlike a body
    // that starts with its own separator; an empty body adds nothing.
    Json::Value send(const std::string& module, const std::string& action, const std::string& body = "") {
        return call(module, action, "loginKey=" + loginKey + (body.empty() ? "" : "&" + body));
    }
    // Reads the world's state and not a reply, so a test can tell whether a refused call has left
    // the amounts alone. An absent entry reads as 0.
    int profile(const char* name) { return demo.state().profile[name].asInt(); }

    // Both values have to fit the run in progress: the seq names the run, the floor is the one
    // being cleared.
    Json::Value clearFloor(int seq, int floor) {
        return send("devil", "devil_clear",
                    "goanftlfgdj_seq=" + std::to_string(seq) + "&goanftlfgdj_floor=" + std::to_string(floor));
    }

    DemoWorld demo;
    std::string loginKey;
};

TEST_F(BattleModesWorldTest, ACastleRunClimbsTwelveFloorsPayingEachAndEndsOnTheLast) {
    const Json::Value attack =
        send("devil", "devil_attack", "goanftlfgdj_devilMode=0&goanftlfgdj_freePlay=0");
    ASSERT_EQ(attack["error"].asString(), "");
    const Json::Value& first = attack["data"]["devilInfo"];
    const int seq = first["seq"].asInt();
    EXPECT_EQ(first["floor"].asInt(), 1);
    EXPECT_EQ(first["scene"][0]["enemy"], krvtest::parseJson("[101, 102]"));
    // The first floor's devils are tamed by the floor's patches.
    EXPECT_EQ(first["monster"][0]["monsterId"].asInt(), 101);
    EXPECT_LT(first["monster"][0]["atk"].asInt(), 100);
    EXPECT_EQ(attack["data"]["devilTicket"].asInt(), 4);

    // The two wrong calls come before the right one on purpose of order: floor 1 can still be
    // cleared afterwards, which shows that a refusal does not move the run on.
    EXPECT_EQ(clearFloor(seq + 1, 1)["error"].asString(), "1") << "another run's seq";
    EXPECT_EQ(clearFloor(seq, 2)["error"].asString(), "1") << "a floor not reached";
    // Taken after the attack and the refused calls, so the difference of 100 is the pay for floor
    // 1 alone.
    const int money = profile("money");
    const Json::Value second = clearFloor(seq, 1);
    ASSERT_EQ(second["error"].asString(), "");
    EXPECT_EQ(second["data"]["devilInfo"]["floor"].asInt(), 2);
    // Floor 1 had devils 101 and 102, floor 2 goes on with 103 and 104.
    EXPECT_EQ(second["data"]["devilInfo"]["scene"][0]["enemy"], krvtest::parseJson("[103, 104]"));
    EXPECT_EQ(second["data"]["devilInfo"]["monster"].size(), 0u) << "from the second floor at full strength";
    EXPECT_EQ(profile("money"), money + 100);

    // Floors 2 to 11 are cleared in the loop. Floor 12 is cleared on its own because its reply
    // differs: no devilInfo follows, as there is no next floor.
    for (int floor = 2; floor < 12; ++floor) ASSERT_EQ(clearFloor(seq, floor)["error"].asString(), "");
    const Json::Value last = clearFloor(seq, 12);
    ASSERT_EQ(last["error"].asString(), "");
    EXPECT_FALSE(last["data"].isMember("devilInfo"));
    EXPECT_EQ(clearFloor(seq, 12)["error"].asString(), "1") << "the run is over";
    // The count of full clears stays at one, although the last floor was sent twice.
    EXPECT_EQ(demo.state().part("devil")["allClears"].asInt(), 1);
}

TEST_F(BattleModesWorldTest, ACastleContinueCostsTheFloorsPriceAndAFailEndsTheRun) {
    const int seq =
        send("devil", "devil_attack", "goanftlfgdj_freePlay=1")["data"]["devilInfo"]["seq"].asInt();
    // The continue costs 3 gems here, from 40 to 37, and the reply and the profile must give the
    // same rest.
    const Json::Value revived = send("devil", "devil_continue", "goanftlfgdj_floor=0");
    ASSERT_EQ(revived["error"].asString(), "");
    EXPECT_EQ(revived["data"]["gem"].asInt(), 37);
    EXPECT_EQ(profile("cash"), 37);
    // One gem below the price of 3, the nearest amount that has to be refused; the 2 gems must
    // still be there afterwards.
    demo.state().profile["cash"] = 2;
    EXPECT_EQ(send("devil", "devil_continue")["error"].asString(), "1") << "short of gems";
    EXPECT_EQ(profile("cash"), 2);

    EXPECT_EQ(send("devil", "devil_fail", "goanftlfgdj_seq=" + std::to_string(seq))["error"].asString(), "");
    // The same seq was good until the fail, so this refusal shows that the run has ended.
    EXPECT_EQ(clearFloor(seq, 1)["error"].asString(), "1");
    EXPECT_EQ(send("devil", "devil_continue")["error"].asString(), "1");
    // The one free ticket is spent.
    EXPECT_EQ(send("devil", "devil_attack", "goanftlfgdj_freePlay=1")["error"].asString(), "1");
}

TEST_F(BattleModesWorldTest, ADailyDungeonPaysItsLevelOnAClearOnly) {
    // Levels 0 and 5 are refused, while level 1 is accepted further down.
    for (const char* level : {"0", "5"})
        EXPECT_EQ(
            send("dailydungeon", "dailydungeon_attack", std::string("level=") + level)["error"].asString(),
            "1");
    // The refused attacks above have opened no fight, so there is nothing to end.
    EXPECT_EQ(send("dailydungeon", "dailydungeon_attackEnd", "clear=1")["error"].asString(), "1")
        << "no attack";

    const Json::Value attack = send("dailydungeon", "dailydungeon_attack", "level=1");
    ASSERT_EQ(attack["error"].asString(), "");
    EXPECT_GT(attack["data"]["seq"].asInt(), 0);
    EXPECT_FALSE(attack["data"]["scene"].empty());
    // Measured before the first clear and used for both endings: the clear adds 200, and the later
    // fight ended with clear=0 must leave the same sum.
    const int money = profile("money");
    EXPECT_EQ(send("dailydungeon", "dailydungeon_attackEnd", "clear=1")["data"]["gainedGold"].asInt(), 200);
    EXPECT_EQ(profile("money"), money + 200);
    EXPECT_EQ(demo.state().part("dailydungeon")["clears"]["1"].asInt(), 1);

    // The level can be entered again after a clear. Ending it with clear=0 is no error, but it
    // pays nothing and the count of clears stays at 1.
    send("dailydungeon", "dailydungeon_attack", "level=1");
    EXPECT_EQ(send("dailydungeon", "dailydungeon_attackEnd", "clear=0")["error"].asString(), "");
    EXPECT_EQ(profile("money"), money + 200);
    EXPECT_EQ(demo.state().part("dailydungeon")["clears"]["1"].asInt(), 1);
}

TEST_F(BattleModesWorldTest, ARaidsTurnsListTheBlowsSinceTheLastSeenAndTheBossFallsWithinFiveTurns) {
    EXPECT_EQ(
        send("raid", "raid_firstattack", "goanftlfgdj_bossId=0&goanftlfgdj_level=1")["error"].asString(),
        "1");
    const Json::Value opened = send("raid", "raid_firstattack", "goanftlfgdj_bossId=1&goanftlfgdj_level=1");
    ASSERT_EQ(opened["error"].asString(), "");
    const Json::Value& raid = opened["data"]["raidInfo"];
    const std::string key = raid["key"].asString();
    // The full health is kept as the base for the figures below; a raid just opened stands at that
    // value and has no log.
    const int health = raid["maxHp"].asInt();
    EXPECT_EQ(raid["hp"].asInt(), health);
    EXPECT_FALSE(raid.isMember("log"));

    // One turn of the player: the damage dealt, and the seq from which blows are to be listed.
    const auto turn = [&](int damage, int lastSeq) {
        return send("raid", "raid_turnover",
                    "goanftlfgdj_raidKey=" + key + "&goanftlfgdj_damage=" + std::to_string(damage) +
                        "&goanftlfgdj_lastSeq=" + std::to_string(lastSeq));
    };
    // A turn adds two blows, the player's 100 and then one of a fifth of the boss's full health,
    // and both come off what remains. With a health of 1000, for instance, that would leave 1000 -
    // 100 - 200 = 700.
    const Json::Value first = turn(100, 0)["data"];
    ASSERT_EQ(first["damageList"].size(), 2u);
    EXPECT_EQ(first["damageList"][0]["nick"].asString(), "Kim");
    EXPECT_EQ(first["damageList"][0]["damage"].asInt(), 100);
    EXPECT_EQ(first["damageList"][1]["damage"].asInt(), health / 5);
    EXPECT_EQ(first["remainHP"].asInt(), health - 100 - health / 5);
    // The client asks from the seq after the newest it saw.
    const Json::Value second = turn(0, 3)["data"];
    ASSERT_EQ(second["damageList"].size(), 2u);
    EXPECT_EQ(second["damageList"][0]["seq"].asInt(), 3);

    int remain = second["remainHP"].asInt();
    // Each turn adds two blows, so the next seq to ask from grows by 2: 5, 7, 9 and so on. The
    // player deals 0, which leaves the other blow to bring the boss down. The limit of 20 keeps
    // the loop finite if the health does not reach 0.
    for (int seen = 5; remain > 0 && seen < 20; seen += 2) remain = turn(0, seen)["data"]["remainHP"].asInt();
    EXPECT_EQ(remain, 0);
    // A fallen boss has its own code for a turn, 10000, whereas a new attack on it gets the
    // general "1".
    EXPECT_EQ(turn(10, 20)["error"].asString(), "10000") << "a turn on a fallen boss";
    EXPECT_EQ(send("raid", "raid_attack", "goanftlfgdj_raidKey=" + key)["error"].asString(), "1");
    // Ending the first attack works once after the fall; the same call repeated is refused.
    EXPECT_EQ(send("raid", "raid_firstattackend", "goanftlfgdj_raidKey=" + key)["error"].asString(), "");
    EXPECT_EQ(send("raid", "raid_firstattackend", "goanftlfgdj_raidKey=" + key)["error"].asString(), "1");
    EXPECT_EQ(
        send("raid", "raid_turnover", "goanftlfgdj_raidKey=nope&goanftlfgdj_damage=1")["error"].asString(),
        "1");
}

TEST_F(BattleModesWorldTest, TheWorldBossesTurnsLowerItsHealthAndRankThePlayerUntilItFalls) {
    // The hub's list shows the boss the fight has left, with blows to strike.
    const Json::Value list = send("worldboss", "worldboss_getlist")["data"];
    // The version comes from the list and is sent with the attack; version 99 is refused.
    const int version = list["period"]["version"].asInt();
    EXPECT_GT(list["worldbosslist"]["atk"].asInt(), 0);
    // Health travels as text, so it is parsed into 64 bits for the sums and turned back into text
    // for the comparisons.
    const std::int64_t health = std::stoll(list["WorldBossCurrentHp"].asString());
    EXPECT_EQ(send("worldboss", "worldboss_attack", "xnelakstp_bossversion=99")["error"].asString(), "1");
    const Json::Value attack =
        send("worldboss", "worldboss_attack", "xnelakstp_bossversion=" + std::to_string(version));
    ASSERT_EQ(attack["error"].asString(), "");
    EXPECT_EQ(attack["data"]["WorldBossCurrentHp"].asString(), list["WorldBossCurrentHp"].asString());
    EXPECT_GT(attack["data"]["s_attack"]["time_attack_gem"].asInt(), 0);
    EXPECT_EQ(attack["data"]["ranking"]["damageRank"].asInt(), 6) << "below every other fighter";

    // The turns name version 7 outright, the version for which the world accepts blows here;
    // version 2 is refused below.
    const auto turn = [&](int damage, int blocks) {
        return send("worldboss", "worldboss_turnover",
                    "xnelakstp_bossversion=7&xnelakstp_damage=" + std::to_string(damage) +
                        "&xnelakstp_block=" + std::to_string(blocks));
    };
    // One turn of 50000 damage lifts the player from damage rank 6 to 2, and 500 blocks give block
    // rank 2. This is the first turn counted, hence seq 1.
    const Json::Value hit = turn(50000, 500)["data"];
    EXPECT_EQ(hit["WorldBossCurrentHp"].asString(), std::to_string(health - 50000));
    EXPECT_EQ(hit["seq"].asInt(), 1);
    EXPECT_EQ(hit["ranking"]["damageRank"].asInt(), 2);
    EXPECT_EQ(hit["ranking"]["blockRank"].asInt(), 2);
    // Negative damage would raise the boss's health, so it has to be refused. The list read again
    // below shows that neither this turn nor the one against version 2 changed the health.
    EXPECT_EQ(turn(-1, 0)["error"].asString(), "1");
    EXPECT_EQ(send("worldboss", "worldboss_turnover", "xnelakstp_bossversion=2&xnelakstp_damage=1")["error"]
                  .asString(),
              "1")
        << "a boss gone by";
    EXPECT_EQ(send("worldboss", "worldboss_getlist")["data"]["WorldBossCurrentHp"].asString(),
              std::to_string(health - 50000));
    // Far more than the health left, yet still within a 32-bit int; the answer has to stop at "0"
    // and not go below.
    EXPECT_EQ(turn(2000000000, 0)["data"]["WorldBossCurrentHp"].asString(), "0");
    EXPECT_EQ(turn(10, 1)["error"].asString(), "10000") << "once beaten";
    // Attacking a beaten boss answers 20000, while a turn on it answers 10000.
    EXPECT_EQ(send("worldboss", "worldboss_attack", "xnelakstp_bossversion=7")["error"].asString(), "20000");

    // The end of the attack is still accepted after the boss has fallen, and the total it reports
    // is kept in the world's state.
    const Json::Value end =
        send("worldboss", "worldboss_attack_end",
             "xnelakstp_bossversion=7&xnelakstp_total_damage=950000&xnelakstp_total_blockcount=500");
    ASSERT_EQ(end["error"].asString(), "");
    EXPECT_EQ(demo.state().part("worldboss")["lastAttackEnd"]["totalDamage"].asInt(), 950000);
    EXPECT_EQ(end["data"]["ranking"]["damageRank"].asInt(), 1);
}

TEST_F(BattleModesWorldTest, SpecialTimeCostsItsGemsAndAFriendIsInvitedOnce) {
    const Json::Value bought = send("worldboss", "worldboss_buy_timeattack");
    ASSERT_EQ(bought["error"].asString(), "");
    // Special time costs 5 gems, from 40 to 35. The 4 set next is one short, so the purchase is
    // refused and the 4 gems stay.
    EXPECT_EQ(profile("cash"), 35);
    demo.state().profile["cash"] = 4;
    EXPECT_EQ(send("worldboss", "worldboss_buy_timeattack")["error"].asString(), "1");
    EXPECT_EQ(profile("cash"), 4);

    // An empty friend code is refused; F1 is accepted the first time and refused the second.
    EXPECT_EQ(send("invite", "invite_friend", "goanftlfgdj_friendCode=")["error"].asString(), "1");
    EXPECT_EQ(send("invite", "invite_friend", "goanftlfgdj_friendCode=F1&goanftlfgdj_codeFriend=0")["error"]
                  .asString(),
              "");
    EXPECT_EQ(send("invite", "invite_friend", "goanftlfgdj_friendCode=F1")["error"].asString(), "1");
}

TEST_F(BattleModesWorldTest, TheFightsStateIsSavedWithTheWorld) {
    // Sent without any fields, the attack still opens a run, which the reloaded world must show on
    // floor 1.
    send("devil", "devil_attack");
    // A turn counts here without an attack before it, so this one call is enough to change the
    // boss's health.
    send("worldboss", "worldboss_turnover",
         "xnelakstp_bossversion=7&xnelakstp_damage=1000&xnelakstp_block=3");
    DemoWorld again;
    std::string error;
    ASSERT_TRUE(again.load(demo.save(), error)) << error;
    EXPECT_EQ(again.state().part("devil")["run"]["floor"].asInt(), 1);
    // The seeded health of 31250000 less the 1000 dealt must be 31249000 after loading, read as a
    // 64-bit number.
    EXPECT_EQ(again.state().part("worldboss")["health"].asInt64(), 31250000 - 1000);
}

}  // namespace
