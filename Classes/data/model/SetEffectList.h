#pragma once

#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One card-set bonus in force.
class SetEffect : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int key = 0;
    int category = 0;
    int type = 0;
    int grade = 0;
    int parameter = 0;
    std::vector<int> cards;  // member card ids; entries with id 0 are left out
};

// The set bonuses in force for each party.
class SetEffectList : public ModelBase, public Singletone<SetEffectList> {
  public:
    // Each list the value names is replaced; a list it leaves out keeps its content.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<SetEffect> quest;
    std::vector<SetEffect> battle;
    std::vector<SetEffect> hellgate;
    std::vector<SetEffect> hellboss;
};
