#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// What the social pages share: the entry into the frame, the tab strip (board, friends, invitations,
// friend code) whose lit tab follows SceneSocial::mode, the help button on the friend topic, the
// header box with the friend count, the list under it and the player rows.
class SceneSocialPage : public SceneTabMenuBase {
  public:
    static constexpr int kTabCount = 4;
    static constexpr int kStripDepth = 2;
    static constexpr int kStripPriority = -129;
    static constexpr int kHelpPriority = -128;
    static constexpr int kHelpTopic = 6;
    static constexpr float kStripFromTop = 45;
    static constexpr float kHeaderFromTop = 67;
    static constexpr float kListY = 56;
    static constexpr float kListHeightMargin = 187;

    // The social pages take touches only through their buttons.
    void ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) override {}

    void cbTabNews(g2d::Ref* sender);
    void cbTabFriend(g2d::Ref* sender);
    void cbTabInvite(g2d::Ref* sender);
    void cbTabCode(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);

    // The strip's tabs, board first; the code tab is null on a three-tab strip.
    const std::array<vu::Button*, kTabCount>& getTabs() const { return tabs_; }
    vu::Button* getHelpButton() const { return help_; }

  protected:
    SceneSocialPage() = default;

    // The page's own name, which the help button records so that back returns here.
    virtual const char* pageName() const = 0;
    // Entering: the page's sheets, the frame with the social tab lit, this page as the current layer
    // and as the page back returns to.
    void enterPage(std::initializer_list<const char*> sheets);
    // Four tabs, or three without the code tab when the review server is on (unless forced).
    void buildSocialTabs(bool alwaysFourTabs = false);
    // The long shadow under the tabs, across the page at `fromTop` below the screen's top.
    void addHeaderShadow(float fromTop);
    // The glass box under the strip that heads the page.
    g2d::Sprite* addHeaderBox();
    // "Friends n/m" of the friend list and the account's room for friends.
    static std::string friendCountText();
    // The friend count centred 10 below the header box's top.
    static void addFriendCount(g2d::Node* box);
    // The page's list under the header, clipped to its own box.
    vu::TableView* addPageList(float gap, int z);
    // A player's row: the background, the leader card, the level and the nick; the caller adds its
    // buttons on the line playerButtonsY gives.
    static vu::TableNode* addPlayerRow(vu::TableView* list, int leaderCard, int level,
                                       const std::string& nick);
    static float playerButtonsY(const vu::TableNode* row);
    static float screenHeight();

  private:
    void switchTab(int tab);

    std::array<vu::Button*, kTabCount> tabs_{};
    vu::Button* help_ = nullptr;
};

}  // namespace KRV
