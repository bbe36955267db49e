#pragma once

#include <json/json.h>

#include <string>

#include "data/model/RankingInfoModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "scenes/social/RankingList.h"

namespace KRV {

// The standings of one world-boss period, by damage and by blocks, each as the top of the table grown
// five ranks a tap or as the ten rows around the player. Every tab rebuilds the screen; the rows live in
// WorldBossListModel, which is emptied before every request.
class SceneHellBossRanking : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneHellBossRanking";
    static constexpr int kModeCount = 4;
    static constexpr int kFirstBound = 5;
    static constexpr int kBoundStep = 5;
    static constexpr int kMaxRecords = 100;
    static constexpr int kAroundRows = 10;

    // The period whose standings are asked for; the request builders read it.
    static int bossVersion;
    // 0 damage top, 1 damage around me, 2 block top, 3 block around me; kept between visits.
    static int mode;
    // "SceneHellGateOpen", "SceneHellBossResult", else the hub.
    static std::string m_preSceneStr;
    // The screen on stage; late replies find none once it has gone.
    static SceneHellBossRanking* current;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneHellBossRanking* create();
    ~SceneHellBossRanking() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void getRankingData();
    void ncbRankingData(const std::string& error, const Json::Value& data);
    void cbMoreTop(g2d::Ref* sender);
    void ncbMoreTop(const std::string& error, const Json::Value& data);
    void cbTabDamageTop(g2d::Ref* sender);
    void cbTabDamageMine(g2d::Ref* sender);
    void cbTabBlockTop(g2d::Ref* sender);
    void cbTabBlockMine(g2d::Ref* sender);
    void cbReqUserInfo(g2d::Ref* sender);
    void ncbShowUserInfo(const std::string& error, const Json::Value& data);
    void cbBack(g2d::Ref* sender);

    static bool isTopMode(int m) { return m == 0 || m == 2; }
    static bool isBlockMode(int m) { return m == 2 || m == 3; }
    // The caption key: the block text while the event does not restart and a period has been received.
    static const char* captionKey();
    // How the rows of the damage or the block standings are drawn.
    static RankingList::RowLook rowLook(bool blocks);

    vu::TableView* getList() const { return list_; }
    int getUpperBound() const { return upperBound_; }

  protected:
    SceneHellBossRanking() = default;

  private:
    void addHeader();
    void switchTo(int next);
    void sendTop(SEL_HttpCallback reply);
    void addListAndCaption();
    void showTopRanking();
    void showMyRanking();
    void showRanking();
    void showTopMore();
    void addMoreRow();
    void addInfo(const RankingInfoModel& record, int index);

    vu::TableView* list_ = nullptr;
    int upperBound_ = kFirstBound;
};

}  // namespace KRV
