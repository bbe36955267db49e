#pragma once

#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One super-evolution recipe.
class BeyondRecord {
  public:
    void parse(const Json::Value& value);

    std::string key;
    int minLv = 0;
    int pos = 0;
    int resultType = 0;
    int s1 = 0;
    int s2 = 0;
    int s3 = 0;
    int s4 = 0;
    int seq = 0;
    int type01 = 0;
    int type02 = 0;
};

// The super-evolution recipes.
class BeyondTable : public ModelBase, public Singletone<BeyondTable> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;
    // A card of this beyond type at a level above 9 can super-evolve.
    bool offersSuperEvolution(int beyondType, int level) const;

    std::vector<BeyondRecord> records;
};
