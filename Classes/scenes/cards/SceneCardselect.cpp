/*
 * Builds the card menu screen and sends its buttons to other pages. onEnter loads the sprite
 * sheets, lays out the title, the six menu buttons and the two half-size ones, then starts either
 * the stepped explanation or the guide with its link, depending on a stored flag. While
 * tutorialActive_ is set, buttons that go through open do nothing and a tap on the guide box
 * advances SceneTuto::cntTutorial. endTutorial clears the flag in memory and in UserDefault, then
 * hands over to showPrincess on the same screen.
 */
#include "scenes/cards/SceneCardselect.h"

#include "Engine/ZR_Engine.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

// Three values are in use: -128 here, -127 for the guide box, and -129 for the extra row, which
// takes one less than this.
constexpr int kButtonTouchPriority = -128;
constexpr int kGuideTouchPriority = -127;
constexpr float kMenuX = 160;
// Distances from the top edge, 45 apart, while the guide box is placed from the bottom edge. On a
// 480 high screen the sixth button is at 155, the extra row at 125 and the guide at 85; a shorter
// screen closes that gap.
constexpr std::array<float, SceneCardselect::kMenuButtons> kButtonsFromTop = {100, 145, 190, 235, 280, 325};
// Between the sixth button and the guide box: half-size buttons fit there.
constexpr float kExtraRowFromTop = 355;
constexpr float kExtraScale = 0.5f;
constexpr std::array<float, SceneCardselect::kExtraButtons> kExtraX = {100, 220};
constexpr float kIconX = 24;
constexpr float kArrowGap = 50;
constexpr float kArrowPulseSeconds = 0.5f;
constexpr float kHandSeconds = 0.1f;
const g2d::Point kGuidePoint(160, 85);
const g2d::Point kStrongerPoint(260, 85);
const g2d::Point kCharacterPoint(0, 50);
constexpr float kGuideTextLeft = 60;
constexpr float kGuideTextBottom = 10;
constexpr float kGuideTextGap = 4;  // the text area is 20 less tall than the box: centred in it
constexpr float kCharacterScale = 0.6f;
const g2d::Color3B kGuideColour(60, 40, 30);
constexpr int kCentre = vu::kAlignCenter;

struct MenuRow {
    const char* group;
    const char* key;
    const char* icon;
    g2d::SEL_MenuHandler handler;
};

// The order of the rows matters: row i takes the height kButtonsFromTop[i], lands in
// menuButtons_[i], and is the one the arrow points at in explanation step i + 2.
const std::array<MenuRow, SceneCardselect::kMenuButtons>& menuRows() {
    static const std::array<MenuRow, SceneCardselect::kMenuButtons> rows = {{
        {"CARD", "BTN_MYCARD", "card_icon_mycard.png", menu_selector(SceneCardselect::cbBtn1)},
        {"CARD", "BTN_PARTY", "card_icon_party.png", menu_selector(SceneCardselect::cbBtn2)},
        {"CARD", "BTN_ENHANCE", "card_icon_enhance.png", menu_selector(SceneCardselect::cbBtn3)},
        {"CARD", "BTN_EVOLVE", "card_icon_evolve.png", menu_selector(SceneCardselect::cbBtn4)},
        {"INVOLVE", "BEYOND", "card_icon_set.png", menu_selector(SceneCardselect::cbBtn5)},
        {"CARD", "BTN_WEAPON", "card_icon_weapon.png", menu_selector(SceneCardselect::cbBtn6)},
    }};
    return rows;
}

using vu::text;

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

}  // namespace

SceneCardselect* SceneCardselect::create() {
    return initialisedScreen(new SceneCardselect(), kName);
}

g2d::Scene* SceneCardselect::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneCardselect* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    PopupManager::instance()->clear();
    // Pushed after the clear, so that this screen's factory is the entry that remains.
    PopupManager::instance()->pushScene(&SceneCardselect::scene);
    GameData::getInstance()->setPrevPage(kName, 0);
    return scene;
}

