#pragma once

#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One gift waiting to be taken.
class GiftInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int giftType = 0;
    int giftValue = 0;
    std::string msg;
    int msgType = 0;
    int key = 0;
};

// The gifts waiting to be taken.
class GiftListModel : public ModelBase, public Singletone<GiftListModel> {
  public:
    // value is the array of gifts; the list is replaced and the count follows it.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<GiftInfoModel> gifts;
    int giftCount = 0;  // also refreshed by the stamina reply
};
