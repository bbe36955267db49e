// The shop's calls: the price list (the sale flags, the gem table and every slot of the wine and etc
// pages), the purchases, which charge the row's currency and grant into the profile, and the gem
// packages bought through the desktop store, whose receipts are checked and each order granted once.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "host/server/Envelope.h"
#include "host/server/world/ShopReceipt.h"
#include "host/server/world/WorldInvariants.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

// Keeps prices in one static table and the player's holdings in the world's profile, while the
// module's own part remembers the first visit, the special packs sold and the store orders
// granted. getPrices turns the table into JSON and then adjusts single slots for sales and packs.
// Each wine, coin, gold, lamp or pack purchase goes through purchase, which checks the session,
// picks the row, charges it and only then runs the grant it was handed. buyGem stands apart: it
// takes a receipt instead of gems and adds to the cash balance.
const char* const kModule = "shop";
// Store order id -> package number, each order granted once.
const char* const kGrantedOrders = "grantedOrders";
// The table prices every slot in this kind, which charge takes from the profile's cash.
constexpr int kGemKind = 5;
constexpr int kGoldKind = 3;
constexpr const char* kNotEnoughMoney = "not enough money";
// The wine sale ends this long after the first look at the shop, so a visit sees one run out.
constexpr std::int64_t kWineSaleSeconds = 90;
// Three days and one hour.
constexpr std::int64_t kBattleCoinSaleSeconds = 3 * 86400 + 3600;
constexpr std::int64_t kSpecialPackSeconds = 2 * 86400;
constexpr std::int64_t kGemBonusSeconds = 7 * 86400;

// The amount is what the buyer receives, the price is the list price and the sale is what charge
// takes. In the wine slot's third row, 10 wines are listed at 100 and cost 80; equal numbers mean
// no discount.
struct PriceRow {
    int amount;
    int price;
    int sale;
};

struct Slot {
    const char* name;
    int priceType;
    std::vector<PriceRow> rows;
};

// Built on the first call and kept for the whole run, so the pointers to slots and rows handed out
// by slotNamed and chosenRow stay valid. A slot's name is also its member name in the price reply.
const std::vector<Slot>& slots() {
    static const std::vector<Slot> table = {
        {"SpecialWinePack", kGemKind, {{1, 60, 60}}},
        {"wine", kGemKind, {{1, 10, 10}, {5, 50, 45}, {10, 100, 80}}},
        {"battleWine", kGemKind, {{1, 8, 8}, {5, 40, 40}}},
        {"hellWine", kGemKind, {{1, 12, 12}, {5, 60, 60}}},
        {"SpecialEtcPack", kGemKind, {{1, 80, 80}}},
        {"ramp", kGemKind, {{1, 30, 30}, {5, 150, 140}}},
        {"battleCoin", kGemKind, {{1, 5, 5}, {10, 50, 45}}},
        {"devilTicket", kGemKind, {{1, 10, 10}, {5, 50, 50}}},
        {"gold", kGemKind, {{10000, 10, 10}, {50000, 50, 40}}},
    };
    return table;
}

// Null for an unknown name. putSpecialPack dereferences the result unchecked, so the pack names it
// is given must stay in the table.
const Slot* slotNamed(const std::string& name) {
    for (const Slot& slot : slots())
        if (name == slot.name) return &slot;
    return nullptr;
}

// The gem packages: gems and bonus gems of rows 0 to 6.
const int kPackageGems[7][2] = {{10, 0}, {21, 0}, {55, 3}, {115, 10}, {240, 30}, {620, 100}, {1300, 250}};

