#pragma once

#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Selectors.h"

namespace g2d {
class Node;
class Scene;
}  // namespace g2d

namespace KRV {
class BaseCard;
}

// The page a new account is shown once: link the account with the social network or skip; both lead
// to the title. The reward popup the player-info page opens is still a stand-in that only remembers
// the request, so that the flow can be seen working.
namespace KRV {

class SceneFacebook : public SceneBase {
  public:
    static constexpr const char* kName = "SceneFacebook";
    static constexpr int kButtonPriority = -131;

    // 1 while the popup was opened from the player-info page.
    static int m_isMyInfo;
    // The rare card the reward screen handed over for sharing (master record, not owned), or none.
    static const BaseCard* m_currentRareCard;
    // The page and event of the last popup asked for (stand-in bookkeeping).
    static g2d::Node* lastPopupParent;
    static int lastPopupEvent;

    // --- feeds and social-network events ---------------------------------------------------
    static void setType(int type);
    static void setFacebookFeedData(const std::string& name, const std::string& caption,
                                    const std::string& description);
    static void checkSendFacebookEvent(g2d::Node* node, int eventId);
    static void checkFacebookShowPopup(g2d::Node* node, int eventId);
    static void showFacebookPopup(g2d::Node* parent, int event);
    // Handler is called on target, with no argument, once a type 101/102 feed has been posted.
    static void showFacebookCustomPopup(g2d::Node* parent, int type, const std::string& title,
                                        const std::string& text, g2d::Ref* target, g2d::SEL_CallFunc handler);
    static void facebookPermission(bool granted);
    static void sendFacebookEvent(g2d::Node* node, int eventId);

    // A new scene holding a new page, made current; the popup stack is left alone.
    static g2d::Scene* scene();
    static SceneFacebook* create();
    static void resetStatics();

    void onEnter() override;
    void showNewID();
    void cbFacebookConnect(g2d::Ref* sender);
    void cbFacebookPass(g2d::Ref* sender);
    // The host linked the account.
    void cbJniFacebookConnect();

  protected:
    SceneFacebook() = default;

  private:
    void addJoinButtons(g2d::Node* box);
};

}  // namespace KRV
