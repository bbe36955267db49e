// The shop's set-up, entry, the page frame built from the price reply, the sale countdown and the
// go-to-gems dialog.
#include "scenes/economy/SceneShop.h"

#include "Engine/ZR_Engine.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/ShopStore.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "scenes/economy/PriceScreenFrame.h"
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
#include "ui/ZRLog.h"

namespace KRV {

// These outlive any one shop: a tab change replaces the scene, and the new one learns its page,
// lock and scroll target from here. The starting values are repeated in resetStatics(), so change
// both together.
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

// The product slot of a countdown slot.
ShopNewPriceInfoModel& slotOf(int countdown) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    // The order must match the Countdown enum, since the value is used as the index: kCountRamp is
    // 5 and picks ramp. Valid input is 0 to 8; kCountdownSlots is the number of slots, not a slot.
    ShopNewPriceInfoModel* slots[] = {&prices.SpecialWinePack, &prices.wine,           &prices.battleWine,
                                      &prices.hellWine,        &prices.SpecialEtcPack, &prices.ramp,
                                      &prices.battleCoin,      &prices.devilTicket,    &prices.gold};
    return *slots[countdown];
}

// The special packs count down to the end of the offer, the others to the end of their sale.
bool& countdownFlag(int countdown) {
    // Returns a reference into the shared price model, so clearing the flag through it changes
    // what the next page build reads. For example, slot 4 (kCountSpecialEtc) gives open, slot 5
    // (kCountRamp) gives salePeriod.
    ShopNewPriceInfoModel& slot = slotOf(countdown);
    const bool special =
        countdown == SceneShop::kCountSpecialWine || countdown == SceneShop::kCountSpecialEtc;
    return special ? slot.open : slot.salePeriod;
}

}  // namespace

// Only forgets the current shop; it does not destroy it.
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
    return initialisedScreen(new SceneShop(), kName);
}

g2d::Scene* SceneShop::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneShop::scene);
}

SceneShop::~SceneShop() {
    // When one shop replaces another, the new one may have entered before the old one is
    // destroyed. The test keeps the old one from wiping the new one's pointer.
    if (staticSceneShop == this) staticSceneShop = nullptr;
}

void SceneShop::onEnter() {
    for (const char* sheet :
         {"common.plist", "shop.plist", "banner.plist", "quest.plist", "number.plist", "myinfo.plist",
          "devil.plist", "oneday.plist", "fuse.plist", "battle_new.plist", "hellgate_new.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    staticSceneShop = this;
    // The tab and view type are set ahead of the base class's onEnter(), so they are already in
    // place when it runs.
    tabIndex = kTabShop;
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    dialog_ = nullptr;
    // The label pointers are cleared before prices are asked for. The page itself is not built
    // here but in ncbGetPrice(), when the reply arrives.
    InitUpdateLabel();
    PriceScreenFrame::requestPrices(this, isPageLock, kPricesType,
                                    httpcallback_selector(SceneShop::ncbGetPrice));
    // A store order whose grant never came back is sent again.
    ShopStore::instance().resendPending();
    SceneMissionEvent::achieveSearchKey(this, kSearchKey);
}

void SceneShop::onExit() {
    // Both ticks are dropped without looking at mode: it is static and may already name another
    // page than the one whose tick was started.
    unschedule(schedule_selector(SceneShop::tickUpdateTIme_Wine));
    unschedule(schedule_selector(SceneShop::tickUpdateTIme_Etc));
    SceneTabMenuBase::onExit();
}

void SceneShop::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
}

// --- tabs, reload, back, help ----------------------------------------------------------------------------

void SceneShop::openPageFromTab(int page, const char* action) {
    // Static, like openGemPage(), so that the gem page can be opened while no shop exists.
    PriceScreenFrame::switchPage(mode, page, &SceneShop::scene, action);
}

void SceneShop::cbTabGem(g2d::Ref* sender) {
    // A member that only forwards, because the tab needs a menu handler on the shop object while
    // the action itself is static.
    openGemPage(sender);
}

void SceneShop::cbTabWine(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageWine, "SHOP_CARD");
}

void SceneShop::cbTabEtc(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageEtc, "SHOP_MISC");
}

void SceneShop::cbReloadScene(g2d::Ref* /*sender*/) {
    // mode is left alone, so the new shop opens on the same page and asks for the prices again.
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneShop::cbBack(g2d::Ref* sender) {
    PriceScreenFrame::goBack(isPageLock, sender);
}

void SceneShop::cbHelp(g2d::Ref* /*sender*/) {
    PriceScreenFrame::openHelp(isPageLock, kHelpTopic);
}

namespace {

// The go-to-gems dialog's OK target on any screen: calling a shop member on another screen's layer
// would be a call on an object of the wrong type.
class GemPageOpener : public g2d::Ref {
  public:
    static GemPageOpener& instance() {
        // A function-local static lives until the program ends, so a dialog that keeps it as
        // target can't be left with a dangling pointer, whichever screen it is on.
        static GemPageOpener opener;
        return opener;
    }
    void open(g2d::Ref* sender) { SceneShop::openGemPage(sender); }
};

}  // namespace

void SceneShop::openGemPage(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageGems, "SHOP_BUY GEMS");
}

