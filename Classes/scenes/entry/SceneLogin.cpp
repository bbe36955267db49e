/*
 * Builds the login prompt when the screen is entered. JoinForm supplies the frame, and its
 * description panel and box become the parents of the message lines and the two buttons, which are
 * placed from the sizes of those parents. The warnings hang on the screen itself.
 */
#include "scenes/entry/SceneLogin.h"

#include "Engine/ZR_Engine.h"
#include "frame/ScreenScene.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/entry/EntryPictures.h"
#include "scenes/entry/JoinForm.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr const char* kGroup = "LOGIN";
constexpr int kCentre = vu::kAlignCenter;
// The three lines of the message stand one text height apart, so none covers the next.
constexpr float kLineStep = 13;

}  // namespace

g2d::Scene* SceneLogin::scene() {
    return screenScene(SceneLogin::create(), PopupStack::kLeave);
}

SceneLogin* SceneLogin::create() {
    return initialisedScreen(new SceneLogin(), kName);
}

void SceneLogin::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("join.plist");
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    const g2d::Point centre(window.width / 2, window.height / 2);
    const JoinForm form = JoinForm::addFrame(this, vu::text(kGroup, "MSG_TITLE"), vu::kWhite);
    form.background->setColor(g2d::Color3B(32, 32, 32));
    g2d::Sprite* panel = form.description;
    const g2d::Size size = panel->getContentSize();
    const char* lines[] = {"LOGIN_MSG1", "LOGIN_MSG2", "LOGIN_MSG3"};
    for (int i = 0; i < 3; ++i)
        vu::addLabel(
            panel, vu::text(kGroup, lines[i]), nullptr, 10, vu::kWhite,
            g2d::Point(size.width / 2, size.height / 2 + kLineStep - kLineStep * static_cast<float>(i)), 1,
            kCentre);
    g2d::Sprite* box = form.box;
    const g2d::Size boxSize = box->getContentSize();
    // Heights are fractions of the box and follow its picture: a box 100 high puts the buttons at
    // 65 and 30.
    const struct {
        const char* normal;
        const char* pressed;
        const char* caption;
        float y;
    } buttons[] = {{"joinbutton1.png", "joinbutton1_ov.png", "BTN_FACEBOOK", boxSize.height * 0.65f},
                   {"joinbutton0.png", "joinbutton0_ov.png", "BTN_CANCEL", boxSize.height * 0.3f}};
    for (const auto& entry : buttons) {
        vu::Button* button = vu::addButton(box, entryFrame(entry.normal), entryFrame(entry.pressed), this,
                                           menu_selector(SceneLogin::cbButton),
                                           g2d::Point(boxSize.width / 2, entry.y), 1, kCentre, -128, true);
        g2d::LabelTTF* caption =
            vu::addButtonCaption(button, vu::text(kGroup, entry.caption), nullptr, 12, vu::kWhite, 1);
        const float width = caption->getContentSize().width;
        // Squeezes only captions wider than 100 and only in width: 125 gives a scale of 0.8.
        // Shorter ones keep their natural size.
        if (width > 100) caption->setScaleX(100 / width);
    }
    // Placed in window coordinates, 40 and 25 above the bottom edge, so the size of the form
    // doesn't move them.
    vu::addLabel(this, vu::text(kGroup, "LOGIN_WARRING1"), nullptr, 10, vu::kWhite, g2d::Point(centre.x, 40),
                 1, kCentre);
    vu::addLabel(this, vu::text(kGroup, "LOGIN_WARRING2"), nullptr, 10, vu::kWhite, g2d::Point(centre.x, 25),
                 1, kCentre);
}

void SceneLogin::cbButton(g2d::Ref* /*sender*/) {}

}  // namespace KRV
