#pragma once

#include <vector>

#include "data/model/CardModel.h"
#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One fusion recipe: four ingredient cards and the card they make.
class FuseTableData {
  public:
    void parse(const Json::Value& value);

    int key = 0;
    int c1 = 0;
    int c2 = 0;
    int c3 = 0;
    int c4 = 0;
    int result = 0;
    int seq = 0;
    int registered = 0;  // 0 or 1
};

// The fusion recipes and the card the last fusion made.
class FuseModel : public ModelBase, public Singletone<FuseModel> {
  public:
    // "info" replaces the recipes; a "result_card" object is stored and joins the card list
    // unless its key is already there.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<FuseTableData> recipes;
    CardModel resultCard;
};
