#pragma once

#include <json/json.h>

#include <vector>

#include "data/model/CardModel.h"
#include "data/model/ItemModel.h"

// What a reward reply holds: cards, items and medals (each sent as one or as an array) and three
// currencies. The models that read one add what they do with it.
class RewardContents {
  public:
    std::vector<CardModel> cards;
    std::vector<ItemModel> items;
    std::vector<int> medals;
    int money = 0;
    int gem = 0;
    int wine = 0;

  protected:
    // Replaces every member from the reply.
    void parseContents(const Json::Value& value);
};
