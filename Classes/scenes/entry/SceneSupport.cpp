/*
 * Puts the support screen together in onEnter: picture sheets and base screen first, then title
 * bar, buttons, text lines and the resized list. The stored language is read once there and
 * decides both which buttons appear and whether the text is shifted. The button callbacks keep no
 * state; they hand the device code or a web page to JNIController, or change to the options
 * screen. The last text line and the copy button both take the code from deviceCode().
 */
#include "scenes/entry/SceneSupport.h"

#include "Engine/ZR_Engine.h"
#include "app/AppConfig.h"
#include "frame/GameData.h"
#include "frame/ScreenScene.h"
#include "net/JNIController.h"
#include "net/ResourceDocu.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneOption.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr int kKorean = 1;
constexpr float kButtonSqueeze = 0.7f;
constexpr int kButtonPriority = -128;
constexpr float kButtonTextSize = 12;
constexpr float kTextSize = 10;
constexpr float kTextFromTop = 115;
constexpr float kTextStep = 20;
constexpr float kSmallWindowHeight = 480;
constexpr float kSmallWindowOffset = 30;
constexpr float kSingleButtonY = 100;
constexpr float kKoreanCopyY = 140;
constexpr float kKoreanLinksY = 90;
const g2d::Color3B kTextColour(227, 203, 131);

std::string option(const std::string& key) {
    return vu::Localization::instance()->getValue(SceneOption::kGroup, key);
}

g2d::Sprite* squeezed(g2d::Sprite* picture) {
    picture->setScaleX(kButtonSqueeze);
    return picture;
}

}  // namespace

SceneSupport* SceneSupport::create() {
    return initialisedScreen(new SceneSupport(), kName);
}

g2d::Scene* SceneSupport::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

// The inserted value is not searched again: "a%sb%s" with "X" gives "aXb%s". A text without the
// mark comes back unchanged, so a translation may leave the value out.
std::string SceneSupport::fillPlaceholder(const std::string& text, const std::string& value) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + value + text.substr(at + 2);
}

std::string SceneSupport::fullVersion(int resourceVersion) {
    return std::string(kVersionText) + "-" + kBuildCode + "_" + std::to_string(resourceVersion);
}

// Both conditions must hold: language 1 at height 480 gives 30, but height 481, or another
// language at 480, gives 0.
float SceneSupport::textOffset(int language, float windowHeight) {
    return language == kKorean && windowHeight <= kSmallWindowHeight ? kSmallWindowOffset : 0;
}

void SceneSupport::onEnter() {
    for (const char* sheet : {"common.plist", "option.plist", "quest.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    addTitleBar(option("TITLE"), "topic.png");
    // With no language stored the value is -1, which takes the last branch of addButtons and gives
    // no text offset.
    const int language = g2d::UserDefault::getInstance()->getIntegerForKey(SceneOption::kLanguageKey, -1);
    addButtons(language);
    addTextLines(textOffset(language, ZR_ENGINE::ZR_Engine::WIN_SIZE.height));
    vu::TableView* list = addContentList(kListGap);
    // A null list only skips the sizing; in a window 480 high the list becomes 332 high.
    if (list != nullptr)
        list->setContentSize(
            g2d::Size(kDesignWidth, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kListHeightMargin));
}

void SceneSupport::onExit() {
    SceneTabMenuBase::onExit();
}

// The scale is set on each of the three state pictures, not on the button, so a new state picture
// needs squeezing too. The menu target is this screen, so the handler has to be one of its
// methods.
void SceneSupport::addCsButton(const char* labelKey, g2d::SEL_MenuHandler handler, const g2d::Point& point) {
    vu::Button* button = vu::addButton(this, squeezed(framePicture("quest_button.png")),
                                       squeezed(framePicture("quest_button_ov.png")),
                                       squeezed(framePicture("quest_button_disable.png")), this, handler,
                                       point, 1, vu::kAlignCenter, kButtonPriority, false);
    vu::addButtonCaption(button, option(labelKey), nullptr, kButtonTextSize, kTextColour, 1);
}

void SceneSupport::addButtons(int language) {
    const float width = kDesignWidth;
    // Languages 2, 3 and 5 get the copy button alone in the middle. Korean gets it above two web
    // links, and other values, -1 included, get copy and support side by side.
    if (language == 2 || language == 3 || language == 5) {
        addCsButton("BTN_COPY_CSCODE", menu_selector(SceneSupport::cbCopyCsCord),
                    g2d::Point(width / 2, kSingleButtonY));
    } else if (language == kKorean) {
        addCsButton("BTN_COPY_CSCODE", menu_selector(SceneSupport::cbCopyCsCord),
                    g2d::Point(width / 2, kKoreanCopyY));
        addCsButton("BTN_CONTACT_SUPPORT", menu_selector(SceneSupport::cbContactSupport_kr),
                    g2d::Point(width / 4, kKoreanLinksY));
        addCsButton("BTN_CS_INFO", menu_selector(SceneSupport::cbCsInfo),
                    g2d::Point(3 * width / 4, kKoreanLinksY));
    } else {
        addCsButton("BTN_COPY_CSCODE", menu_selector(SceneSupport::cbCopyCsCord),
                    g2d::Point(width / 4, kSingleButtonY));
        addCsButton("BTN_CONTACT_SUPPORT", menu_selector(SceneSupport::cbContactSupport_en),
                    g2d::Point(3 * width / 4, kSingleButtonY));
    }
}

void SceneSupport::addTextLines(float offset) {
    // Height 480 with offset 30 puts the first line at 395; each next line is 20 lower, so the
    // eleventh stands at 195.
    const float top = ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kTextFromTop + offset;
    for (int i = 1; i <= kTextLines; ++i) {
        std::string line = option("SUPPORT" + std::to_string(i));
        // The filled lines are chosen by number, so reordering the SUPPORT texts means changing
        // these tests as well.
        if (i == 2) line = fillPlaceholder(line, kVersionText);
        if (i == 3)
            line = fillPlaceholder(line, fullVersion(HttpRequest::ResourceDocu::inst().getLocalVer()));
        if (i == kTextLines) line = fillPlaceholder(line, deviceCode());
        vu::addLabel(this, line, GameData::kDefaultFont, kTextSize, kTextColour,
                     g2d::Point(kDesignWidth / 2, top - kTextStep * static_cast<float>(i - 1)), 1,
                     vu::kAlignCenter);
    }
}

std::string SceneSupport::deviceCode() const {
    // Without an identifier the code is empty: the last line is filled with nothing and an empty
    // text is copied.
    return JNIController::sharedJNIcontroller()->getUUID().value_or("");
}

void SceneSupport::cbCopyCsCord(g2d::Ref* /*sender*/) {
    JNIController::sharedJNIcontroller()->copyClipboard(deviceCode());
}

void SceneSupport::cbContactSupport_en(g2d::Ref* /*sender*/) {
    JNIController::sharedJNIcontroller()->showWeb(AppConfig::kSupportSiteEnglish);
}

void SceneSupport::cbContactSupport_kr(g2d::Ref* /*sender*/) {
    JNIController::sharedJNIcontroller()->showWeb(AppConfig::kSupportPageKorean);
}

void SceneSupport::cbCsInfo(g2d::Ref* /*sender*/) {
    JNIController::sharedJNIcontroller()->showWeb(AppConfig::kPrivacyTermsPage);
}

void SceneSupport::cbClose(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneOption::scene());
}

}  // namespace KRV