void SceneCardselect::onEnter() {
    for (const char* sheet :
         {"common.plist", "option.plist", "quest.plist", "join.plist", "mainpage.plist", "fuse.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Repeats the call in scene(), so a screen made through create() alone is recorded as well.
    GameData::getInstance()->setPrevPage(kName, 0);
    // A missing key reads as true, so the explanation runs until endTutorial has stored false.
    tutorialActive_ = g2d::UserDefault::getInstance()->getBoolForKey(kTutorialKey, true);
    // Assigned ahead of the base onEnter, so that anything drawn there already sees the card tab.
    tabIndex = kTabCards;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    addTitle();
    addContentList(5);
    addMenuButtons();
    addExtraRow();
    if (tutorialActive_)
        initTutorial();
    else
        showPrincess();
}

void SceneCardselect::addTitle() {
    g2d::Node* bar = addTitleBar(text("CARD", "CARD"), "topic_with_back.png");
    // Aligned right and middle at the bar's end, so the button's right edge meets the bar's right
    // edge whatever the picture's width.
    vu::Button* help =
        vu::addButton(bar, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
                      menu_selector(SceneCardselect::cbHelp), g2d::Point(kTitleBarWidth, kTitleBarHeight / 2),
                      3, vu::kAlignMiddle | vu::kAlignRight, kButtonTouchPriority, false);
    help->clickSound = "ew_btn_01.mp3";
}

void SceneCardselect::addMenuButtons() {
    for (std::size_t i = 0; i < menuRows().size(); ++i) {
        const MenuRow& row = menuRows()[i];
        // The table counts downwards and the engine's y runs upwards, hence the subtraction: 100
        // from the top of a 480 high screen is y 380.
        const g2d::Point at(kMenuX, screenHeight() - kButtonsFromTop[i]);
        vu::Button* button = vu::addButton(this, framePicture("cardmenu_select_button.png"),
                                           framePicture("cardmenu_select_button_ov.png"), this, row.handler,
                                           at, 3, kCentre, kButtonTouchPriority, false);
        button->clickSound = "ew_btn_01.mp3";
        // Kept for pointArrowAt, which takes the button's position from here.
        menuButtons_[i] = button;
        // Icon and caption ride on the button, so the caption names it.
        // A button's own children are placed from its centre.
        const float left = -button->getContentSize().width / 2;
        // With a button 280 wide, left is -140 and the icon's centre sits at -116.
        vu::addSprite(button, framePicture(row.icon), g2d::Point(left + kIconX, 0), 4, kCentre);
        vu::addButtonCaption(button, text(row.group, row.key), nullptr, 14, vu::kWhite, 4);
    }
}

// Composition and the inventory have no other way in: half-size buttons under the six.
void SceneCardselect::addExtraRow() {
    // captions and handlers are parallel: index 0 is composition and index 1 the inventory.
    // Changing the order of one means changing the other.
    const std::array<std::pair<const char*, const char*>, kExtraButtons> captions = {
        {{"FUSE", "FUSE_TITLE"}, {"SHOP", "INVEN"}}};
    const std::array<g2d::SEL_MenuHandler, kExtraButtons> handlers = {
        menu_selector(SceneCardselect::cbFuse), menu_selector(SceneCardselect::cbInven)};
    for (std::size_t i = 0; i < kExtraButtons; ++i) {
        // Shrunk through a plain holder: a layer shrinks its pictures and its touch area apart.
        g2d::Node* holder = g2d::Node::create();
        holder->setPosition(g2d::Point(kExtraX[i], screenHeight() - kExtraRowFromTop));
        holder->setScale(kExtraScale);
        addChild(holder, 3);
        vu::Button* button = vu::addButton(holder, framePicture("cardmenu_select_button.png"),
                                           framePicture("cardmenu_select_button_ov.png"), this, handlers[i],
                                           g2d::Point(), 0, kCentre, kButtonTouchPriority - 1, false);
        button->clickSound = "ew_btn_01.mp3";
        extraButtons_[i] = button;
        // The holder halves everything inside it, so the caption is scaled by 1 / 0.5 = 2 and its
        // size 12 text appears at full size on the half-size picture.
        vu::addButtonCaption(button, text(captions[i].first, captions[i].second), nullptr, 12, vu::kWhite, 4)
            ->setScale(1 / kExtraScale);
    }
}

// --- the guide and the explanation ----------------------------------------------------------------------

void SceneCardselect::addGuideBox() {
    // Used by both the explanation and the later guide. The tap handler is attached in both cases,
    // but cbNextTutorial returns at once when no explanation is running.
    guideBox_ = vu::addButton(this, framePicture("join_des.png"), this,
                              menu_selector(SceneCardselect::cbNextTutorial), kGuidePoint, 2, kCentre,
                              kGuideTouchPriority, false);
    const g2d::Size box = guideBox_->getContentSize();
    // The character stands left of the box on the screen, its feet at the point.
    if (character_ == nullptr) {
        // endTutorial removes the box but leaves the character standing, so the second call from
        // showPrincess must not add another one.
        character_ = vu::addSprite(this, framePicture("join_ch.png"), kCharacterPoint, 2,
                                   vu::kAlignBottom | vu::kAlignLeft);
        character_->setScale(kCharacterScale);
    }
    // A button's children are placed from its middle: the text's corner is given from the box's corner.
    const g2d::Point textCorner(kGuideTextLeft - box.width / 2, -box.height / 2 + kGuideTextBottom);
    // For a box of 300 by 60 the corner is (-90, -20) and the area 220 by 40, which leaves 60 free
    // on the left, 20 on the right and 10 above and below. The text starts empty; the callers fill
    // it.
    guideText_ = vu::addLabelDimention(guideBox_, "", nullptr, 10, kGuideColour, textCorner,
                                       g2d::Size(box.width - 80, box.height - 20), g2d::TextHAlignment::LEFT,
                                       g2d::TextVAlignment::CENTER, 2, vu::kAlignBottom | vu::kAlignLeft);
}

// Reached from onEnter when the explanation was finished earlier, or from endTutorial right after
// it. In the second case addGuideBox makes a new box, because the old one has been removed.
void SceneCardselect::showPrincess() {
    addGuideBox();
    guideText_->setString(text("CARD", "TUTO_CARD_DEFAULT"));
    strongerButton_ = nullptr;
    strongerButton_ = CardScreenParts::buttonOf(
        vu::addButtonWithString(this, framePicture("button_blue.png"), framePicture("button_blue_down.png"),
                                text("CARD", "BTN_TUTO_CARD"), nullptr, 12, vu::kWhite, this,
                                menu_selector(SceneCardselect::cbMoreThenStronger), kStrongerPoint, 3,
                                kCentre, kButtonTouchPriority, false));
    // Needs both the box text and the link in place, as it measures the distance between them.
    if (strongerButton_) keepTextLeftOf(strongerButton_);
}

// The link stands over the box's right end: the text wraps before it rather than under its caption.
void SceneCardselect::keepTextLeftOf(const vu::Button* link) {
    // The link is a child of the screen and the text a child of the box, so both left edges are
    // taken to world coordinates before they are compared.
    const g2d::Point linkLeft = link->getParent()->convertToWorldSpace(vu::getPos(link, vu::kPosLeft));
    const g2d::Point textLeft = guideBox_->convertToWorldSpace(guideText_->getPosition());
    // With the link's left edge at 215 and the text starting at 70, room is 215 - 70 - 4 = 141,
    // and an area 220 wide is narrowed to 141.
    const float room = linkLeft.x - textLeft.x - kGuideTextGap;
    const g2d::Size area = guideText_->getDimensions();
    // The area is only ever narrowed. With no positive room it keeps its width, since a zero or
    // negative width would not describe a usable area.
    if (room > 0 && room < area.width) guideText_->setDimensions(g2d::Size(room, area.height));
}

void SceneCardselect::initTutorial() {
    // The counter is a static of another screen and may hold an old value. Leaving midway also
    // restarts at the first text, because the stored flag changes only in endTutorial.
    SceneTuto::cntTutorial = 0;
    addGuideBox();
    const g2d::Size box = guideBox_->getContentSize();
    // Placed from the box's lower edge: with a box 60 high the hand is at (150, 35), 20 below it.
    g2d::Sprite* hand =
        vu::addSprite(this, framePicture("hand_click_0.png"),
                      g2d::Point(kGuidePoint.x - 10, kGuidePoint.y - box.height / 2 - 20), 4, kCentre);
    // If the frames give no animation, the hand stays as a still picture.
    if (g2d::Animate* frames = vu::createAnimateWithFrame("hand_click_%d.png", 0, 2, kHandSeconds, false))
        hand->runAction(g2d::RepeatForever::create(frames));
    hand_ = hand;
    // Acts as the first tap: the counter goes from 0 to 1 and "TUTO_CARD_1" appears.
    cbNextTutorial(nullptr);
}

void SceneCardselect::cbNextTutorial(g2d::Ref* /*sender*/) {
    if (!tutorialActive_) return;
    // Tested before the increment, so the seventh text stays until it is tapped too. The call from
    // initTutorial shows text 1, six taps show texts 2 to 7, and the seventh tap ends the
    // explanation.
    if (SceneTuto::cntTutorial >= kTutorialSteps) {
        endTutorial();
        return;
    }
    ++SceneTuto::cntTutorial;
    guideText_->setString(text("CARD", "TUTO_CARD_" + std::to_string(SceneTuto::cntTutorial)));
    // Text 1 is general and has no arrow; texts 2 to 7 give indices 0 to 5. kTutorialSteps must
    // therefore stay at most kMenuButtons + 1, as pointArrowAt indexes the array unchecked.
    if (SceneTuto::cntTutorial >= 2) pointArrowAt(SceneTuto::cntTutorial - 2);
}

void SceneCardselect::pointArrowAt(int buttonIndex) {
    const vu::Button* button = menuButtons_[static_cast<std::size_t>(buttonIndex)];
    // Created once, at the second text; later steps just move it, so the pulse carries on without
    // a restart.
    if (!arrow_) {
        arrow_ = framePicture("notice_arrow.png");
        // The bottom middle is the pivot, so that point stays where the arrow is placed while the
        // picture is turned and pulsed.
        arrow_->setAnchorPoint(g2d::Vec2(0.5f, 0));
        arrow_->setRotation(-90);
        // Half a second wide and flat, half a second narrow and tall, so one full pulse takes a
        // second.
        arrow_->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::ScaleTo::create(kArrowPulseSeconds, 1.2f, 0.8f),
                                  g2d::ScaleTo::create(kArrowPulseSeconds, 0.8f, 1.2f))));
        addChild(arrow_, kArrowDepth);
    }
    // From the button's own point, so the arrow stays on the screen beside the wide menu buttons.
    const g2d::Point at = button->getPosition();
    // Button and arrow are both children of the screen, so the position needs no conversion: x is
    // 160 - 50 = 110.
    arrow_->setPosition(g2d::Point(at.x - kArrowGap, at.y));
}

