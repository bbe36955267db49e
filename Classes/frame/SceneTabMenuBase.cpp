// Menu frame: set-up, the two bars, the back key and the page frame the menu pages share.
#include "frame/SceneTabMenuBase.h"

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/BoardListModel.h"
#include "frame/GameData.h"
#include "net/HttpConnector.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

bool SceneTabMenuBase::isTabVisible = true;
bool SceneTabMenuBase::isMoreMenuVisible = false;
int SceneTabMenuBase::_viewType = SceneTabMenuBase::kViewGauges;

namespace {

constexpr int kMiddleRight = vu::kAlignMiddle | vu::kAlignRight;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kTopCentre = vu::kAlignTop | vu::kAlignHCenter;
constexpr int kBottomCentre = vu::kAlignBottom | vu::kAlignHCenter;
constexpr float kTopTextSize = 9;
constexpr float kNumberSpacing = -2;
constexpr const char* kNumberFormat = "num_stat_%d.png";
constexpr const char* kTitleShadow = "list_shadow.png";
const g2d::Color3B kLevelColour(255, 255, 0);
const g2d::Color3B kExpColour(255, 243, 140);
const g2d::Color3B kStaminaColour(128, 230, 235);
const g2d::Color3B kBattleColour(156, 255, 140);
const g2d::Color3B kHellColour(255, 50, 50);
const g2d::Color3B kGemColour(225, 225, 225);
const g2d::Color3B kGoldColour(245, 210, 48);
const g2d::Color3B kBadgeColour(255, 0, 0);
const g2d::Color3B kTitleColour(198, 175, 163);
// Badge points are fixed in the bar: 97.5 lies 17 right of the home tab's centre at 80.5, and
// 208.5 lies 22 right of the summon tab's centre at 186.5.
const g2d::Point kNewsBadge(97.5f, 28);
const g2d::Point kSurpriseBadge(208.5f, 32);

// Top-bar items right of the bar's centre x0.
constexpr float kLevelX = -141;
constexpr float kLevelIconX = -140;
constexpr float kExpX = -68;
constexpr float kQuestIconX = -32;
constexpr float kStaminaX = 5;
constexpr float kFirstIconX = 39;
constexpr float kFirstTextX = 76;
constexpr float kSecondIconX = 110;
constexpr float kSecondTextX = 147;
// Touch areas over the bar, in bar points.
const g2d::Point kQuestWineArea(142, 47);
const g2d::Point kFirstArea(212, 47);
const g2d::Point kSecondArea(285, 47);

// Names the pressed picture by inserting "_down" before the last dot: "bottom_card_icon.png"
// becomes "bottom_card_icon_down.png". A name without a dot gets it at the end.
std::string downName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name + "_down";
    return name.substr(0, dot) + "_down" + name.substr(dot);
}

g2d::LabelTTF* addTopText(g2d::Node* bar, const std::string& text, float x, const g2d::Color3B& colour) {
    return vu::addLabel(bar, text, nullptr, kTopTextSize, colour, g2d::Point(x, SceneTabMenuBase::kBarItemY),
                        0, kMiddleRight);
}

void addTopIcon(g2d::Node* bar, const char* frame, float x) {
    vu::addSpriteFrame(bar, frame, g2d::Point(x, SceneTabMenuBase::kBarItemY), 0, kMiddleRight);
}

GxLabelNumber* addNumber(g2d::Node* parent, std::int64_t value, const g2d::Color3B& colour,
                         const g2d::Point& point, int z, int flags) {
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat(kNumberFormat, kNumberSpacing, false, false, 0);
    // On failure nothing is added to the parent, and the caller gets null.
    if (number == nullptr) return nullptr;
    number->setNumber(value);
    number->setColor(colour);
    vu::setAnchorAlignment(number, flags, point);
    parent->addChild(number, z);
    return number;
}

std::string ratio(int value, int maximum) {
    return std::to_string(value) + "/" + std::to_string(maximum);
}

}  // namespace

void SceneTabMenuBase::resetStatics() {
    isTabVisible = true;
    isMoreMenuVisible = false;
    _viewType = kViewGauges;
}

SceneTabMenuBase::SceneTabMenuBase() {
    // The layout is shared by all menu pages, so constructing one puts it back to the gauges. A
    // page that wants gems and gold must set it after this constructor and before onEnter builds
    // the bar.
    _viewType = kViewGauges;
}

