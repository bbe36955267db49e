/*
 * Grants what a stage's first clear pays, changing the world and writing the matching reply
 * members in the same step. QuestRewards::addFirstClear drives it: a roulette spin for a land's
 * last stage, then the gold bonus, the item or card, and the counted reward. Apart from a code the
 * stage record carries itself, the choices follow from the stage id by remainders, so nothing is
 * random. Nothing here checks for a repeated clear, so the caller must call it once per stage.
 */
#include "host/server/world/QuestRewards.h"

#include <array>
#include <climits>
#include <string>

namespace krvserver {

namespace {

// Divisors for the codes made from a stage id, which therefore name items 1 to 12 and cards 1 to
// 24.
constexpr int kItemKinds = 12;
constexpr int kCardKinds = 24;
// Ordered by outcome: number 1 pays the first entry, number 7 the last.
constexpr std::array<int, QuestRewards::kRoulettePrizes> kRoulettePrizeGold = {20000, 10000, 5000, 3000,
                                                                               2000,  1000,  500};

int intOf(const Json::Value& value, const char* name, int fallback = 0) {
    const Json::Value& member = memberOf(value, name);
    return member.isInt() ? member.asInt() : fallback;
}

// Adds without passing the int range, so a broken saved holding never wraps.
int added(int holding, int amount) {
    // The sum is widened before the test because int overflow is undefined; only the upper end is
    // capped, as the amounts granted here are positive.
    const long long sum = static_cast<long long>(holding) + amount;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// The object form the reward parser takes for counted holdings: what was added and the new total.
Json::Value countAndTotal(int count, int total) {
    Json::Value grant(Json::objectValue);
    grant["count"] = count;
    grant["total"] = total;
    return grant;
}

// Adds to a profile holding and answers the grant in the reply.
void grantHolding(WorldState& world, const char* holding, const char* member, int amount, Json::Value& data) {
    const int total = added(intOf(world.profile, holding), amount);
    world.profile[holding] = total;
    // Replaces the member rather than adding to it, so a second grant under the same name would
    // lose the first one's count.
    data[member] = countAndTotal(amount, total);
}

// Accepts "I" or "C" followed by one to five digits, such as "C12"; the length limit also keeps
// the number within int for std::stoi.
bool isRewardCode(const Json::Value& code) {
    if (!code.isString()) return false;
    const std::string text = code.asString();
    if (text.size() < 2 || (text[0] != 'I' && text[0] != 'C')) return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return text.size() <= 6;
}

// Returns a reference into the holder for appending; a holder or member of the wrong type is
// replaced by an empty one, dropping what it held.
Json::Value& listOf(Json::Value& holder, const char* member) {
    if (!holder.isObject()) holder = Json::Value(Json::objectValue);
    Json::Value& list = holder[member];
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    return list;
}

// The stats depend on the card id alone: card 7 gets atk 170, hp 440 and force 5.
Json::Value newCard(const std::string& key, int cardId) {
    Json::Value record(Json::objectValue);
    record["key"] = key;
    record["cardId"] = cardId;
    record["level"] = 1;
    record["exp"] = 0;
    record["neededExp"] = 100;
    record["price"] = 150;
    record["atk"] = 100 + 10 * cardId;
    record["hp"] = 300 + 20 * cardId;
    record["force"] = 3 + cardId % 5;
    record["trade"] = false;
    return record;
}

}  // namespace

void QuestRewards::addFirstClear(WorldState& world, const Json::Value& stage, bool landsLast,
                                 Json::Value& data) {
    const int stageId = intOf(stage, "stageId");
    const int index = intOf(stage, "stage", 1);
    // The spin's gold first, so the reply's gold total is the holding after everything.
    if (landsLast) grantRoulette(world, stageId, data);
    // Stage index 4 pays 200; a missing, zero or negative index counts as 1 and pays 50.
    grantGold(world, kGoldPerStageIndex * (index > 0 ? index : 1), data);
    grantStageThing(world, stage, data);
    grantCounted(world, stageId, data);
}

std::string QuestRewards::stageCode(const Json::Value& stage) {
    const Json::Value& codes = memberOf(stage, "item");
    if (codes.isArray())
        for (const Json::Value& code : codes)
            if (isRewardCode(code)) return code.asString();
    const int stageId = intOf(stage, "stageId");
    // Negative ids become 0, since % keeps the sign in C++ and would give a number below 1. Odd
    // ids then make items and even ids cards: 13 gives "I2", 26 gives "C3".
    const int number = stageId < 0 ? 0 : stageId;
    std::string code(1, number % 2 == 1 ? 'I' : 'C');
    code += std::to_string(number % 2 == 1 ? number % kItemKinds + 1 : number % kCardKinds + 1);
    return code;
}

int QuestRewards::rouletteNumber(int stageId) {
    const int number = stageId < 0 ? 0 : stageId;
    return number % kRouletteOutcomes + 1;
}

int QuestRewards::roulettePrize(int number) {
    // A near miss pays the smallest prize.
    const int row = number >= 1 && number <= kRoulettePrizes ? number : kRoulettePrizes;
    // Outcomes 8 to 14 all land on the last row: stage id 36 spins 9 and wins 500, while id 14
    // spins 1 and wins 20000.
    return kRoulettePrizeGold[static_cast<std::size_t>(row - 1)];
}

void QuestRewards::grantGold(WorldState& world, int amount, Json::Value& data) {
    grantHolding(world, "money", "money", amount, data);
}

void QuestRewards::grantStageThing(WorldState& world, const Json::Value& stage, Json::Value& data) {
    const std::string code = stageCode(stage);
    // Both sources of a code give one letter and then digits, so the conversion cannot throw.
    const int number = std::stoi(code.substr(1));
    // Keys made from the stage id: a stage's first clear happens once.
    std::string key = code[0] == 'I' ? "item-q" : "card-q";
    key += std::to_string(intOf(stage, "stageId"));
    if (code[0] == 'I') {
        Json::Value item(Json::objectValue);
        item["key"] = key;
        item["itemId"] = number;
        listOf(world.items, "itemList").append(item);
        data["item"] = item;
        return;
    }
    const Json::Value card = newCard(key, number);
    listOf(world.cards, "cardList").append(card);
    data["card"] = card;
}

// The remainder by 4 picks the reward, and a multiple of 4 or a negative id pays nothing. Id 6
// leaves 2 and pays 5 gems, which the profile holds as "cash" but the reply calls "gem".
void QuestRewards::grantCounted(WorldState& world, int stageId, Json::Value& data) {
    switch ((stageId < 0 ? 0 : stageId) % 4) {
        case 1:
            grantHolding(world, "wine", "wine", 1, data);
            break;
        case 2:
            grantHolding(world, "cash", "gem", 5, data);
            break;
        case 3:
            grantHolding(world, "goldTicket", "goldTicket", 1, data);
            break;
        default:
            break;
    }
}

void QuestRewards::grantRoulette(WorldState& world, int stageId, Json::Value& data) {
    const int number = rouletteNumber(stageId);
    const int prize = roulettePrize(number);
    // The prize goes straight into the profile and is reported under "slotMachine", so the "money"
    // count written later covers the stage bonus without it, while that total includes it.
    world.profile["money"] = added(intOf(world.profile, "money"), prize);
    Json::Value spin(Json::objectValue);
    spin["number"] = number;
    spin["gold"] = prize;
    Json::Value list(Json::arrayValue);
    // All the prizes are listed in outcome order, so a number from 1 to 7 matches the entry at
    // number - 1.
    for (int gold : kRoulettePrizeGold) list.append(gold);
    spin["rewardList"] = list;
    data["slotMachine"] = spin;
}

}  // namespace krvserver
