#pragma once

#include <optional>
#include <string>

#include <json/json.h>

#include "data/model/FriendListModel.h"
#include "net/HttpCallbackDelegate.h"
#include "platform/engine/base/Forward.h"
#include "scenes/social/SceneSocialPage.h"
#include "ui/Forward.h"

namespace KRV {

class PopupDialog;

// One player's profile, opened over the screen that called it (its factory goes on top of the popup
// stack): the party, leader, level, nick, battle record, force and last log-in, with OK back to a
// ranking, or a heart and removal for a friend.
class SceneSocialFriendInfo : public SceneSocialPage {
  public:
    static constexpr const char* kName = "SceneSocialFriendInfo";
    static constexpr const char* kHellBossRanking = "SceneHellBossRanking";
    static constexpr const char* kBattleRanking = "SceneBattleRanking";
    static constexpr float kHellBossOffset = 50;
    static constexpr float kRowHeight = 270;
    static constexpr int kButtonPriority = -129;

    // The player shown: a copy of the caller's record. A friend's entry is looked up again by key
    // when the page is built, so a reloaded friend list never leaves the page reading a dropped record.
    static std::optional<FriendModel> friendinfo;
    // The ranking that looked the player up ("SceneHellBossRanking", "SceneBattleRanking"), or
    // empty; every opener sets it and the page clears it once built.
    static std::string m_preSceneStr;
    static void resetStatics();
    // Shows this player's profile over the current screen.
    static void open(const FriendModel& player, const std::string& preScene = "");
    // A ranked player's profile: a friend's at once, anyone else's once the server has looked the code
    // up (`screen` shows the spinner and gets the reply in `looked`).
    static void openByCode(const std::string& code, g2d::Node* screen, HttpCallbackDelegate* target,
                           SEL_HttpCallback looked);

    static g2d::Scene* scene();
    static SceneSocialFriendInfo* create();

    void onEnter() override;
    void onExit() override;

    // The shown player is one of the friends (same key).
    static bool isFriend();
    // "14-03-05" of "2014-03-05 10:11:12"; empty for a text shorter than a date.
    static std::string loginDate(const std::string& loginTime);

    void cbLike(g2d::Ref* sender);
    void cbDialogRemoveFriend(g2d::Ref* sender);
    void cbRemoveFriend(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void cbProfile(g2d::Ref* /*sender*/) {}
    void cbAttack(g2d::Ref* /*sender*/) {}
    void ncbLike(const std::string& error, const Json::Value& data);
    void ncbRemoveFriend(const std::string& error, const Json::Value& data);
    void ncbAttack(const std::string& /*error*/, const Json::Value& /*data*/) {}

    // --- what the page shows (tests) -----------------------------------------------------------------
    g2d::Node* getTitle() const { return title_; }
    vu::TableView* getList() const { return list_; }
    g2d::Node* getRow() const { return row_; }
    vu::Button* getOkButton() const { return okButton_; }
    vu::Button* getHeartButton() const { return heartButton_; }
    vu::Button* getRemoveButton() const { return removeButton_; }
    // The heart button is the grey one (a heart already sent).
    bool isHeartGrey() const { return heartGrey_; }
    PopupDialog* getDialog() const { return dialog_; }

  protected:
    SceneSocialFriendInfo() = default;
    const char* pageName() const override { return kName; }

  private:
    void addTitle(float offset);
    void addRow(float offset);
    void addCards(g2d::Node* box);
    void addButtons(g2d::Node* row);
    void addHeartButton(g2d::Node* row, bool grey);
    void addInformation(g2d::Node* box);
    void addRecord(g2d::Node* layer);
    void addForceAndLogin(g2d::Node* layer);

    // The player as built (a copy).
    FriendModel shown_;
    std::string openedFrom_;
    g2d::Node* title_ = nullptr;
    vu::TableView* list_ = nullptr;
    g2d::Node* row_ = nullptr;
    vu::Button* okButton_ = nullptr;
    vu::Button* heartButton_ = nullptr;
    vu::Button* removeButton_ = nullptr;
    bool heartGrey_ = false;
    PopupDialog* dialog_ = nullptr;
};

}  // namespace KRV
