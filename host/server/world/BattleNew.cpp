// The player-against-player calls: the pre-battle items and the battle against a rival, the block rails, the
// player's record and claimable ranking rewards, the reward tables, the rankings over a field of generated
// players and the look-up of a player by friend code. The player's record lives in this module's part; the
// field is generated the same way every time, so its ranks only move with the player's own points.
#include <algorithm>
#include <cstdint>
#include <ctime>

#include "host/server/Envelope.h"
#include "host/server/world/Holdings.h"
#include "host/server/world/StaminaPools.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr const char* kModule = "battle";
constexpr int kFieldSize = 150;  // generated players, the player included
constexpr int kPageRows = 20;
constexpr int kRailCount = 12;
constexpr int kRailLength = 20;
constexpr int kRailKinds = 60;
constexpr int kBlockKinds = 12;
constexpr int kBattleCoinKind = 24;
constexpr int kGoldKind = 3;
constexpr int kCardKind = 1;
constexpr int kFeaturedCard = 7;
constexpr int kDailyCoins = 100;
// Ascending win counts; gradeOf adds one grade for each bound passed, so the six grades follow
// from these five numbers.
constexpr int kGradeBounds[] = {50, 200, 500, 1000, 2000};
constexpr int kWinPoints = 30;
constexpr int kStreakPoints = 5;
constexpr int kStreakPointsCap = 8;
constexpr int kLossPoints = 5;
constexpr int kStreakGoal = 8;
constexpr int kStreakCoins = 300;
constexpr const char* kGaugeShort = "1113";