// The world's own clock takes precedence when one is set, so sale windows follow it and not the
// system time.
std::int64_t now(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// Written in the host's local time zone; a time that cannot be converted gives an empty text.
std::string timeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A member that is missing or not an int counts as 0, so a first grant starts from nothing and a
// charge finds nothing to take.
int profileInt(const WorldState& world, const char* name) {
    const Json::Value& value = memberOf(world.profile, name);
    return value.isInt() ? value.asInt() : 0;
}

// When the shop was first looked at: the sale windows count from there.
std::int64_t openedAt(WorldState& world) {
    Json::Value& part = world.part(kModule);
    const Json::Value& stored = memberOf(part, "openedAt");
    // Once stamped, the time is returned unchanged, which keeps the windows from moving with later
    // visits.
    if (stored.isInt64() && stored.asInt64() > 0) return stored.asInt64();
    const std::int64_t at = now(world);
    part["openedAt"] = static_cast<Json::Int64>(at);
    return at;
}

// Reads the parts without creating the shop's own, so it works on a const world; a pack not yet
// bought has no flag and reads as false.
bool specialBought(const WorldState& world, const char* pack) {
    return memberOf(memberOf(world.parts, kModule), pack).asBool();
}

Json::Value reward(int type, int value) {
    Json::Value entry;
    entry["type"] = type;
    entry["value"] = value;
    return entry;
}

// Fills in the defaults of an open slot with no sale and no contents; putSale and putSpecialPack
// change them afterwards.
Json::Value slotReply(const Slot& slot) {
    Json::Value out;
    Json::Value& table = out["table"] = Json::Value(Json::arrayValue);
    for (const PriceRow& row : slot.rows) {
        Json::Value entry;
        entry["amount"] = row.amount;
        entry["price"] = row.price;
        entry["priceType"] = slot.priceType;
        entry["sale"] = row.sale;
        table.append(entry);
    }
    out["open"] = true;
    out["salePeriod"] = false;
    out["list"] = Json::Value(Json::arrayValue);
    return out;
}

void putSpecialPack(WorldState& world, Json::Value& data, const char* pack, std::int64_t ends,
                    std::initializer_list<Json::Value> contents) {
    Json::Value slot = slotReply(*slotNamed(pack));
    // The slot closes as soon as the pack is bought, whatever the end date says.
    slot["open"] = !specialBought(world, pack);
    slot["openEndDate"] = timeText(ends);
    for (const Json::Value& content : contents) slot["list"].append(content);
    data[pack] = slot;
}

void putSale(Json::Value& slot, std::int64_t ends, std::int64_t at) {
    // The end itself is outside the sale: opened at 1000, the wine sale ends at 1090, so 1089 is
    // on sale and 1090 is not.
    slot["salePeriod"] = at < ends;
    slot["saleEndDate"] = timeText(ends);
}

std::string getPrices(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    // Taken before the current time, so on a first visit the stamp is not later than the time it
    // is compared with.
    const std::int64_t opened = openedAt(world);
    const std::int64_t at = now(world);
    Json::Value data(Json::objectValue);
    data["saleInfo"]["shopSale"] = true;
    Json::Value& gems = data["gemTable"];
    for (const auto& package : kPackageGems) {
        Json::Value row;
        row["count"] = package[0];
        row["bonus"] = package[1];
        gems["table"].append(row);
    }
    gems["salePeriod"] = true;
    gems["saleBeginDate"] = timeText(opened);
    gems["saleEndDate"] = timeText(opened + kGemBonusSeconds);
    // Must come before the lines below, which refine or replace single slots; run later, it would
    // reset their sale and sold-out flags to the defaults.
    for (const Slot& slot : slots()) data[slot.name] = slotReply(slot);
    data["ramp"]["open"] = true;
    putSale(data["wine"], opened + kWineSaleSeconds, at);
    putSale(data["battleCoin"], opened + kBattleCoinSaleSeconds, at);
    // The values 5, 3 and 3 announce what specialWinePack grants, so change both together; the
    // next pack pairs with specialEtcPack in the same way.
    putSpecialPack(world, data, "SpecialWinePack", opened + kSpecialPackSeconds,
                   {reward(6, 5), reward(18, 3), reward(25, 3)});
    putSpecialPack(world, data, "SpecialEtcPack", opened + kSpecialPackSeconds,
                   {reward(3, 30000), reward(24, 10)});
    // Here the field that picks a price row in a purchase decides whether the summon prices are
    // added.
    if (form.getInt("wlqdprkwk_type", 1) == 2) addSummonPrices(world, data);
    return Envelope::ok(data);
}

// --- purchases ---------------------------------------------------------------------------------------

// The chosen row ("wlqdprkwk_type", counted from 1), or null.
const PriceRow* chosenRow(const Slot& slot, const FormBody& form) {
    const int type = form.getInt("wlqdprkwk_type", 1);
    // The lower bound is tested first, since a negative number cast to size_t would become huge.
    // For wine, type 3 gives the row of 10 and type 4 gives null.
    if (type < 1 || static_cast<std::size_t>(type) > slot.rows.size()) return nullptr;
    return &slot.rows[static_cast<std::size_t>(type - 1)];
}

// Charges the row's sale price in its currency; false when the player holds less.
bool charge(WorldState& world, const Slot& slot, const PriceRow& row) {
    const char* currency = slot.priceType == kGoldKind ? "money" : "cash";
    const int held = profileInt(world, currency);
    // A balance equal to the price is enough and leaves 0; a refusal changes nothing.
    if (held < row.sale) return false;
    world.profile[currency] = held - row.sale;
    return true;
}

// Adds to the profile and returns the new total, which the callers put in their replies.
int grant(WorldState& world, const char* member, int amount) {
    const int total = profileInt(world, member) + amount;
    world.profile[member] = total;
    return total;
}

Json::Value countAndTotal(int count, int total) {
    Json::Value grantValue;
    grantValue["count"] = count;
    grantValue["total"] = total;
    return grantValue;
}

using Grant = std::function<void(WorldState& world, int amount, Json::Value& data)>;

std::string purchase(WorldState& world, const FormBody& form, const char* slotName, const Grant& give) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    const Slot* slot = slotNamed(slotName);
    const PriceRow* row = slot ? chosenRow(*slot, form) : nullptr;
    if (row == nullptr) return Envelope::error(kWorldRefused);
    // The last step that can refuse. From here the gems are gone and nothing gives them back, so a
    // grant must not fail.
    if (!charge(world, *slot, *row)) return Envelope::error(kNotEnoughMoney);
    Json::Value data(Json::objectValue);
    give(world, row->amount, data);
    // Balances are read after the grant, because gold and lamps raise the money; gem and cash
    // carry the same number.
    data["gem"] = profileInt(world, "cash");
    data["cash"] = profileInt(world, "cash");
    data["money"] = profileInt(world, "money");
    return Envelope::ok(data);
}

