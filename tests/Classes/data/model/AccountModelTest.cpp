/*
 * Parses JSON replies into the shared account and login models and checks the fields, the defaults
 * and the printed form. The models are singletons reached through inst(), so successive parse
 * calls within one test work on the same object. Several tests depend on that to tell three kinds
 * of field apart: those a reply resets to a default when it lacks them, those it leaves alone, and
 * those derived from the state before the parse. The printed lines come from dumpOf and are
 * compared as text.
 */
#include "data/model/AccountModel.h"

#include <algorithm>

#include "ModelTestSupport.h"
#include "data/model/LoginInfoModel.h"

namespace {

using modeltest::dumpOf;
using modeltest::json;

// The push flags are false here because their default is true, so the checks can tell a value that
// was read from a default.
const char* const kAccountReply = R"({
    "nick": "Hero", "login": true, "frCode": "AB12CD", "friendPoint": 40, "level": 17, "exp": 1200,
    "nextExp": 1500, "stamina": 23, "maxStamina": 40, "lastStaminaTime": "2024-05-01 10:00:00",
    "maxFriend": 30, "money": 50000, "cash": 120, "wine": 3, "staminaPotion": 2,
    "pushToken": "TOKEN-123", "leaderCard": 1004, "key": "ACCOUNT-KEY-9", "battleGauge": 4,
    "maxBattleGauge": 5, "lastBattleGaugeTime": "2024-05-01 09:00:00", "hellGauge": 6,
    "maxHellGauge": 8, "lastHellGaugeTime": "2024-05-01 08:00:00", "heart": 11, "battleWin": 9,
    "battleLose": 4, "questForce": 3000, "battleForce": 3100, "hellgateForce": 3200,
    "pushEmblem": false, "pushTrade": false, "randomBox": 2, "facebook": true, "reviewServer": false,
    "beta": true, "devilTicket": 5, "superRandomBox": 1, "superRandomKey1": 1, "superRandomKey6": 1,
    "hellgateEnvelope": 2, "rankingEnvelope": 3, "platinumTicket": 4, "goldTicket": 6,
    "battleWine": 7, "newbattleCoin": 80, "hellWine": 9, "itemTicket": 10
})";

class AccountModelTest : public modeltest::ModelTest {};

