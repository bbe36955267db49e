// The shop's set-up, entry, the page frame built from the price reply, the sale countdown and the
// go-to-gems dialog.
#include "scenes/economy/SceneShop.h"

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestNewShop.h"
#include "net/ShopStore.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneMissionEvent.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRHasOffers.h"
#include "ui/ZRLog.h"

namespace KRV {

int SceneShop::mode = 0;
bool SceneShop::isPageLock = false;
int SceneShop::contentIndex = 0;
SceneShop* SceneShop::staticSceneShop = nullptr;
bool SceneShop::isShopReward = false;
bool SceneShop::israndomTwiceEvent = false;
int SceneShop::buyWineIndex = -1;
int SceneShop::buyRampIndex = 0;
int SceneShop::buyBattleCoinIndex = -1;
int SceneShop::buyGoldIndex = -1;
int SceneShop::buyGemIndex = 0;

namespace {

const g2d::Color3B kTabLit(199, 226, 241);
const g2d::Color3B kTabDim(198, 175, 163);
constexpr float kTabTextSize = 14;

float winHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

std::int64_t localSeconds(const std::string& text) {
    const g2d::CalendarTime time = GameData::strToTime(text);
    if (time.year == 0) return 0;
    return g2d::Clock::fromLocal(time).value_or(0);
}

// The product slot of a countdown slot.
ShopNewPriceInfoModel& slotOf(int countdown) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    ShopNewPriceInfoModel* slots[] = {&prices.SpecialWinePack, &prices.wine,           &prices.battleWine,
                                      &prices.hellWine,        &prices.SpecialEtcPack, &prices.ramp,
                                      &prices.battleCoin,      &prices.devilTicket,    &prices.gold};
    return *slots[countdown];
}

// The special packs count down to the end of the offer, the others to the end of their sale.
bool& countdownFlag(int countdown) {
    ShopNewPriceInfoModel& slot = slotOf(countdown);
    const bool special =
        countdown == SceneShop::kCountSpecialWine || countdown == SceneShop::kCountSpecialEtc;
    return special ? slot.open : slot.salePeriod;
}

}  // namespace

void SceneShop::resetStatics() {
    mode = 0;
    isPageLock = false;
    contentIndex = 0;
    staticSceneShop = nullptr;
    isShopReward = false;
    israndomTwiceEvent = false;
    buyWineIndex = -1;
    buyRampIndex = 0;
    buyBattleCoinIndex = -1;
    buyGoldIndex = -1;
    buyGemIndex = 0;
}

SceneShop* SceneShop::create() {
    auto* screen = new SceneShop();
    screen->init();
    screen->setName(kName);
    return g2d::autoreleased(screen);
}

g2d::Scene* SceneShop::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneShop* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    PopupManager::instance()->clear();
    PopupManager::instance()->pushScene(&SceneShop::scene);
    return scene;
}

SceneShop::~SceneShop() {
    if (staticSceneShop == this) staticSceneShop = nullptr;
}

void SceneShop::onEnter() {
    for (const char* sheet :
         {"common.plist", "shop.plist", "banner.plist", "quest.plist", "number.plist", "myinfo.plist",
          "devil.plist", "oneday.plist", "fuse.plist", "battle_new.plist", "hellgate_new.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    staticSceneShop = this;
    tabIndex = kTabShop;
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    if (isPageLock)
        hideTabMenu();
    else
        showTabMenu();
    dialog_ = nullptr;
    InitUpdateLabel();
    vu::showLoadingBar(this);
    HttpRequest::ShopNew::getPrices(LoginInfoModel::inst().key, kPricesType, this,
                                    httpcallback_selector(SceneShop::ncbGetPrice));
    // A store order whose grant never came back is sent again.
    ShopStore::instance().resendPending();
    SceneMissionEvent::achieveSearchKey(this, kSearchKey);
}

void SceneShop::onExit() {
    unschedule(schedule_selector(SceneShop::tickUpdateTIme_Wine));
    unschedule(schedule_selector(SceneShop::tickUpdateTIme_Etc));
    SceneTabMenuBase::onExit();
}

void SceneShop::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
}

// --- tabs, reload, back, help ----------------------------------------------------------------------------

void SceneShop::openPageFromTab(int page, const char* action) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    mode = page;
    ZRHasOffers::TrackAction("%s", action);
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneShop::cbTabGem(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageGems, "SHOP_BUY GEMS");
}

