#include "scenes/economy/SceneShop.h"

#include "Engine/ZR_Engine.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"

namespace KRV {

bool SceneShop::israndomTwiceEvent = false;
bool SceneShop::isShopReward = false;
int SceneShop::mode = 0;
int SceneShop::isPageLock = 0;
SceneShop* SceneShop::staticSceneShop = nullptr;

void SceneShop::resetStatics() {
    israndomTwiceEvent = false;
    isShopReward = false;
    mode = 0;
    isPageLock = 0;
    staticSceneShop = nullptr;
}

g2d::Scene* SceneShop::scene() {
    return PageFactories::build("SceneShop", 0);
}

void SceneShop::freeGemDialogEnd(int gems) {
    g2d::Node* parent = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (parent == nullptr) return;
    vu::Localization* texts = vu::Localization::instance();
    PopupDialog::addOKDialog(parent, texts->getValue("COMMON", "NOTICE"),
                             vu::formatText(texts->getValue("SHOP", "GEM_FREE_END"), {gems}), nullptr,
                             nullptr, 0);
}

}  // namespace KRV
