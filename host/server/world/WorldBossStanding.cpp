// The world boss's rankings and reward tables: the period's board of 59 other fighters and the player,
// a few of them the player's friends and the rest the battle field's players (so a row's profile is
// found by the same friend-code look-up), answered as a range from the top or as the rows around the
// player; and the reward table of each boss, two ranking kinds with a card first prize and choices.
#include <algorithm>
#include <string>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/WorldBossStanding.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

constexpr int kVersion = 7;  // the period the hub's boss list names
constexpr int kRivals = WorldBossStanding::kBoardSize - 1;
constexpr int kMaxAround = 50;
// The rivals past these have joined the period without a score yet; a player who has not fought
// stands before them.
constexpr int kScoringRivals = 40;
// The board positions (among the rivals) the first friends take.
constexpr int kFriendSlots[] = {4, 17, 29};

struct Entry {
    std::string nick;
    std::string frCode;
    int leader = 1;
    int level = 1;
    int score = 0;
    bool player = false;
};

int intOf(const Json::Value& value, const char* name) {
    const Json::Value& member = memberOf(value, name);
    return member.isIntegral() ? member.asInt() : 0;
}

int rivalScore(int kind, int i) {
    if (i >= kScoringRivals) return 0;
    return kind == WorldBossStanding::kBlocks ? 1200 - 20 * i : 120000 - 2000 * i;
}

std::string ownCode(const WorldState& world, const WorldAccount& account) {
    const Json::Value& code = memberOf(world.profile, "frCode");
    if (code.isString()) return code.asString();
    return "DEMO" + account.key.substr(account.key.size() >= 4 ? account.key.size() - 4 : 0);
}

Entry rival(int i) {
    Entry e;
    e.nick = "Rival" + std::to_string(i + 1);
    e.frCode = "RIVAL" + std::to_string(1000 + i);
    e.leader = 1 + (i * 5) % 24;
    e.level = 10 + (i * 7) % 50;
    return e;
}

// A seeded friend in a rival's place: their key is the code the friend list finds them by.
void takeFriend(Entry& e, const Json::Value& record) {
    if (!record.isObject() || !memberOf(record, "key").isString()) return;
    e.frCode = record["key"].asString();
    if (memberOf(record, "nick").isString()) e.nick = record["nick"].asString();
    e.level = std::max(1, intOf(record, "level"));
    const Json::Value& slots = memberOf(record, "slot");
    if (slots.isArray() && !slots.empty() && slots[0].isIntegral()) e.leader = slots[0].asInt();
}

int playerScore(WorldState& world, int kind) {
    return intOf(WorldBossStanding::part(world),
                 kind == WorldBossStanding::kBlocks ? "blockScore" : "damageScore");
}

// Best first; the player goes before the fighters who scored the same, as rankOf counts.
std::vector<Entry> boardOf(WorldState& world, const WorldAccount& account, int kind) {
    std::vector<Entry> board;
    Entry me;
    me.nick = account.nickName;
    me.frCode = ownCode(world, account);
    me.level = account.level;
    me.score = playerScore(world, kind);
    me.player = true;
    board.push_back(me);
    const Json::Value& friends = memberOf(world.part("friend"), "friends");
    for (int i = 0; i < kRivals; ++i) {
        Entry e = rival(i);
        for (std::size_t f = 0; f < std::size(kFriendSlots); ++f)
            if (kFriendSlots[f] == i && friends.isArray() && f < friends.size())
                takeFriend(e, friends[static_cast<Json::ArrayIndex>(f)]);
        e.score = rivalScore(kind, i);
        board.push_back(e);
    }
    std::stable_sort(board.begin(), board.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    return board;
}

Json::Value rowsOf(const std::vector<Entry>& board, int first, int last) {
    Json::Value rows(Json::arrayValue);
    for (int rank = std::max(1, first); rank <= last && rank <= static_cast<int>(board.size()); ++rank) {
        const Entry& e = board[static_cast<std::size_t>(rank - 1)];
        Json::Value row(Json::objectValue);
        row["nick"] = e.nick;
        row["frCode"] = e.frCode;
        row["leader"] = e.leader;
        row["level"] = e.level;
        row["ranking"] = rank;
        row["rp"] = e.score;
        rows.append(row);
    }
    return rows;
}

std::string rankList(const Json::Value& rows) {
    Json::Value data(Json::objectValue);
    data["ranklist"] = rows;
    return Envelope::ok(data);
}

bool validKind(int kind) {
    return kind == WorldBossStanding::kDamage || kind == WorldBossStanding::kBlocks;
}

std::string topRanks(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int kind = form.getInt("xnelakstp_rankjong", -1);
    const int first = form.getInt("xnelakstp_rank_min", 0);
    const int last = form.getInt("xnelakstp_rank_max", 0);
    if (form.getInt("xnelakstp_bossversion") != kVersion || !validKind(kind) || first < 1 || last < first)
        return Envelope::error(kWorldRefused);
    // Past the board's end the answer is an empty array, as the server answers a range with no one.
    if (first > WorldBossStanding::kBoardSize) return Envelope::ok(Json::Value(Json::arrayValue));
    return rankList(rowsOf(boardOf(world, *account, kind), first, last));
}

std::string ranksAroundPlayer(WorldState& world, const FormBody& form) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int kind = form.getInt("xnelakstp_rankjong", -1);
    const int count = form.getInt("xnelakstp_listcount", 0);
    if (form.getInt("xnelakstp_bossversion") != kVersion || !validKind(kind) || count < 1 ||
        count > kMaxAround)
        return Envelope::error(kWorldRefused);
    const std::vector<Entry> board = boardOf(world, *account, kind);
    const int size = static_cast<int>(board.size());
    int own = 1;
    for (int i = 0; i < size; ++i)
        if (board[static_cast<std::size_t>(i)].player) own = i + 1;
    const int first = std::clamp(own - count / 2, 1, std::max(1, size - count + 1));
    return rankList(rowsOf(board, first, first + count - 1));
}

