#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "data/model/RankingInfoModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "scenes/social/RankingList.h"

namespace KRV {

// The player-against-player rankings: ten pages chosen by `mode` (today's and this week's top and
// around-me lists, yesterday's and last week's result, top and around-me lists). Each page is a new
// instance that asks the server again; the top pages load 20 more rows at a time up to 100.
class SceneBattleRanking : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneBattleRanking";
    static constexpr int kPageCount = 10;
    static constexpr int kMaxPagedRows = 100;
    static constexpr int kCloseTouchPriority = -129;

    // The page shown; kept for the whole process.
    static int mode;
    // The page on stage; the paging reply reaches it through this.
    static SceneBattleRanking* current;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneBattleRanking* create();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void cbTabDailyTop(g2d::Ref* sender);
    void cbTabWeeklyTop(g2d::Ref* sender);
    void cbShowMine(g2d::Ref* sender);
    void cbShowTop(g2d::Ref* sender);
    void cbTabResult(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void cbReqUserInfo(g2d::Ref* sender);
    void cbMoreTop(g2d::Ref* sender);

    void ncbRankingData(const std::string& error, const Json::Value& data);
    void ncbMoreTop(const std::string& error, const Json::Value& data);
    void ncbShowUserInfo(const std::string& error, const Json::Value& data);

    void getRankingData();
    void updateRemainTime(float dt);

    // The page switches as pure rules: the mode each handler leads to from the given one.
    static int modeAfterShowMine(int from);
    static int modeAfterShowTop(int from);
    static int modeAfterResult(int from);
    // -1: back to the lobby.
    static int modeAfterBack(int from);
    // The rank type a page's request sends.
    static int rankTypeOf(int page);
    static bool isTopPage(int page);
    static bool isAroundMePage(int page);
    static bool isResultPage(int page) { return page == 4 || page == 5; }
    static bool isRunningPeriod(int page) { return page >= 0 && page <= 3; }
    // How the rows are drawn.
    static RankingList::RowLook rowLook();

    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getRemainTimeLabel() const { return remainTime_; }
    int getRowsLoaded() const { return rowsLoaded_; }

  protected:
    SceneBattleRanking() = default;

  private:
    void switchTo(int page);
    void addHeader();
    void addTabs();
    void addInfoFrame();
    void addRunningInfo(g2d::Node* box);
    void addEndedInfo(g2d::Node* box, float textSize, float fit);
    void addRewardLine(g2d::Node* box, const g2d::Point& at, float textSize);
    void showTopRanking();
    void showMyRanking();
    void showResultRanking();
    void showRanking();
    void addInfo(const RankingInfoModel& record, int index);
    void addMoreRow();
    void showTopMore();
    std::string remainTimeText() const;

    vu::TableView* list_ = nullptr;
    g2d::LabelTTF* remainTime_ = nullptr;
    int rowsLoaded_ = 0;
    bool pagingRowShown_ = false;
    std::vector<RankingInfoModel> keptRows_;
};

}  // namespace KRV
