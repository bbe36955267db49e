#pragma once

#include <json/json.h>

#include <array>
#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"

namespace KRV {
class BaseCard;
}

// Two roles: the page a new account is shown once (link the account with the social network or skip;
// both lead to the title), and the game's one path for feed posts and for claiming the one-time
// rewards of social-network events, used by name from other screens.
namespace KRV {

class SceneFacebook : public SceneBase {
  public:
    static constexpr const char* kName = "SceneFacebook";
    static constexpr const char* kPopupName = "SceneFacebookPopup";
    static constexpr const char* kFirstPublishKey = "FirstPublish";
    static constexpr int kButtonPriority = -131;
    static constexpr int kLastEvent = 8;
    // Feeds that are not events: texts from the caller, and the same with a rare card's picture.
    static constexpr int kCustomFeed = 101;
    static constexpr int kCardFeed = 102;

    // The event or feed type under way; written only through setType.
    static int m_eventType;
    // The event id given to the two check operations.
    static int m_facebookEvent;
    // Name, caption and description of a custom or card feed (slots 0, 1, 2).
    static std::array<std::string, 10> m_feedStr;
    // 1 while the popup was opened from the player-info page.
    static int m_isMyInfo;
    // The rare card of a type 4 or 102 feed (master record, not owned), or none.
    static const BaseCard* m_currentRareCard;
    // The live page, or none; the bridge clears it after passing on a permission answer.
    static SceneFacebook* staticSceneFacebook;

    // --- feeds and social-network events ---------------------------------------------------
    static void setType(int type);
    static void setFacebookFeedData(const std::string& name, const std::string& caption,
                                    const std::string& description);
    // Claims an event's reward once: nothing for an unlinked account or an event already rewarded.
    static void checkSendFacebookEvent(g2d::Node* node, int eventId);
    // The same check, opening the invitation popup instead of claiming at once.
    static void checkFacebookShowPopup(g2d::Node* node, int eventId);
    // The invitation popup of events 1 and 4 to 8.
    static void showFacebookPopup(g2d::Node* parent, int event);
    // Handler is called on target, with no argument, once a type 101/102 feed has been posted.
    static void showFacebookCustomPopup(g2d::Node* parent, int type, const std::string& title,
                                        const std::string& text, g2d::Ref* target, g2d::SEL_CallFunc handler);
    // Builds and posts the feed of m_eventType (granted), or tells the player it cannot.
    static void facebookPermission(bool granted);
    static void sendFacebookEvent(g2d::Node* node, int eventId);

    // The feed's six texts in the host's order: empty, name, caption, description, page link, picture.
    static std::array<std::string, 6> feedTexts(int type);
    // The name of the reward dialog's text of a reported event, and its analytics value ("" none).
    static const char* rewardTextKey(int type);
    static const char* analyticsValue(int type);

    // Replies and host answers.
    static void cbJniFacebookFeed(bool posted);
    static void ncbIsFacebookEvent(const std::string& error, const Json::Value& data);
    static void ncbIsFacebookEventPopup(const std::string& error, const Json::Value& data);
    static void ncbFacebookEvent(const std::string& error, const Json::Value& data);

    // A new scene holding a new page, made current; the popup stack is left alone.
    static g2d::Scene* scene();
    static SceneFacebook* create();
    static void resetStatics();

    ~SceneFacebook() override;
    void onEnter() override;
    void onExit() override;
    void showNewID();
    void cbFacebookConnect(g2d::Ref* sender);
    void cbFacebookPass(g2d::Ref* sender);
    // The host linked the account.
    void cbJniFacebookConnect();

    // Popup and dialog buttons (sender: the button pressed).
    static void cbfacebookYes(g2d::Ref* sender);
    static void cbfacebookNo(g2d::Ref* sender);
    static void cbFacebookOk(g2d::Ref* sender);
    static void cbRewardPopupOk(g2d::Ref* sender);

  protected:
    SceneFacebook() = default;

  private:
    void addJoinButtons(g2d::Node* box);
    static void addPopupTexts(g2d::Node* background, int type);
    static void addPopupButtons(g2d::Node* background, g2d::Ref* receiver);
    static void addPopupReward(g2d::Node* background, int type);
};

}  // namespace KRV