// The world's own clock wins over the system time when one is set. The day number, the closing
// time and the time left all go through here, so they agree on the moment.
std::int64_t now(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// Returns the module's part itself, not a copy, so writes through it change the world. A counter
// that is missing or no int gets its seed first; existing ints stay, zero included. Calls that
// change the record start here so they count on from the seeds.
Json::Value& record(WorldState& world) {
    Json::Value& part = world.part(kModule);
    const std::pair<const char*, int> seeds[] = {{"battleWin", 60},    {"battleLose", 21},
                                                 {"battleCoin", 120},  {"battlePoint", 9000},
                                                 {"winningStreak", 2}, {"maxWinningStreak", 7}};
    for (const auto& [name, seed] : seeds)
        if (!part[name].isInt()) part[name] = seed;
    return part;
}

// A value that is not an int reads as 0, and nothing is added to the part. That is how "battles",
// which has no seed, starts from 0.
int intOf(const Json::Value& part, const char* name) {
    const Json::Value& value = memberOf(part, name);
    return value.isInt() ? value.asInt() : 0;
}

// The bounds are exclusive: the seeded 60 wins give grade 2, 200 wins still give 2 and 201 give 3.
// Above 2000 the grade stays at 6.
int gradeOf(int wins) {
    int grade = 1;
    for (int bound : kGradeBounds)
        if (wins > bound) ++grade;
    return grade;
}

// The profile's code wins; otherwise it is "DEMO" and the last four characters of the account key,
// so "demo-account-0001" gives "DEMO0001". The account module's userInfo builds the same fallback,
// and the two must stay alike, since ownRank and the look-up by code find the player by this text.
std::string ownCode(const WorldState& world, const WorldAccount& account) {
    const Json::Value& code = memberOf(world.profile, "frCode");
    if (code.isString()) return code.asString();
    return "DEMO" + account.key.substr(account.key.size() >= 4 ? account.key.size() - 4 : 0);
}

// Local calendar day, and the seconds left in it and in the week (weeks end on Sunday night).
struct Clock {
    // A label for one calendar day, fit for testing equality but not for subtracting: the numbers
    // jump at the turn of the year.
    std::int64_t day = 0;
    int dailyLeft = 0;
    int weeklyLeft = 0;
};

Clock clockOf(const WorldState& world) {
    const std::time_t time = static_cast<std::time_t>(now(world));
    std::tm local{};
    localtime_r(&time, &local);
    const int secondsToday = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Days until the next Monday, 1 to 7. tm_wday is 0 on Sunday, which gives 1, and 6 on
    // Saturday, which gives 2; on Monday the remainder is 0 and stands for a whole week, so it
    // becomes 7.
    const int daysToMonday = (8 - local.tm_wday) % 7 == 0 ? 7 : (8 - local.tm_wday) % 7;
    Clock clock;
    // Year and day of the year share one number: 1 February 2024 has tm_year 124 and tm_yday 31
    // and gives 124031. A year has at most 366 days, so the factor 1000 keeps years apart.
    clock.day = (static_cast<std::int64_t>(local.tm_year) * 1000) + local.tm_yday;
    clock.dailyLeft = 86400 - secondsToday;
    // The full days after today plus the rest of today. On Sunday that is only the rest of today;
    // on Monday at midnight it is 6 * 86400 + 86400 = 604800, the whole week.
    clock.weeklyLeft = (daysToMonday - 1) * 86400 + clock.dailyLeft;
    return clock;
}

// Battles close for the weekly settlement, the first minutes of Monday; the week's featured card is
// the reward the wait page names.
constexpr int kSettlementSeconds = 600;

// Seconds until battles open again, or 0 when they are open. On Monday at 00:03:00 the week is 180
// seconds old, so 420 are left; at 00:10:00 exactly the result is 0. readyBattle and versus refuse
// while it is above 0.
int closedFor(const WorldState& world) {
    const Clock clock = clockOf(world);
    const int sinceWeekStart = 7 * 86400 - clock.weeklyLeft;
    return sinceWeekStart < kSettlementSeconds ? kSettlementSeconds - sinceWeekStart : 0;
}

std::string localTimeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    // When the time cannot be converted the text stays empty, as it was initialised.
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

Json::Value battleState(const WorldState& world) {
    Json::Value state(Json::objectValue);
    const int closed = closedFor(world);
    state["state"] = closed > 0 ? 0 : 1;
    if (closed > 0) {
        // The current time plus the seconds left lands on the end of the settlement: at 00:03:00
        // it is 420 seconds on, 00:10:00. An open state carries neither this time nor the card.
        state["openTime"] = localTimeText(now(world) + closed);
        state["rewardCard"] = kFeaturedCard;
    }
    return state;
}

// Splits a span into its parts: 100000 seconds are 1 day, 3 hours, 46 minutes and 40 seconds. The
// minutes can be taken from the whole span because a day is a whole number of hours.
Json::Value leftTime(int seconds) {
    Json::Value left(Json::objectValue);
    left["leftDays"] = seconds / 86400;
    left["leftHours"] = seconds % 86400 / 3600;
    left["leftMinutes"] = seconds % 3600 / 60;
    left["leftSeconds"] = seconds % 60;
    return left;
}

// A reward has room for two grants; a single one leaves the second kind and amount at 0, so the
// reply has the same fields either way.
Json::Value rewardNode(int kind, int amount, int kind1 = 0, int amount1 = 0) {
    Json::Value node(Json::objectValue);
    node["reward"] = kind;
    node["reward_num"] = amount;
    node["reward_1"] = kind1;
    node["reward_num_1"] = amount1;
    node["lucky_type"] = 0;
    node["lucky_num"] = 0;
    return node;
}

// Nothing resets the claim at midnight: the stored day simply stops matching the current one. A
// missing day or one of another type counts as not claimed.
bool dailyClaimed(WorldState& world) {
    const Json::Value& day = memberOf(world.part(kModule), "dailyClaimedDay");
    return day.isInt64() && day.asInt64() == clockOf(world).day;
}

// The grade is worked out from the wins on each call and never stored. The daily rank is passed
// in, so a caller that changes the points must do so before it calls ownRank.
Json::Value myBattleInfo(WorldState& world, int rankDaily) {
    const Json::Value& part = record(world);
    Json::Value info(Json::objectValue);
    for (const char* name :
         {"battleCoin", "battleLose", "battlePoint", "battleWin", "maxWinningStreak", "winningStreak"})
        info[name] = intOf(part, name);
    info["battleGrade"] = gradeOf(intOf(part, "battleWin"));
    info["rankDaily"] = rankDaily;
    return info;
}

// --- the field ------------------------------------------------------------------------------------------

struct Player {
    std::string nick;
    std::string frCode;
    int leader = 0;
    int level = 0;
    // The points that order the field; they are scaled by rank type, so values of different types
    // do not compare.
    int rp = 0;
};

// The generated players and the player, best first.
std::vector<Player> field(WorldState& world, const WorldAccount& account, int rankType) {
    std::vector<Player> players;
    // One place is left for the player, so 149 rivals are made, Rival1 to Rival149 with the codes
    // RIVAL1000 to RIVAL1148. Everything follows from i alone, which makes each call's rivals the
    // same: i = 10 gives leader 3, level 30 and 18690 points for type 1.
    for (int i = 0; i < kFieldSize - 1; ++i) {
        Player p;
        p.nick = "Rival" + std::to_string(i + 1);
        p.frCode = "RIVAL" + std::to_string(1000 + i);
        p.leader = 1 + (i * 5) % 24;
        p.level = 10 + (i * 7) % 50;
        // Even types count five times the points and types 3 and 4 add 17: the first rival has
        // 20000, 100000, 20017 and 100017 for types 1 to 4. The last, i = 148, still has 612 for
        // type 1, so no rival falls to zero.
        p.rp = (20000 - 131 * i) * (rankType % 2 == 0 ? 5 : 1) + (rankType > 2 ? 17 : 0);
        players.push_back(p);
    }
    Player me;
    me.nick = account.nickName;
    me.frCode = ownCode(world, account);
    me.leader = 1;
    me.level = account.level;
    // The player's points get the same factor but not the 17, so a rank can differ between types 1
    // and 3. The seeded 9000 points rank 85th for type 1, below 84 rivals, and 86th for type 3,
    // where the rival with 8996 + 17 = 9013 also stays ahead.
    me.rp = intOf(record(world), "battlePoint") * (rankType % 2 == 0 ? 5 : 1);
    players.push_back(me);
    // The player was added last and the sort is stable, so on equal points the rival ranks first:
    // 9127 points tie with Rival84 and give rank 85.
    std::stable_sort(players.begin(), players.end(),
                     [](const Player& a, const Player& b) { return a.rp > b.rp; });
    return players;
}

// The 1-based rank, found by friend code in a freshly built field. The field includes the player
// under that same code, so the 0 at the end is only a fallback.
int ownRank(WorldState& world, const WorldAccount& account, int rankType) {
    const std::vector<Player> players = field(world, account, rankType);
    const std::string code = ownCode(world, account);
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].frCode == code) return static_cast<int>(i) + 1;
    return 0;
}

