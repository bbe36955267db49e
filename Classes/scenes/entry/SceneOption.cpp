/*
 * Builds the settings page as a list of three rows and handles its switches, language popup and
 * account withdrawal. onEnter() loads the sprite sheets and creates the list, then drawAll() fills
 * it from the stored settings, the account model and the current language. Music, effects and
 * world-boss switches write their setting and redraw at once, while the emblem switch asks the
 * server and redraws when the reply carries no error. The language popup collects its choice in
 * pendingLanguage_ and stores it on OK, after which the scene is built anew. Withdrawal passes
 * through a dialog, a request and its reply.
 */
#include "scenes/entry/SceneOption.h"

#include <array>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequestAccount.h"
#include "net/JNIController.h"
#include "net/ResourceDocu.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneLogo.h"
#include "scenes/entry/SceneSupport.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr float kRowHeight = 140;
constexpr float kAccountRowHeight = 200;
constexpr float kTitleY = 125;
constexpr float kUpperLineY = 75;
constexpr float kLowerLineY = 30;
constexpr float kBoxX = 10;
constexpr float kIconX = 37;
constexpr float kLabelX = 130;
constexpr float kLabelSize = 15;
constexpr float kButtonTextSize = 12;
constexpr float kEmblemLabelWidth = 110;
constexpr float kFlagX = 36;
constexpr float kFlagY = -18;
constexpr float kLanguageTextX = 101;
constexpr float kLanguageTextY = -32;
constexpr float kLanguageButtonY = -33;
constexpr float kSpliterX = 160;
constexpr float kSpliterY = -50;
constexpr float kSupportY = 125;
constexpr float kWithdrawY = 75;
// The three priorities step down from the rows (-128) to the popup's shade (-140) and its buttons
// (-141). The shade must take touches before the rows beneath it, and the buttons before the
// shade, so keep this order when changing a number.
constexpr int kRowTouchPriority = -128;
constexpr int kPopupTouchPriority = -140;
constexpr int kPopupButtonPriority = -141;
constexpr unsigned char kPopupShade = 192;
constexpr float kPopupTextSize = 10;
constexpr float kPopupRowStep = 34;
constexpr float kPopupTop = 37;
constexpr float kPopupLeftColumnFromCentre = 53;
constexpr float kPopupRightColumnFromEdge = 63;
constexpr float kPopupLeftFlagX = 40;
constexpr float kPopupLeftTextX = 90;
constexpr float kPopupRightFlagFromCentre = 30;
constexpr float kPopupRightTextFromCentre = 80;
constexpr float kPopupButtonsY = 30;
constexpr float kPopupButtonsFromCentre = 40;
// Where the marker waits while no language is chosen: left of the panel.
constexpr float kMarkerOffPanelX = -100;
const g2d::Color3B kSubTitleColour(227, 203, 131);
constexpr int kLeft = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kCentre = vu::kAlignCenter;
constexpr int kTopCentre = vu::kAlignTop | vu::kAlignHCenter;

// The position is the language index saved under kLanguageKey, and position + 1 is the button tag
// in the popup. Moving an entry would therefore change what an already saved index means. A new
// language goes at the end, together with a larger kLanguageButtons; a count raised without an
// entry leaves null pointers in the last row.
const std::array<SceneOption::LanguageRow, SceneOption::kLanguageButtons> kLanguages = {{
    {"ENGLISH", "english.png"},
    {"KOREA", "korean.png"},
    {"CHINA", "chinese.png"},
    {"CHINA_OLD", "chinese.png"},
    {"SPANISH", "spanish.png"},
    {"JAPAN", "japanese.png"},
    {"DEUTSCH", "germany.png"},
    {"PORTUGUESE", "portugal.png"},
    {"FRENCH", "france.png"},
    {"RUSSIAN", "russia.png"},
    {"INDO", "indonesia.png"},
    {"MALAY", "malaysia.png"},
    {"THAI", "thailand.png"},
    {"VIET", "vietnam.png"},
}};

using vu::text;

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

// All reports share one event name and are told apart by their key: ONOFF for switches, EVENT for
// opened pages and popups, LANGUAGE for a confirmed choice.
void report(const char* key, const char* value) {
    ZRFlurry::EventLogParameter(SceneOption::kAnalyticsEvent, key, value);
}

}  // namespace

