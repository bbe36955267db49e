#pragma once

#include <array>
#include <string>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// Progress of the fixed achievements, one counter per achievement.
class AchievementModel : public ModelBase, public Singletone<AchievementModel> {
  public:
    static constexpr int kCounterCount = 15;

    AchievementModel() = default;
    AchievementModel(const AchievementModel&) = default;
    AchievementModel& operator=(const AchievementModel&) = default;
    ~AchievementModel() override = default;

    // Counters whose achievement the reply leaves out keep their values.
    void parse(const Json::Value& value) override;

    // The reply key of counter index, in counter order; empty for an index out of range.
    static std::string counterKey(int index);
    // The counter of an achievement key; 0 for an unknown key.
    int current(const std::string& key) const;

    std::array<int, kCounterCount> counters{};
};