// One page of at most 20 rows. A first rank below 1 is raised to 1; near the end the page is
// shorter, so 140 gives the 11 rows 140 to 150, and a start past the last player gives an empty
// list.
Json::Value rows(const std::vector<Player>& players, int firstRank) {
    Json::Value list(Json::arrayValue);
    const int first = std::max(1, firstRank);
    for (int rank = first; rank < first + kPageRows && rank <= static_cast<int>(players.size()); ++rank) {
        const Player& p = players[static_cast<std::size_t>(rank - 1)];
        Json::Value row(Json::objectValue);
        row["nick"] = p.nick;
        row["frCode"] = p.frCode;
        row["leader"] = p.leader;
        row["level"] = p.level;
        row["ranking"] = rank;
        row["rp"] = p.rp;
        list.append(row);
    }
    return list;
}

// The arithmetic in field would take any number, so the calls have to test the type before they
// build a ranking.
bool validRankType(int rankType) {
    return rankType >= 1 && rankType <= 4;
}

Json::Value rankingData(WorldState& world, const Json::Value& list, int rankType) {
    Json::Value data(Json::objectValue);
    data["ranklist"] = list;
    const Clock clock = clockOf(world);
    // Only type 2 counts down to the end of the week; the other types, 4 included, show the time
    // left today.
    data["leftTime"] = leftTime(rankType == 2 ? clock.weeklyLeft : clock.dailyLeft);
    return data;
}

// --- calls ----------------------------------------------------------------------------------------------

std::string getBattleRail(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    Json::Value kinds(Json::arrayValue);
    // 5 and 12 share no factor, so the sequence 1, 6, 11, 4 and on runs through all 12 kinds
    // before it repeats.
    for (int i = 0; i < kRailKinds; ++i) kinds.append(1 + (i * 5) % kBlockKinds);
    Json::Value rails(Json::arrayValue);
    for (int r = 0; r < kRailCount; ++r) {
        Json::Value rail(Json::arrayValue);
        // The step of 3 gives each rail four kinds in turn, and the rail number shifts the start:
        // rail 0 runs 1, 4, 7, 10 and rail 1 runs 8, 11, 2, 5. Neighbouring blocks therefore
        // always differ.
        for (int j = 0; j < kRailLength; ++j) rail.append(1 + (r * 7 + j * 3) % kBlockKinds);
        rails.append(rail);
    }
    data["railTypeList"] = kinds;
    data["railList"] = rails;
    return Envelope::ok(data);
}

std::string getBattleInfo(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    data["myBattleInfo"] = myBattleInfo(world, ownRank(world, *account, 1));
    Json::Value exist(Json::objectValue);
    // The daily entry is left out once claimed, while both times are sent regardless. getMyReward
    // pays these same amounts; the 500 gold is written in both places, so change them together.
    if (!dailyClaimed(world)) exist["daily"] = rewardNode(kBattleCoinKind, kDailyCoins, kGoldKind, 500);
    const Clock clock = clockOf(world);
    exist["dailyLeftTime"] = leftTime(clock.dailyLeft);
    exist["weeklyLeftTime"] = leftTime(clock.weeklyLeft);
    data["existReward"] = exist;
    data["battleState"] = battleState(world);
    return Envelope::ok(data);
}

