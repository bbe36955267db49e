#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The daily dungeon's prize page: the seven days of the prize cycle for easy, normal or expert, today's
// highlighted. One request on entering; the tabs redraw from the reply. It leaves the popup stack as
// it is, and goes back to a fresh list.
class SceneDailyDungeonReward : public SceneBase {
  public:
    static constexpr const char* kName = "SceneDailyDungeonReward";
    static constexpr int kTouchPriority = -128;
    static constexpr int kCloseTouchPriority = -129;

    static g2d::Scene* scene();
    static SceneDailyDungeonReward* create();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void ncbShowRewards(const std::string& error, const Json::Value& data);
    void showRewards();
    void cbTab1(g2d::Ref* sender);
    void cbTab2(g2d::Ref* sender);
    void cbTab3(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);

    vu::TableView* getList() const { return list_; }
    int getTab() const { return tab_; }

  protected:
    SceneDailyDungeonReward() = default;

  private:
    void showTab(int tab);
    void addTitleRow();
    void addTabRow();
    void addLevelRow();
    void addDayRows();
    void addOkRow();

    vu::TableView* list_ = nullptr;
    int tab_ = 1;
};

}  // namespace KRV
