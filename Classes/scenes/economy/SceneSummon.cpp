// The summon screen's set-up, entry, the page frame built from the price reply and the page ticks.
#include "scenes/economy/SceneSummon.h"

#include "Engine/ZR_Engine.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/economy/PriceScreenFrame.h"
#include "scenes/events/SceneAchievementReward.h"
#include "scenes/events/SceneMissionEvent.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

// These belong to the class, not to one screen object, so the page in mode, for one, is still
// there when the screen is created again, until resetStatics.
int SceneSummon::mode = 0;
bool SceneSummon::isPageLock = false;
SceneSummon* SceneSummon::staticSceneSummon = nullptr;
int SceneSummon::buyProductID = 0;
int SceneSummon::buyJobPackIndex = 0;
bool SceneSummon::isShopReward = false;

namespace {

using namespace PriceScreenFrame;

// One x for each tab, 86 apart and in tab order; the frame's shift is added when a badge is
// placed.
constexpr float kBadgeX[3] = {85, 171, 257};
constexpr float kBadgeRise = 13;

}  // namespace

// Forgets the current screen without destroying it, and takes the page back to 0.
void SceneSummon::resetStatics() {
    mode = 0;
    isPageLock = false;
    staticSceneSummon = nullptr;
    buyProductID = 0;
    buyJobPackIndex = 0;
    isShopReward = false;
}

SceneSummon* SceneSummon::create() {
    return initialisedScreen(new SceneSummon(), kName);
}

g2d::Scene* SceneSummon::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneSummon::scene);
}

SceneSummon::~SceneSummon() {
    // A newer screen may already have entered and put itself here before this one is destroyed;
    // the comparison keeps its pointer from being wiped.
    if (staticSceneSummon == this) staticSceneSummon = nullptr;
}

void SceneSummon::onEnter() {
    // The tab pictures come with the fusion sheet.
    for (const char* sheet :
         {"common.plist", "commonlabel.plist", "shop.plist", "rank.plist", "banner.plist", "quest.plist",
          "number.plist", "myinfo.plist", "devil.plist", "oneday.plist", "fuse.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    staticSceneSummon = this;
    tabIndex = kTabSummon;
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    dialog_ = nullptr;
    // Comes before the request, since the reply builds the page and its labels must not be cleared
    // afterwards.
    InitUpdateLabel();
    requestPrices(this, isPageLock, kPricesType, httpcallback_selector(SceneSummon::ncbGetPrice));
    SceneMissionEvent::achieveSearchKey(this, kSearchKey);
}

void SceneSummon::onExit() {
    // All three are stopped without looking at mode, which is shared and may have changed since
    // the reply started one of them.
    unschedule(schedule_selector(SceneSummon::tickUpdateTIme_Card));
    unschedule(schedule_selector(SceneSummon::tickUpdateTIme_Equip));
    unschedule(schedule_selector(SceneSummon::tickUpdateTIme_Special));
    SceneTabMenuBase::onExit();
}

// --- tabs, help, back --------------------------------------------------------------------------------

void SceneSummon::openPageFromTab(int page) {
    switchPage(mode, page, &SceneSummon::scene);
}

void SceneSummon::cbTabCard(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageCard);
}

void SceneSummon::cbTabEquip(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageEquip);
}

void SceneSummon::cbTabSpecial(g2d::Ref* /*sender*/) {
    openPageFromTab(kPageSpecial);
}

void SceneSummon::cbHelp(g2d::Ref* /*sender*/) {
    openHelp(isPageLock, kHelpTopic);
}

void SceneSummon::cbBack(g2d::Ref* sender) {
    goBack(isPageLock, sender);
}

void SceneSummon::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {}

// --- page frame ------------------------------------------------------------------------------------

void SceneSummon::ncbGetPrice(const std::string& error, const Json::Value& /*data*/) {
    // The reply's data is not used: prices, sale and badge flags come from ShopNewPricesModel. An
    // error does not stop the build either; the page is made from what the model holds and the
    // error is only logged at the end.
    vu::hideLoadingBar();
    const ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    FrameLook look;
    look.sale = prices.summonSale;
    look.pageLock = isPageLock;
    look.page = mode;
    look.back = menu_selector(SceneSummon::cbBack);
    look.help = menu_selector(SceneSummon::cbHelp);
    // The order is that of the pages, the same as for the badges and ticks below, so a tab added
    // or moved in one array must be changed in all three.
    const Tab tabs[3] = {
        {vu::text("SUMMON", "SUMMON_CARD"), menu_selector(SceneSummon::cbTabCard)},
        {vu::text("SUMMON", "SUMMON_ITEM"), menu_selector(SceneSummon::cbTabEquip)},
        {vu::text("SUMMON", "SPECIAL_OFFER1"), menu_selector(SceneSummon::cbTabSpecial)},
    };
    // The current list goes in and the one to use from now on comes back, so list_ has to be
    // replaced before buildPage fills it.
    const BuiltFrame frame = buildFrame(this, list_, look, tabs, this);
    list_ = frame.list;
    // The new-offer badges sit over their tabs, above the frame.
    const bool badges[3] = {prices.cardNew, prices.itemNew, prices.specialNew};
    // Badge heights are measured from the top of the window: with a height of 480 and a frame top
    // of 100, a badge is at 480 - 100 + 13 = 393.
    const float h = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    for (int tab = 0; tab < 3; ++tab)
        if (badges[tab])
            vu::addSprite(this, SheetPictures::cachedFrame("summon_new.png"),
                          g2d::Point(kBadgeX[tab] + frame.shift, h - frame.top + kBadgeRise), 4,
                          vu::kAlignCenter);
    buildPage();
    const g2d::SEL_SCHEDULE ticks[3] = {schedule_selector(SceneSummon::tickUpdateTIme_Card),
                                        schedule_selector(SceneSummon::tickUpdateTIme_Equip),
                                        schedule_selector(SceneSummon::tickUpdateTIme_Special)};
    // Only the page on show gets a tick. The range check also protects the array, as mode is a
    // plain int.
    if (mode >= kPageCard && mode <= kPageSpecial) schedule(ticks[mode], kTickSeconds);
    SceneAchievementReward::SetPopupAchievementClear();
    if (!error.empty()) ZRLog::log("error = %s", error.c_str());
}

