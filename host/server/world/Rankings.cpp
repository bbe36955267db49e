// The player rankings: overall, daily and weekly boards of generated players and the player, answered as
// numbered pages of the top and as the rows around the player. The rivals carry the friend codes of the
// battle field, so a row's profile is found by the same look-up.
#include <algorithm>
#include <string>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Builds a whole board afresh for each request, so no ranking is stored. Both handlers resolve the
// session first, then have boardOf sort the generated rivals and the player by rp, and let rowsOf
// cut a window of ranks out of the result as JSON. The module function registers the two handlers
// once per board.
constexpr const char* kModule = "ranking";
constexpr int kBoardSize = 120;  // the player included
constexpr int kPageRows = 20;
constexpr int kAroundRows = 10;

enum class Board { Overall, Daily, Weekly };

struct Entry {
    std::string nick;
    std::string frCode;
    int leader = 1;
    int level = 1;
    int rp = 0;
};

// A code stored in the profile wins; otherwise the last four characters of the account key serve,
// or the whole of a shorter key. aroundPlayer finds the player's row by comparing with this
// result.
std::string playerCode(const WorldState& world, const WorldAccount& account) {
    const Json::Value& code = memberOf(world.profile, "frCode");
    if (code.isString()) return code.asString();
    return "DEMO" + account.key.substr(account.key.size() >= 4 ? account.key.size() - 4 : 0);
}

// Scales the points without changing the order: the top rival has 3000 daily, 18000 weekly and
// 120000 overall.
int boardScale(Board board) {
    switch (board) {
        case Board::Daily:
            return 1;
        case Board::Weekly:
            return 6;
        default:
            return 40;
    }
}

// The player sits a little past the middle of every board.
std::vector<Entry> boardOf(const WorldState& world, const WorldAccount& account, Board board) {
    const int scale = boardScale(board);
    std::vector<Entry> entries;
    for (int i = 0; i < kBoardSize - 1; ++i) {
        Entry e;
        e.nick = "Rival" + std::to_string(i + 1);
        e.frCode = "RIVAL" + std::to_string(1000 + i);
        e.leader = 1 + (i * 5) % 24;
        e.level = 10 + (i * 7) % 50;
        e.rp = (3000 - 23 * i) * scale;
        entries.push_back(e);
    }
    Entry me;
    me.nick = account.nickName;
    me.frCode = playerCode(world, account);
    me.level = account.level;
    // Rival65 (i = 64) has the same base of 1528, and the 7 lifts the player just above it: 1551,
    // 1535, 1528 on the daily board. That makes rank 65 on each board.
    me.rp = (3000 - 23 * 64) * scale + 7;
    entries.push_back(me);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.rp > b.rp; });
    return entries;
}

Json::Value rowsOf(const std::vector<Entry>& entries, int first, int count) {
    Json::Value list(Json::arrayValue);
    // Clamped before the loop, so a window starting above rank 1 slides down and keeps its full
    // count of rows.
    const int from = std::max(1, first);
    for (int rank = from; rank < from + count && rank <= static_cast<int>(entries.size()); ++rank) {
        const Entry& e = entries[static_cast<std::size_t>(rank - 1)];
        Json::Value row(Json::objectValue);
        row["nick"] = e.nick;
        row["frCode"] = e.frCode;
        row["leader"] = e.leader;
        row["level"] = e.level;
        row["ranking"] = rank;
        row["rp"] = e.rp;
        list.append(row);
    }
    return list;
}

std::string topPage(WorldState& world, const FormBody& form, Board board) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int page = form.getInt("goanftlfgdj_page", 1);
    // With 120 entries in pages of 20, pages 7 to 120 pass this check and get an empty list.
    if (page < 1 || page > kBoardSize) return Envelope::error(kWorldRefused);
    return Envelope::ok(rowsOf(boardOf(world, *account, board), (page - 1) * kPageRows + 1, kPageRows));
}

std::string aroundPlayer(WorldState& world, const FormBody& form, Board board) {
    const WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const std::vector<Entry> entries = boardOf(world, *account, board);
    const std::string code = playerCode(world, *account);
    int own = 1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].frCode == code) own = static_cast<int>(i) + 1;
    // Five rows stand before the player and four after: rank 65 gives ranks 60 to 69.
    return Envelope::ok(rowsOf(entries, own - kAroundRows / 2, kAroundRows));
}

}  // namespace

WorldModule rankingsModule() {
    WorldModule module;
    module.name = kModule;
    const std::pair<const char*, Board> boards[] = {
        {"", Board::Overall}, {"daily", Board::Daily}, {"week", Board::Weekly}};
    for (const auto& [infix, board] : boards) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const Board b = board;
        module.routes.push_back(
            {WorldModule::path(kModule, std::string("ranking_gettop") + infix + "ranking"),
             [b](WorldState& world, const FormBody& form) { return topPage(world, form, b); }});
        module.routes.push_back(
            {WorldModule::path(kModule, std::string("ranking_getmy") + infix + "ranking"),
             [b](WorldState& world, const FormBody& form) { return aroundPlayer(world, form, b); }});
    }
    return module;
}

}  // namespace krvserver