// Only the daily reward is ever waiting; it pays battle coins and gold once a day.
std::string getMyReward(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    // Both tests come before any change, so a refused claim pays nothing and leaves the day open.
    if (form.getInt("rankType", 0) != 1 || dailyClaimed(world)) return Envelope::error(kWorldRefused);
    Json::Value& part = record(world);
    part["battleCoin"] = intOf(part, "battleCoin") + kDailyCoins;
    // This stamp is what makes a second claim on the same day fail in dailyClaimed.
    part["dailyClaimedDay"] = static_cast<Json::Int64>(clockOf(world).day);
    const Json::Value& money = memberOf(world.profile, "money");
    // Gold is kept in the shared profile, not in this module's part; a value that is no int counts
    // as 0.
    const int gold = (money.isInt() ? money.asInt() : 0) + 500;
    world.profile["money"] = gold;
    Json::Value reward(Json::arrayValue);
    Json::Value coins(Json::objectValue);
    // The coins are sent as the amount granted and the new balance, so the balance is read after
    // the payment. The gold entry below carries only the new balance.
    coins["newbattleCoin"]["count"] = kDailyCoins;
    coins["newbattleCoin"]["total"] = intOf(part, "battleCoin");
    reward.append(coins);
    Json::Value goldGrant(Json::objectValue);
    goldGrant["money"] = gold;
    reward.append(goldGrant);
    Json::Value data(Json::objectValue);
    data["reward"] = reward;
    return Envelope::ok(data);
}

// The node comes in by value, so the band fields go onto a copy of the reward.
Json::Value band(int type, int startRank, int rank, Json::Value node) {
    node["type"] = type;
    node["startRank"] = startRank;
    node["rank"] = rank;
    return node;
}

// Fixed tables, the same for every session; nothing is granted here. In the daily table the type 1
// bands join up without gaps: place 1, places 2 to 10 and places 11 to 50.
std::string getReward(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value daily(Json::arrayValue);
    daily.append(band(1, 1, 1, rewardNode(kBattleCoinKind, 500, 5, 50)));
    daily.append(band(1, 2, 10, rewardNode(kBattleCoinKind, 300, 5, 20)));
    daily.append(band(1, 11, 50, rewardNode(kBattleCoinKind, 200)));
    daily.append(band(2, 0, 30, rewardNode(kBattleCoinKind, 100)));
    daily.append(band(3, 0, 1, rewardNode(kBattleCoinKind, 30)));
    Json::Value weekly(Json::arrayValue);
    // For the card kind the second number is the card's id, not an amount; it is the same card
    // battleState names during the settlement.
    weekly.append(band(1, 1, 1, rewardNode(kBattleCoinKind, 3000, kCardKind, kFeaturedCard)));
    weekly.append(band(1, 2, 10, rewardNode(kBattleCoinKind, 1500, 12, 13)));
    weekly.append(band(2, 0, 30, rewardNode(kBattleCoinKind, 800)));
    weekly.append(band(3, 0, 1, rewardNode(kBattleCoinKind, 200)));
    Json::Value data(Json::objectValue);
    data["list"]["daily_list"] = daily;
    data["list"]["weekly_list"] = weekly;
    return Envelope::ok(data);
}

std::string getTopRank(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int rankType = form.getInt("rankType", 0);
    if (!validRankType(rankType)) return Envelope::error(kWorldRefused);
    return Envelope::ok(
        rankingData(world, rows(field(world, *account, rankType), form.getInt("minRank", 1)), rankType));
}

std::string getMyRank(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int rankType = form.getInt("rankType", 0);
    if (!validRankType(rankType)) return Envelope::error(kWorldRefused);
    // Starts ten ranks above the player, but never before rank 1: rank 85 shows 75 to 94, and rank
    // 4 shows 1 to 20.
    const int first = std::max(1, ownRank(world, *account, rankType) - kPageRows / 2);
    return Envelope::ok(rankingData(world, rows(field(world, *account, rankType), first), rankType));
}

std::string getLastBattleResult(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int rankType = form.getInt("rankType", 0);
    if (rankType != 1 && rankType != 2) return Envelope::error(kWorldRefused);
    // The request's types 1 and 2 map to the field's types 3 and 4. That is why only 1 and 2 pass
    // the test above, although the other ranking calls take 1 to 4.
    const int rank = ownRank(world, *account, rankType + 2);
    Json::Value result(Json::objectValue);
    result["rank"] = rank;
    Json::Value rewards(Json::arrayValue);
    // The list has two entries in either case, with zeros where nothing was won. At the seeded
    // 9000 points the rank is 86, so both are zero. The entries only report; no coins are added to
    // the record here.
    const bool paid = rank <= 50;
    for (int i = 0; i < 2; ++i) {
        Json::Value entry(Json::objectValue);
        entry["reward"] = paid && i == 0 ? kBattleCoinKind : 0;
        entry["rewardNum"] = paid && i == 0 ? 200 : 0;
        rewards.append(entry);
    }
    result["rewardList"] = rewards;
    Json::Value data(Json::objectValue);
    data["rankingResult"] = result;
    return Envelope::ok(data);
}

