#include "scenes/social/SceneFacebook.h"

#include "Engine/ZR_Engine.h"
#include "net/JNIController.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneTitle.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr float kIntroFontSize = 14;
constexpr float kDescriptionFontSize = 10;
constexpr float kButtonFontSize = 12;
constexpr float kDescriptionMargin = 20;
constexpr float kCaptionOffset = 15;
const g2d::Color3B kYellow(255, 255, 0);
const g2d::Color3B kWhite(255, 255, 255);

g2d::Sprite* framePicture(const std::string& frameName) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : g2d::Sprite::create();
}

}  // namespace

SceneFacebook* SceneFacebook::create() {
    auto* page = new SceneFacebook();
    page->init();
    page->setName(kName);
    return g2d::autoreleased(page);
}

g2d::Scene* SceneFacebook::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneFacebook* page = create();
    scene->addChild(page);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(page);
    return scene;
}

void SceneFacebook::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("join.plist");
    frames->addSpriteFramesWithFile("facebook.plist");
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // Read as the page always has; the key itself is not needed here.
    (void)settings->getStringForKey("accountkey", "");
    showNewID();
    settings->setBoolForKey("is_gcm_reg", false);
    settings->flush();
    frames->addSpriteFramesWithFile("common.plist");
}

void SceneFacebook::showNewID() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    const g2d::Point centre(window.width / 2, window.height / 2);
    constexpr int kCentre = vu::kAlignCenter;
    vu::addSprite(this, "title_0.jpg", centre, 0, kCentre);
    vu::addLabel(this, vu::text("FACEBOOK", "INTRO1"), nullptr, kIntroFontSize, kYellow,
                 g2d::Point(centre.x, centre.y + 200), 1, kCentre);
    g2d::Sprite* description =
        vu::addSpriteFrame(this, "join_des.png", g2d::Point(centre.x, centre.y + 120), 1, kCentre);
    const g2d::Size picture = description->getContentSize();
    vu::addLabel(description, vu::text("FACEBOOK", "INTRO2"), nullptr, kDescriptionFontSize, kWhite,
                 g2d::Point(picture.width / 2, 0),
                 g2d::Size(picture.width - kDescriptionMargin, picture.height), g2d::TextHAlignment::CENTER,
                 1, vu::kAlignBottom | vu::kAlignHCenter);
    g2d::Sprite* box =
        vu::addSpriteFrame(this, "joinbox.png", g2d::Point(centre.x, centre.y - 20), 1, kCentre);
    addJoinButtons(box);
}

void SceneFacebook::addJoinButtons(g2d::Node* box) {
    struct JoinButton {
        const char* picture;
        const char* pressed;
        const char* caption;
        float heightShare;
        float offset;
        g2d::SEL_MenuHandler handler;
    };
    const JoinButton buttons[] = {
        {"joinbutton1.png", "joinbutton1_ov.png", "BTN1", 0.75f, -10,
         menu_selector(SceneFacebook::cbFacebookConnect)},
        {"joinbutton0.png", "joinbutton0_ov.png", "BTN2", 0.25f, 10,
         menu_selector(SceneFacebook::cbFacebookPass)},
    };
    const g2d::Size size = box->getContentSize();
    for (const JoinButton& entry : buttons) {
        vu::Button* button =
            vu::addButton(box, framePicture(entry.picture), framePicture(entry.pressed), this, entry.handler,
                          g2d::Point(size.width / 2, size.height * entry.heightShare + entry.offset), 1,
                          vu::kAlignCenter, kButtonPriority, true);
        vu::addLabel(button, vu::text("FACEBOOK", entry.caption), nullptr, kButtonFontSize, kWhite,
                     g2d::Point(kCaptionOffset, 0), 1, vu::kAlignCenter);
    }
}

void SceneFacebook::cbFacebookConnect(g2d::Ref* /*sender*/) {
    JNIController::sharedJNIcontroller()->facebookConnect(this, [this] { cbJniFacebookConnect(); });
}

void SceneFacebook::cbJniFacebookConnect() {
    vu::hideLoadingBar();
    ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
}

void SceneFacebook::cbFacebookPass(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
}

int SceneFacebook::m_isMyInfo = 0;
const BaseCard* SceneFacebook::m_currentRareCard = nullptr;
g2d::Node* SceneFacebook::lastPopupParent = nullptr;
int SceneFacebook::lastPopupEvent = 0;

void SceneFacebook::showFacebookPopup(g2d::Node* parent, int event) {
    ZRLog::log("SceneFacebook::showFacebookPopup stand-in, event %d", event);
    lastPopupParent = parent;
    lastPopupEvent = event;
}

void SceneFacebook::setType(int type) {
    ZRLog::log("SceneFacebook::setType %d", type);
}

void SceneFacebook::setFacebookFeedData(const std::string& /*name*/, const std::string& /*caption*/,
                                        const std::string& /*description*/) {}

void SceneFacebook::checkSendFacebookEvent(g2d::Node* /*node*/, int /*eventId*/) {}

void SceneFacebook::checkFacebookShowPopup(g2d::Node* /*node*/, int /*eventId*/) {}

void SceneFacebook::showFacebookCustomPopup(g2d::Node* /*parent*/, int /*type*/, const std::string& /*title*/,
                                            const std::string& /*text*/, g2d::Ref* /*target*/,
                                            g2d::SEL_CallFunc /*handler*/) {}

void SceneFacebook::facebookPermission(bool /*granted*/) {}

void SceneFacebook::sendFacebookEvent(g2d::Node* /*node*/, int /*eventId*/) {}

void SceneFacebook::resetStatics() {
    m_isMyInfo = 0;
    m_currentRareCard = nullptr;
    lastPopupParent = nullptr;
    lastPopupEvent = 0;
}

}  // namespace KRV
