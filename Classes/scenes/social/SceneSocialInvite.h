#pragma once

#include <string>

#include <json/json.h>

#include "data/model/FriendRequestListModel.h"
#include "platform/engine/base/Forward.h"
#include "scenes/social/SceneSocialPage.h"
#include "ui/Forward.h"

namespace KRV {

class PopupDialog;

// The invitations page of the social screen: players the server proposes, each with INVITE, and
// players who asked to be the player's friend, each with CONFIRM and DENY. Every action is
// confirmed first; when the server answers, the row leaves with an animation and a dialog reports.
class SceneSocialInvite : public SceneSocialPage {
  public:
    static constexpr const char* kName = "SceneSocialInvite";
    static constexpr int kCandidates = 0;
    static constexpr int kRequests = 1;
    static constexpr int kButtonPriority = -128;
    static constexpr int kDialogDepth = 10000;

    // The sub-page shown: 0 candidates, 1 requests; kept between visits.
    static int curInviteTab;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneSocialInvite* create();

    void onEnter() override;
    void onExit() override;

    void ncbSocialInvite(const std::string& error, const Json::Value& data);
    void showInviteList();
    void removeCurrentTable();

    void cbSubTabInvite(g2d::Ref* sender);
    void cbInviteDialog(g2d::Ref* sender);
    void cbConfirmDialog(g2d::Ref* sender);
    void cbDenyDialog(g2d::Ref* sender);
    void cbInvite(g2d::Ref* sender);
    void cbConfirm(g2d::Ref* sender);
    void cbDeny(g2d::Ref* sender);
    void ncbInvite(const std::string& error, const Json::Value& data);
    void ncbConfirm(const std::string& error, const Json::Value& data);
    void ncbDeny(const std::string& error, const Json::Value& data);

    // The friend code of the row whose action is being confirmed.
    std::string m_selectedFrCode;
    // The page's last dialog.
    PopupDialog* m_dialog = nullptr;

    // --- what the page shows (tests) -----------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    vu::TableNode* getPendingRow() const { return pending_; }

  protected:
    SceneSocialInvite() = default;
    const char* pageName() const override { return kName; }

  private:
    void addHeader();
    void addSubTabs();
    void addPlayerRow(const FriendRequestModel& player);
    // Keeps the row's code and record, and asks the question of the action.
    void askAbout(g2d::Ref* sender, const char* question, g2d::SEL_MenuHandler onOk);

    vu::TableView* list_ = nullptr;
    vu::TableNode* pending_ = nullptr;
    // The record of the row being confirmed, kept so its nick outlives a refilled list.
    FriendRequestModel selected_;
};

}  // namespace KRV