// The eighth straight win pays battle coins, granted as the reward reveal shows them.
Json::Value streakReward(Json::Value& part) {
    // Paid before the reply is built, so "total" is the balance with the 300 coins already in it.
    part["battleCoin"] = intOf(part, "battleCoin") + kStreakCoins;
    Json::Value reward(Json::objectValue);
    reward["newbattleCoin"]["count"] = kStreakCoins;
    reward["newbattleCoin"]["total"] = intOf(part, "battleCoin");
    return reward;
}

// The outcome of a fight ("win" 1 won, 2 lost): wins or losses, the streak, the points and the new
// daily rank of the player's record, as the result strip reads them.
std::string attackEnd(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int win = form.getInt("win", 0);
    if (win != 1 && win != 2) return Envelope::error(kWorldRefused);
    Json::Value& part = record(world);
    const bool won = win == 1;
    // A completed streak starts over with the next win.
    const int before = intOf(part, "winningStreak");
    // A loss sets the streak to 0. A win counts on from the stored one, 7 to 8, except that a
    // finished streak of 8 starts again at 1.
    const int streak = won ? (before >= kStreakGoal ? 0 : before) + 1 : 0;
    // From the seeded streak of 2, a win makes 3 and earns 30 + 5 * 3 = 45 points; the eighth
    // straight win earns 70, the most possible. A loss still adds 5 points rather than taking some
    // away.
    const int points = won ? kWinPoints + kStreakPoints * std::min(streak, kStreakPointsCap) : kLossPoints;
    part[won ? "battleWin" : "battleLose"] = intOf(part, won ? "battleWin" : "battleLose") + 1;
    part["winningStreak"] = streak;
    part["maxWinningStreak"] = std::max(intOf(part, "maxWinningStreak"), streak);
    // Stored before the result is built, because ownRank reads the points back from the record and
    // the reply has to show the new rank.
    part["battlePoint"] = intOf(part, "battlePoint") + points;
    Json::Value result = myBattleInfo(world, ownRank(world, *account, 1));
    result["getBattlePoint"] = points;
    result["bonusBattlePoint"] = 0;
    Json::Value data(Json::objectValue);
    data["myBattleResult"] = result;
    // The streak passes through 8 once in each run, so the reward is paid once per eight straight
    // wins. The result above is already built, so its coin count is the one before this payment.
    if (streak == kStreakGoal) data["maxWinReward"] = streakReward(part);
    return Envelope::ok(data);
}

// --- the battle -------------------------------------------------------------------------------------------

// The four battle items on sale (attack, health, skill blocks, point booster), one kind per type: the
// "value" is the percent of attack or health, the skill blocks made, the extra points. The player
// starts with a few of some and none of others.
struct ItemKind {
    // The price buys one bundle, not one piece, and "seeded" is the stock a world without a stored
    // count starts with.
    int key, value, price, bundle, seeded;
};
// The order matters: itemList numbers the types 1 to 4 by position, while purchases and used items
// go by key.
constexpr ItemKind kItems[] = {{1, 20, 30, 1, 2}, {5, 20, 30, 3, 0}, {9, 3, 50, 1, 1}, {13, 10, 40, 1, 0}};

Json::Value& itemCounts(WorldState& world) {
    Json::Value& counts = world.part(kModule)["items"];
    for (const ItemKind& kind : kItems) {
        const std::string key = std::to_string(kind.key);
        // Only a missing count is seeded. A used-up item holds 0, which is an int, so it does not
        // fill up again.
        if (!counts[key].isInt()) counts[key] = kind.seeded;
    }
    return counts;
}

// Null for an unknown key, including the 0 that versus records for an untaken item; callers must
// test it before use.
const ItemKind* itemOfKey(int key) {
    for (const ItemKind& kind : kItems)
        if (kind.key == key) return &kind;
    return nullptr;
}

Json::Value itemList(WorldState& world) {
    Json::Value& counts = itemCounts(world);
    Json::Value items(Json::arrayValue);
    int type = 1;
    for (const ItemKind& kind : kItems) {
        Json::Value item(Json::objectValue);
        item["key"] = kind.key;
        item["type"] = type++;
        item["bundle"] = kind.bundle;
        item["price"] = kind.price;
        item["hasCount"] = counts[std::to_string(kind.key)].asInt();
        item["value"] = kind.value;
        items.append(item);
    }
    return items;
}

// The items an attack takes are used up; a key not owned (or unknown) is taken as none.
void useItems(WorldState& world, const Json::Value& taken) {
    Json::Value& counts = itemCounts(world);
    for (const Json::Value& key : taken) {
        // Unknown keys are skipped before the counts are touched, because indexing a Json::Value
        // by a new name would add it to the stored counts.
        if (!itemOfKey(key.asInt())) continue;
        Json::Value& count = counts[std::to_string(key.asInt())];
        // A count stops at 0. The same key taken twice uses up two pieces, as long as two are
        // there.
        if (count.asInt() > 0) count = count.asInt() - 1;
    }
}

