// The summon's side of the shop module: the summon stock in the price list (the card, equipment and
// special packs, their sale windows, showcases and new badges) and the pack purchases, which charge
// the row's currency and grant cards or items drawn from each pack's pool into the holdings.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

const char* const kModule = "summon";
constexpr const char* kNotEnoughMoney = "not enough money";
constexpr const char* kNotEnoughSpace = "not enough space";
// Reward kinds a price row names as its currency.
constexpr int kGold = 3;
// The purchase replies report this currency as "gem", while the profile holds it under "cash".
constexpr int kGems = 5;
constexpr int kHearts = 9;
constexpr int kGoldTickets = 16;
constexpr int kEquipTickets = 21;
constexpr int kCardKind = 1;
constexpr int kItemKind = 2;
constexpr std::int64_t kDay = 86400;
// The archer pack closes soon after the first look, so a visit sees an offer run out.
constexpr std::int64_t kShortOfferSeconds = 45;
// Two days, 172800 seconds, counted from the moment openedAt stores.
constexpr std::int64_t kOfferSeconds = 2 * kDay;
// Three days and one hour, 262800 seconds, from the same starting moment as the offers.
constexpr std::int64_t kSaleSeconds = 3 * kDay + 3600;
// The row number a client sends to ask for the free summon. The silver card pack has four rows, so
// 5 can't be mistaken for a paid one.
constexpr int kDailyFreeType = 5;

// One buyable bundle. The sale column is what buy compares with the holding and deducts, while
// price is only listed in the reply; {10, 10000, 8000, kGold} grants ten and takes 8000 gold.
struct PriceRow {
    int amount;
    int price;
    int sale;
    int priceType;
};

// What the time limit of a pack bears on. Sale limits only the "salePeriod" flag and the pack
// stays open afterwards; Offer and ShortOffer close the pack itself at their end; None has no
// limit.
enum class Window { None, Sale, Offer, ShortOffer };

// A pack as the price list shows it and as buy sells it. The pool must hold at least one id,
// because draw takes a remainder by its size; buy refuses an empty one before drawing.
struct Pack {
    const char* name;  // the price list's key
    const char* path;  // the purchase call
    // False keeps the pack closed whatever its window says; it is still listed, with "open" false.
    bool open;
    Window window;
    bool grantsItems;
    std::vector<PriceRow> rows;
    std::vector<int> pool;      // card or item ids the pack draws from
    // Only shown to the player. Draws come from pool, so the two have to be kept in step by hand.
    std::vector<int> showcase;  // "list" entries
};

