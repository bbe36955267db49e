#pragma once

namespace g2d {
class Node;
}

namespace KRV {
class BaseCard;
}

// Stand-in until the social-network page exists: the reward popup the player-info page opens after
// the connection-event check. It only remembers the request so that the flow can be seen working.
namespace KRV {

class SceneFacebook {
  public:
    // 1 while the popup was opened from the player-info page.
    static int m_isMyInfo;
    // The rare card the reward screen handed over for sharing (master record, not owned), or none.
    static const BaseCard* m_currentRareCard;
    // The page and event of the last popup asked for (stand-in bookkeeping).
    static g2d::Node* lastPopupParent;
    static int lastPopupEvent;
    static void showFacebookPopup(g2d::Node* parent, int event);
    static void resetStatics();
};

}  // namespace KRV