void SceneCardselect::endTutorial() {
    SceneTuto::cntTutorial = 0;
    // Must be cleared before the menu can be used, as open and cbNextTutorial both test it.
    tutorialActive_ = false;
    g2d::UserDefault::getInstance()->setBoolForKey(kTutorialKey, false);
    // The casts give the list a single element type. Each pointer is tested, as the arrow exists
    // only from the second text on.
    for (g2d::Node* node : {static_cast<g2d::Node*>(guideBox_), static_cast<g2d::Node*>(arrow_), hand_})
        if (node) node->removeFromParent();
    // The removed nodes must not be reached through these members again. guideText_ was a child of
    // the box and went with it; showPrincess sets both anew.
    guideBox_ = nullptr;
    arrow_ = nullptr;
    hand_ = nullptr;
    guideText_ = nullptr;
    showPrincess();
}

// --- the buttons ----------------------------------------------------------------------------------------

void SceneCardselect::open(const char* eventValue, const char* page) {
    if (tutorialActive_) return;
    // A null eventValue opens the page without logging, as composition and the inventory do.
    if (eventValue) ZRFlurry::EventLogParameter("CARD", "BUTTON", eventValue);
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(page, 0));
}

void SceneCardselect::cbBtn1(g2d::Ref* /*sender*/) {
    // open makes the same test, but it comes too late here: without this line a tap during the
    // explanation would still change the static list type.
    if (tutorialActive_) return;
    SceneMyPageCardList::type = 0;
    open("MY CARD", SceneMyPageCardList::kName);
}