// --- reward tables --------------------------------------------------------------------------------------

struct Band {
    int rankType;
    int type;
    int startRank;
    int rank;
    int gem;
    int reward;
    int rewardNum;
    int luckyType;
    int luckyNum;
};

constexpr int kCard = 1;
constexpr int kItem = 2;
constexpr int kGold = 3;
constexpr int kWine = 6;
constexpr int kTicket = 8;
constexpr int kGrade = 12;

// The first prize's card of tables 1 to 3 (the previous, standing and next boss).
int prizeCard(int table) {
    constexpr int kCards[] = {21, 23, 22};
    return kCards[std::clamp(table, 1, 3) - 1];
}

std::vector<Band> bandsOf(int table) {
    const int card = prizeCard(table);
    return {
        {1, 1, 1, 1, 100, kCard, card, 0, 0},        {1, 1, 2, 3, 50, kItem, 12, kWine, 3},
        {1, 1, 4, 10, 30, kGold, 20000, kGrade, 20}, {1, 1, 11, 30, 10, kWine, 2, 0, 0},
        {1, 2, 31, 50, 0, kGold, 5000, 0, 0},        {2, 1, 1, 1, 80, kItem, 20, kCard, 17},
        {2, 1, 2, 5, 40, kTicket, 2, 0, 0},          {2, 1, 6, 20, 15, kGold, 10000, 0, 0},
        {2, 3, 21, 60, 0, kWine, 1, 0, 0},
    };
}

std::string rewardList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    int table = form.getInt("xnelakstp_boss_tableid", -1);
    if (table == 0) table = 2;  // the default table is the standing boss's
    if (table < 1 || table > 3) return Envelope::error(kWorldRefused);
    Json::Value list(Json::arrayValue);
    int id = 0;
    for (const Band& band : bandsOf(table)) {
        Json::Value row(Json::objectValue);
        row["id"] = ++id;
        row["tableid"] = table;
        row["rank_type"] = band.rankType;
        row["type"] = band.type;
        row["startRank"] = band.startRank;
        row["rank"] = band.rank;
        row["gem"] = band.gem;
        row["reward"] = band.reward;
        row["reward_num"] = band.rewardNum;
        row["lucky_type"] = band.luckyType;
        row["lucky_num"] = band.luckyNum;
        row["lucky_percent"] = band.luckyType ? 30 : 0;
        list.append(row);
    }
    Json::Value data(Json::objectValue);
    data["list"] = list;
    return Envelope::ok(data);
}

}  // namespace

Json::Value& WorldBossStanding::part(WorldState& world) {
    return world.part("worldboss");
}

int WorldBossStanding::rankOf(int kind, int score) {
    int above = 0;
    for (int i = 0; i < kRivals; ++i)
        if (rivalScore(kind, i) > score) ++above;
    return above + 1;
}

WorldModule worldBossRankingModule() {
    WorldModule module;
    module.name = "worldbossranking";
    module.routes = {{WorldModule::path("worldboss", "worldboss_gettoprank"), topRanks},
                     {WorldModule::path("worldboss", "worldboss_getmyrank"), ranksAroundPlayer},
                     {WorldModule::path("worldboss", "worldboss_getrewardlist"), rewardList}};
    return module;
}

}  // namespace krvserver
