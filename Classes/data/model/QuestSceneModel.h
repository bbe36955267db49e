#pragma once

#include <vector>

#include "data/model/ModelBase.h"

// One enemy of an area: a monster id ("cardId" of an object, or the plain number).
class QuestMonsterModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int monsterId = 0;
};

// One area of a stage: its treasure and its enemies.
class QuestSceneModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int itemId = 0;
    int itemType = 0;
    std::vector<QuestMonsterModel> enemies;
};
