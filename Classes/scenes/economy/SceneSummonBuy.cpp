// The summon purchases: the row memory, the price check, the confirm dialog, the pack request and the
// reply's outcome (the reward screen, or the "not enough" alerts).
#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestNewShop.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"

namespace KRV {

namespace {

using Send = HttpConnector* (*)(const std::string& loginKey, int type, HttpCallbackDelegate* target,
                                SEL_HttpCallback handler);
constexpr int kRewardGameMode = 6;
// Three kinds of purchase share the silver card request and differ only in its type: hearts send
// 1, the silver rows with tags 1 to 3 send 2 to 4, and the daily free summon sends 5.
constexpr int kHeartSummonType = 1;
constexpr int kDailyFreeType = 5;

// Where a member keeps the pressed button's tag.
enum class TagStore { None, Product, Job };

// One row describes a purchase from start to finish: `openPurchase` reads the tag rule, price
// check, texts and confirm handler, and `sendPurchase` reads the request and reply handler.
struct MemberRow {
    SceneSummon::Member member;
    int countdown;  // the product slot, by its countdown
    TagStore tag;
    // When false, the dialog opens without a look at the price row, so a missing price does not
    // stop the press either.
    bool priceCheck;
    const char* group;
    const char* text;
    Send send;  // null for the job packs, which choose their request by the job
    // Null for the daily free summon, which has no dialog to confirm.
    g2d::SEL_MenuHandler sender;
    SEL_HttpCallback reply;
};

// The favourite and job requests take no type. This wraps one of them in a function with the
// `Send` signature and drops the type, so that `sendPurchase` can call every request the same way.
template <HttpConnector* (*Request)(const std::string&, HttpCallbackDelegate*, SEL_HttpCallback)>
HttpConnector* withoutType(const std::string& key, int /*type*/, HttpCallbackDelegate* target,
                           SEL_HttpCallback handler) {
    return Request(key, target, handler);
}

const MemberRow& rowOf(SceneSummon::Member member) {
    using M = SceneSummon::Member;
    using S = SceneSummon;
    namespace Shop = HttpRequest;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The rows must stand in the order of the `Member` enum.
    static const MemberRow rows[] = {
        {M::PlatinumCard, S::kCountPlatinumCard, TagStore::Product, true, "SHOP", "POPUP_PLATINUM",
         &Shop::ShopNew::platinumCardPack, menu_selector(S::cbBuyPlatinumPack),
         httpcallback_selector(S::ncbBuyPlatinumPack)},
        {M::GoldCard, S::kCountGoldCard, TagStore::Product, false, "SHOP", "POPUP_GOLD",
         &Shop::ShopNew::goldCardPack, menu_selector(S::cbBuyGoldPack),
         httpcallback_selector(S::ncbBuyGoldPack)},
        {M::Heart, S::kCountSilverCard, TagStore::None, false, "SHOP", "DIALOG_FRIEND_CHEST",
         &Shop::ShopNew::silverCardPack, menu_selector(S::cbBuyFriend),
         httpcallback_selector(S::ncbBuyNormal)},
        {M::SilverCard, S::kCountSilverCard, TagStore::Product, false, "SHOP", "POPUP_SIVER",
         &Shop::ShopNew::silverCardPack, menu_selector(S::cbBuySilverPack),
         httpcallback_selector(S::ncbBuySilverPack)},
        {M::DailyFree, S::kCountSilverCard, TagStore::None, false, "", "", &Shop::ShopNew::silverCardPack,
         nullptr, httpcallback_selector(S::ncbGetFreeNormal)},
        {M::PlatinumItem, S::kCountPlatinumItem, TagStore::Product, true, "SHOP", "POPUP_PLATINUM_EQUIP",
         &Shop::ShopNew::platinumItemPack, menu_selector(S::cbBuyPlatinumEquipPack),
         httpcallback_selector(S::ncbBuyPlatinumEquipPack)},
        {M::GoldItem, S::kCountGoldItem, TagStore::Product, false, "SHOP", "POPUP_GOLD_EQUIP",
         &Shop::ShopNew::goldItemPack, menu_selector(S::cbBuyGoldEquipPack),
         httpcallback_selector(S::ncbBuyGoldEquipPack)},
        {M::SilverItem, S::kCountSilverItem, TagStore::Product, false, "SHOP", "POPUP_SIVER_EQUIP",
         &Shop::ShopNew::silverItemPack, menu_selector(S::cbBuySilverEquipPack),
         httpcallback_selector(S::ncbBuySilverEquipPack)},
        {M::HotCard, S::kCountFavoriteCard, TagStore::None, true, "SUMMON", "HOT_CARDPACK_CONFIRM",
         &withoutType<&Shop::ShopNew::favoriteCardPack>, menu_selector(S::cbBuyHotCardPack),
         httpcallback_selector(S::ncbBuyHotCardPack)},
        {M::HotItem, S::kCountFavoriteItem, TagStore::None, true, "SUMMON", "HOT_ITEMPACK_CONFIRM",
         &withoutType<&Shop::ShopNew::favoriteItemPack>, menu_selector(S::cbBuyHotEquipPack),
         httpcallback_selector(S::ncbBuyHotEquipPack)},
        {M::Job, S::kCountWarrior, TagStore::Job, true, "SHOP", "", nullptr, menu_selector(S::cbBuyJopPack),
         httpcallback_selector(S::ncbBuyJobPack)},
        {M::UR, S::kCountUR, TagStore::Product, true, "SUMMON", "URPACK_BUY", &Shop::ShopNew::URCardPack,
         menu_selector(S::cbBuyURPack), httpcallback_selector(S::ncbBuyURPack)},
        {M::SR, S::kCountSR, TagStore::Product, true, "SHOP", "SRPACK_BUY", &Shop::ShopNew::SRCardPack,
         menu_selector(S::cbBuySRPack), httpcallback_selector(S::ncbBuySRPack)},
    };
    // The enum value is the index: `Member::Job` is 10 and picks the eleventh row. The `member`
    // field is not compared, so a row out of place would send another pack's request.
    return rows[static_cast<int>(member)];
}

// What the single Job row in the table above cannot hold, because it differs by job: the price
// slot, the question and the request.
struct JobRequest {
    int countdown;
    const char* text;
    Send send;
};

// By job: warrior, mage, archer, thief.
const JobRequest kJobRequests[SceneSummon::kJobs] = {
    {SceneSummon::kCountWarrior, "GET_WR_CARD_CONFIRM", &withoutType<&HttpRequest::ShopNew::warriorPack>},
    {SceneSummon::kCountMage, "GET_WZ_CARD_CONFIRM", &withoutType<&HttpRequest::ShopNew::magePack>},
    {SceneSummon::kCountArcher, "GET_AR_CARD_CONFIRM", &withoutType<&HttpRequest::ShopNew::archerPack>},
    {SceneSummon::kCountThief, "GET_TH_CARD_CONFIRM", &withoutType<&HttpRequest::ShopNew::thiefPack>},
};

// Looks the job up afresh from the static at each step, so the price check, the dialog and the
// request agree on one pack. An index outside 0 to 3 gives null.
const JobRequest* chosenJob() {
    const int job = SceneSummon::buyJobPackIndex;
    return job >= 0 && job < SceneSummon::kJobs ? &kJobRequests[job] : nullptr;
}

// Gives 0 for a null sender or one that is not a node, which is also the tag of a pack's first
// row.
int tagOf(g2d::Ref* sender) {
    auto* node = dynamic_cast<g2d::Node*>(sender);
    return node ? node->getTag() : 0;
}

// The price row a member's price check reads: the pressed row, or row 0 of the one-price packs; null
// when the server sent no such row.
const ShopNewPriceModel* checkedPrice(const MemberRow& row) {
    int countdown = row.countdown;
    // The Job row names the warrior slot as a placeholder; the slot that counts is the chosen
    // job's.
    if (row.tag == TagStore::Job) {
        const JobRequest* job = chosenJob();
        if (job == nullptr) return nullptr;
        countdown = job->countdown;
    }
    const ShopNewPriceInfoModel& slot = SceneSummon::slotOf(countdown);
    const int index = row.tag == TagStore::Product ? SceneSummon::buyProductID : 0;
    // With three prices, indexes 0 to 2 pass; a tag of -1 or 3 gives null, and the press then ends
    // without a dialog.
    if (index < 0 || static_cast<std::size_t>(index) >= slot.table.size()) return nullptr;
    return &slot.table[static_cast<std::size_t>(index)];
}

}  // namespace

// --- the road -------------------------------------------------------------------------------------

void SceneSummon::openPurchase(Member member, g2d::Ref* sender) {
    // Tested before anything is stored, so a press during the tutorial leaves the remembered row
    // as it was.
    if (SceneTuto::saveIndexTutorial != 0) return;
    const MemberRow& row = rowOf(member);
    // The tag has to be stored before the price check, which reads it back through `checkedPrice`,
    // and must outlast the dialog, because the confirm press has a different sender.
    if (row.tag == TagStore::Product) buyProductID = tagOf(sender);
    if (row.tag == TagStore::Job) buyJobPackIndex = tagOf(sender);
    if (row.priceCheck) {
        const ShopNewPriceModel* price = checkedPrice(row);
        if (price == nullptr || !SceneShop::checkPrice(*price)) return;
    }
    if (member == Member::Heart) {
        openHeartDialog();
        return;
    }
    const char* text = row.text;
    if (row.tag == TagStore::Job) {
        // With the price check on, a bad job index has already returned above; this test keeps the
        // dereference below valid should the check be switched off for job packs.
        const JobRequest* job = chosenJob();
        if (job == nullptr) return;
        text = job->text;
    }
    PopupDialog::addConfirmDialog(this, vu::text("SHOP", "DIALOG_BUY"), vu::text(row.group, text), this,
                                  row.sender);
}

// The heart summon's confirm dialog is built by hand and kept by the screen.
void SceneSummon::openHeartDialog() {
    // `addChild` hands the dialog to the screen; `dialog_` merely points at the newest one.
    dialog_ = PopupDialog::create();
    addChild(dialog_, PopupDialog::kDepth);
    // Hidden while its type, action and texts are filled in, then shown complete.
    dialog_->setVisible(false);
    dialog_->setType(2);
    dialog_->setAction(1, this, menu_selector(SceneSummon::cbBuyFriend));
    dialog_->setTitle(vu::text("SHOP", "DIALOG_BUY"));
    dialog_->setContent(vu::text("SHOP", "DIALOG_FRIEND_CHEST"));
    dialog_->setVisible(true);
}

// Uses the statics left by `openPurchase`. For the favourite and job packs `buyProductID` may
// still hold an earlier press; that does no harm, as `withoutType` throws the type away.
void SceneSummon::sendPurchase(Member member) {
    const MemberRow& row = rowOf(member);
    Send send = row.send;
    if (row.tag == TagStore::Job) {
        const JobRequest* job = chosenJob();
        // Leaves before the loading bar goes up, so the screen is not covered for a request that
        // is never sent.
        if (job == nullptr) return;
        send = job->send;
    }
    // Types count from 1 and tags from 0: the second platinum row has tag 1 and sends 2. Heart and
    // DailyFree store no tag, so their fixed types replace this value.
    int type = buyProductID + 1;
    if (member == Member::Heart) type = kHeartSummonType;
    if (member == Member::DailyFree) type = kDailyFreeType;
    vu::showLoadingBar(this);
    send(LoginInfoModel::inst().key, type, this, row.reply);
}

void SceneSummon::cbMoveToSceneReward(g2d::Ref* /*sender*/) {
    // Both values are set before `SceneReward::scene()` is called, so they are already in place
    // while that scene is being built.
    isShopReward = true;
    ScenePuzzle::gameMode = kRewardGameMode;
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

// --- the members ----------------------------------------------------------------------------------

#define KRV_SUMMON_MEMBER(MEMBER, DIALOG, SENDER, REPLY)                                              \
    void SceneSummon::DIALOG(g2d::Ref* sender) {                                                      \
        openPurchase(Member::MEMBER, sender);                                                         \
    }                                                                                                 \
    void SceneSummon::SENDER(g2d::Ref* /*sender*/) {                                                  \
        sendPurchase(Member::MEMBER);                                                                 \
    }                                                                                                 \
    void SceneSummon::REPLY(const std::string& error, const Json::Value& /*data*/) {                  \
        SceneShop::purchaseReply(error, this, this, menu_selector(SceneSummon::cbMoveToSceneReward)); \
    }

// Each line defines a member's three handlers: dialog, send and reply. A new pack needs such a
// line as well as its enum value and its table row. DailyFree is absent because the macro would
// demand a dialog handler for it.
KRV_SUMMON_MEMBER(PlatinumCard, cbBuyPlatinumPackDialog, cbBuyPlatinumPack, ncbBuyPlatinumPack)
KRV_SUMMON_MEMBER(GoldCard, cbBuyGoldPackDialog, cbBuyGoldPack, ncbBuyGoldPack)
KRV_SUMMON_MEMBER(Heart, cbBuyNormalHeartDialog, cbBuyFriend, ncbBuyNormal)
KRV_SUMMON_MEMBER(SilverCard, cbBuySilverPackDialog, cbBuySilverPack, ncbBuySilverPack)
KRV_SUMMON_MEMBER(PlatinumItem, cbBuyPlatinumEquipPackDialog, cbBuyPlatinumEquipPack, ncbBuyPlatinumEquipPack)
KRV_SUMMON_MEMBER(GoldItem, cbBuyGoldEquipPackDialog, cbBuyGoldEquipPack, ncbBuyGoldEquipPack)
KRV_SUMMON_MEMBER(SilverItem, cbBuySilverEquipPackDialog, cbBuySilverEquipPack, ncbBuySilverEquipPack)
KRV_SUMMON_MEMBER(HotCard, cbBuyHotCardPackDialog, cbBuyHotCardPack, ncbBuyHotCardPack)
KRV_SUMMON_MEMBER(HotItem, cbBuyHotEquipPackDialog, cbBuyHotEquipPack, ncbBuyHotEquipPack)
KRV_SUMMON_MEMBER(Job, cbBuyJobPackDialog, cbBuyJopPack, ncbBuyJobPack)
KRV_SUMMON_MEMBER(UR, cbBuyURPackDialog, cbBuyURPack, ncbBuyURPack)
KRV_SUMMON_MEMBER(SR, cbBuySRPackDialog, cbBuySRPack, ncbBuySRPack)

#undef KRV_SUMMON_MEMBER

// The daily free summon has no dialog and no tutorial gate.
void SceneSummon::cbGetFreeNormal(g2d::Ref* /*sender*/) {
    sendPurchase(Member::DailyFree);
}

// Written out by hand, but it treats the reply just as the macro's handlers do.
void SceneSummon::ncbGetFreeNormal(const std::string& error, const Json::Value& /*data*/) {
    SceneShop::purchaseReply(error, this, this, menu_selector(SceneSummon::cbMoveToSceneReward));
}

}  // namespace KRV
