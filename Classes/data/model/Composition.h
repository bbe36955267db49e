#pragma once

#include <array>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The composition tables: the point range and card counts of each result grade, and the points each
// material grade is worth.
class Composition : public ModelBase, public Singletone<Composition> {
  public:
    static constexpr int kGradeCount = 7;
    static constexpr int kPointRows = 3;
    // Positions of "mixGradeTable" that hold result grades 0 to 6.
    static constexpr std::array<int, kGradeCount> kGradePositions = {1, 5, 7, 9, 12, 13, 14};

    void parse(const Json::Value& value) override;
    void print() const override;

    std::array<int, kGradeCount> pointMin{};
    std::array<int, kGradeCount> pointMax{};
    std::array<int, kGradeCount> cardMin{};
    std::array<int, kGradeCount> cardMax{};
    // Per row: "n", "np", "npp", "nppp", "hn", "r", "rp".
    std::array<std::array<int, kGradeCount>, kPointRows> pointTable{};
    int mixStoneValue = 0;

  private:
    void parseGrades(const Json::Value& table);
    void parsePoints(const Json::Value& table);
};