// One switch line: what it shows and what its two states do.
struct SceneOption::SwitchLine {
    const char* iconOn;
    const char* iconOff;
    const char* labelGroup;
    const char* labelKey;
    // The current value; it alone picks the icon, the button pictures, the caption and which of
    // the two handlers is attached.
    bool on;
    g2d::SEL_MenuHandler turnOn;
    g2d::SEL_MenuHandler turnOff;
    // Widest the label may be before it is squeezed; 0 means no limit.
    float labelMaxWidth;
};

// An index outside 0 to 13 falls back to the first entry, so -1 yields ENGLISH. Callers that must
// tell "none chosen" apart have to test the index themselves, as addLanguageLine() does.
const SceneOption::LanguageRow& SceneOption::languageRow(int index) {
    return kLanguages[index >= 0 && index < kLanguageButtons ? index : 0];
}

int SceneOption::language() {
    return GameData::getInstance()->getLanguageIndex();
}

SceneOption* SceneOption::create() {
    return initialisedScreen(new SceneOption(), kName);
}

g2d::Scene* SceneOption::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneOption::scene);
}

void SceneOption::onEnter() {
    // The sheets come first because the rows and the popup ask for their pictures by frame name.
    for (const char* sheet : {"common.plist", "option.plist", "quest.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    // Set ahead of the base class's onEnter(), so that the tab is already known when that runs.
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    // The list has to exist before drawAll(), which does nothing while list_ is null.
    list_ = addTitledList(text(kGroup, "TITLE"), "topic.png", kListGap);
    drawAll();
}

void SceneOption::onExit() {
    SceneTabMenuBase::onExit();
}

// --- the list -------------------------------------------------------------------------------------------

void SceneOption::drawAll() {
    if (list_ == nullptr) return;
    list_->clearAllcreate();
    // The old flag sprite belonged to a row that has just been cleared, so the pointer is dropped
    // here. It stays null if addLanguageLine() finds no chosen language.
    flag_ = nullptr;
    addSoundRow();
    addPushRow();
    addAccountRow();
}

// The row joins the list before it has any content, and the caller then adds its lines to the
// returned pointer. A null titleKey gives a bare row without the heading bar.
vu::TableNode* SceneOption::addRow(float height, const char* titleKey) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, height));
    if (titleKey != nullptr) {
        // The bar hangs from the row's top edge whatever the height, but the title sits at a fixed
        // 125, which is 15 below the top of a 140 high row. A titled row of another height needs
        // its own title position.
        vu::addSprite(row, framePicture("topic_sub.png"), g2d::Point(kDesignWidth / 2, height), 0,
                      kTopCentre);
        vu::addLabel(row, text(kGroup, titleKey), nullptr, kTitleTextSize, kSubTitleColour,
                     g2d::Point(kDesignWidth / 2, kTitleY), 1, kCentre);
    }
    list_->push_back(row);
    return row;
}

// A switch shows the action it performs: OFF while its value is on, ON while it is off.
void SceneOption::addSwitchLine(vu::TableNode* row, const SwitchLine& line, float y) {
    vu::addSprite(row, framePicture("option_box.png"), g2d::Point(kBoxX, y), 0, kLeft);
    vu::addSprite(row, framePicture(line.on ? line.iconOn : line.iconOff), g2d::Point(kIconX, y), 1, kCentre);
    g2d::LabelTTF* label = vu::addLabel(row, text(line.labelGroup, line.labelKey), nullptr, kLabelSize,
                                        vu::kWhite, g2d::Point(kLabelX, y), 1, kCentre);
    // Only the width is scaled, so the text keeps its height. With a limit of 110, a label 150
    // wide gets a scale of 110 / 150, about 0.73; a narrower one is left alone.
    if (label != nullptr && line.labelMaxWidth > 0 && label->getContentSize().width > line.labelMaxWidth)
        label->setScaleX(line.labelMaxWidth / label->getContentSize().width);
    // The pressed picture is the normal picture of the opposite state, so a held button already
    // shows how it will look after the switch.
    g2d::Sprite* normal = framePicture(line.on ? "button_option.png" : "button_option_disable.png");
    g2d::Sprite* pressed = framePicture(line.on ? "button_option_disable.png" : "button_option.png");
    vu::Button* button = vu::addButton(row, normal, pressed, this, line.on ? line.turnOff : line.turnOn,
                                       g2d::Point(kSwitchX, y), 1, kCentre, kRowTouchPriority, false);
    vu::addButtonCaption(button, text("BUTTON", line.on ? "OFF" : "ON"), nullptr, kButtonTextSize, vu::kBlack,
                         1);
}

