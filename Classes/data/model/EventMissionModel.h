#pragma once

#include <array>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// What the event mission pays, summed per reward kind 1 to 9.
class EventMissionModel : public ModelBase, public Singletone<EventMissionModel> {
  public:
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 9;

    void parse(const Json::Value& value) override;
    void print() const override;
    // The total of reward kind 1..9; 0 for any other kind.
    int total(int kind) const;

    std::array<int, kLastKind - kFirstKind + 1> totals{};
    bool done = false;  // set by the banner reply when it carries "openEventDone"
};
