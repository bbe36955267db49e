/*
 * Holds the state of one boss stage in a shared instance that each parse refills, with the friend
 * data in two separate lists.
 */
#pragma once

#include <vector>

#include "data/model/CardModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/ModelBase.h"
#include "data/model/QuestSceneModel.h"
#include "data/model/Singletone.h"
#include "data/model/StagePatches.h"

// The boss stage about to be fought. Its assisting friend lives in QuestInfoModel.
class QuestBossInfoModel : public ModelBase, public Singletone<QuestBossInfoModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int stageId = 0;
    bool ticketDrop = false;
    bool allClear = false;
    bool v2AllClear = false;
    std::vector<QuestSceneModel> areas;
    // Filled from "friendCard", apart from friendInfos; nothing here makes the two lists equally
    // long.
    std::vector<CardModel> friendCards;
    std::vector<FriendModel> friendInfos;
    StageGimmicks gimmicks{};
};
