#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class FriendModel;

namespace KRV {

// The menu page that refills the player-against-player battle gauge with a heart, wine or battle wine,
// and lists the friends who sent the player a heart, each with a button to send one back. Each refill
// rebuilds the page; the page history does not know it, so coming back through it leads home.
class SceneBattleGaugeCharge : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneBattleGaugeCharge";
    static constexpr int kHeartMaximum = 200;
    static constexpr int kButtonPriority = -129;
    static constexpr float kListMargin = 148;
    static constexpr float kRowGap = 5;

    static g2d::Scene* scene();
    static SceneBattleGaugeCharge* create();
    // Makes the whole of bar a touch area that opens this page, the caller's page recorded first.
    static void addOpener(g2d::Node* bar, const std::string& fromPage);

    void onEnter() override;
    void onExit() override;
    // The refill and tip rows, then the heart list as HeartListModel holds it.
    void showList();

    void cbChargeFromHeart(g2d::Ref* sender);
    void cbUseWineDialog(g2d::Ref* sender);
    void cbChargeFromWine(g2d::Ref* sender);
    void cbChargeFromBattleWine(g2d::Ref* sender);
    void cbSendHeart(g2d::Ref* sender);

    void ncbGetList(const std::string& error, const Json::Value& data);
    void ncbSendHeart(const std::string& error, const Json::Value& data);
    void ncbChargeFromHeart(const std::string& error, const Json::Value& data);
    void ncbChargeFromWine(const std::string& error, const Json::Value& data);
    void ncbChargeFromBattleWine(const std::string& error, const Json::Value& data);

    vu::TableView* getList() const { return list_; }

  protected:
    SceneBattleGaugeCharge() = default;

  private:
    void addTitle();
    void drawRefillRows();
    vu::TableNode* addRefillRow();
    void addHeartHalf(vu::TableNode* row, const g2d::Point& centre);
    void addWineHalf(vu::TableNode* row, const g2d::Point& centre);
    void addTipRow();
    void addHeartHeader();
    void addFriendRow(const FriendModel& friendInfo, int number);
    void askForList();
    void showNotice(const char* group, const char* key);
    void refilled(const std::string& error, const char* analyticsValue);

    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
