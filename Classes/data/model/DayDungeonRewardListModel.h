#pragma once

#include <array>

#include "data/model/DayDungeonModel.h"
#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The daily-dungeon reward table: seven rows for each difficulty.
class DayDungeonRewardListModel : public ModelBase, public Singletone<DayDungeonRewardListModel> {
  public:
    static constexpr int kRowCount = 7;
    using Rows = std::array<DayDungeonModel, kRowCount>;

    // Rows beyond the reply's array keep their values; elements past the seventh are ignored.
    void parse(const Json::Value& value) override;
    void print() const override;

    Rows easy;
    Rows normal;
    Rows hard;
    Rows chaos;
};