void SceneOption::addSoundRow() {
    vu::TableNode* row = addRow(kRowHeight, "SOUND");
    // Both settings default to true: on a device with nothing stored the lines show the "on" icons
    // and their buttons read OFF.
    addSwitchLine(row,
                  {"option_bgm_on.png", "option_bgm_off.png", kGroup, "SOUND_MUSIC",
                   settings()->getBoolForKey(kMusicKey, true), menu_selector(SceneOption::cbMusicOn),
                   menu_selector(SceneOption::cbMusicOff), 0},
                  kUpperLineY);
    addSwitchLine(row,
                  {"option_fx_on.png", "option_fx_off.png", kGroup, "SOUND_SOUND",
                   settings()->getBoolForKey(kSoundKey, true), menu_selector(SceneOption::cbSoundOn),
                   menu_selector(SceneOption::cbSoundOff), 0},
                  kLowerLineY);
}

void SceneOption::addPushRow() {
    vu::TableNode* row = addRow(kRowHeight, "PUSH");
    // Unlike the world-boss setting below, which lives in the device's settings, this flag comes
    // from the account model, so it follows the server's answer and not the tap.
    const bool emblem = AccountModel::inst().pushEmblem;
    addSwitchLine(row,
                  {"option_hellboss_on.png", "option_hellboss_off.png", "WORLDBOSS", "WORLDBOSS_NAME_PREFIX",
                   settings()->getBoolForKey(kHellBossKey, true), menu_selector(SceneOption::cbHellBossOn),
                   menu_selector(SceneOption::cbHellBossOff), 0},
                  kUpperLineY);
    JNIController::sharedJNIcontroller()->setPushAccept(emblem);
    // The one line with a width limit: its label is squeezed to 110 so that a long translation
    // keeps clear of the button.
    addSwitchLine(
        row,
        {"option_emblem_on.png", "option_emblem_off.png", kGroup, "PUSH_EMBLEM", emblem,
         menu_selector(SceneOption::cbEmblemOn), menu_selector(SceneOption::cbEmblemOff), kEmblemLabelWidth},
        kLowerLineY);
    JNIController::sharedJNIcontroller()->setPushAccept(emblem);
    addLanguageLine(row);
}

// Drawn below the push row's bottom edge, over the empty top of the account row.
void SceneOption::addLanguageLine(vu::TableNode* row) {
    const int index = language();
    // Tested here because languageRow() would turn -1 into English; with no language chosen the
    // line shows just its button and the divider.
    if (index >= 0 && index < kLanguageButtons) {
        flag_ = vu::addSprite(row, framePicture(languageRow(index).flag), g2d::Point(kFlagX, kFlagY), 1,
                              kTopCentre);
        vu::addLabel(row, text(kGroup, languageRow(index).textKey), nullptr, kTitleTextSize, vu::kWhite,
                     g2d::Point(kLanguageTextX, kLanguageTextY), 1, kCentre);
    }
    GameData::addBlueButton(row, text(kGroup, "LANGUAGE"), this, menu_selector(SceneOption::cbLanguageon),
                            g2d::Point(kSwitchX, kLanguageButtonY), 1, kCentre, kRowTouchPriority, false);
    // Negative heights reach into the next row: ignoring the gap between rows, -50 here is about
    // 150 in the 200 high account row, still above its upper button at 125. Changing that row's
    // height or button positions affects this line too.
    vu::addSprite(row, framePicture("spliter.png"), g2d::Point(kSpliterX, kSpliterY), 1, kTopCentre);
}

void SceneOption::addAccountRow() {
    vu::TableNode* row = addRow(kAccountRowHeight, nullptr);
    const std::pair<const char*, g2d::SEL_MenuHandler> buttons[] = {
        {"SUPPORT", menu_selector(SceneOption::cbGOsupport)},
        {"WITHDRAW", menu_selector(SceneOption::cbShowWithdrawPopup)},
    };
    // Matched to the buttons above by position, so both arrays and the loop's bound must grow
    // together.
    const float ys[] = {kSupportY, kWithdrawY};
    for (int i = 0; i < 2; ++i) {
        vu::Button* button =
            vu::addButton(row, framePicture("quest_button.png"), framePicture("quest_button_ov.png"),
                          framePicture("quest_button_ov.png"), this, buttons[i].second,
                          g2d::Point(kDesignWidth / 2, ys[i]), 1, kCentre, kRowTouchPriority, false);
        vu::addButtonCaption(button, text(kGroup, buttons[i].first), nullptr, kButtonTextSize, vu::kWhite, 1);
    }
}