SceneTabMenuBase::~SceneTabMenuBase() = default;

g2d::Sprite* SceneTabMenuBase::framePicture(const std::string& name) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(name);
    // The empty sprite gives buttons a node to work with when a frame is missing, so the tab is
    // still built, only without its picture.
    return sprite ? sprite : g2d::Sprite::create();
}

float SceneTabMenuBase::windowWidth() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
}

float SceneTabMenuBase::windowHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

bool SceneTabMenuBase::tutorialRuns() {
    return SceneTuto::saveIndexTutorial != 0;
}

bool SceneTabMenuBase::navigationOpen() {
    return !tutorialRuns() && isTabVisible;
}

// --- entering and leaving ---------------------------------------------------------------------------

void SceneTabMenuBase::onEnter() {
    SceneBase::onEnter();
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    // The sheets come before the bars, because the bars create their pictures by frame name. A
    // missing sheet is logged and the page goes on.
    for (const char* sheet : {"main.plist", "tabmenu.plist", "number.plist"}) {
        if (!frames->addSpriteFramesWithFile(sheet)) ZRLog::log("SceneTabMenuBase: no sheet %s", sheet);
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    addBackground();
    moreMenuBuilt_ = false;
    hideMoreMenu();
    // The pools are worked out before initTop, which ends by drawing them, and the clock starts
    // only when both bars exist.
    calculateStamina();
    initTop();
    initBottom();
    setUpdateStamina();
}

void SceneTabMenuBase::onExit() {
    // The stamina clock and the sync stop before the base class ends the reply pump and takes the
    // layer off stage.
    unsetUpdateStamina();
    unschedule(schedule_selector(SceneTabMenuBase::updateInfo));
    cancelUpdateStamina();
    SceneBase::onExit();
    ZRLog::log("SceneTabMenuBase::onExit()");
}

void SceneTabMenuBase::addBackground() {
    g2d::Sprite* background = vu::addSprite(
        this, kBackground, g2d::Point(windowWidth() / 2, windowHeight() / 2), 0, vu::kAlignCenter);
    background_ = background;
    // The tint multiplies each colour channel by 32/255, about an eighth, so the picture becomes a
    // dark backdrop for the page's content.
    background->setColor(g2d::Color3B(kBackgroundTint, kBackgroundTint, kBackgroundTint));
    if (!GameData::getInstance()->getRetina()) background->setScale(0.5f);
}

// --- back key -----------------------------------------------------------------------------------------

void SceneTabMenuBase::keyBackClicked() {
    GameData* game = GameData::getInstance();
    // An open dialog gets the key before any other test, so it can be closed even during the
    // tutorial, with the bars hidden or while a request is running.
    if (!game->getOpenDialogs().empty()) {
        game->closePopup();
        return;
    }
    if (!isTabVisible || tutorialRuns()) return;
    // The page is not left while a request is counted as open or the loading bar is up.
    if (HttpConnector::_requestCount != 0 || vu::isVisibleLoadingBar()) return;
    game->goPrevPage();
}

void SceneTabMenuBase::cbBack(g2d::Ref* /*sender*/) {
    // This handler makes no test of its own; during the tutorial addBackTab simply does not attach
    // it.
    GameData::getInstance()->goPrevPage();
}

// --- bars ---------------------------------------------------------------------------------------------

void SceneTabMenuBase::showTabMenu() {
    // Repeated calls stop here and start no second slide. The flag changes before the animation
    // runs, so navigationOpen already follows the new state while the bars are still moving.
    if (isTabVisible) return;
    isTabVisible = true;
    if (topBar_)
        topBar_->runAction(
            g2d::MoveTo::create(kBarSlideSeconds, g2d::Vec2(0, windowHeight() - kTopBarHeight)));
    if (tabBar_) tabBar_->runAction(g2d::MoveTo::create(kBarSlideSeconds, g2d::Vec2(0, 0)));
}

void SceneTabMenuBase::hideTabMenu() {
    if (!isTabVisible) return;
    isTabVisible = false;
    // The targets lie just outside the window: the top bar's lower edge rests on the window's top,
    // and the tab bar drops by its full height of 60.
    if (topBar_) topBar_->runAction(g2d::MoveTo::create(kBarSlideSeconds, g2d::Vec2(0, windowHeight())));
    if (tabBar_) tabBar_->runAction(g2d::MoveTo::create(kBarSlideSeconds, g2d::Vec2(0, -kTabBarHeight)));
}

void SceneTabMenuBase::updateTop(g2d::Ref* /*sender*/) {
    // Removing the bar takes its labels with it; initTop then clears the label pointers before it
    // builds new ones.
    if (topBar_) topBar_->removeFromParent();
    topBar_ = nullptr;
    initTop();
}

void SceneTabMenuBase::initTop() {
    // All six are cleared because each layout creates only some of them: the gauges leave gem and
    // gold null, the money view leaves battle and hell null. This also drops pointers into a bar
    // that updateTop has removed.
    labelExp_ = labelStamina_ = labelBattleGauge_ = labelHellGauge_ = labelGem_ = labelGold_ = nullptr;
    g2d::Layer* bar = g2d::Layer::create();
    bar->setContentSize(g2d::Size(kDesignWidth, kTopBarHeight));
    // A bar built while hidden starts where hideTabMenu would have put it. In a window 480 high
    // that is y = 480, against 422 when shown.
    bar->setPosition(g2d::Vec2(0, isTabVisible ? windowHeight() - kTopBarHeight : windowHeight()));
    addChild(bar, kBarDepth);
    topBar_ = bar;
    const float x0 = windowWidth() / 2;
    addTopCommonItems(bar, x0);
    // Any value other than kViewMoney draws the gauges. addTopTouchAreas makes the same test, so
    // the taps match what is drawn; change both together.
    if (_viewType == kViewMoney) {
        addTopMoneyItems(bar, x0);
    } else {
        addTopGaugeItems(bar, x0);
    }
    addTopTouchAreas(bar);
    // The pool labels were created empty, so their text comes from these calls. They run in the
    // money view too, where the battle and hell labels are null.
    drawStamina();
    drawBattleGauge();
    drawHellGauge();
}

void SceneTabMenuBase::addTopCommonItems(g2d::Node* bar, float x0) {
    const AccountModel& account = AccountModel::inst();
    vu::addSpriteFrame(bar, "tabmenu_top_bg.png", g2d::Point(x0, kTopBarHeight), 0, kTopCentre);
    addNumber(bar, account.level, kLevelColour, g2d::Point(x0 + kLevelX, kBarItemY), 0, kMiddleLeft);
    addTopIcon(bar, "top_lv.png", x0 + kLevelIconX);
    labelExp_ = addTopText(bar, ratio(account.exp, account.nextExp), x0 + kExpX, kExpColour);
    addTopIcon(bar, "top_quest_icon.png", x0 + kQuestIconX);
    labelStamina_ = addTopText(bar, "", x0 + kStaminaX, kStaminaColour);
}

void SceneTabMenuBase::addTopGaugeItems(g2d::Node* bar, float x0) {
    addTopIcon(bar, "top_battle_icon.png", x0 + kFirstIconX);
    labelBattleGauge_ = addTopText(bar, "", x0 + kFirstTextX, kBattleColour);
    addTopIcon(bar, "top_hellgate_icon.png", x0 + kSecondIconX);
    labelHellGauge_ = addTopText(bar, "", x0 + kSecondTextX, kHellColour);
}

void SceneTabMenuBase::addTopMoneyItems(g2d::Node* bar, float x0) {
    const AccountModel& account = AccountModel::inst();
    addTopIcon(bar, "top_gem_icon.png", x0 + kFirstIconX);
    labelGem_ = addTopText(bar, GameData::insertCommaK(account.cash), x0 + kFirstTextX, kGemColour);
    addTopIcon(bar, "top_gold_icon.png", x0 + kSecondIconX);
    labelGold_ = addTopText(bar, GameData::insertCommaK(account.money), x0 + kSecondTextX, kGoldColour);
}

void SceneTabMenuBase::addTopTouchAreas(g2d::Node* bar) {
    // The first area always refills quest stamina; the other two open wine refills over the
    // gauges, or shop pages over gems and gold.
    const bool gauges = _viewType != kViewMoney;
    const struct {
        g2d::Point point;
        g2d::SEL_MenuHandler handler;
    } areas[] = {
        {kQuestWineArea, menu_selector(SceneTabMenuBase::UseWine)},
        {kFirstArea, gauges ? menu_selector(SceneTabMenuBase::UseBattleWine)
                            : menu_selector(SceneTabMenuBase::MoveToShop_Gem)},
        {kSecondArea, gauges ? menu_selector(SceneTabMenuBase::UseHellWine)
                             : menu_selector(SceneTabMenuBase::MoveToShop_Etc)},
    };
    // At 64 points wide, the areas span 110 to 174, 180 to 244 and 253 to 317, so they do not
    // overlap and stay inside the 320-point bar.
    for (const auto& area : areas) {
        g2d::Layer* image = g2d::Layer::create();
        image->setContentSize(g2d::Size(kTouchAreaWidth, kTouchAreaHeight));
        // Bare on purpose: the gauge or plate drawn under it is what the player taps.
        vu::addButton(bar, image, this, area.handler, area.point, 0, vu::kAlignCenter, kBarTouchPriority, true)
            ->setName("top_bar_touch_area");
    }
}

void SceneTabMenuBase::initBottom() {
    g2d::Layer* bar = g2d::Layer::create();
    bar->setContentSize(g2d::Size(kDesignWidth, kTabBarHeight));
    bar->setPosition(g2d::Vec2(0, isTabVisible ? 0 : -kTabBarHeight));
    addChild(bar, kBarDepth);
    tabBar_ = bar;
    vu::addSpriteFrame(bar, "tabmenu_bottom_bg.png", g2d::Point(windowWidth() / 2, 0), kBarDepth,
                       kBottomCentre);
    addBackTab(bar);
    // The second argument is the slot on the bar and the last one the TabIndex that lights it, and
    // the two differ: cards sit in slot 2 but light for index 4. Screens with kTabSocial,
    // kTabQuest or kTabNone light no tab.
    addTab(bar, 1, "main", menu_selector(SceneTabMenuBase::MoveToMyPage), kTabHome);
    addTab(bar, 2, "card", menu_selector(SceneTabMenuBase::MoveToCardSelect), kTabCards);
    addTab(bar, 3, "summon", menu_selector(SceneTabMenuBase::MoveToSummon), kTabSummon);
    addTab(bar, 4, "shop", menu_selector(SceneTabMenuBase::MoveToShop), kTabShop);
    addTab(bar, 5, "menu", menu_selector(SceneTabMenuBase::cbMoreMenu), kTabMore);
    // The badges share the tabs' depth, so they are added last to be drawn over them.
    addTabBadges(bar);
}

void SceneTabMenuBase::addBackTab(g2d::Node* bar) {
    const bool tutorial = tutorialRuns();
    // The home page shows the pressed look even when the button is at rest.
    const std::string normal = tabIndex == kTabHome ? "bottom_back_icon_down.png" : "bottom_back_icon.png";
    // During the tutorial the button is built with neither a disabled picture nor a handler, and
    // it gets no click sound below.
    g2d::Node* disabled = tutorial ? nullptr : framePicture("bottom_back_icon_disable.png");
    backButton_ = vu::addButton(bar, framePicture(normal), framePicture("bottom_back_icon_down.png"),
                                disabled, this, tutorial ? nullptr : menu_selector(SceneTabMenuBase::cbBack),
                                g2d::Point(kTabBaseX, 0), kBarDepth, kBottomCentre, kBarTouchPriority, true);
    if (backButton_ == nullptr) return;
    if (!tutorial) backButton_->clickSound = kTabSound;
    // With an empty page history there is nowhere to go back to, so the button is switched off.
    // This is decided only when the bar is built.
    if (GameData::getInstance()->getPrevPageCount() == 0) backButton_->setOff();
}

void SceneTabMenuBase::addTab(g2d::Node* bar, int index, const std::string& name,
                              g2d::SEL_MenuHandler handler, int highlight) {
    // Slot 0 belongs to the back button. Slot 5 lands at 27.5 + 5 * 53 = 292.5, as far from the
    // right edge of the 320-point design as slot 0 is from the left.
    const g2d::Point point(kTabBaseX + kTabSpacing * static_cast<float>(index), 0);
    const std::string icon = "bottom_" + name + "_icon.png";
    const bool lit = tabIndex == highlight;
    // Added before the button and at the same depth, so the lit plate lies behind the icon; the
    // caption follows last and lies on top.
    if (lit) vu::addSpriteFrame(bar, "tabmenu_bottom_bg_down.png", point, kBarDepth, kBottomCentre);
    vu::Button* button =
        vu::addButton(bar, framePicture(lit ? downName(icon) : icon), framePicture(downName(icon)), this,
                      handler, point, kBarDepth, kBottomCentre, kBarTouchPriority, true);
    if (button) button->clickSound = kTabSound;
    vu::addSpriteFrame(bar, "bottom_" + name + ".png", g2d::Point(point.x, kTabCaptionY), kBarDepth,
                       vu::kAlignCenter);
}

void SceneTabMenuBase::addTabBadges(g2d::Node* bar) {
    // News shows its real count and no badge at zero, while the daily surprise is a yes or no and
    // so shows a fixed 1.
    const int news = BoardListModel::inst().newCount;
    if (news > 0) addNumber(bar, news, kBadgeColour, kNewsBadge, kBarDepth, kMiddleRight);
    if (AccountModel::inst().dailySurprise)
        addNumber(bar, 1, kBadgeColour, kSurpriseBadge, kBarDepth, kMiddleRight);
}

// --- page frame -----------------------------------------------------------------------------------------

// The titled pages' rows scroll under the title bar and the tab bar, so the list is cut to its own box.
vu::TableView* SceneTabMenuBase::addTitledList(const std::string& title, const char* picture, float rowGap) {
    // The list is added at depth 1 and the title bar at depth 2, so the title stays above the rows
    // whatever the order of these calls.
    vu::TableView* list = addClippedContentList(rowGap);
    addTitleBar(title, picture);
    return list;
}

g2d::Node* SceneTabMenuBase::addTitleBar(const std::string& title, const char* picture) {
    g2d::Node* bar = g2d::Node::create();
    bar->setContentSize(g2d::Size(kTitleBarWidth, kTitleBarHeight));
    vu::setAnchorAlignment(bar, vu::kAlignCenter,
                           g2d::Point(windowWidth() / 2, windowHeight() - kTitleBarFromTop));
    addChild(bar, kTitleBarDepth);
    g2d::Sprite* strip = vu::addSpriteFrame(bar, picture, g2d::Point(0, kTitleBarHeight / 2), 0, kMiddleLeft);
    // The caption is centred on the strip picture and not on the 295-point bar, so it stays in the
    // middle of a strip of another width.
    const g2d::Point middle = vu::getPos(strip, vu::kPosCenter);
    // The stretched shadow is as wide as the window: centred on the bar, it meets both edges
    // whatever width the page's strip picture has.
    g2d::Sprite* shadow = vu::addSpriteFrame(bar, kTitleShadow, g2d::Point(kTitleBarWidth / 2, middle.y), -1,
                                             vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    vu::addLabel(bar, title, nullptr, kTitleTextSize, kTitleColour, middle, 0, vu::kAlignCenter);
    return bar;
}

vu::TableView* SceneTabMenuBase::addClippedContentList(float rowGap) {
    // Same list as addContentList, but handed to vu::addClippedList in place of a plain addChild.
    vu::TableView* list = makeContentList(rowGap);
    vu::addClippedList(this, list, 1);
    return list;
}

vu::TableView* SceneTabMenuBase::addContentList(float rowGap) {
    vu::TableView* list = makeContentList(rowGap);
    addChild(list, 1);
    return list;
}

// Returns a list that has no parent yet; each caller adds it in its own way.
vu::TableView* SceneTabMenuBase::makeContentList(float rowGap) {
    vu::TableView* list = vu::TableView::create();
    // Height H - 123 from y = 56 puts the top edge at H - 67, which is 6.5 points under the title
    // bar's lower edge at H - 60.5. In a window 480 high the list is 357 high and ends at 413.
    // Change the margin and kListY together to keep that gap.
    list->initWithSize(g2d::Size(kDesignWidth, windowHeight() - kListHeightMargin));
    list->setGap(rowGap);
    list->setPosition(g2d::Vec2(0, kListY));
    return list;
}

}  // namespace KRV
