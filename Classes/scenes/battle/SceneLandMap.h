#pragma once

#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class QuestListModel;

namespace KRV {

// The land map: the opened dungeons of one land of the current world, newest first, each marked
// cleared or current, with ENTER storing the dungeon and opening its stage list.
class SceneLandMap : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneLandMap";
    static constexpr int kDungeonsPerLand = 6;
    static constexpr int kStagesPerDungeon = 6;
    static constexpr float kRowGap = 5;
    static constexpr float kUnfoldDelay = 0.1f;
    static constexpr float kUnfoldSeconds = 0.2f;
    static constexpr int kEnterTag = 1;  // offset: the ENTER button's tag is its dungeon

    // The land within the world, counted from 0.
    static int curLand;
    // The live screen, or none.
    static SceneLandMap* instance;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneLandMap* create();

    void onEnter() override;
    void onExit() override;
    void cbQuest(g2d::Ref* sender);

    // --- rules (n: the world's quest count) ----------------------------------------------------------
    static int openedDungeons(int stageCount);
    // A dungeon counts as cleared once its sixth stage is; clearedOfLastFull: that stage's clear count.
    static int clearedDungeons(int stageCount, int clearedOfLastFull);
    static int clearedDungeons(const QuestListModel& list);
    // The dungeons of land `land` shown, top (first) to bottom; empty for a land not reached.
    static std::vector<int> rowDungeons(int land, int opened);

    vu::TableView* getList() const { return list_; }

  protected:
    SceneLandMap() = default;

  private:
    vu::TableNode* buildRow(int dungeon, bool cleared, int position);

    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
