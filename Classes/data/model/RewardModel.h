#pragma once

#include <array>
#include <vector>

#include "data/model/CardModel.h"
#include "data/model/ItemModel.h"
#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The rewards of the last clear. Parsing the process-wide instance also grants them: new cards and
// items join their lists, medals count up and the currencies are added to the account. A reward held
// inside another model only records what it read.
class RewardModel : public ModelBase, public Singletone<RewardModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<CardModel> cards;
    std::vector<ItemModel> items;
    std::vector<int> medals;
    int money = 0;
    int gem = 0;
    int wine = 0;
    // What the last clear earned; the attack replies zero them.
    int gainedExp = 0;
    int gainedGold = 0;

  private:
    void grant() const;
};
