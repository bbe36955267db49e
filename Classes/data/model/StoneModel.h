#pragma once

#include <array>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The four stone slots (0 empty, else the kind of the stone set there) and the player's stones.
class StoneModel : public ModelBase, public Singletone<StoneModel> {
  public:
    static constexpr int kSlotCount = 4;

    void parse(const Json::Value& value) override;
    void print() const override;

    std::array<int, kSlotCount> slots{};
    std::vector<int> stones;
};