// Used for the first build and again when a countdown ends. Without a list it does nothing, and a
// mode that is none of the three pages adds no rows.
void SceneSummon::buildPage() {
    if (list_ == nullptr) return;
    ++pageBuilds_;
    // Measured before the page is built, from the divider picture, so the sheets loaded in onEnter
    // must be in place.
    rowWidth_ = SheetPictures::cachedFrame("spliter.png")->getContentSize().width;
    if (mode == kPageCard) showCardMenu(list_);
    if (mode == kPageEquip) showEquipMenu(list_);
    if (mode == kPageSpecial) showSpecialMenu(list_);
}

// --- ticks -----------------------------------------------------------------------------------------

ShopNewPriceInfoModel& SceneSummon::slotOf(int countdown) {
    ShopNewPricesModel& prices = ShopNewPricesModel::inst();
    // The countdown number is used directly as the index, so this order must match the kCount
    // constants: cards, then items, then the special offers. There is no range check. The result
    // refers to the model's own entry, so changes through it are kept.
    ShopNewPriceInfoModel* slots[kCountdownSlots] = {
        &prices.platinumCardPack, &prices.goldCardPack,   &prices.silverCardPack,   &prices.platinumItemPack,
        &prices.goldItemPack,     &prices.silverItemPack, &prices.FavoriteCardPack, &prices.FavoriteItemPack,
        &prices.WarriorCardPack,  &prices.MageCardPack,   &prices.ArcherCardPack,   &prices.ThiefCardPack,
        &prices.URCardPack,       &prices.SRCardPack,
    };
    return *slots[countdown];
}

bool SceneSummon::SetUpdateTimeLabel(g2d::LabelTTF* label, const std::string& endDate) {
    return writeCountdown(label, endDate);
}

void SceneSummon::InitUpdateLabel() {
    // Only forgets the labels and removes nothing from the screen. It is needed before a rebuild,
    // so that a tick does not write to a label of the old page.
    countdowns_.fill(nullptr);
    ticketLabel_ = nullptr;
}

// True when a countdown in [first, last] ran out. The card and equipment slots count down their sale,
// the special ones their offer. A slot on sale but closed has no label: its time still runs out.
bool SceneSummon::tickCountdowns(int first, int last) {
    bool ended = false;
    for (int slot = first; slot <= last; ++slot) {
        ShopNewPriceInfoModel& product = slotOf(slot);
        // Relies on the special slots coming after all the card and item ones. Being a reference,
        // it names the model's own flag, so a change made through it shows in the next page build.
        bool& flag = slot >= kCountFavoriteCard ? product.open : product.salePeriod;
        // The |= calls countdownEnded for each slot even after one has run out, so the remaining
        // labels are still brought up to date in the same tick.
        ended |= countdownEnded(flag, getCountdownLabel(slot), product.endDate);
    }
    return ended;
}

void SceneSummon::rebuildWhenEnded(int page, int first, int last, g2d::SEL_SCHEDULE tick) {
    // The page's tick, its countdown range and the rebuild are handed over together; whether this
    // page is the one on show is worked out anew at each tick.
    tickPage(
        this, mode == page, tick, list_, [this, first, last] { return tickCountdowns(first, last); },
        [this] {
            // Must come before buildPage, or it would wipe the labels the new page has just set.
            InitUpdateLabel();
            buildPage();
        });
}

void SceneSummon::tickUpdateTIme_Card(float /*dt*/) {
    // The range covers the three card packs, platinum to silver, whose sale period is what runs
    // out.
    rebuildWhenEnded(kPageCard, kCountPlatinumCard, kCountSilverCard,
                     schedule_selector(SceneSummon::tickUpdateTIme_Card));
}

void SceneSummon::tickUpdateTIme_Equip(float /*dt*/) {
    rebuildWhenEnded(kPageEquip, kCountPlatinumItem, kCountSilverItem,
                     schedule_selector(SceneSummon::tickUpdateTIme_Equip));
}

void SceneSummon::tickUpdateTIme_Special(float /*dt*/) {
    // Runs from the favourite card pack to the SR pack, eight slots in slotOf's order, where the
    // end of an offer clears the way for a rebuild without it counting as a sale.
    rebuildWhenEnded(kPageSpecial, kCountFavoriteCard, kCountSR,
                     schedule_selector(SceneSummon::tickUpdateTIme_Special));
}

}  // namespace KRV
