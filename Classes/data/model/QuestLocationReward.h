#pragma once

#include "data/model/ModelBase.h"
#include "data/model/Reward.h"

// The clear and perfect-clear rewards of one location.
class QuestLocationReward : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    Reward clear;
    Reward perfect;
};
