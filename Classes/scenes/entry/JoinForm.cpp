/*
 * Builds the picture-and-box form on a screen's layer and decides beforehand whether the form is
 * needed. A screen calls skipToTitle first and builds only when it returns false; add then lays
 * addFrame's parts and puts the text button and OK into the box. The returned struct holds plain
 * pointers to sprites and a label, which the screen uses to fill in or read the form.
 */
#include "scenes/entry/JoinForm.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/EntryPictures.h"
#include "scenes/entry/SceneTitle.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

bool JoinForm::skipToTitle(const char* settingKey) {
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("join.plist");
    frames->addSpriteFramesWithFile("quest.plist");
    // A key never written reads as the empty default, so it counts as not stored and the form is
    // shown.
    const bool stored = !g2d::UserDefault::getInstance()->getStringForKey(settingKey, "").empty();
    if (stored) ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
    frames->addSpriteFramesWithFile("common.plist");
    return stored;
}

JoinForm JoinForm::addFrame(g2d::Layer* screen, const std::string& prompt, const g2d::Color3B& promptColour) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    const g2d::Point centre(window.width / 2, window.height / 2);
    constexpr int kCentre = vu::kAlignCenter;
    // Text stays null here; only add fills it in.
    JoinForm form;
    form.background = vu::addSprite(screen, "title_0.jpg", centre, 0, kCentre);
    vu::addLabel(screen, prompt, nullptr, 14, promptColour, centre + g2d::Vec2(0, 200), 1, kCentre);
    form.description =
        vu::addSprite(screen, entryFrame("join_des.png"), centre + g2d::Vec2(0, 120), 1, kCentre);
    form.box = vu::addSprite(screen, entryFrame("joinbox.png"), centre + g2d::Vec2(0, -20), 1, kCentre);
    return form;
}

JoinForm JoinForm::add(g2d::Layer* screen, const std::string& prompt, g2d::Ref* target,
                       g2d::SEL_MenuHandler onEntry, g2d::SEL_MenuHandler onOK) {
    constexpr int kCentre = vu::kAlignCenter;
    JoinForm form = addFrame(screen, prompt, g2d::Color3B(255, 255, 0));
    // Children of the box are placed in the box's own coordinates, not the window's. A box of 200
    // by 100 puts the entry button at (100, 80) and OK at (100, 30).
    const g2d::Size box = form.box->getContentSize();
    vu::Button* entry =
        vu::addButton(form.box, entryFrame("text_box.png"), entryFrame("text_box.png"), target, onEntry,
                      g2d::Point(box.width / 2, box.height / 2 + 30), 1, kCentre, kEntryPriority, true);
    form.text = vu::addLabelDimention(
        entry, "", nullptr, 12, g2d::Color3B(0, 0, 0), g2d::Point(0, 0),  // around the button's centre
        g2d::Size(120, 30), g2d::TextHAlignment::CENTER, g2d::TextVAlignment::CENTER, 1, kCentre);
    GameData::addBlueButton(form.box, vu::text("BUTTON", "OK"), target, onOK,
                            g2d::Point(box.width / 2, box.height / 2 - 20), 1, kCentre, kEntryPriority, true);
    return form;
}

}  // namespace KRV
