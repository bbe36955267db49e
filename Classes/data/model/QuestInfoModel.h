#pragma once

#include <vector>

#include "data/model/FriendListModel.h"
#include "data/model/ModelBase.h"
#include "data/model/QuestSceneModel.h"
#include "data/model/Singletone.h"
#include "data/model/StagePatches.h"

// The quest stage about to be fought; its reply also patches the stage's master monsters.
class QuestInfoModel : public ModelBase, public Singletone<QuestInfoModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;
    // "friendRequest" when the stage has one, else a friend with no name and level 0.
    void readAssistingFriend(const Json::Value& stage);

    int stageId = 0;
    int gold = 0;
    std::vector<QuestSceneModel> areas;
    bool ticketDrop = false;
    FriendModel assistingFriend;
    StageGimmicks gimmicks{};
};
