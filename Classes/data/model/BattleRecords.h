#pragma once

#include <json/json.h>

#include <optional>
#include <string>

// Plain records of the player-against-player lobby reply; BattleModel holds them by value.

// One row of a daily or weekly reward table.
struct BattleRewardNode {
    void parse(const Json::Value& value);

    int id = 0;
    int rank_type = 0;
    int type = 0;
    int startRank = 0;
    int rank = 0;
    int reward = 0;
    int reward_num = 0;
    int reward_1 = 0;
    int reward_num_1 = 0;
    int lucky_type = 0;
    int lucky_num = 0;
    int lucky_percent = 0;
};

// Time left in a ranking period.
struct BattleTime {
    void parse(const Json::Value& value);

    int leftDays = 0;
    int leftHours = 0;
    int leftMinutes = 0;
    int leftSeconds = 0;
};

// Rewards waiting to be taken; a slot is empty when the reply did not name it.
struct BattleMyInfoReward {
    void parse(const Json::Value& value);

    std::optional<BattleRewardNode> daily;
    std::optional<BattleRewardNode> weekly;
    std::optional<BattleTime> dailyLeftTime;
    std::optional<BattleTime> weeklyLeftTime;
};

// The chosen opponent.
struct BattleEnemyInfo {
    void parse(const Json::Value& value);

    int alliance = 0;
    int battleGrade = 0;
    int battleLose = 0;
    int battleWin = 0;
    int cost = 0;
    std::string frCode;
    int level = 0;
    std::string nick;
    int getBattlePoint = 0;
    int leaderCard = 0;
};

// A battle item on sale.
struct BattleItem {
    void parse(const Json::Value& value);

    int key = 0;
    int bundle = 0;
    int price = 0;
    int type = 0;
    int hasCount = 0;
    int value = 0;
};

// One card of a party.
struct BattleAttack {
    static constexpr int kSidePlayer = 0;
    static constexpr int kSideOpponent = 1;

    void parse(const Json::Value& value);

    int atk = 0;
    int battleSkill = 0;
    int cardId = 0;
    int hp = 0;
    int side = kSidePlayer;  // set by the lobby model, not by the reply
};

// One battle skill.
struct BattleSkill {
    void parse(const Json::Value& value);

    int key = 0;
    int type = 0;
    int ap_type = 0;
    int bsk_turn = 0;
    int con = 0;
    int para = 0;
    int pos = 0;
    int over = 0;
    int loop = 0;
};

// The player's standing.
struct BattleMyInfo {
    void parse(const Json::Value& value);

    int battleCoin = 0;
    int battleGrade = 0;
    int battleLose = 0;
    int battlePoint = 0;
    int getBattlePoint = 0;    // kept when the reply leaves it out
    int bonusBattlePoint = 0;  // kept when the reply leaves it out
    int battleWin = 0;
    int maxWinningStreak = 0;
    int rankDaily = 0;
    int rankWeekly = 0;
    int winningStreak = 0;
};

// The player's state before a battle.
struct BattleReadyInfo {
    void parse(const Json::Value& value);

    int battleCoin = 0;
    int battleGauge = 0;
    int battlePoint = 0;
    int winningStreak = 0;
};
