#pragma once

#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/QuestLocationReward.h"
#include "data/model/QuestModel.h"

// The quest stages of one world. There are exactly two, one per world.
class QuestListModel : public ModelBase {
  public:
    static constexpr int kWorldCount = 2;
    static constexpr int kDefaultContinueGem = 5;

    // World 0 or 1; any other index gives world 0.
    static QuestListModel* CreateInstance(int index);

    // Replaces the stages, location rewards and perfect-clear flags.
    void parse(const Json::Value& value) override;
    void print() const override;
    // The first stage with that stage id, or none.
    const QuestModel* getQuest(int stageId) const;

    std::vector<QuestModel> stages;
    std::vector<QuestLocationReward> locationRewards;
    int continueGem = kDefaultContinueGem;  // written by the user-infos reply
    std::vector<int> railTypes;             // written by the rail-list reply
    std::vector<std::vector<int>> rails;
    std::vector<bool> perfectClears;

  private:
    static void resetInstances();
};
