#include "scenes/social/SceneFacebook.h"

#include "ui/ZRLog.h"

namespace KRV {

int SceneFacebook::m_isMyInfo = 0;
const BaseCard* SceneFacebook::m_currentRareCard = nullptr;
g2d::Node* SceneFacebook::lastPopupParent = nullptr;
int SceneFacebook::lastPopupEvent = 0;

void SceneFacebook::showFacebookPopup(g2d::Node* parent, int event) {
    ZRLog::log("SceneFacebook::showFacebookPopup stand-in, event %d", event);
    lastPopupParent = parent;
    lastPopupEvent = event;
}

void SceneFacebook::resetStatics() {
    m_isMyInfo = 0;
    m_currentRareCard = nullptr;
    lastPopupParent = nullptr;
    lastPopupEvent = 0;
}

}  // namespace KRV
