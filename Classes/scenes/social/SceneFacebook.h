#pragma once

#include <string>

#include "platform/engine/base/Selectors.h"
#include "platform/engine/layer/Layer.h"

namespace g2d {
class Node;
class Scene;
}  // namespace g2d

namespace KRV {
class BaseCard;
}

// Stand-in until the social-network page exists: the page a new account is shown, whose two buttons
// lead to the title, and the reward popup the player-info page opens after the connection-event
// check, which only remembers the request so that the flow can be seen working.
namespace KRV {

class SceneFacebook : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneFacebook";

    // 1 while the popup was opened from the player-info page.
    static int m_isMyInfo;
    // The rare card the reward screen handed over for sharing (master record, not owned), or none.
    static const BaseCard* m_currentRareCard;
    // The page and event of the last popup asked for (stand-in bookkeeping).
    static g2d::Node* lastPopupParent;
    static int lastPopupEvent;
    static void showFacebookPopup(g2d::Node* parent, int event);
    // The story a feed posts. Stand-in: remembered only.
    static void setFacebookFeedData(const std::string& name, const std::string& caption,
                                    const std::string& description);
    // The feed popup; handler runs on target once a type 101/102 feed is posted. Stand-in: nothing is
    // posted, so the handler is never called.
    static void showFacebookCustomPopup(g2d::Node* parent, int type, const std::string& title,
                                        const std::string& text, g2d::Ref* target, g2d::SEL_CallFunc handler);
    // The page after a new account: both of its buttons go to the title screen.
    static g2d::Scene* scene();
    static SceneFacebook* create();
    static void resetStatics();

    void cbTitle(g2d::Ref* sender);

  protected:
    SceneFacebook() = default;

  private:
    void build();
};

}  // namespace KRV
