// The attendance and gift calls: one attendance per account and server day (UTC) with its gift granted
// once on the pick, the attendance tickets the days collect and what they buy, and the mailbox of gifts
// the player takes one by one or all at once.
#include <cstdint>
#include <ctime>
#include <iterator>
#include <string>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

const char* const kModule = "gift";
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr int kFirstTickets = 11;
constexpr int kTicketCosts[] = {10, 30, 50, 70};
constexpr int kSampleCardKinds = 24;

struct DayGift {
    int kind;
    int amount;
    const char* profileMember;  // where the gift goes; null for the attendance ticket
};

// One a day in turn: gold, gems, hearts, battle wine, battle coins, hell wine, an extra ticket.
const DayGift kDayGifts[] = {
    {3, 2000, "money"},       {5, 3, "cash"},      {9, 5, "heart"},  {18, 3, "battleWine"},
    {24, 5, "newbattleCoin"}, {25, 2, "hellWine"}, {23, 1, nullptr},
};

std::int64_t now(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// The server day: days since the epoch in UTC, so every host's world turns at the same moment.
std::int64_t dayNumber(std::int64_t seconds) {
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

const DayGift& giftOfDay(std::int64_t day) {
    const std::int64_t count = static_cast<std::int64_t>(std::size(kDayGifts));
    return kDayGifts[static_cast<std::size_t>(((day % count) + count) % count)];
}

int intOf(const Json::Value& value, const char* member) {
    const Json::Value& found = memberOf(value, member);
    return found.isInt() ? found.asInt() : 0;
}

// The account's attendance record, moved on to today: a new day's first call stamps the day and
// brings its ticket.
Json::Value& attendanceOf(WorldState& world, const WorldAccount& account) {
    Json::Value& record = world.part(kModule)["attendance"][account.key];
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    const std::int64_t today = dayNumber(now(world));
    const Json::Value& day = record["day"];
    if (!day.isInt64() || day.asInt64() != today) {
        record["day"] = static_cast<Json::Int64>(today);
        record["picked"] = false;
        // A new account has attended before: it holds the tickets of earlier days.
        const int held = record.isMember("ticket") ? intOf(record, "ticket") : kFirstTickets;
        record["ticket"] = held + 1;
    }
    return record;
}

Json::Value attendanceReply(WorldState& world, const Json::Value& record) {
    const std::int64_t at = now(world);
    const DayGift& gift = giftOfDay(record["day"].asInt64());
    Json::Value data(Json::objectValue);
    Json::Value& result = data["Result"];
    result["Attendance"] = record["picked"].asBool() ? 0 : 1;
    result["Ticket"] = intOf(record, "ticket");
    result["Gift_jong"] = gift.kind;
    result["Gift_num"] = gift.amount;
    const int left = static_cast<int>(kSecondsPerDay - (at - dayNumber(at) * kSecondsPerDay));
    Json::Value& next = data["Nexttime"];
    next["Hour"] = left / 3600;
    next["Minute"] = left / 60 % 60;
    next["Second"] = left % 60;
    return data;
}

std::string getAttendance(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    return Envelope::ok(attendanceReply(world, attendanceOf(world, *account)));
}

// Grants the day's gift once; a second pick the same day is refused.
std::string selectAttendance(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    Json::Value& record = attendanceOf(world, *account);
    if (record["picked"].asBool()) return Envelope::error(kWorldRefused);
    const DayGift& gift = giftOfDay(record["day"].asInt64());
    Json::Value data = attendanceReply(world, record);
    record["picked"] = true;
    if (gift.profileMember)
        world.profile[gift.profileMember] = intOf(world.profile, gift.profileMember) + gift.amount;
    else
        record["ticket"] = intOf(record, "ticket") + gift.amount;
    data["Select_Result"]["Gift_jong"] = gift.kind;
    data["Select_Result"]["Gift_num"] = gift.amount;
    return Envelope::ok(data);
}

// --- ticket exchange -----------------------------------------------------------------------------------

// Adds to a profile holding without passing the int range; the new total.
int addToProfile(WorldState& world, const char* member, int amount) {
    const long long sum = static_cast<long long>(intOf(world.profile, member)) + amount;
    const int total = sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
    world.profile[member] = total;
    return total;
}

Json::Value& listIn(Json::Value& holder, const char* member) {
    if (!holder.isObject()) holder = Json::Value(Json::objectValue);
    Json::Value& list = holder[member];
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    return list;
}

// Option 1 an equipment ticket, 2 a gold ticket, 3 a card of the first half of the sample cards, 4 one
// of the second half; refused when the option is unknown or the tickets do not reach its cost.
std::string useTicket(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int option = form.getInt("goanftlfgdj_buy_num", 0);
    if (option < 1 || option > static_cast<int>(std::size(kTicketCosts)))
        return Envelope::error(kWorldRefused);
    Json::Value& record = attendanceOf(world, *account);
    const int cost = kTicketCosts[option - 1];
    if (intOf(record, "ticket") < cost) return Envelope::error(kWorldRefused);
    record["ticket"] = intOf(record, "ticket") - cost;
    Json::Value data = attendanceReply(world, record);
    Json::Value& bought = data["Select_Buy_Result"];
    if (option == 1) {
        addToProfile(world, "itemTicket", 1);
        bought["Itemticket"] = 1;
    } else if (option == 2) {
        addToProfile(world, "goldTicket", 1);
        bought["Goldticket"] = 1;
    } else {
        const int half = kSampleCardKinds / 2;
        const int serial = intOf(world.part(kModule), "nextCard");
        bought["Card"] = grantCard(world, (option == 3 ? 1 : half + 1) + serial % half);
    }
    return Envelope::ok(data);
}

// --- mailbox -------------------------------------------------------------------------------------------

struct SeedGift {
    int type;
    int value;
    const char* msg;
    int msgType;
};

// The demo mailbox, oldest first: every kind the gift box draws a reward for, with the server's own
// messages and the stock message types.
const SeedGift kSeedGifts[] = {
    {3, 5000, "Welcome back, commander!", 0},
    {5, 10, "", 7},
    {1, 7, "", 1},
    {2, 3, "", 3},
    {6, 2, "", 2},
    {9, 30, "Hearts from the team", 0},
    {8, 1, "", 5},
    {16, 1, "", 6},
    {18, 3, "", 4},
    {21, 1, "", 9},
    {24, 5, "Battle season rewards", 0},
    {25, 2, "", 1},
    {23, 20, "Attendance bonus for the week", 0},
};

Json::Value& mailboxOf(WorldState& world) {
    Json::Value& part = world.part(kModule);
    if (!part["mailboxSeeded"].asBool()) {
        part["mailboxSeeded"] = true;
        Json::Value list(Json::arrayValue);
        int key = 0;
        for (const SeedGift& seed : kSeedGifts) {
            Json::Value gift(Json::objectValue);
            gift["key"] = ++key;
            gift["giftType"] = seed.type;
            gift["giftValue"] = seed.value;
            gift["msg"] = seed.msg;
            gift["msgType"] = seed.msgType;
            list.append(gift);
        }
        part["mailbox"] = list;
    }
    Json::Value& mailbox = part["mailbox"];
    if (!mailbox.isArray()) mailbox = Json::Value(Json::arrayValue);
    return mailbox;
}

// A counted grant in the {"count", "total"} form, added to what the reply already carries.
void addCounted(Json::Value& data, const char* member, int count, int total) {
    Json::Value& grant = data[member];
    grant["count"] = intOf(grant, "count") + count;
    grant["total"] = total;
}

// One gift into the holdings, written into the reply in the members the game's reward parser reads.
void grantGift(WorldState& world, const WorldAccount& account, const Json::Value& gift, Json::Value& data) {
    const int type = intOf(gift, "giftType");
    const int n = intOf(gift, "giftValue");
    struct Counted {
        int type;
        const char* holding;
        const char* member;
    };
    static constexpr Counted kCounted[] = {
        {3, "money", "money"},
        {5, "cash", "gem"},
        {6, "wine", "wine"},
        {16, "goldTicket", "goldTicket"},
        {21, "itemTicket", "itemTicket"},
        {24, "newbattleCoin", "newbattleCoin"},
        {25, "hellWine", "hellWine"},
        {18, "battleWine", "battleWine"},
    };
    for (const Counted& counted : kCounted)
        if (counted.type == type)
            return addCounted(data, counted.member, n, addToProfile(world, counted.holding, n));
    switch (type) {
        case 1:
            listIn(data, "card").append(grantCard(world, n));
            return;
        case 2: {
            Json::Value& part = world.part(kModule);
            const int serial = intOf(part, "nextItem") + 1;
            part["nextItem"] = serial;
            Json::Value item(Json::objectValue);
            item["key"] = "item-g" + std::to_string(serial);
            item["itemId"] = n;
            listIn(world.items, "itemList").append(item);
            listIn(data, "item").append(item);
            return;
        }
        case 8:
            addToProfile(world, "randomBox", n);
            data["randomBox"] = intOf(data, "randomBox") + n;
            return;
        case 9:
            addToProfile(world, "heart", n);
            data["fp"] = intOf(data, "fp") + n;
            return;
        case 23: {
            Json::Value& record = attendanceOf(world, account);
            record["ticket"] = intOf(record, "ticket") + n;
            addCounted(data, "attendanceTicket", n, intOf(record, "ticket"));
            return;
        }
        default:
            return;
    }
}

std::string giftList(WorldState& world, const FormBody& form) {
    if (!world.accountOfSession(form)) return Envelope::error(kWorldSessionExpired);
    Json::Value data(Json::objectValue);
    data["list"] = mailboxOf(world);
    return Envelope::ok(data);
}

// Takes one gift by its key; a key the mailbox does not hold (taken already) is refused.
std::string takeGift(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    const int key = form.getInt("goanftlfgdj_giftId", 0);
    Json::Value& mailbox = mailboxOf(world);
    Json::Value kept(Json::arrayValue);
    Json::Value data(Json::objectValue);
    bool found = false;
    for (const Json::Value& gift : mailbox) {
        if (!found && intOf(gift, "key") == key) {
            found = true;
            grantGift(world, *account, gift, data);
        } else {
            kept.append(gift);
        }
    }
    if (!found) return Envelope::error(kWorldRefused);
    mailbox = kept;
    data["accountInfo"] = userInfo(world, *account, world.serverTimeText());
    return Envelope::ok(data);
}

std::string takeAllGifts(WorldState& world, const FormBody& form) {
    WorldAccount* account = world.accountOfSession(form);
    if (!account) return Envelope::error(kWorldSessionExpired);
    Json::Value& mailbox = mailboxOf(world);
    Json::Value data(Json::objectValue);
    for (const Json::Value& gift : mailbox) grantGift(world, *account, gift, data);
    mailbox = Json::Value(Json::arrayValue);
    data["accountInfo"] = userInfo(world, *account, world.serverTimeText());
    return Envelope::ok(data);
}

// The home screen's badge counts what the mailbox holds.
void addToUserInfos(WorldState& world, const WorldAccount&, Json::Value& data) {
    data["giftCount"] = static_cast<int>(mailboxOf(world).size());
}

}  // namespace

Json::Value grantCard(WorldState& world, int cardId) {
    Json::Value& part = world.part(kModule);
    const int serial = intOf(part, "nextCard") + 1;
    part["nextCard"] = serial;
    Json::Value card(Json::objectValue);
    card["key"] = "card-g" + std::to_string(serial);
    card["cardId"] = cardId;
    card["level"] = 1;
    card["exp"] = 0;
    card["neededExp"] = 100;
    card["price"] = 150;
    card["atk"] = 100 + 10 * cardId;
    card["hp"] = 300 + 20 * cardId;
    card["force"] = 3 + cardId % 5;
    card["trade"] = false;
    listIn(world.cards, "cardList").append(card);
    return card;
}

WorldModule giftModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path("newevent", "event_new_attendance"), getAttendance},
        {WorldModule::path("newevent", "event_new_select_attendance"), selectAttendance},
        {WorldModule::path("newevent", "event_new_buy_attendance"), useTicket},
        {WorldModule::path("gift", "gift_getlist"), giftList},
        {WorldModule::path("gift", "gift_get"), takeGift},
        {WorldModule::path("gift", "gift_getall"), takeAllGifts},
    };
    module.addToUserInfos = addToUserInfos;
    return module;
}

}  // namespace krvserver