// The first generated player stands as the drawn opponent.
Json::Value opponentInfo(WorldState& world, const WorldAccount& account) {
    const std::vector<Player> players = field(world, account, 1);
    const std::string code = ownCode(world, account);
    // The field is sorted, so this finds the strongest player who is not the account's own. Rival1
    // leads the rivals with 20000 points, which gives level 10 and a cost of 60 + 10 = 70, even
    // when the player has overtaken the whole field.
    const auto rival =
        std::find_if(players.begin(), players.end(), [&code](const Player& p) { return p.frCode != code; });
    Json::Value info(Json::objectValue);
    if (rival == players.end()) return info;
    info["nick"] = rival->nick;
    info["frCode"] = rival->frCode;
    info["level"] = rival->level;
    info["leaderCard"] = rival->leader;
    info["cost"] = 60 + rival->level;
    info["battleWin"] = 40;
    info["battleLose"] = 12;
    info["getBattlePoint"] = 25;
    return info;
}

std::string readyBattle(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    if (closedFor(world) > 0) return Envelope::error(kWorldRefused);
    Json::Value data(Json::objectValue);
    data["battleItems"] = itemList(world);
    Json::Value mine = myBattleInfo(world, ownRank(world, *account, 1));
    // The gauge is added to this reply only; it is not part of the stored record.
    mine["battleGauge"] = battleGaugeNow(world);
    data["myBattleInfo"] = mine;
    data["enemyBattleInfo"] = opponentInfo(world, *account);
    return Envelope::ok(data);
}

// One bundle of the item for its price in battle coins; refused when the coins fall short.
std::string buyBattleItem(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const ItemKind* kind = itemOfKey(form.getInt("key", 0));
    Json::Value& part = record(world);
    // The kind is tested first, so the price is never read through a null pointer. Exactly enough
    // coins will do.
    if (!kind || intOf(part, "battleCoin") < kind->price) return Envelope::error(kWorldRefused);
    part["battleCoin"] = intOf(part, "battleCoin") - kind->price;
    Json::Value& count = itemCounts(world)[std::to_string(kind->key)];
    // With the seeded 120 coins, item 5 costs 30 and adds its bundle of 3: 90 coins and 3 pieces
    // are left.
    count = count.asInt() + kind->bundle;
    Json::Value data(Json::objectValue);
    data["battleItems"] = itemList(world);
    data["battleCoin"] = intOf(part, "battleCoin");
    return Envelope::ok(data);
}

// One battle skill record: (type, ap_type, bsk_turn, con, para, over, loop). Every type but the two
// that do nothing, over every ap_type; a card names a record by its 1-based place, which is also the
// row of the master table that names it (the first four are the rows the cards show).
struct SkillRow {
    // The members follow the order of the table's columns, which are filled by position, so
    // neither can be reordered alone.
    int type, apType, turn, con, para, over, loop;
};
// A row's place is its key, and the parties below refer to it by number: skill 5 is the fifth row
// and 31 the last. Inserting or moving a row would give cards other skills.
constexpr SkillRow kSkillRows[] = {
    {9, 2, 3, 50, 15, 1, 1}, {27, 3, 4, 0, 0, 1, 0},  {12, 3, 5, 0, 2, 1, 1},  {28, 4, 6, 0, 30, 1, 1},
    {1, 1, 0, 0, 10, 0, 0},  {2, 2, 2, 0, 10, 1, 0},  {3, 3, 3, 0, 10, 1, 1},  {4, 3, 2, 70, 20, 1, 1},
    {5, 5, 2, 0, 30, 1, 1},  {6, 2, 3, 0, 15, 1, 0},  {7, 2, 4, 0, 10, 1, 0},  {8, 3, 2, 0, 10, 1, 1},
    {9, 2, 3, 50, 15, 1, 1}, {10, 3, 2, 0, 2, 1, 1},  {11, 3, 3, 0, 2, 1, 1},  {12, 3, 4, 0, 1, 1, 1},
    {13, 3, 3, 0, 1, 1, 1},  {14, 3, 5, 0, 1, 1, 1},  {15, 3, 5, 0, 1, 1, 1},  {16, 3, 6, 0, 1, 1, 1},
    {17, 3, 6, 0, 1, 1, 1},  {18, 3, 4, 0, 2, 1, 1},  {19, 4, 5, 0, 0, 1, 0},  {22, 4, 3, 0, 0, 1, 0},
    {23, 4, 4, 0, 0, 1, 0},  {24, 3, 0, 0, 0, 1, 1},  {25, 1, 0, 0, 10, 0, 0}, {26, 4, 2, 0, 5, 1, 0},
    {27, 3, 3, 0, 0, 1, 0},  {28, 4, 2, 0, 30, 1, 1}, {1, 1, 0, 0, 5, 0, 0},
};
// The parties: (card id, attack, health, battle skill). The player's last card's weaker attack raise
// gives way to the first one's at the opening.
struct PartyCard {
    // The skill is a 1-based place in kSkillRows, so it must lie between 1 and 31.
    int cardId, atk, hp, skill;
};
// Indexed by seat: seatedParty takes the stats and skill from here and puts in the id of the card
// that really sits there. The eight entries also limit how many seats can fight.
constexpr PartyCard kMyParty[] = {{1, 420, 7000, 5},   {2, 380, 6500, 7},  {3, 400, 6800, 14},
                                  {4, 360, 7200, 29},  {9, 440, 6400, 9},  {10, 390, 6600, 6},
                                  {15, 410, 7000, 13}, {21, 370, 6900, 31}};
