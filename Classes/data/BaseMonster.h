#pragma once

#include <string>

#include "data/Model.h"

namespace KRV {

// One row of "monster.json" or "devil_monster.json". Stage replies patch these values in place.
class BaseMonster : public Model {
  public:
    BaseMonster() = default;
    ~BaseMonster() override = default;

    int id = 0;                // "MONSTER_ID"
    int level = 0;             // "LV"
    int size = 0;              // "SIZE": 1 normal, 2 big, 3 huge
    int attackType = 0;        // "A_TYPE"
    int atk = 0;               // "ATK"
    int hp = 0;                // "HP"
    int turn = 0;              // "TURN"
    int weak = 0;              // "WEAK"
    int lockCount = 0;         // only from stage data
    int lockTurns = 0;         // only from stage data
    int picture = 0;           // "THUM"
    int obstacleType = 0;      // "O1_TYPE"
    int obstacleCount = 0;     // "O1_NUM"
    int obstaclePosition = 0;  // "O1_POS"
    std::string name;          // "NAME_"
    std::string description;   // "DIS_"
    std::string bossLine;      // "MEN_"
    std::string defeatLine;    // "DEF_MEN_"
};

}  // namespace KRV