std::string wine(WorldState& world, const FormBody& form) {
    return purchase(world, form, "wine", [](WorldState& w, int amount, Json::Value& data) {
        data["wine"] = grant(w, "wine", amount);
    });
}

std::string battleWine(WorldState& world, const FormBody& form) {
    return purchase(world, form, "battleWine", [](WorldState& w, int amount, Json::Value& data) {
        data["battleWine"] = grant(w, "battleWine", amount);
    });
}

std::string hellWine(WorldState& world, const FormBody& form) {
    return purchase(world, form, "hellWine", [](WorldState& w, int amount, Json::Value& data) {
        data["hellWine"] = grant(w, "hellWine", amount);
    });
}

std::string battleCoin(WorldState& world, const FormBody& form) {
    return purchase(world, form, "battleCoin", [](WorldState& w, int amount, Json::Value& data) {
        // The profile member is newbattleCoin, while the reply and the slot say battleCoin.
        data["battleCoin"] = grant(w, "newbattleCoin", amount);
    });
}

std::string devilTicket(WorldState& world, const FormBody& form) {
    return purchase(world, form, "devilTicket", [](WorldState& w, int amount, Json::Value& data) {
        data["reward"]["devilTicket"] = countAndTotal(amount, grant(w, "devilTicket", amount));
    });
}

std::string gold(WorldState& world, const FormBody& form) {
    // The reply needs nothing of its own here, since purchase reports the new money.
    return purchase(world, form, "gold",
                    [](WorldState& w, int amount, Json::Value& /*data*/) { grant(w, "money", amount); });
}

// A lucky lamp gives gold and a wine per lamp.
std::string ramp(WorldState& world, const FormBody& form) {
    return purchase(world, form, "ramp", [](WorldState& w, int amount, Json::Value& data) {
        // The row of 5 lamps gives 15000 gold and 5 wines for 140 gems.
        const int goldGained = 3000 * amount;
        data["reward"]["money"] = countAndTotal(goldGained, grant(w, "money", goldGained));
        data["reward"]["wine"] = countAndTotal(amount, grant(w, "wine", amount));
    });
}

