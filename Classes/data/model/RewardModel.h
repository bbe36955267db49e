#pragma once

#include <array>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/RewardContents.h"
#include "data/model/Singletone.h"

// The rewards of the last clear. Parsing the process-wide instance also grants them: new cards and
// items join their lists, medals count up and the currencies are added to the account. A reward held
// inside another model only records what it read.
class RewardModel : public ModelBase, public RewardContents, public Singletone<RewardModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    // What the last clear earned; the attack replies zero them.
    int gainedExp = 0;
    int gainedGold = 0;

  private:
    void grant() const;
};
