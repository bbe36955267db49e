// The attendance calls of the day's card pick: one attendance per account and local day, its gift
// granted once on the pick, and the attendance tickets the picks collect.
#include <cstdint>
#include <ctime>

#include "host/server/Envelope.h"
#include "host/server/world/WorldModules.h"

namespace krvserver {

namespace {

const char* const kModule = "gift";
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

struct DayGift {
    int kind;
    int amount;
    const char* profileMember;  // where the gift goes; null for the attendance ticket
};

// One a day in turn: gold, gems, hearts, battle wine, battle coins, hell wine, an extra ticket.
const DayGift kDayGifts[] = {
    {3, 2000, "money"},      {5, 3, "cash"},          {9, 5, "heart"},     {18, 3, "battleWine"},
    {24, 5, "newbattleCoin"}, {25, 2, "hellWine"},    {23, 1, nullptr},
};

std::int64_t now(const WorldState& world) {
    return world.clock ? world.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

std::tm localTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// The local day as a number that grows by one a day (days since the epoch in local time).
std::int64_t dayNumber(std::int64_t seconds) {
    const std::tm local = localTime(seconds);
    const std::int64_t offset = static_cast<std::int64_t>(local.tm_gmtoff);
    return (seconds + offset) / kSecondsPerDay;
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
        record["ticket"] = intOf(record, "ticket") + 1;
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
    const std::tm local = localTime(at);
    const int left = static_cast<int>(kSecondsPerDay) - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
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

}  // namespace

WorldModule giftModule() {
    WorldModule module;
    module.name = kModule;
    module.routes = {
        {WorldModule::path("newevent", "event_new_attendance"), getAttendance},
        {WorldModule::path("newevent", "event_new_select_attendance"), selectAttendance},
    };
    return module;
}

}  // namespace krvserver