void SceneShop::GoToBuyGemDialog() {
    g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    // With no current layer there is nothing to put the dialog on, and the call does nothing.
    if (layer == nullptr) return;
    PopupDialog::addConfirmDialog(layer, vu::text("SHOP", "BUY"), vu::text("SHOP", "MOVE_GEMSHOP"),
                                  &GemPageOpener::instance(), menu_selector(GemPageOpener::open));
}

// --- page frame ---------------------------------------------------------------------------------------

void SceneShop::ncbGetPrice(const std::string& error, const Json::Value& /*data*/) {
    // Runs for failed replies too: the frame and page are then built from whatever the price model
    // holds, and the error is just logged at the end. The reply's data is not used directly.
    vu::hideLoadingBar();
    PriceScreenFrame::FrameLook look;
    look.sale = ShopNewPricesModel::inst().shopSale;
    look.pageLock = isPageLock;
    look.page = mode;
    look.back = menu_selector(SceneShop::cbBack);
    look.help = menu_selector(SceneShop::cbHelp);
    // Listed in the order of the Page values 0, 1 and 2, the same numbering that look.page
    // carries.
    const PriceScreenFrame::Tab tabs[3] = {
        {vu::text("SHOP", "GEM"), menu_selector(SceneShop::cbTabGem)},
        {vu::text("SHOP", "WINE"), menu_selector(SceneShop::cbTabWine)},
        {vu::text("SHOP", "ETC"), menu_selector(SceneShop::cbTabEtc)},
    };
    // The previous list goes in and the returned one takes its place; this must come before
    // buildPage(), which adds its rows to list_.
    list_ = PriceScreenFrame::buildFrame(this, list_, look, tabs, this).list;
    buildPage();
    // Started after the page is built, when its labels can exist. At 0.04 seconds a tick runs
    // about 25 times a second; the gem page has no countdown slot and starts none.
    if (mode == kPageWine) schedule(schedule_selector(SceneShop::tickUpdateTIme_Wine), kTickSeconds);
    if (mode == kPageEtc) schedule(schedule_selector(SceneShop::tickUpdateTIme_Etc), kTickSeconds);
    if (!error.empty()) ZRLog::log("error = %s", error.c_str());
}

void SceneShop::buildPage() {
    if (list_ == nullptr) return;
    // Counts first builds and rebuilds alike, but not calls that stop for want of a list.
    ++pageBuilds_;
    if (mode == kPageGems) showGemMenu(list_);
    if (mode == kPageWine) showWineMenu(list_);
    if (mode == kPageEtc) showEtcMenu(list_);
}

void SceneShop::rebuildPage() {
    // The old pointers belong to rows about to be replaced. Clearing them first keeps a tick from
    // writing to a label that is gone, and leaves null for a slot that gets no label this time.
    InitUpdateLabel();
    buildPage();
}

void SceneShop::scrollToContentOnce() {
    // 0 means no scroll is wanted. A target of 3 scrolls once and is then reset to 0, so later
    // rebuilds leave the player's position alone. Without a list the target is kept for a later
    // call.
    if (contentIndex == 0 || list_ == nullptr) return;
    list_->moveToContent(contentIndex);
    contentIndex = 0;
}

// --- sale countdown -------------------------------------------------------------------------------------

std::string SceneShop::countdownText(std::int64_t remaining) {
    return PriceScreenFrame::countdownText(remaining);
}

bool SceneShop::SetUpdateTimeLabel(g2d::LabelTTF* label, const std::string& endDate) {
    return PriceScreenFrame::writeCountdown(label, endDate);
}

void SceneShop::InitUpdateLabel() {
    countdowns_.fill(nullptr);
    counts_.fill(nullptr);
}

// True when a countdown in [first, last] ran out (its flag is cleared).
bool SceneShop::tickCountdowns(int first, int last) {
    bool ended = false;
    // Both ends are included. The |= evaluates every slot even after one has ended, whereas a
    // short-circuiting || would leave the later labels without their update on that tick.
    for (int slot = first; slot <= last; ++slot)
        ended |= PriceScreenFrame::countdownEnded(countdownFlag(slot), getCountdownLabel(slot),
                                                  slotOf(slot).endDate);
    return ended;
}

void SceneShop::tickUpdateTIme_Wine(float /*dt*/) {
    // Covers slots 0 to 3. tickPage() gets the test that this page is still the chosen one, the
    // tick's own selector, the countdown step and the rebuild to use when a sale has run out.
    PriceScreenFrame::tickPage(
        this, mode == kPageWine, schedule_selector(SceneShop::tickUpdateTIme_Wine), list_,
        [this] { return tickCountdowns(kCountSpecialWine, kCountHellWine); }, [this] { rebuildPage(); });
}

void SceneShop::tickUpdateTIme_Etc(float /*dt*/) {
    // The same for slots 4 to 8. A slot added to the enum must stay inside its own page's range,
    // or it would be ticked on the wrong page.
    PriceScreenFrame::tickPage(
        this, mode == kPageEtc, schedule_selector(SceneShop::tickUpdateTIme_Etc), list_,
        [this] { return tickCountdowns(kCountSpecialEtc, kCountGold); }, [this] { rebuildPage(); });
}

}  // namespace KRV