// The same eight cards stand for each rival, and versus sends the first one as the rival's leader.
constexpr PartyCard kRivalParty[] = {{5, 400, 7000, 27},  {6, 380, 6600, 12}, {7, 420, 6400, 24},
                                     {8, 360, 7000, 30},  {11, 430, 6500, 8}, {12, 390, 6800, 22},
                                     {13, 410, 6900, 28}, {14, 350, 6700, 16}};

// Both sides go through here, so the two parties have the same shape, and the order of the cards
// is kept.
Json::Value partyOf(const std::vector<PartyCard>& cards) {
    Json::Value party(Json::arrayValue);
    for (const PartyCard& card : cards) {
        Json::Value node(Json::objectValue);
        node["cardId"] = card.cardId;
        node["atk"] = card.atk;
        node["hp"] = card.hp;
        node["battleSkill"] = card.skill;
        party.append(node);
    }
    Json::Value info(Json::objectValue);
    info["party"] = party;
    return info;
}

Json::Value skillRecords() {
    Json::Value list(Json::arrayValue);
    int key = 1;
    for (const SkillRow& row : kSkillRows) {
        Json::Value skill(Json::objectValue);
        // Numbered from 1 in table order, which is what makes a card's skill number find its
        // record.
        skill["key"] = key++;
        skill["type"] = row.type;
        skill["ap_type"] = row.apType;
        skill["bsk_turn"] = row.turn;
        skill["con"] = row.con;
        skill["para"] = row.para;
        skill["pos"] = 0;
        skill["over"] = row.over;
        skill["loop"] = row.loop;
        list.append(skill);
    }
    return list;
}

// Four numbers in a row: versus asks for 0 to 3 for the player and 1 to 4 for the enemy, so the
// two sides start out different.
Json::Value stones(int first) {
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < 4; ++i) list.append(first + i);
    return list;
}

// The player's battle party as the gauge seats it: seats in order, a card joins while its force fits
// what is left of the gauge, a dearer one stays out. Each joining card fights with its seat's stats
// and battle skill; the joining force is what the attack spends.
struct Seated {
    std::vector<PartyCard> cards;
    int force = 0;
};

Seated seatedParty(WorldState& world) {
    Holdings holdings(world);
    const Json::Value seats = holdings.seats("battleParty");
    Seated seated;
    // A running remainder; the gauge itself is not touched here, since versus spends the summed
    // force afterwards.
    int left = battleGaugeNow(world);
    for (Json::ArrayIndex slot = 0; slot < seats.size() && slot < std::size(kMyParty); ++slot) {
        // A seat holds a card's key as text. An empty seat, or a key that finds no card in the
        // holdings, is passed over.
        const Json::Value* card = seats[slot].isString() ? holdings.card(seats[slot].asString()) : nullptr;
        if (!card) continue;
        // A card without an int force costs nothing and so always fits.
        const int force = (*card)["force"].isInt() ? (*card)["force"].asInt() : 0;
        // The walk goes on after a card that is too dear, so a cheaper one behind it can still
        // join: with a gauge of 50 and forces 30, 25 and 20, the first and third join for 50.
        if (force > left) continue;
        left -= force;
        seated.force += force;
        // Taken by seat number and not by the count of joined cards, so a skipped seat does not
        // shift the stats of those after it.
        PartyCard fighter = kMyParty[slot];
        if ((*card)["cardId"].isInt()) fighter.cardId = (*card)["cardId"].asInt();
        seated.cards.push_back(fighter);
    }
    return seated;
}

