#pragma once

#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The result of the last spin of the bonus wheel.
class SpinOfWheelModel : public ModelBase, public Singletone<SpinOfWheelModel> {
  public:
    // Also credits lockers to the medal boxes and hell wine to the account.
    void parse(const Json::Value& value) override;
    void print() const override;

    int number = 0;  // the wheel slot
    int value = 0;   // amount won
    std::vector<int> rewardList;
    bool done = false;  // a quest clear without a wheel puts it back to false

  private:
    void parseWinnings(const Json::Value& reply);
};