// --- switches ---------------------------------------------------------------------------------------------

void SceneOption::cbMusicOff(g2d::Ref* /*sender*/) {
    // The setting is written before drawAll() at the end, since the redraw reads it back to choose
    // the icon and the caption.
    settings()->setBoolForKey(kMusicKey, false);
    settings()->flush();
    ZR_ENGINE::ZR_Sound* sound = ZR_ENGINE::ZR_Sound::GetInstance();
    sound->stopBGM();
    sound->setVolumeBGM(0);
    sound->setOnOffBGM(false);
    report("ONOFF", "BGM OFF");
    drawAll();
}

void SceneOption::cbMusicOn(g2d::Ref* /*sender*/) {
    settings()->setBoolForKey(kMusicKey, true);
    settings()->flush();
    ZR_ENGINE::ZR_Sound* sound = ZR_ENGINE::ZR_Sound::GetInstance();
    // The steps of cbMusicOff() are undone: the music is enabled, the track is started again, and
    // the volume goes back to 1 because switching off left it at 0.
    sound->setOnOffBGM(true);
    sound->playBGM(kMusicFile, true);
    sound->setVolumeBGM(1);
    report("ONOFF", "BGM ON");
    drawAll();
}

void SceneOption::cbSoundOff(g2d::Ref* /*sender*/) {
    settings()->setBoolForKey(kSoundKey, false);
    settings()->flush();
    // Effects are muted through their volume alone; cbSoundOn() sets it back to 1.
    ZR_ENGINE::ZR_Sound::GetInstance()->setVolumeEffect(0);
    report("ONOFF", "SFX OFF");
    drawAll();
}

void SceneOption::cbSoundOn(g2d::Ref* /*sender*/) {
    settings()->setBoolForKey(kSoundKey, true);
    settings()->flush();
    ZR_ENGINE::ZR_Sound::GetInstance()->setVolumeEffect(1);
    report("ONOFF", "SFX ON");
    drawAll();
}

// Flushed like the other switches, so the setting survives a crash or a kill.
void SceneOption::cbHellBossOff(g2d::Ref* /*sender*/) {
    settings()->setBoolForKey(kHellBossKey, false);
    settings()->flush();
    report("ONOFF", "HELLBOSS OFF");
    drawAll();
}

void SceneOption::cbHellBossOn(g2d::Ref* /*sender*/) {
    settings()->setBoolForKey(kHellBossKey, true);
    settings()->flush();
    report("ONOFF", "HELLBOSS ON");
    drawAll();
}

// Nothing is changed locally here. The switch keeps its old look until ncbSetEmblem() redraws the
// list, and the analytics event counts the tap even if the request then fails.
void SceneOption::setEmblem(bool on) {
    report("ONOFF", on ? "EMBLEM ON" : "EMBLEM OFF");
    // Stays up until the reply handler hides it, which happens on success and on error alike.
    vu::showLoadingBar(this);
    HttpRequest::Account::setPushEmblem(LoginInfoModel::inst().key, on, this,
                                        httpcallback_selector(SceneOption::ncbSetEmblem));
}

void SceneOption::cbEmblemOn(g2d::Ref* /*sender*/) {
    setEmblem(true);
}

void SceneOption::cbEmblemOff(g2d::Ref* /*sender*/) {
    setEmblem(false);
}

// The same round trip as setEmblem(), ending in ncbSetTrade(), but without an analytics event.
void SceneOption::setTrade(bool on) {
    vu::showLoadingBar(this);
    HttpRequest::Account::setPushTrade(LoginInfoModel::inst().key, on, this,
                                       httpcallback_selector(SceneOption::ncbSetTrade));
}

void SceneOption::cbTradeOn(g2d::Ref* /*sender*/) {
    setTrade(true);
}

void SceneOption::cbTradeOff(g2d::Ref* /*sender*/) {
    setTrade(false);
}

// The reply handler has stored the server's flag; an error leaves the switch as it was.
void SceneOption::ncbSetEmblem(const std::string& error, const Json::Value& /*data*/) {
    // Hidden before the error is looked at, so a failed request does not leave the page behind the
    // loading bar.
    vu::hideLoadingBar();
    if (error.empty()) drawAll();
}

void SceneOption::ncbSetTrade(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (error.empty()) drawAll();
}

// --- language popup ----------------------------------------------------------------------------------------

