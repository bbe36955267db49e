/*
 * Spreads one lobby reply over the model's members. parse runs the helpers in a fixed order, and a
 * section the reply leaves out keeps what an earlier reply stored. The order matters where two
 * keys reach the same member: "myBattleInfo" fills both myBattleInfo and readyInfo, and a
 * top-level "battleCoin" then replaces the coin in readyInfo. The standing is also copied out to
 * AccountModel.
 */
#include "data/model/BattleModel.h"

#include "data/model/AccountModel.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

void refillParty(const Json::Value& cardInfo, int side, std::vector<BattleAttack>& party) {
    refillParsed(memberOrNull(cardInfo, "party"), party);
    // Must follow the refill, because BattleAttack::parse resets side to kSidePlayer; without this
    // pass the opponent's cards would count as the player's.
    for (BattleAttack& card : party) card.side = side;
}

// Slots without an element keep their values; extra elements are ignored.
template <std::size_t N>
void readStones(const Json::Value& stones, std::array<int, N>& slots) {
    for (std::size_t i = 0; i < N; ++i) {
        // A reply with two stones overwrites slots 0 and 1 and leaves slots 2 and 3 as they were.
        if (const Json::Value* element = elementOf(stones, static_cast<int>(i)))
            slots[i] = integerOrZero(*element);
    }
}

}  // namespace

void BattleModel::parse(const Json::Value& value) {
    parseRewardTables(value);
    if (isPresent(value, "myBattleInfo")) myBattleInfo.parse(value["myBattleInfo"]);
    if (isPresent(value, "existReward")) existReward.parse(value["existReward"]);
    parseBattleState(value);
    if (isPresent(value, "enemyBattleInfo")) enemyBattleInfo.parse(value["enemyBattleInfo"]);
    parseStanding(value);
    if (hasMember(value, "battleItems")) refillParsed(value["battleItems"], battleItems);
    // Has to stay after parseStanding, which reparses readyInfo from "myBattleInfo". With 5 coins
    // there and 8 here, readyInfo ends up with 8; in the other order it would hold 5.
    if (hasMember(value, "battleCoin")) readyInfo.battleCoin = asInt(value, "battleCoin", 0);
    parseParties(value);
    if (hasMember(value, "battleSkills")) refillParsed(value["battleSkills"], battleSkills);
    if (hasMember(value, "myStone")) readStones(value["myStone"], myStone);
    if (hasMember(value, "enemyStone")) readStones(value["enemyStone"], enemyStone);
    if (isPresent(value, "myBattleResult")) myBattleResult.parse(value["myBattleResult"]);
    parseRanking(value);
    parseRankingResult(value);
}

void BattleModel::parseRewardTables(const Json::Value& value) {
    if (!isPresent(value, "list")) return;
    const Json::Value& tables = value["list"];
    if (hasMember(tables, "daily_list")) refillParsed(tables["daily_list"], dailyRewardList);
    if (hasMember(tables, "weekly_list")) refillParsed(tables["weekly_list"], weeklyRewardList);
}

void BattleModel::parseBattleState(const Json::Value& value) {
    if (!isPresent(value, "battleState")) return;
    const Json::Value& state = value["battleState"];
    // A "battleState" object without "state" counts as 0, so the fields below are read. Any other
    // state returns early and leaves openTime and rewardCard from the earlier reply.
    battleState = asInt(state, "state", 0);
    // The next period's opening is only meaningful while the season is closed.
    if (battleState != 0) return;
    openTime = asString(state, "openTime", "");
    rewardCard = asInt(state, "rewardCard", 0);
}

void BattleModel::parseStanding(const Json::Value& value) {
    if (!isPresent(value, "myBattleInfo")) return;
    // Second reading of the object that parse already gave to myBattleInfo; readyInfo takes its
    // own few fields from it, and the account's coin is then set from the result.
    readyInfo.parse(value["myBattleInfo"]);
    AccountModel::inst().newbattleCoin = readyInfo.battleCoin;
}

void BattleModel::parseParties(const Json::Value& value) {
    if (isPresent(value, "myCardInfo")) refillParty(value["myCardInfo"], BattleAttack::kSidePlayer, myParty);
    if (isPresent(value, "enemyCardInfo")) {
        refillParty(value["enemyCardInfo"], BattleAttack::kSideOpponent, enemyParty);
    }
}

void BattleModel::parseRanking(const Json::Value& value) {
    if (isPresent(value, "ranklist")) refillParsed(value["ranklist"], rankList);
    if (!isPresent(value, "leftTime")) return;
    const Json::Value& left = value["leftTime"];
    // Once "leftTime" is present all four parts are rewritten, a missing one as 0, so parts of two
    // different times never mix.
    leftDays = asInt(left, "leftDays", 0);
    leftHours = asInt(left, "leftHours", 0);
    leftMinutes = asInt(left, "leftMinutes", 0);
    leftSeconds = asInt(left, "leftSeconds", 0);
}

void BattleModel::parseRankingResult(const Json::Value& value) {
    if (!isPresent(value, "rankingResult")) return;
    const Json::Value& result = value["rankingResult"];
    resultRank = asInt(result, "rank", 0);
    const Json::Value& rewards = memberOrNull(result, "rewardList");
    for (int i = 0; i < kPeriodRewardCount; ++i) {
        const Json::Value* reward = elementOf(rewards, i);
        // A missing reward falls back to the shared null value, so both slots are rewritten for
        // every result and no reward of a former period stays behind, unlike the stones. Both
        // branches are const lvalues, so the reference binds without a copy.
        const Json::Value& entry = reward ? *reward : Json::Value::nullSingleton();
        resultReward[i] = asInt(entry, "reward", 0);
        resultRewardNum[i] = asInt(entry, "rewardNum", 0);
    }
}