// The table is built on the first call and never changes, so the Pack and PriceRow pointers that
// packNamed and chosenRow hand out stay valid for the life of the process.
const std::vector<Pack>& packs() {
    static const std::vector<Pack> table = {
        {"platinumCardPack",
         "shop_platinumCardPack",
         true,
         Window::Sale,
         false,
         {{1, 30, 27, kGems}, {5, 150, 135, kGems}, {11, 300, 270, kGems}},
         {11, 12, 16, 22, 13, 14, 23, 24},
         {}},
        {"goldCardPack",
         "shop_goldCardPack",
         true,
         Window::None,
         false,
         {{1, 1, 1, kGoldTickets}, {5, 5, 5, kGoldTickets}, {11, 10, 10, kGoldTickets}},
         {9, 10, 15, 21, 11, 12, 16, 22},
         {}},
        {"silverCardPack",
         "shop_silverCardPack",
         true,
         Window::Sale,
         false,
         {{1, 200, 200, kHearts}, {1, 1000, 1000, kGold}, {10, 10000, 8000, kGold}, {20, 60, 50, kGems}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {}},
        {"platinumItemPack",
         "shop_platinumItemPack",
         true,
         Window::None,
         false,
         {{1, 30, 30, kGems}, {5, 150, 140, kGems}, {11, 300, 300, kGems}},
         {31, 32, 33, 34, 35, 36, 37, 38, 39, 40},
         {}},
        {"goldItemPack",
         "shop_goldItemPack",
         true,
         Window::Sale,
         false,
         {{1, 1, 1, kEquipTickets}, {5, 5, 5, kEquipTickets}, {11, 10, 10, kEquipTickets}},
         {21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
         {}},
        {"silverItemPack",
         "shop_silverItemPack",
         true,
         Window::None,
         false,
         {{1, 2000, 2000, kGold}, {10, 20000, 18000, kGold}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {}},
        {"FavoriteCardPack",
         "shop_favoriteCardPack",
         true,
         Window::Offer,
         false,
         {{1, 100, 90, kGems}},
         {13, 14, 11, 12, 23, 24},
         {13, 14, 11, 12, 23, 24}},
        {"FavoriteItemPack",
         "shop_favoriteItemPack",
         true,
         Window::Offer,
         true,
         {{1, 80, 80, kGems}},
         {33, 35, 36, 38, 39, 40},
         {33, 35, 36, 38, 39, 40}},
        {"WarriorCardPack",
         "shop_warriorPack",
         false,
         Window::Offer,
         false,
         {{1, 50, 50, kGems}},
         {1, 5, 9, 16, 13},
         {}},
        {"ArcherCardPack",
         "shop_archerPack",
         true,
         Window::ShortOffer,
         false,
         {{1, 50, 45, kGems}},
         {3, 7, 11, 15, 23},
         {}},
        {"ThiefCardPack",
         "shop_thiefPack",
         false,
         Window::Offer,
         false,
         {{1, 50, 50, kGems}},
         {4, 8, 12, 21, 24},
         {}},
        {"MageCardPack",
         "shop_magePack",
         true,
         Window::Offer,
         false,
         {{1, 50, 50, kGems}},
         {2, 6, 10, 14, 22},
         {}},
        {"URCardPack",
         "shop_URPack",
         true,
         Window::Offer,
         false,
         {{1, 100, 100, kGems}, {4, 350, 300, kGems}, {4, 350, 350, kGems}},
         {13, 14, 23, 24},
         {}},
        {"SRCardPack",
         "shop_SRPack",
         false,
         Window::Offer,
         false,
         {{1, 40, 40, kGems}, {4, 150, 150, kGems}},
         {11, 12, 16, 22},
         {}},
    };
    return table;
}

// The match is exact, capitals included: "FavoriteCardPack" is found and "favoriteCardPack" gives
// null.
const Pack* packNamed(const std::string& name) {
    for (const Pack& pack : packs())
        if (name == pack.name) return &pack;
    return nullptr;
}

// The world's own clock wins when one is set, so sale windows and the daily free summon can be run
// on a chosen time; otherwise the system time is used.
std::int64_t now(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// Writes the moment in the server's local time zone. If the conversion fails, the buffer keeps its
// initial empty string and that is returned.
std::string timeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A missing member, or one that isn't an integer, counts as 0. Counters therefore start at 0 and
// an absent currency is an empty purse.
int intOf(const Json::Value& holder, const char* member) {
    const Json::Value& value = memberOf(holder, member);
    return value.isInt() ? value.asInt() : 0;
}

// When the summon was first looked at: the sale and offer windows count from there.
std::int64_t openedAt(WorldState& world) {
    // The moment is written once and reused afterwards, so later looks don't push the windows on.
    // Either the price list or a purchase can be that first look.
    Json::Value& part = world.part(kModule);
    const Json::Value& stored = memberOf(part, "openedAt");
    if (stored.isInt64() && stored.asInt64() > 0) return stored.asInt64();
    const std::int64_t at = now(world);
    part["openedAt"] = static_cast<Json::Int64>(at);
    return at;
}

// For a pack with no window the result is the two-day end as well, but slotReply doesn't use it
// there: its flags and dates check the window kind first.
std::int64_t windowEnd(const Pack& pack, std::int64_t opened) {
    switch (pack.window) {
        case Window::Sale:
            return opened + kSaleSeconds;
        case Window::ShortOffer:
            return opened + kShortOfferSeconds;
        case Window::Offer:
        case Window::None:
            break;
    }
    return opened + kOfferSeconds;
}

// Builds one pack's entry for the price list. buy also calls it and reads back "open", so what the
// player is shown and what can be bought follow the same rule.
Json::Value slotReply(const Pack& pack, std::int64_t opened, std::int64_t at) {
    Json::Value slot(Json::objectValue);
    Json::Value& table = slot["table"] = Json::Value(Json::arrayValue);
    for (const PriceRow& row : pack.rows) {
        Json::Value entry;
        entry["amount"] = row.amount;
        entry["price"] = row.price;
        entry["priceType"] = row.priceType;
        entry["sale"] = row.sale;
        table.append(entry);
    }
    Json::Value& list = slot["list"] = Json::Value(Json::arrayValue);
    for (int id : pack.showcase) {
        Json::Value entry;
        entry["type"] = pack.grantsItems ? kItemKind : kCardKind;
        entry["value"] = id;
        list.append(entry);
    }
    const std::int64_t ends = windowEnd(pack, opened);
    const bool offer = pack.window == Window::Offer || pack.window == Window::ShortOffer;
    // The end itself is already outside the window. With a first look at second 1000 the short
    // offer ends at 1045: open at 1044, closed at 1045.
    slot["open"] = pack.open && (!offer || at < ends);
    slot["salePeriod"] = pack.window == Window::Sale && at < ends;
    slot["openEndDate"] = offer ? timeText(ends) : "";
    slot["saleEndDate"] = pack.window == Window::Sale ? timeText(ends) : "";
    return slot;
}

// The profile member a currency is held in; null for a kind the world does not sell for.
const char* holdingOf(int priceType) {
    switch (priceType) {
        case kGold:
            return "money";
        case kGems:
            return "cash";
        case kHearts:
            return "heart";
        case kGoldTickets:
            return "goldTicket";
        case kEquipTickets:
            return "itemTicket";
        default:
            break;
    }
    return nullptr;
}

Json::Value& listIn(Json::Value& holder, const char* member) {
    // Indexing a JSON value by name needs an object or null, so any other kind is replaced by an
    // empty object first. A member that isn't an array is likewise replaced by an empty list.
    if (!holder.isObject()) holder = Json::Value(Json::objectValue);
    Json::Value& list = holder[member];
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    return list;
}

// Checks the whole bundle at once, so a purchase is never granted in part. With 95 held and a
// maximum of 100, five fit and eleven are refused. A missing, zero or negative maximum means no
// limit.
bool roomFor(const WorldState& world, const Pack& pack, int amount) {
    const Json::Value& holder = pack.grantsItems ? world.items : world.cards;
    const Json::Value& list = memberOf(holder, pack.grantsItems ? "itemList" : "cardList");
    const int held = list.isArray() ? static_cast<int>(list.size()) : 0;
    const int capacity = intOf(holder, "maxCount");
    return capacity <= 0 || held + amount <= capacity;
}

// The next draw of a pack: a fixed walk through its pool, so a replayed world grants the same.
int draw(WorldState& world, const Pack& pack) {
    Json::Value& part = world.part(kModule);
    const int serial = intOf(part, "draws");
    // The counter is stored in the world and shared by all packs, so a purchase from one pack also
    // moves the next draw of the others.
    part["draws"] = serial + 1;
    // The step of 7 shares no factor with the pool sizes in the table (4, 5, 6, 8 and 10), so
    // consecutive draws reach each entry before one repeats. For eight entries the indexes run 3,
    // 2, 1, 0, 7, 6, 5, 4. A pool whose size is a multiple of 7 would reach only one entry in
    // seven.
    const std::size_t index = (static_cast<std::size_t>(serial) * 7 + 3) % pack.pool.size();
    return pack.pool[index];
}

Json::Value grantItem(WorldState& world, int itemId) {
    Json::Value& part = world.part(kModule);
    // The serial is raised before use and kept in the world, so the first key is "item-s1" and a
    // number isn't used again when an item leaves the list.
    const int serial = intOf(part, "nextItem") + 1;
    part["nextItem"] = serial;
    Json::Value item(Json::objectValue);
    item["key"] = "item-s" + std::to_string(serial);
    item["itemId"] = itemId;
    listIn(world.items, "itemList").append(item);
    return item;
}

// Today's number, for the daily free summon.
Json::Int64 dayOf(const WorldState& world) {
    // Whole days since the clock's zero. With the system time the day changes at midnight UTC, not
    // at the local midnight that timeText would show.
    return static_cast<Json::Int64>(now(world) / kDay);
}

// Compares the stored day with today's, so nothing has to be reset at midnight. With no stored
// day, the free summon is still available.
bool dailyFreeTaken(const WorldState& world) {
    const Json::Value& taken = memberOf(memberOf(world.parts, kModule), "dailyFreeDay");
    return taken.isInt64() && taken.asInt64() == dayOf(world);
}

// The chosen row ("wlqdprkwk_type", counted from 1; the one-price packs send none), or null. The
// daily free summon is the silver pack's first card row, paid for by the day.
const PriceRow* chosenRow(const Pack& pack, const FormBody& form, bool dailyFree) {
    // The free summon uses row 2 of the silver pack, {1, 1000, 1000, kGold}: one card, with the
    // gold charge skipped in buy. Otherwise a missing type means row 1.
    const int type = dailyFree ? 2 : form.getInt("wlqdprkwk_type", 1);
    if (type < 1 || static_cast<std::size_t>(type) > pack.rows.size()) return nullptr;
    return &pack.rows[static_cast<std::size_t>(type - 1)];
}

// Runs every check before the charge and the draws, so a refused purchase costs nothing and leaves
// the draw counter where it was. name is the key in the pack table, not the route.
std::string buy(WorldState& world, const FormBody& form, const char* name) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Pack* pack = packNamed(name);
    const bool dailyFree =
        pack && std::string(name) == "silverCardPack" && form.getInt("wlqdprkwk_type", 1) == kDailyFreeType;
    const PriceRow* row = pack ? chosenRow(*pack, form, dailyFree) : nullptr;
    if (row == nullptr || pack->pool.empty()) return Envelope::error(kWorldRefused);
    // A closed pack, or an offer past its end, sells nothing.
    if (!slotReply(*pack, openedAt(world), now(world))["open"].asBool())
        return Envelope::error(kWorldRefused);
    if (dailyFree && dailyFreeTaken(world)) return Envelope::error(kWorldRefused);
    const char* holding = holdingOf(row->priceType);
    if (holding == nullptr) return Envelope::error(kWorldRefused);
    // The free summon skips the money check but not the space check below, so a full card list
    // refuses it without using up the day.
    if (!dailyFree && intOf(world.profile, holding) < row->sale) return Envelope::error(kNotEnoughMoney);
    if (!roomFor(world, *pack, row->amount)) return Envelope::error(kNotEnoughSpace);
    Json::Value data(Json::objectValue);
    if (dailyFree) {
        // Storing the day is the payment: from here dailyFreeTaken answers true until the day
        // number changes.
        world.part(kModule)["dailyFreeDay"] = dayOf(world);
        data["dailySurprise"] = false;
    } else {
        world.profile[holding] = intOf(world.profile, holding) - row->sale;
    }
    Json::Value& granted = data["reward"][pack->grantsItems ? "item" : "card"] =
        Json::Value(Json::arrayValue);
    // One draw per card or item, each moving the shared counter on. The record granted to the
    // holdings is also what the reply lists.
    for (int i = 0; i < row->amount; ++i) {
        const int id = draw(world, *pack);
        granted.append(pack->grantsItems ? grantItem(world, id) : grantCard(world, id));
    }
    // Read after the charge, so the client gets the balances as they now stand, including those
    // this purchase didn't touch.
    data["gem"] = intOf(world.profile, "cash");
    data["money"] = intOf(world.profile, "money");
    data["goldTicket"] = intOf(world.profile, "goldTicket");
    data["itemTicket"] = intOf(world.profile, "itemTicket");
    data["heart"] = intOf(world.profile, "heart");
    return Envelope::ok(data);
}

}  // namespace

void addSummonPrices(WorldState& world, Json::Value& data) {
    // The start and the current time are read once for the whole list, so all packs are judged at
    // the same moment.
    const std::int64_t opened = openedAt(world);
    const std::int64_t at = now(world);
    Json::Value& saleInfo = data["saleInfo"];
    saleInfo["summonSale"] = true;
    saleInfo["cardNew"] = false;
    saleInfo["itemNew"] = true;
    saleInfo["specialNew"] = true;
    for (const Pack& pack : packs()) data[pack.name] = slotReply(pack, opened, at);
}

WorldModule summonModule() {
    WorldModule module;
    module.name = kModule;
    for (const Pack& pack : packs()) {
        // The handler captures its own copy of the name, because all packs share buy and the name
        // is what tells it which pack the route sells.
        const std::string name = pack.name;
        module.routes.push_back(
            {WorldModule::path("shop", pack.path),
             [name](WorldState& world, const FormBody& form) { return buy(world, form, name.c_str()); }});
    }
    module.addToUserInfos = [](WorldState& world, const WorldAccount& /*account*/, Json::Value& data) {
        // True while today's free summon is still to be had; buy answers the same member with
        // false once it is used.
        data["dailySurprise"] = !dailyFreeTaken(world);
    };
    return module;
}

}  // namespace krvserver