g2d::Point SceneOption::languageButtonPlace(int tag, const g2d::Size& panel) {
    // Tag 0 stands for "no language chosen" and puts the marker out of sight instead of on some
    // button.
    if (tag < 1 || tag > kLanguageButtons) return g2d::Point(kMarkerOffPanelX, panel.height - kPopupTop);
    // Odd tags fill the left column and even tags the right one.
    const float x =
        tag % 2 == 1 ? panel.width / 2 - kPopupLeftColumnFromCentre : panel.width - kPopupRightColumnFromEdge;
    // The integer division gives two tags to each row: tags 5 and 6 both yield 2, so they sit at
    // panel.height - 37 - 2 * 34, which is 105 below the top.
    return g2d::Point(x, panel.height - kPopupTop - static_cast<float>((tag - 1) / 2) * kPopupRowStep);
}

void SceneOption::cbLanguageon(g2d::Ref* /*sender*/) {
    report("EVENT", "SELECT LANGUAGE");
    // Kept one higher than the index so that it equals a button tag: index 1 becomes 2, and -1
    // becomes 0, the value without a button.
    pendingLanguage_ = language() + 1;
    // A popup that is still open is removed first; otherwise its nodes would stay on the page with
    // no pointer left to reach them.
    closeLanguagePopup();
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    popupRoot_ = vu::addMenuWithColorLayer(this, g2d::Color4B(0, 0, 0, kPopupShade), window, g2d::Point(0, 0),
                                           this, menu_selector(SceneTabMenuBase::cbGrabEvent), kPopupDepth,
                                           vu::kAlignBottom | vu::kAlignLeft, kPopupTouchPriority);
    if (popupRoot_ != nullptr) popupRoot_->setTag(kPopupTag);
    // The panel is a sibling of the shade at the same depth, not its child. It is added second so
    // that it is drawn over the shade, and closing the popup has to remove both.
    panel_ = vu::addSprite(this, framePicture("option_bg.png"),
                           g2d::Point(window.width / 2, window.height / 2), kPopupDepth, kCentre);
    addLanguageEntries(panel_);
    const g2d::Size size = panel_->getContentSize();
    // Depth 10 lifts the marker above the buttons (1) and the flags and texts (2) of the same
    // panel.
    marker_ = vu::addSprite(panel_, framePicture("option_select.png"),
                            languageButtonPlace(pendingLanguage_, size), kMarkerDepth, kCentre);
    GameData::addBlueButton(panel_, text("COMMON", "OK"), this, menu_selector(SceneOption::cbLanguageoff),
                            g2d::Point(size.width / 2 - kPopupButtonsFromCentre, kPopupButtonsY), 1, kCentre,
                            kPopupButtonPriority, true);
    GameData::addRedButton(panel_, text("COMMON", "CANCEL"), this,
                           menu_selector(SceneOption::cbLanguagecancel),
                           g2d::Point(size.width / 2 + kPopupButtonsFromCentre, kPopupButtonsY), 1, kCentre,
                           kPopupButtonPriority, true);
}

void SceneOption::addLanguageEntries(g2d::Node* panel) {
    const g2d::Size size = panel->getContentSize();
    for (int tag = 1; tag <= kLanguageButtons; ++tag) {
        // The button itself uses one picture for all its states; the flag and the text that the
        // player sees are separate nodes laid over it at depth 2.
        vu::Button* button = vu::addButton(
            panel, framePicture("option_alpha.png"), framePicture("option_alpha.png"),
            framePicture("option_alpha.png"), this, menu_selector(SceneOption::cbLanguageselect),
            languageButtonPlace(tag, size), 1, kCentre, kPopupButtonPriority, true);
        button->setTag(tag);
        // Tags start at 1 and the table at 0. An even index is an odd tag, so flag and text land
        // in the same column and row that languageButtonPlace() gives the button.
        const int index = tag - 1;
        const float y = size.height - kPopupTop - static_cast<float>(index / 2) * kPopupRowStep;
        const bool left = index % 2 == 0;
        const float flagX = left ? kPopupLeftFlagX : size.width / 2 + kPopupRightFlagFromCentre;
        const float textX = left ? kPopupLeftTextX : size.width / 2 + kPopupRightTextFromCentre;
        vu::addSprite(panel, framePicture(languageRow(index).flag), g2d::Point(flagX, y), 2, kCentre);
        vu::addLabel(panel, text(kGroup, languageRow(index).textKey), nullptr, kPopupTextSize, vu::kWhite,
                     g2d::Point(textX, y), 2, kCentre);
    }
}

