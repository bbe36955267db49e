#pragma once

#include <json/json.h>

#include <string>

#include "data/model/RankingInfoModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "scenes/social/RankingList.h"

namespace KRV {

// The player ranking board: overall, daily and weekly, each as the paged top list or as the rows around
// the player. Every tab rebuilds the screen; the list model outlives it (top pages append, mine pages
// replace).
class SceneRanking : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneRanking";
    static constexpr int kModeCount = 6;
    static constexpr int kMaxPagedRows = 100;

    // 0 top overall, 1 mine overall, 2 top daily, 3 mine daily, 4 top weekly, 5 mine weekly.
    static int mode;
    // The screen on stage; late replies find none once it has gone.
    static SceneRanking* current;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneRanking* create();
    ~SceneRanking() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void cbTabTop(g2d::Ref* sender);
    void cbTabMine(g2d::Ref* sender);
    void cbTabTopDaily(g2d::Ref* sender);
    void cbTabMineDaily(g2d::Ref* sender);
    void cbTabTopWeek(g2d::Ref* sender);
    void cbTabMineWeek(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbViewReward(g2d::Ref* sender);
    void cbMoreTop(g2d::Ref* sender);
    void cbReqUserInfo(g2d::Ref* sender);

    void ncbTopRanking(const std::string& error, const Json::Value& data);
    void ncbMyRanking(const std::string& error, const Json::Value& data);
    void ncbMoreTop(const std::string& error, const Json::Value& data);
    void ncbShowUserInfo(const std::string& error, const Json::Value& data);

    static bool isTopMode(int m) { return m == 0 || m == 2 || m == 4; }
    // The description key of a mode's header box.
    static const char* descriptionKey(int m);
    // Whether a language code writes the rank picture before the number.
    static bool rankPictureFirst(int languageCode);
    // The points unit a language code writes.
    static const char* pointsUnit(int languageCode);
    // How this board's rows are drawn in a language.
    static RankingList::RowLook rowLook(int languageCode);

    vu::TableView* getList() const { return list_; }
    int getPage() const { return page_; }

  protected:
    SceneRanking() = default;

  private:
    void switchTo(int next, bool emptyList);
    void addTabs();
    void sendTopRequest(bool more);
    void addHeaderBox();
    void showTopRanking();
    void showMyRanking();
    void showRanking();
    void showTopMore();
    void addMoreRow();
    void addInfo(const RankingInfoModel& record, int index);

    vu::TableView* list_ = nullptr;
    int page_ = 1;
};

}  // namespace KRV
