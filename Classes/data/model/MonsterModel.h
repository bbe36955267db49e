/*
 * Plain record of one monster: public fields that start at 0 or empty and that parse overwrites
 * from a JSON object, with no checks between them.
 */
#pragma once

#include <string>

#include "data/model/ModelBase.h"

// One monster instance of a stage.
class MonsterModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int seq = 0;
    std::string key;
    int monsterId = 0;
    int level = 0;
    int size = 0;
    int aType = 0;
    int atk = 0;
    int hp = 0;
    int maxHp = 0;
    int turn = 0;
    int lockEa = 0;
    int lockTurn = 0;
    std::string name;
    int illust = 0;
    int weak = 0;
};