// Picking a language only moves the marker and remembers the tag; the settings and the game data
// stay untouched until OK.
void SceneOption::cbLanguageselect(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    if (button == nullptr) return;
    const int tag = button->getTag();
    // Keeps pendingLanguage_ within 1 to 14 after a pick, so the index stored later is within the
    // table.
    if (tag < 1 || tag > kLanguageButtons) return;
    cbtn(tag);
    pendingLanguage_ = tag;
}

// Does nothing while the popup is closed, when both pointers are null.
void SceneOption::cbtn(int tag) {
    if (marker_ != nullptr && panel_ != nullptr)
        marker_->setPosition(languageButtonPlace(tag, panel_->getContentSize()));
}

// Can be called with no popup open. The marker is a child of the panel and goes with it, so its
// pointer is only cleared.
void SceneOption::closeLanguagePopup() {
    if (popupRoot_ != nullptr) popupRoot_->removeFromParent();
    if (panel_ != nullptr) panel_->removeFromParent();
    popupRoot_ = nullptr;
    panel_ = nullptr;
    marker_ = nullptr;
}

void SceneOption::cbLanguageoff(g2d::Ref* /*sender*/) {
    // The reported number is the tag, not the stored index: choosing KOREA reports LANGUAGE2 and
    // stores 1.
    const std::string value = "LANGUAGE" + std::to_string(pendingLanguage_);
    report("LANGUAGE", value.c_str());
    // Stored before setLanguage(), which is handed no index. If nothing was picked and no language
    // was set, this writes 0 - 1 = -1, the "none chosen" value again.
    settings()->setIntegerForKey(kLanguageKey, pendingLanguage_ - 1);
    settings()->flush();
    GameData* game = GameData::getInstance();
    game->setLanguage();
    // The card, monster and item data are loaded after the language has been switched, and the
    // card list is sorted once they are in place.
    game->loadBaseCardData();
    game->loadMonsterData();
    game->loadBaseItemData();
    UserInfo::instance()->sortCardList(0);
    // A new scene is built instead of a call to drawAll(), because the title and the other texts
    // outside the rows need the new language too.
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneOption::cbLanguagecancel(g2d::Ref* /*sender*/) {
    // Replacing the scene removes the popup and forgets the pick, as the new page starts with
    // pendingLanguage_ at 0 and nothing was stored.
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

// --- support and withdrawal
// ---------------------------------------------------------------------------------

void SceneOption::cbGOsupport(g2d::Ref* /*sender*/) {
    report("EVENT", "SUPPORT");
    ZR_ENGINE::ZR_Engine::changeScene(SceneSupport::scene());
}

void SceneOption::cbShowWithdrawPopup(g2d::Ref* /*sender*/) {
    // First of three steps: the dialog leads to cbWithdraw(), which sends the request, and
    // ncbWithdraw() acts on the reply. Nothing is sent from here.
    PopupDialog::addConfirmDialog(this, text(kGroup, "WITHDRAW_POPUP1"), text(kGroup, "WITHDRAW_POPUP2"),
                                  this, menu_selector(SceneOption::cbWithdraw));
}

void SceneOption::cbWithdraw(g2d::Ref* /*sender*/) {
    ZRLog::log("SceneOption::cbWithdraw >>");
    vu::showLoadingBar(this);
    HttpRequest::Account::leaveGame(LoginInfoModel::inst().key, this,
                                    httpcallback_selector(SceneOption::ncbWithdraw));
    ZRLog::log("SceneOption::cbWithdraw <<");
}

// Only a withdrawal the server accepted wipes the device: after a refusal the shared error policy has
// shown its dialog and the account key must stay, or the player would lose a live account.
void SceneOption::ncbWithdraw(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    JNIController::sharedJNIcontroller()->userDefaultRemove();
    // The wipe has to come before the resource version is written below, or that number would be
    // lost with the rest. settings() asks for the instance again after the reset, so no pointer
    // from before it is used.
    g2d::UserDefault::reset();
    // The downloaded resources stay valid: the next start must not fetch them again.
    settings()->setIntegerForKey(HttpRequest::ResourceDocu::kVersionKey,
                                 HttpRequest::ResourceDocu::inst().getServerVer());
    settings()->flush();
    ZR_ENGINE::ZR_Sound::GetInstance()->stopBGM();
    // The game goes back to the logo scene, since this page would otherwise go on showing an
    // account that has been given up.
    ZR_ENGINE::ZR_Engine::changeScene(SceneLogo::scene());
}

}  // namespace KRV
