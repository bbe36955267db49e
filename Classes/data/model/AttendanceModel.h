#pragma once

#include <vector>

#include "data/model/CardModel.h"
#include "data/model/ModelBase.h"
#include "data/model/RewardEntry.h"
#include "data/model/Singletone.h"

// The result of an attendance request: today's stamp, a draw or a purchase with tickets.
class AttendanceModel : public ModelBase, public Singletone<AttendanceModel> {
  public:
    AttendanceModel() = default;
    AttendanceModel(const AttendanceModel&) = default;
    AttendanceModel& operator=(const AttendanceModel&) = default;
    ~AttendanceModel() override = default;

    // Credits what was drawn or bought to the account, the medal boxes and the card list.
    void parse(const Json::Value& value) override;

    int Attendance = 0;
    int Ticket = 0;
    int Gift_jong = 0;  // gift kind
    int Gift_num = 0;   // gift amount
    // Time to the next attendance.
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    CardModel card;  // the card bought
    int Itemticket = 0;
    int Goldticket = 0;

  private:
    void parseDraw(const Json::Value& draw);
    void parsePurchase(const Json::Value& purchase);
    // The counter that a drawn reward of this kind goes to, or none.
    int* counterForKind(int kind);
};

// The attendance event shown by the attendance screen.
class AttendanceInfo : public ModelBase, public Singletone<AttendanceInfo> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int beginYear = 0;
    int beginMonth = 0;
    int beginDate = 0;
    int endYear = 0;
    int endMonth = 0;
    int endDate = 0;
    int totalDays = 0;
    std::vector<RewardEntry> rewards;  // appended by each reply
    int gottenCount = 0;
    int attendanceCount = 0;
    bool loaded = false;  // the attendance screen clears it each time it opens
    bool get = false;
    bool gottenLastReward = false;
};