// A special pack sells once; its contents are granted and revealed.
std::string specialPack(WorldState& world, const FormBody& form, const char* pack, const Grant& give) {
    if (specialBought(world, pack)) return Envelope::error(kWorldRefused);
    // Capturing give by reference works because purchase calls the lambda before this function
    // returns.
    return purchase(world, form, pack, [pack, &give](WorldState& w, int amount, Json::Value& data) {
        // Set inside the grant, hence only after a successful charge: a player short of gems can
        // still buy the pack later.
        w.part(kModule)[pack] = true;
        give(w, amount, data);
    });
}

std::string specialWinePack(WorldState& world, const FormBody& form) {
    return specialPack(world, form, "SpecialWinePack", [](WorldState& w, int, Json::Value& data) {
        data["reward"]["wine"] = countAndTotal(5, grant(w, "wine", 5));
        data["reward"]["battleWine"]["count"] = 3;
        grant(w, "battleWine", 3);
        data["reward"]["HellWine"] = countAndTotal(3, grant(w, "hellWine", 3));
    });
}

std::string specialEtcPack(WorldState& world, const FormBody& form) {
    return specialPack(world, form, "SpecialEtcPack", [](WorldState& w, int, Json::Value& data) {
        data["reward"]["money"] = countAndTotal(30000, grant(w, "money", 30000));
        data["reward"]["newbattleCoin"] = countAndTotal(10, grant(w, "newbattleCoin", 10));
    });
}

// --- gem packages through the store -----------------------------------------------------------------

std::string buyGem(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    // Counted from 0 from here on; a missing type becomes -1 and is refused below.
    const int row = form.getInt("wlqdprkwk_type", 0) - 1;
    const std::string orderId = form.get("orderId");
    Json::Value data(Json::objectValue);
    // Set before the checks, so a refusal also names its order.
    data["orderId"] = orderId;
    if (row < 0 || row >= 7 || orderId.empty() || !ShopReceipt::verify(form.get("receipt"), orderId, row))
        return Envelope::error(ShopReceipt::kRefused, data);
    Json::Value& granted = world.part(kModule)[kGrantedOrders];
    // On the first purchase the member is still null, so its kind is tested before the look-up;
    // the assignment below turns it into an object.
    const bool again = granted.isObject() && granted.isMember(orderId);
    if (!again) {
        // Stored counted from 1 again: type 3 is row 2, recorded as 3, and adds 55 + 3 = 58 gems.
        granted[orderId] = row + 1;
        grant(world, "cash", kPackageGems[row][0] + kPackageGems[row][1]);
    }
    // A repeated order is still answered with ok, but granted is false and the balance is
    // unchanged.
    data["granted"] = !again;
    data["cash"] = profileInt(world, "cash");
    return Envelope::ok(data);
}

}  // namespace

// Only reads, and gives an empty set when no order has been granted yet.
std::set<std::string> grantedStoreOrders(const WorldState& world) {
    std::set<std::string> orders;
    const Json::Value& granted = memberOf(memberOf(world.parts, kModule), kGrantedOrders);
    if (granted.isObject())
        for (const std::string& orderId : granted.getMemberNames()) orders.insert(orderId);
    return orders;
}

WorldModule shopModule() {
    WorldModule module;
    module.name = kModule;
    // The lamp purchase is reached under the name shop_gachapon.
    module.routes = {
        {WorldModule::path("shop", "shop_getprices"), getPrices},
        {WorldModule::path("shop", "shop_wine"), wine},
        {WorldModule::path("shop", "shop_battleWine"), battleWine},
        {WorldModule::path("shop", "shop_hellWine"), hellWine},
        {WorldModule::path("shop", "shop_specialWinePack"), specialWinePack},
        {WorldModule::path("shop", "shop_battleCoin"), battleCoin},
        {WorldModule::path("shop", "shop_devilTicket"), devilTicket},
        {WorldModule::path("shop", "shop_gold"), gold},
        {WorldModule::path("shop", "shop_gachapon"), ramp},
        {WorldModule::path("shop", "shop_specialEtcPack"), specialEtcPack},
        {WorldModule::path("shop", "shop_buyGem"), buyGem},
    };
    return module;
}

}  // namespace krvserver
