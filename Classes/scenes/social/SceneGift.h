#pragma once

#include <array>
#include <string>

#include <json/json.h>

#include "data/model/GiftListModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The player's mailbox: the GIFT tab lists what the server holds for the player, each gift with its
// own take button and a take-all header; the ATTENDANCE tab spends attendance tickets on one of four
// fixed rewards. Pending emblem-set rewards are handed out before anything else is built.
class SceneGift : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneGift";
    static constexpr int kGiftTab = 0;
    static constexpr int kAttendanceTab = 1;
    static constexpr float kListWidth = 320;
    static constexpr float kListHeightMargin = 187;
    static constexpr float kListY = 56;
    static constexpr float kRowGap = 5;
    static constexpr int kTabPriority = -129;
    static constexpr int kHelpPriority = -128;
    static constexpr int kRowPriority = -128;
    static constexpr int kGetAllPriority = -129;
    static constexpr int kOptions = 4;
    static constexpr std::array<int, kOptions> kTicketCosts = {10, 30, 50, 70};
    static constexpr int kRewardGameMode = 6;

    // The tab shown: 0 GIFT, 1 ATTENDANCE. Only the tab buttons write it, so the box reopens on it.
    static int indexTab;
    static void resetStatics();

    // What a gift row shows of its reward: a picture (a frame name, or a card or item drawn from the
    // value), on the reward frame or not, and a text; kinds outside the table show neither.
    struct RowReward {
        enum class Picture { kNone, kFrame, kCard, kItem };
        Picture picture = Picture::kNone;
        std::string frame;
        float scale = 1;
        bool onRewardBox = false;
        std::string text;
    };
    static RowReward rowReward(const GiftInfoModel& gift);
    // The record's own message, else the stock message of its type.
    static std::string rowMessage(const GiftInfoModel& gift);

    static g2d::Scene* scene();
    static SceneGift* create();

    void onEnter() override;
    void onExit() override;

    // --- buttons ----------------------------------------------------------------------------------------
    void cbSelectGift(g2d::Ref* sender);
    void cbSelectAttendance(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbGetGift(g2d::Ref* sender);
    void cbGetAll(g2d::Ref* sender);
    void cbIsUseTicket(g2d::Ref* sender);
    void cbUseTicket(g2d::Ref* sender);
    void cbShowEmblemReward(g2d::Ref* sender);

    // --- replies ----------------------------------------------------------------------------------------
    void ncbGetList(const std::string& error, const Json::Value& data);
    void ncbGetGift(const std::string& error, const Json::Value& data);
    void ncbGetAll(const std::string& error, const Json::Value& data);
    void ncbUseTicket(const std::string& error, const Json::Value& data);

    // --- builders ---------------------------------------------------------------------------------------
    void showList();
    void showGetAll();
    void drawAttendancePanel();

    // --- what the screen shows (tests) ------------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    vu::Button* getGetAllButton() const { return getAll_; }
    g2d::Node* getTab(int tab) const {
        return tab >= 0 && tab < 2 ? tabs_[static_cast<std::size_t>(tab)] : nullptr;
    }
    vu::Button* getHelpButton() const { return help_; }
    g2d::LabelTTF* getTicketLabel() const { return ticketLabel_; }
    vu::Button* getUseButton(int option) const {
        return option >= 0 && option < kOptions ? useButtons_[static_cast<std::size_t>(option)] : nullptr;
    }
    int getChosenOption() const { return chosenOption_; }

  protected:
    SceneGift() = default;

  private:
    static float screenHeight();
    // True when an emblem notice took the screen.
    bool offerEmblemRewards();
    void buildTabs();
    void addTab(g2d::Node* strip, int tab, const std::string& caption, g2d::SEL_MenuHandler handler, float x);
    void addGiftRow(int index);
    void addOptionRow(vu::TableNode* cell, int option, float y);
    void askForList();
    void revealOrReopen();

    vu::TableView* list_ = nullptr;
    g2d::Node* header_ = nullptr;
    vu::Button* getAll_ = nullptr;
    vu::Button* help_ = nullptr;
    g2d::LabelTTF* ticketLabel_ = nullptr;
    std::array<g2d::Node*, 2> tabs_{};
    std::array<vu::Button*, kOptions> useButtons_{};
    int chosenOption_ = 0;
};

}  // namespace KRV
