#pragma once

#include <string>

#include <json/json.h>

#include "data/model/BoardListModel.h"
#include "platform/engine/base/Forward.h"
#include "scenes/social/SceneSocialPage.h"
#include "ui/Forward.h"

namespace KRV {

class PopupDialog;

// The news board, first page of the social screen: the player's board messages with a VIEW button
// each, whose action follows the message kind (a dialog, a heart, a counter-attack, a profile, the
// trade or mission screen, the operator's present), and a banner that leads to the gift box.
class SceneSocial : public SceneSocialPage {
  public:
    static constexpr const char* kName = "SceneSocial";
    static constexpr float kListWidth = 320;
    static constexpr float kRowGap = 5;
    static constexpr int kViewPriority = -128;
    static constexpr int kGiftPriority = -129;
    static constexpr int kSearchKey = 1;
    static constexpr int kRewardGameMode = 6;

    // Message kinds.
    enum Kind : int {
        kNotice = 0,
        kNoticePopup = 1,
        kImportant = 2,
        kImportantPopup = 3,
        kHeart = 4,
        kMission = 5,
        kQuestBoss = 6,
        kHellgate = 7,
        kTrade = 8,
        kBattleWin = 9,
        kBattleLose = 10,
        kNewFriend = 11,
        kStones = 14,
        kPresent = 15,
        kNormalBattleWin = 16,
        kNormalBattleLose = 17,
    };

    // 0 board, 1 friends, 2 invitations, 3 friend code.
    static int mode;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneSocial* create();

    void onEnter() override;
    void onExit() override;

    // --- what a row shows ------------------------------------------------------------------------------
    // False for the kinds that show only the bare background (12, 13, unknown).
    static bool hasRowContent(int kind);
    static std::string rowText(const BoardMessageModel& message);
    // The icon picture; empty when the writer's leader card is drawn instead.
    static std::string rowIcon(const BoardMessageModel& message);
    // The emblem picture of a battle row; empty without one.
    static std::string rowEmblem(const BoardMessageModel& message);
    static bool rowHasHeart(int kind);
    // The counter-attack dialog's text: the outcome, then the attached items.
    static std::string battleText(const BoardMessageModel& message);
    static std::string getEmblemName(int kind);

    // --- list ----------------------------------------------------------------------------------------
    void ncbSocialBoard(const std::string& error, const Json::Value& data);
    void showSocialBoard();
    void addMessage(vu::TableView* list, BoardMessageModel message);
    void GoGift();

    // --- VIEW, by kind -------------------------------------------------------------------------------
    void cbViewNoticeMove(g2d::Ref* sender);
    void cbViewNoticePopup(g2d::Ref* sender);
    void cbViewImportantMove(g2d::Ref* sender);
    void cbViewImportantPopup(g2d::Ref* sender);
    void cbViewLike(g2d::Ref* sender);
    void cbViewMission(g2d::Ref* sender);
    void cbViewQuestBoss(g2d::Ref* sender);
    void cbViewHellgate(g2d::Ref* sender);
    void cbViewTrade(g2d::Ref* sender);
    void cbViewBattleWin(g2d::Ref* sender);
    void cbViewBattleLose(g2d::Ref* sender);
    void cbViewFriend(g2d::Ref* sender);
    void cbViewCollectStone(g2d::Ref* sender);
    void cbViewPresentFromSupervisor(g2d::Ref* sender);
    void cbViewNormalBattleWin(g2d::Ref* sender);
    void cbViewNormalBattleLose(g2d::Ref* sender);

    // --- dialogs -------------------------------------------------------------------------------------
    void cbComfirmPopup(g2d::Ref* sender);
    void cbLike(g2d::Ref* sender);
    void cbGetPresent(g2d::Ref* sender);
    void cbCounterAttack(g2d::Ref* sender);
    void cbNormalCounterAttack(g2d::Ref* sender);
    void cbGoMission(g2d::Ref* sender);
    void cbGoGift(g2d::Ref* sender);
    void ncbGetPresent(const std::string& error, const Json::Value& data);
    void ncbLike(const std::string& error, const Json::Value& data);

    // --- what the page shows (tests) -----------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    vu::TableNode* getRememberedRow() const { return rememberedRow_; }
    PopupDialog* getDialog() const { return dialog_; }
    const std::string& getHeartFriendCode() const { return heartFrCode_; }

  protected:
    SceneSocial() = default;
    const char* pageName() const override { return kName; }

  private:
    // The message of the VIEW button (copied), marked read unless told not to; the row remembered
    // when asked, else forgotten.
    BoardMessageModel viewed(g2d::Ref* sender, bool remember, bool markRead = true);
    void openMessageDialog(const std::string& text);
    void openCounterAttack(const BoardMessageModel& message, g2d::SEL_MenuHandler handler);
    static g2d::SEL_MenuHandler viewHandler(int kind);

    vu::TableView* list_ = nullptr;
    vu::TableNode* rememberedRow_ = nullptr;
    PopupDialog* dialog_ = nullptr;
    std::string heartFrCode_;
    int presentMessageId_ = 0;
};

}  // namespace KRV
