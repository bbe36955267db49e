#pragma once

#include <string>

#include "data/model/ModelBase.h"

// One item the player owns, as the server lists it.
class ItemModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int seq = 0;
    std::string key;
    int itemId = 0;
    int grade = 0;
    int itemClass = 0;
    int atk = 0;
    int def = 0;
    int hp = 0;
    int price = 0;
    std::string cardKey;  // the card wearing it; empty when none
    bool isNew = false;   // set only by the reward parser for items it adds
};
