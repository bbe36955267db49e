/*
 * Applies attendance replies: AttendanceModel takes the stamp, the waiting time, a draw or a
 * purchase, whichever sections are present, and AttendanceInfo holds the event's dates and
 * rewards. Draws and purchases are added to counters in other singletons, so parsing the same
 * reply twice credits it twice.
 */
#include "data/model/AttendanceModel.h"

#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void AttendanceModel::parse(const Json::Value& value) {
    if (value.isNull() || value.empty()) return;
    if (hasMember(value, "Result")) {
        const Json::Value& result = value["Result"];
        Attendance = asInt(result, "Attendance", 0);
        Ticket = asInt(result, "Ticket", 0);
        Gift_jong = asInt(result, "Gift_jong", 0);
        Gift_num = asInt(result, "Gift_num", 0);
    }
    if (hasMember(value, "Nexttime")) {
        const Json::Value& next = value["Nexttime"];
        Hour = asInt(next, "Hour", 0);
        Minute = asInt(next, "Minute", 0);
        Second = asInt(next, "Second", 0);
    }
    // Runs after "Result" because that section sets Ticket outright while a draw may add to it:
    // Ticket 4 and a draw of kind 23 with amount 2 give 6. The draw's gift kind and amount also
    // replace those of "Result".
    if (hasMember(value, "Select_Result")) parseDraw(value["Select_Result"]);
    if (hasMember(value, "Select_Buy_Result")) parsePurchase(value["Select_Buy_Result"]);
}

// Returns a pointer into a live singleton, or into this object for kind 23, so the caller changes
// the balance in place. Null means the kind has no counter here.
int* AttendanceModel::counterForKind(int kind) {
    AccountModel& account = AccountModel::inst();
    switch (kind) {
        case 3:
            return &account.money;
        case 5:
            return &account.cash;
        case 6:
            return &account.wine;
        case 7:
            return &MedalListModel::inst().boxCount;
        case 8:
            return &account.randomBox;
        case 9:
            return &account.heart;
        case 18:
            return &account.battleWine;
        case 23:
            return &Ticket;
        case 24:
            return &account.newbattleCoin;
        case 25:
            return &account.hellWine;
        default:
            return nullptr;
    }
}

void AttendanceModel::parseDraw(const Json::Value& draw) {
    Gift_jong = asInt(draw, "Gift_jong", 0);
    Gift_num = asInt(draw, "Gift_num", 0);
    // A kind without a counter still leaves its kind and amount in the Gift fields, but no balance
    // moves.
    if (int* counter = counterForKind(Gift_jong)) *counter = addClamped(*counter, Gift_num);
}

void AttendanceModel::parsePurchase(const Json::Value& purchase) {
    if (hasMember(purchase, "Card")) {
        card.parse(purchase["Card"]);
        card.isNew = true;
        // try_emplace leaves an entry already listed under this key unchanged; the card member
        // holds the newly parsed one either way.
        CardListModel::inst().cards.try_emplace(card.key, card);
    }
    AccountModel& account = AccountModel::inst();
    Itemticket = asInt(purchase, "Itemticket", 0);
    // Itemticket and Goldticket hold the amount of this purchase, the account the running total; a
    // missing amount adds 0.
    account.itemTicket = addClamped(account.itemTicket, Itemticket);
    Goldticket = asInt(purchase, "Goldticket", 0);
    account.goldTicket = addClamped(account.goldTicket, Goldticket);
}

void AttendanceInfo::parse(const Json::Value& value) {
    if (hasMember(value, "attendanceInfo")) {
        const Json::Value& info = value["attendanceInfo"];
        beginYear = asInt(info, "beginYear", 0);
        beginMonth = asInt(info, "beginMonth", 0);
        beginDate = asInt(info, "beginDate", 0);
        endYear = asInt(info, "endYear", 0);
        endMonth = asInt(info, "endMonth", 0);
        endDate = asInt(info, "endDate", 0);
        totalDays = asInt(info, "totalDays", 0);
        appendParsed(memberOrNull(info, "rewardList"), rewards);
    }
    if (hasMember(value, "myAttendanceInfo")) {
        const Json::Value& mine = value["myAttendanceInfo"];
        gottenCount = asInt(mine, "gottenCount", 0);
        attendanceCount = asInt(mine, "attendanceCount", 0);
        gottenLastReward = asBool(mine, "gottenLastReward", false);
        get = asBool(mine, "get", false);
    }
    // Set even when the reply carried neither section, so it tells that an answer came, not that
    // the dates are filled.
    loaded = true;
}

void AttendanceInfo::print() const {
    const ModelDump dump("AttendanceInfo");
}
