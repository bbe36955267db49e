#pragma once

#include <string>

#include "data/model/ModelBase.h"

// One ranking row, shared by the battle, world-boss and ranking lists.
class RankingInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    std::string nick;
    std::string frCode;
    int level = 0;
    int leader = 0;  // leader card id
    int ranking = 0;
    int rp = 0;
};