void SceneShop::cbTabWine(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageWine, "SHOP_CARD");
}

void SceneShop::cbTabEtc(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageEtc, "SHOP_MISC");
}

void SceneShop::cbReloadScene(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneShop::cbBack(g2d::Ref* sender) {
    isPageLock = false;
    GameData::getInstance()->goPrevPage(sender);
}

void SceneShop::cbHelp(g2d::Ref* /*sender*/) {
    if (isPageLock) return;
    ZRFlurry::EventLogParameter("SHOP", "HELP BUTTON", "HELP BUTTON");
    SceneHelp::mode = kHelpTopic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneShop::GoToBuyGemDialog() {
    g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (layer == nullptr) return;
    // cbTabGem reads nothing of its layer, so the summon screen's layer serves as its target too.
    PopupDialog::addConfirmDialog(layer, vu::text("SHOP", "BUY"), vu::text("SHOP", "MOVE_GEMSHOP"), layer,
                                  static_cast<g2d::SEL_MenuHandler>(&SceneShop::cbTabGem));
}

// --- page frame ---------------------------------------------------------------------------------------

void SceneShop::ncbGetPrice(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    float top = isPageLock ? kPageLockTopOffset : kTopOffset;
    top = addSaleBanner(top);
    const float h = winHeight();
    g2d::Sprite* shadow = vu::addSprite(this, SheetPictures::cachedFrame("list_shadow.png"),
                                        g2d::Point(kListWidth / 2, h - top), 1, vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    addTabs(top);
    addBackOrHelp(top);
    if (list_ != nullptr) list_->getParent()->removeFromParentAndCleanup(true);
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kListWidth, h - kListHeightMargin - top));
    list_->setGap(kRowGap);
    list_->setPosition(g2d::Point(0, kListY));
    // Rows scrolled past the list's top stay under the tabs and the sale banner.
    vu::addClippedList(this, list_, 1);
    buildPage();
    if (mode == kPageWine) schedule(schedule_selector(SceneShop::tickUpdateTIme_Wine), kTickSeconds);
    if (mode == kPageEtc) schedule(schedule_selector(SceneShop::tickUpdateTIme_Etc), kTickSeconds);
    if (!error.empty()) ZRLog::log("error = %s", error.c_str());
}

float SceneShop::addSaleBanner(float top) {
    if (!ShopNewPricesModel::inst().shopSale) return top;
    const float h = winHeight();
    vu::addLayerColor(this, g2d::Color4B(0, 0, 0, 255), g2d::Size(kListWidth, 50),
                      g2d::Point(0, h - top - 20), 1, vu::kAlignLeft | vu::kAlignBottom);
    g2d::Sprite* bar = vu::addSprite(this, SheetPictures::cachedFrame("top_sale_bar.png"),
                                     g2d::Point(kListWidth / 2, h - top), 2, vu::kAlignCenter);
    vu::addSprite(this, SheetPictures::cachedFrame("bigsale_img.png"), g2d::Point(kListWidth / 2, h - top), 2,
                  vu::kAlignCenter);
    return top + bar->getContentSize().height + kSaleBarGap;
}

void SceneShop::addTabs(float top) {
    const float h = winHeight();
    const float shift = isPageLock ? kPageLockShift : 0;
    const char* captions[] = {"GEM", "WINE", "ETC"};
    const g2d::SEL_MenuHandler handlers[] = {menu_selector(SceneShop::cbTabGem),
                                             menu_selector(SceneShop::cbTabWine),
                                             menu_selector(SceneShop::cbTabEtc)};
    for (int page = 0; page < 3; ++page) {
        const bool lit = page == mode;
        g2d::Node* normal =
            SheetPictures::cachedFrame(lit ? "topic_tab1d3_selected.png" : "topic_tab1d3.png");
        g2d::Node* pressed = lit ? nullptr : SheetPictures::cachedFrame("topic_tab1d3_selected.png");
        vu::addButtonWithString(this, normal, pressed, vu::text("SHOP", captions[page]), nullptr,
                                kTabTextSize, lit ? kTabLit : kTabDim, this, handlers[page],
                                g2d::Point(kTabX[page] + shift, h - top), 3,
                                vu::kAlignLeft | vu::kAlignMiddle, kTabTouchPriority, true);
    }
}

void SceneShop::addBackOrHelp(float top) {
    const float h = winHeight();
    vu::Button* button = nullptr;
    if (isPageLock) {
        button = vu::addButton(this, SheetPictures::cachedFrame("button_back1.png"),
                               SheetPictures::cachedFrame("button_back1_down.png"), this,
                               menu_selector(SceneShop::cbBack), g2d::Point(12, h - top), 3,
                               vu::kAlignLeft | vu::kAlignMiddle, kButtonTouchPriority, true);
        if (button) button->clickSound = "back_btn.mp3";
        return;
    }
    button = vu::addButton(this, SheetPictures::cachedFrame("button_help.png"),
                           SheetPictures::cachedFrame("button_help_down.png"), this,
                           menu_selector(SceneShop::cbHelp), g2d::Point(308, h - top), 3,
                           vu::kAlignRight | vu::kAlignMiddle, kButtonTouchPriority, true);
    if (button) button->clickSound = "ew_btn_01.mp3";
}

void SceneShop::buildPage() {
    if (list_ == nullptr) return;
    ++pageBuilds_;
    if (mode == kPageGems) showGemMenu(list_);
    if (mode == kPageWine) showWineMenu(list_);
    if (mode == kPageEtc) showEtcMenu(list_);
}

void SceneShop::scrollToContentOnce() {
    if (contentIndex == 0 || list_ == nullptr) return;
    list_->moveToContent(contentIndex);
    contentIndex = 0;
}

// --- sale countdown -------------------------------------------------------------------------------------

std::string SceneShop::countdownText(std::int64_t remaining) {
    const std::string prefix = vu::text("SHOP", "S_RANDOMBOX_TIME");
    const std::int64_t days = remaining / 86400;
    const std::int64_t hours = remaining / 3600 % 24;
    const std::int64_t minutes = remaining % 3600 / 60;
    const std::int64_t seconds = remaining % 60;
    if (days < 1)
        return vu::formatText("%s %02d:%02d:%02d", {prefix, static_cast<int>(hours),
                                                    static_cast<int>(minutes), static_cast<int>(seconds)});
    return vu::formatText("%s %dd:%02d:%02d:%02d", {prefix, static_cast<int>(days), static_cast<int>(hours),
                                                    static_cast<int>(minutes), static_cast<int>(seconds)});
}

bool SceneShop::SetUpdateTimeLabel(g2d::LabelTTF* label, const std::string& endDate) {
    const std::int64_t remaining = localSeconds(endDate) - GameData::getInstance()->getGlovalTime();
    if (label != nullptr) label->setString(countdownText(remaining));
    return remaining > 0;
}

void SceneShop::InitUpdateLabel() {
    countdowns_.fill(nullptr);
    counts_.fill(nullptr);
}

// True when a countdown in [first, last] ran out (its flag is cleared).
bool SceneShop::tickCountdowns(int first, int last) {
    bool ended = false;
    for (int slot = first; slot <= last; ++slot) {
        bool& flag = countdownFlag(slot);
        if (!flag) continue;
        if (SetUpdateTimeLabel(getCountdownLabel(slot), slotOf(slot).endDate)) continue;
        flag = false;
        ended = true;
    }
    return ended;
}

void SceneShop::tickUpdateTIme_Wine(float /*dt*/) {
    if (mode != kPageWine) {
        unschedule(schedule_selector(SceneShop::tickUpdateTIme_Wine));
        return;
    }
    if (!tickCountdowns(kCountSpecialWine, kCountHellWine) || list_ == nullptr) return;
    list_->clearAllcreate();
    InitUpdateLabel();
    buildPage();
}

void SceneShop::tickUpdateTIme_Etc(float /*dt*/) {
    if (mode != kPageEtc) {
        unschedule(schedule_selector(SceneShop::tickUpdateTIme_Etc));
        return;
    }
    if (!tickCountdowns(kCountSpecialEtc, kCountGold) || list_ == nullptr) return;
    list_->clearAllcreate();
    InitUpdateLabel();
    buildPage();
}

}  // namespace KRV
