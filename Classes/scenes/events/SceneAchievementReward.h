#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

class MissionNewInfoModel;

namespace KRV {

// One achievement's page: its name and what it asks, then every level with its progress, its
// reward and a button to take the reward of a clear level. Drawn from the achievements the mission
// screen last received; it asks for no list of its own. Also carries the notice other screens show
// after a reply reported an achievement just completed.
class SceneAchievementReward : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneAchievementReward";

    // The level row's button by the level's state.
    enum class LevelButton { GetReward, Done, Doing, Todo };

    // The achievement shown and the level whose description heads the page (set by the mission screen).
    static int AchivementID;
    static int AchivementLevel;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneAchievementReward* create();

    void onEnter() override;

    // The notice of a just-completed achievement, once; nothing during a tutorial stage, which keeps
    // the number for the first call after it.
    static void SetPopupAchievementClear();
    // To the mission screen's achievements tab.
    static void goToAchievements();

    static LevelButton levelButton(const MissionNewInfoModel& level);
    // The group of the achievement holding the level, or -1.
    static int findGroup(int number, int level);

    void showAchievementReward();
    void cbRequestReward(g2d::Ref* sender);
    void ncbRequestReward(const std::string& error, const Json::Value& data);
    void cbGoSceneAchievement(g2d::Ref* sender);

    // --- what the page shows (tests) ------------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    const std::vector<vu::Button*>& getLevelButtons() const { return levelButtons_; }

  protected:
    SceneAchievementReward() = default;

  private:
    // A take button stands for its row (the level's index in the group).
    struct Claim {
        vu::Button* button = nullptr;
        int row = 0;
    };

    g2d::Node* addHeader();
    void addLevelRow(const MissionNewInfoModel& level, int row);

    vu::TableView* list_ = nullptr;
    int group_ = -1;
    int claimedRow_ = -1;
    std::vector<Claim> claims_;
    std::vector<vu::Button*> levelButtons_;
};

}  // namespace KRV
