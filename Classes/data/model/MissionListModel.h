#pragma once

#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// What finishing a mission pays.
class MissionRewardModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int card = 0;
    int item = 0;
    int medal = 0;
    int money = 0;
    int gem = 0;
    int wine = 0;
    int locker = 0;
};

// One mission of the common list.
class MissionInfoModel : public ModelBase {
  public:
    static constexpr int kStateCompleted = 2;

    void parse(const Json::Value& value) override;
    void print() const override;

    int missionId = 0;
    int level = 0;
    int type = 0;
    int value = 0;
    int state = 0;
    int count = 0;
    int currentCount = 0;
    MissionRewardModel reward;  // all 0 when the reply has none
};

// The common missions, completed ones first.
class MissionListModel : public ModelBase, public Singletone<MissionListModel> {
  public:
    // value is the array of missions; the list is replaced.
    void parse(const Json::Value& value) override;
    void print() const override;
    // Counts the missions in the completed state.
    void updateCompletedCount();

    std::vector<MissionInfoModel> missions;
    int completedCount = 0;
    // Shown and emptied by the screen base; no reply fills it.
    std::vector<int> newlyCompleted;
};

// One mission of the grouped list; members the reply leaves out keep their values.
class MissionNewInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int number = 0;
    int lv = 0;
    int reward_type = 0;
    int reward_num = 0;
    bool reward_receive = false;
    bool clear = false;
    int maxCount = 0;
    int count = 0;
};

// The missions in their groups.
class MissionNewList : public ModelBase, public Singletone<MissionNewList> {
  public:
    MissionNewList() = default;
    MissionNewList(const MissionNewList&) = default;
    MissionNewList& operator=(const MissionNewList&) = default;
    ~MissionNewList() override = default;

    void parse(const Json::Value& value) override;
    void clearList();

    std::vector<std::vector<MissionNewInfoModel>> groups;
    int newMissionCount = 0;  // written by the game replies from their "mission"
};