void SceneCardselect::cbBtn2(g2d::Ref* /*sender*/) {
    open("PARTY", "SceneMyParty");
}

void SceneCardselect::cbBtn3(g2d::Ref* /*sender*/) {
    open("ENHANCE", "SceneEnhance");
}

void SceneCardselect::cbBtn4(g2d::Ref* /*sender*/) {
    if (tutorialActive_) return;
    // Evolution and limit break share one page; this static tells them apart, 0 here and 1 in
    // cbBtn5, so it has to be set before open builds the page.
    SceneInvolve::inxMenu = 0;
    open("EVOLVE", "SceneInvolve");
}

void SceneCardselect::cbBtn5(g2d::Ref* /*sender*/) {
    if (tutorialActive_) return;
    SceneInvolve::inxMenu = 1;
    open("BEYOND", "SceneInvolve");
}

void SceneCardselect::cbBtn6(g2d::Ref* /*sender*/) {
    open("ITEM", "SceneMyPageItemList");
}

void SceneCardselect::cbFuse(g2d::Ref* /*sender*/) {
    open(nullptr, "SceneComposition");
}

void SceneCardselect::cbInven(g2d::Ref* /*sender*/) {
    open(nullptr, "SceneInven");
}

void SceneCardselect::cbHelp(g2d::Ref* /*sender*/) {
    // Set before scene() runs, so that the help screen is built with this mode.
    SceneHelp::mode = 4;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneCardselect::cbMoreThenStronger(g2d::Ref* /*sender*/) {
    // No test of tutorialActive_ is needed: the link is created by showPrincess, which this class
    // calls only when no explanation is running.
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("ScenePopupStrong", 0));
}

}  // namespace KRV
