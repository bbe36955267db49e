#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/json.h>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

class DailyMission;
class MissionNewInfoModel;

namespace KRV {

// The mission screen: the day's missions with their deadlines and claims (tab 0) and the
// achievements at their current level (tab 2). The tab is chosen before the screen is built; tapping
// a tab, the lit one too, builds the screen again and asks the server again.
class SceneMission : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMission";
    static constexpr int kTabDaily = 0;
    static constexpr int kTabAchievements = 2;
    static constexpr int kHelpTopic = 11;
    static constexpr int kSearchKey = 2;
    static constexpr int kAttendanceType = 9999;
    static constexpr float kTickSeconds = 0.04f;

    // Kept between visits: the screen reopens on the tab last chosen.
    static int indexTab;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneMission* create();

    void onEnter() override;
    void onExit() override;

    // --- the rows' texts (pure) ----------------------------------------------------------------------
    static std::string dailyTitle(const DailyMission& mission);
    static std::string dailyRewardText(const DailyMission& mission);
    // The countdown's next text: unchanged while the deadline has passed or the clock is not set.
    static std::string countdownText(std::int64_t deadline, std::int64_t now, const std::string& shown);
    // The level an achievement shows: the first not clear, else the last; -1 for none.
    static int currentLevel(const std::vector<MissionNewInfoModel>& levels);
    static bool isComplete(const std::vector<MissionNewInfoModel>& levels);
    // Some level is clear and its reward not taken.
    static bool hasRewardWaiting(const std::vector<MissionNewInfoModel>& levels);

    void cbSelectDaily(g2d::Ref* sender);
    void cbSelectAchieveMent(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbGetDailyReward(g2d::Ref* sender);
    void cbShowReward(g2d::Ref* sender);

    void ncbGetDailyList(const std::string& error, const Json::Value& data);
    void ncbGetDailyReward(const std::string& error, const Json::Value& data);
    void ncbGetListAchievement(const std::string& error, const Json::Value& data);

    void tickDaily(float dt);

    // --- what the screen shows (tests) ------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    vu::Button* getHelpButton() const { return help_; }
    const std::vector<vu::Button*>& getTabButtons() const { return tabs_; }
    std::size_t countdownCount() const { return countdowns_.size(); }
    g2d::LabelTTF* countdownLabel(std::size_t index) const;

  protected:
    SceneMission() = default;

  private:
    struct Countdown {
        std::int64_t deadline = 0;
        g2d::LabelTTF* label = nullptr;
    };
    // What a row's button stands for.
    struct RowButton {
        vu::Button* button = nullptr;
        int id = 0;
        int level = 0;
    };

    void buildTabs();
    void addTab(g2d::Node* strip, int tab, const char* group, const char* key, g2d::SEL_MenuHandler handler,
                float x);
    void selectTab(int tab);
    void showHeader(const std::string& first, const std::string& second, bool achievements);
    void showListDaily();
    void addDailyRow(const DailyMission& mission);
    void showListAchievement();
    void addAchievementRow(const std::vector<MissionNewInfoModel>& levels);
    const RowButton* rowButtonOf(g2d::Ref* sender) const;

    vu::TableView* list_ = nullptr;
    vu::Button* help_ = nullptr;
    std::vector<vu::Button*> tabs_;
    std::vector<Countdown> countdowns_;
    std::vector<RowButton> rowButtons_;
};

}  // namespace KRV
