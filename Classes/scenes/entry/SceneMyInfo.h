#pragma once

#include <json/json.h>

#include <array>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The player's profile and holdings: the social-network panel, the profile with the friend code,
// a table of fourteen resources and one panel per stamina wine with its USE button.
class SceneMyInfo : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMyInfo";
    static constexpr const char* kGroup = "MYINFO";
    static constexpr float kListGap = 10;
    static constexpr float kWineRowHeight = 150;
    static constexpr float kResourceRowHeight = 219;
    static constexpr int kResourceLines = 7;

    // The page on stage, for the event-check reply; null when it has gone.
    static SceneMyInfo* staticSceneMyInfo;

    // A new player-info layer made current; the popup stack holds only this page.
    static g2d::Scene* scene();
    static SceneMyInfo* create();
    ~SceneMyInfo() override;

    void onEnter() override;
    void onExit() override;

    void drawFacebookPanel();
    void drawInfoPanel();
    void drawResourcePanel();
    void drawWinePanel();
    void drawBattleWinePanel();
    void drawHellWinePanel();

    void cbfacebookConnect(g2d::Ref* sender);
    void cbJniFacebookConnect();
    void ncbIsFacebookEvent(const std::string& error, const Json::Value& data);
    void cbCopyCode(g2d::Ref* sender);

    void cbUseWine(g2d::Ref* sender);
    void cbUseBattleWine(g2d::Ref* sender);
    void cbUseHellWine(g2d::Ref* sender);
    void ncbUseWine(const std::string& error, const Json::Value& data);
    void ncbUseBattleWine(const std::string& error, const Json::Value& data);
    void ncbUseHellWine(const std::string& error, const Json::Value& data);
    void cdGoShop(g2d::Ref* sender);

    // The attendance-ticket exchange: four rewards for 10, 30, 50 or 70 tickets. No control of the
    // page draws it; it is kept whole for the road that will.
    static constexpr int kTicketRewards = 4;
    static int ticketsFor(int reward);
    void drawAttendancePanel();
    void cbIsUseTicket(g2d::Ref* sender);
    void cbUseTicket(g2d::Ref* sender);
    void ncbUseTicket(const std::string& error, const Json::Value& data);
    int getChosenTicketReward() const { return chosenTicketReward_; }

    // The state of the social-network panel: 2 not connected, 3 connected with the event open,
    // 4 the event done (or the T-store build): the FB_NOTI text it shows.
    static int facebookState();

    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getWineCount(int kind) const { return wineCounts_[kind]; }

  protected:
    SceneMyInfo() = default;

  private:
    enum WineKind : int { kWine = 0, kBattleWine = 1, kHellWine = 2 };
    struct WinePanel;
    vu::TableNode* addRow(const g2d::Size& size);
    void addResourceEntry(vu::TableNode* row, float y, bool right, const char* icon, const char* group,
                          const char* key, const std::string& value, float iconScale);
    void drawWineRow(const WinePanel& panel);
    void useWine(int kind, bool full, int count);
    void wineDone(int kind, const std::string& error);

    vu::TableView* list_ = nullptr;
    std::array<g2d::LabelTTF*, 3> wineCounts_{};
    int chosenTicketReward_ = 0;
    int ticketsSpent_ = 0;  // given back when the server refuses the exchange
};

}  // namespace KRV