TEST_F(AccountModelTest, ReadsARealisticReply) {
    AccountModel& account = AccountModel::inst();
    account.parse(json(kAccountReply));
    EXPECT_EQ(account.nick, "Hero");
    EXPECT_TRUE(account.login);
    EXPECT_EQ(account.frCode, "AB12CD");
    EXPECT_EQ(account.friendPoint, 40);
    EXPECT_EQ(account.level, 17);
    EXPECT_EQ(account.exp, 1200);
    EXPECT_EQ(account.nextExp, 1500);
    EXPECT_EQ(account.stamina, 23);
    EXPECT_EQ(account.maxStamina, 40);
    EXPECT_EQ(account.lastStaminaTime, "2024-05-01 10:00:00");
    EXPECT_EQ(account.maxFriend, 30);
    EXPECT_EQ(account.money, 50000);
    EXPECT_EQ(account.cash, 120);
    EXPECT_EQ(account.wine, 3);
    EXPECT_EQ(account.staminaPotion, 2);
    EXPECT_EQ(account.pushToken, "TOKEN-123");
    EXPECT_EQ(account.leaderCard, 1004);
    EXPECT_EQ(account.key, "ACCOUNT-KEY-9");
    EXPECT_EQ(account.battleGauge, 4);
    EXPECT_EQ(account.maxBattleGauge, 5);
    EXPECT_EQ(account.lastBattleGaugeTime, "2024-05-01 09:00:00");
    EXPECT_EQ(account.hellGauge, 6);
    EXPECT_EQ(account.maxHellGauge, 8);
    EXPECT_EQ(account.lastHellGaugeTime, "2024-05-01 08:00:00");
    EXPECT_EQ(account.heart, 11);
    EXPECT_EQ(account.battleWin, 9);
    EXPECT_EQ(account.battleLose, 4);
    EXPECT_EQ(account.questForce, 3000);
    EXPECT_EQ(account.battleForce, 3100);
    EXPECT_EQ(account.hellgateForce, 3200);
    EXPECT_FALSE(account.pushEmblem);
    EXPECT_FALSE(account.pushTrade);
    EXPECT_EQ(account.randomBox, 2);
    EXPECT_TRUE(account.facebook);
    EXPECT_FALSE(account.reviewServer);
    EXPECT_TRUE(account.beta);
    EXPECT_EQ(account.devilTicket, 5);
    EXPECT_EQ(account.superRandomBox, 1);
    // Members superRandomKey1 to superRandomKey6 fill indexes 0 to 5; the four missing from the
    // reply stay 0.
    EXPECT_EQ(account.superRandomKey, (std::array<int, 6>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(account.hellgateEnvelope, 2);
    EXPECT_EQ(account.rankingEnvelope, 3);
    EXPECT_EQ(account.platinumTicket, 4);
    EXPECT_EQ(account.goldTicket, 6);
    EXPECT_EQ(account.battleWine, 7);
    EXPECT_EQ(account.newbattleCoin, 80);
    EXPECT_EQ(account.hellWine, 9);
    EXPECT_EQ(account.itemTicket, 10);
    // Not in the reply: parse stamps the model with the current time of the clock.
    EXPECT_EQ(account.lastSyncTime, 1700000000);
}

TEST_F(AccountModelTest, DerivesStaminaBasesAndPreviousMaxima) {
    AccountModel& account = AccountModel::inst();
    account.parse(json(kAccountReply));
    EXPECT_EQ(account.staminaBase, 23);
    EXPECT_EQ(account.battleGaugeBase, 4);
    EXPECT_EQ(account.hellGaugeBase, 6);
    // The previous maximum is the one held before the parse, and the first reply finds 0 there.
    EXPECT_EQ(account.prevMaxStamina, 0);

    account.stamina = 30;  // the clock moves the current value, never the base
    account.parse(json(R"({"stamina": 2, "maxStamina": 45, "maxBattleGauge": 6, "maxHellGauge": 9,
                           "battleGauge": 1, "hellGauge": 0})"));
    // The base comes from the reply's 2, not from the 30 set in between.
    EXPECT_EQ(account.staminaBase, 2);
    EXPECT_EQ(account.battleGaugeBase, 1);
    EXPECT_EQ(account.hellGaugeBase, 0);
    // The maximum of 40 from the first reply moves here as 45 takes its place.
    EXPECT_EQ(account.prevMaxStamina, 40);
    EXPECT_EQ(account.prevMaxBattleGauge, 5);
    EXPECT_EQ(account.prevMaxHellGauge, 8);
    EXPECT_EQ(account.maxStamina, 45);
}

TEST_F(AccountModelTest, MissingAndMistypedMembersTakeTheirDefaults) {
    AccountModel& account = AccountModel::inst();
    account.parse(json(kAccountReply));
    // Moves the clock by 60 so that the second parse leaves a different time stamp, 1700000060
    // instead of 1700000000.
    g2d::Clock::advance(60);
    account.parse(modeltest::mistyped(json(R"({"nick": "x", "level": 3, "heart": 5, "pushEmblem": false,
                                                "lastStaminaTime": "t", "stamina": 4})")));
    EXPECT_EQ(account.nick, "");
    EXPECT_EQ(account.level, 0);
    EXPECT_EQ(account.heart, 0);
    EXPECT_EQ(account.stamina, 0);
    EXPECT_EQ(account.lastStaminaTime, "");
    EXPECT_TRUE(account.pushEmblem);  // its default is true
    EXPECT_TRUE(account.pushTrade);
    // key and money are missing from the second reply rather than mistyped; both cases lead to the
    // default.
    EXPECT_EQ(account.key, "");
    EXPECT_EQ(account.money, 0);
    EXPECT_FALSE(account.facebook);
    EXPECT_EQ(account.lastSyncTime, 1700000060);

    // Counters that only a reply carrying them changes.
    EXPECT_EQ(account.devilTicket, 5);
    EXPECT_EQ(account.superRandomKey[5], 1);
    EXPECT_EQ(account.newbattleCoin, 80);
    EXPECT_EQ(account.itemTicket, 10);
    // Once a counter is present it is read like other members, so text gives 0; hellWine, absent
    // again, keeps the 9 from the first reply.
    account.parse(json(R"({"devilTicket": "9", "itemTicket": 2})"));
    EXPECT_EQ(account.devilTicket, 0);  // present but of another type
    EXPECT_EQ(account.itemTicket, 2);
    EXPECT_EQ(account.hellWine, 9);
}

TEST_F(AccountModelTest, ReviewServerStaysOnOnceSet) {
    AccountModel& account = AccountModel::inst();
    account.parse(json(R"({"reviewServer": true})"));
    // Neither an explicit false here nor the missing member in the next reply may clear the flag.
    account.parse(json(R"({"reviewServer": false})"));
    account.parse(json("{}"));
    EXPECT_TRUE(account.reviewServer);
}

TEST_F(AccountModelTest, NonObjectValuesGiveDefaults) {
    AccountModel& account = AccountModel::inst();
    // The last text wraps an object in an array, which is not looked into: its level of 5 must not
    // appear.
    for (const char* text : {"[]", "5", "null", "\"text\"", R"([{"level": 5}])"}) {
        // Filled anew for each text, so that the level of 0 afterwards comes from the non-object
        // value and not from the round before.
        account.parse(json(kAccountReply));
        account.parse(json(text));
        EXPECT_EQ(account.level, 0) << text;
        EXPECT_TRUE(account.pushTrade) << text;
        // A value that is no object carries no counters, so devilTicket keeps its 5.
        EXPECT_EQ(account.devilTicket, 5) << text;
    }
}

TEST_F(AccountModelTest, PrintHidesKeysAndTokens) {
    AccountModel& account = AccountModel::inst();
    account.parse(json(kAccountReply));
    LoginInfoModel& login = LoginInfoModel::inst();
    login.parse(json(R"({"key": "LOGIN-KEY-77", "loginTime": "2024-05-01 10:00:00"})"));
    std::vector<std::string> lines = dumpOf(account);
    const std::vector<std::string> loginLines = dumpOf(login);
    lines.insert(lines.end(), loginLines.begin(), loginLines.end());
    ASSERT_FALSE(lines.empty());
    // A substring search finds a secret in whichever line and under whichever name it was printed.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("ACCOUNT-KEY-9"), std::string::npos) << line;
        EXPECT_EQ(line.find("TOKEN-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("LOGIN-KEY-77"), std::string::npos) << line;
    }
    // The masked lines must be present: hiding a value keeps its name in the dump, and ordinary
    // fields such as nick stay readable.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "key: ***"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pushToken: ***"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "nick: Hero"), lines.end());
}

TEST_F(AccountModelTest, PrintWritesServerTextAsDataNotFormat) {
    AccountModel& account = AccountModel::inst();
    // Used as a printf format, this nick would read arguments that were never passed, and %n would
    // write through one. The dump must show it unchanged.
    account.parse(json(R"({"nick": "%s%s%n%d"})"));
    const std::vector<std::string> lines = dumpOf(account);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "nick: %s%s%n%d"), lines.end());
}

class LoginInfoModelTest : public modeltest::ModelTest {};

TEST_F(LoginInfoModelTest, ReadsKeyAndTimeButNotTheLoggedInFlag) {
    LoginInfoModel& login = LoginInfoModel::inst();
    // Set by hand, because parse leaves this flag alone even when the reply carries an isLogin of
    // false.
    login.isLogin = true;
    login.parse(json(R"({"key": "LK", "loginTime": "2024-05-01 10:00:00", "isLogin": false})"));
    EXPECT_EQ(login.key, "LK");
    EXPECT_EQ(login.loginTime, "2024-05-01 10:00:00");
    EXPECT_TRUE(login.isLogin);
    // Nothing is kept from the first reply: a key of the wrong type and a missing loginTime both
    // become empty.
    login.parse(json(R"({"key": 5})"));
    EXPECT_EQ(login.key, "");
    EXPECT_EQ(login.loginTime, "");
}

}  // namespace
