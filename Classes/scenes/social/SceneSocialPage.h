#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "ui/Forward.h"

namespace KRV {

// What the social pages share: the tab strip (board, friends, invitations, friend code) whose lit
// tab follows SceneSocial::mode, and the help button on the friend topic.
class SceneSocialPage : public SceneTabMenuBase {
  public:
    static constexpr int kTabCount = 4;
    static constexpr int kStripDepth = 2;
    static constexpr int kStripPriority = -129;
    static constexpr int kHelpPriority = -128;
    static constexpr int kHelpTopic = 6;
    static constexpr float kStripFromTop = 45;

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
    // Four tabs, or three without the code tab when the review server is on (unless forced).
    void buildSocialTabs(bool alwaysFourTabs = false);
    // The long shadow under the tabs, across the page at `fromTop` below the screen's top.
    void addHeaderShadow(float fromTop);
    static float screenHeight();

  private:
    void switchTab(int tab);

    std::array<vu::Button*, kTabCount> tabs_{};
    vu::Button* help_ = nullptr;
};

}  // namespace KRV