// The versus call: the gauge pays for the joining cards ("1113" when none fits), the items taken
// ("bi1".."bi4") are recorded and used up, the opponent is a rival of the field.
std::string versus(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    if (closedFor(world) > 0) return Envelope::error(kWorldRefused);
    const Seated seated = seatedParty(world);
    // The empty party is tested first, so the gauge is charged only when someone fights. Items and
    // the battle count change after this line, so a battle refused here costs neither.
    if (seated.cards.empty() || !spendBattleGauge(world, seated.force)) return Envelope::error(kGaugeShort);
    Json::Value& part = record(world);
    Json::Value taken(Json::arrayValue);
    for (int slot = 1; slot <= 4; ++slot) taken.append(form.getInt("bi" + std::to_string(slot), 0));
    // Keeps the four numbers as they were sent, including 0 and keys the player owns none of;
    // useItems decides what is really used up.
    part["lastItems"] = taken;
    useItems(world, taken);
    part["battles"] = intOf(part, "battles") + 1;
    // Goes round five rivals, 7 to 11, by the count just raised: the first battle meets Rival8 and
    // the fifth Rival7.
    const int rival = 7 + intOf(part, "battles") % 5;
    Json::Value enemy(Json::objectValue);
    enemy["nick"] = "Rival" + std::to_string(rival);
    // The field counts its codes from 1000 for Rival1, hence 999 plus the number: Rival8 is
    // RIVAL1007. With that code getUserInfoByCode finds the same nickname.
    enemy["frCode"] = "RIVAL" + std::to_string(999 + rival);
    enemy["level"] = 10 + (rival * 7) % 50;
    enemy["leaderCard"] = kRivalParty[0].cardId;
    enemy["battleGrade"] = 2;
    enemy["battleWin"] = 40 + rival;
    enemy["battleLose"] = 20;
    enemy["getBattlePoint"] = kWinPoints;
    Json::Value data(Json::objectValue);
    data["enemyBattleInfo"] = enemy;
    data["myCardInfo"] = partyOf(seated.cards);
    data["enemyCardInfo"] = partyOf(std::vector<PartyCard>(std::begin(kRivalParty), std::end(kRivalParty)));
    // Written after the spending above, so the reply shows what is left of the gauge.
    putBattleGauge(world, data);
    data["battleSkills"] = skillRecords();
    data["myStone"] = stones(0);
    data["enemyStone"] = stones(1);
    return Envelope::ok(data);
}

// A ranked player's profile by friend code: a rival of the field or the player.
std::string getUserInfoByCode(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const std::string code = form.get("goanftlfgdj_code");
    // The type 1 field has the points without a factor, and the numbers below rely on that. A code
    // that matches nobody ends in the refusal after the loop.
    for (const Player& p : field(world, *account, 1)) {
        if (p.frCode != code) continue;
        Json::Value info(Json::objectValue);
        info["nick"] = p.nick;
        info["frCode"] = p.frCode;
        info["level"] = p.level;
        info["leaderCard"] = p.leader;
        // The profile shows a party led by the leader, a record and force that follow the points, and
        // a log-in of today.
        for (int card : {p.leader, 1 + (p.leader + 4) % 24, 1 + (p.leader + 9) % 24, 0})
            info["slot"].append(card);
        // Whole-number divisions: Rival1 with 20000 points and level 10 shows 80 wins, 3 losses
        // and a force of 5000. The player's own profile is worked out the same way, not read from
        // the stored record.
        info["battleWin"] = p.rp / 250;
        info["battleLose"] = p.level / 3;
        info["battleForce"] = p.rp / 4;
        info["loginTime"] = world.serverTimeText();
        Json::Value data(Json::objectValue);
        data["info"] = info;
        return Envelope::ok(data);
    }
    return Envelope::error(kWorldRefused);
}

}  // namespace

// Ties each path to its handler. The look-up by code answers under the account path but lives here
// because it needs the generated field. Unlike the account module, this one sets no save or load
// function; its own lasting data is in the world's "battle" part.
WorldModule battleNewModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path(kModule, "battlenew_getBattleRail"), getBattleRail},
        {WorldModule::path(kModule, "battleNew_getBattleInfo"), getBattleInfo},
        {WorldModule::path(kModule, "battleNew_getMyReward"), getMyReward},
        {WorldModule::path(kModule, "battleNew_getReward"), getReward},
        {WorldModule::path(kModule, "battleNew_getTopRank"), getTopRank},
        {WorldModule::path(kModule, "battleNew_getMyRank"), getMyRank},
        {WorldModule::path(kModule, "battleNew_getLastBattleResult"), getLastBattleResult},
        {WorldModule::path(kModule, "battleNew_attackEnd"), attackEnd},
        {WorldModule::path(kModule, "battleNew_readyBattle"), readyBattle},
        {WorldModule::path(kModule, "battleNew_attack"), versus},
        {WorldModule::path(kModule, "battleNew_buyBattleItem"), buyBattleItem},
        {WorldModule::path("account", "account_getuserinfobycode"), getUserInfoByCode},
    };
    return module;
}

}  // namespace krvserver
