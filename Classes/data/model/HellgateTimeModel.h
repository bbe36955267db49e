#pragma once

#include <array>
#include <string>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The hell-gate clock and which of the three groups are cleared.
class HellgateTimeModel : public ModelBase, public Singletone<HellgateTimeModel> {
  public:
    static constexpr int kGroupCount = 3;

    void parse(const Json::Value& value) override;
    void print() const override;

    std::string beginTime;
    std::array<bool, kGroupCount> clear{};
    // Set by the clear reply when a group has no next stage; the hell-gate screen shows a notice and
    // puts it back to false.
    std::array<bool, kGroupCount> newlyCleared{};
};
