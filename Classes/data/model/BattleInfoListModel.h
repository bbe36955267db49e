#pragma once

#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// One opponent of the friend-battle list.
class BattleInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    std::string nick;
    std::string frCode;
    int level = 0;
    int battleWin = 0;
    int battleLose = 0;
    int battleForce = 0;
    int leaderCard = 0;
};

// The friend-battle opponents.
class BattleInfoListModel : public ModelBase, public Singletone<BattleInfoListModel> {
  public:
    // value is the array of opponents; the list is replaced.
    void parse(const Json::Value& value) override;
    void print() const override;

    std::vector<BattleInfoModel> list;
    int medal = 0;  // written by the battle-info reply handler
};
