#pragma once

#include <map>
#include <string>

#include "data/model/CardModel.h"
#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The player's cards by card key, as the server lists them.
class CardListModel : public ModelBase, public Singletone<CardListModel> {
  public:
    // value is the array of card objects; the map is replaced.
    void parse(const Json::Value& value) override;
    void print() const override;
    // The list screens call this when the player leaves them.
    void resetNew();

    std::map<std::string, CardModel> cards;
    int maxCount = 0;  // set by the log-in data, not by parse
};
