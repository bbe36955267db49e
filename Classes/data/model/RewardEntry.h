#pragma once

#include "data/model/ModelBase.h"

// One granted reward: a reward kind and its amount. The event, shop and ranking tables hold these.
class RewardEntry : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int type = 0;   // reward kind
    int value = 0;  // amount; "num" wins over "value" when the object has both
};
