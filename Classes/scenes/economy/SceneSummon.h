/*
 * Draws one of three pages of summon packs and carries a press on a row through to a pack request
 * and its outcome. A page method appends rows to the list; a buy button calls a `...Dialog`
 * handler, which notes the row, checks the price for some packs and asks for confirmation. The
 * confirm handler then sends the request, and an `ncb...` handler takes the reply. The pressed row
 * is held in statics between those steps, so the dialog handler has to run before the send
 * handler. The page methods also store their countdown labels by slot, so that a label can be
 * found again.
 */
#pragma once

#include <json/json.h>

#include <array>
#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

// Declared outside KRV because the price models live in the global namespace; inside it these
// lines would name two different types.
class ShopNewPriceInfoModel;
class ShopNewPriceModel;

namespace KRV {

class PopupDialog;

// The summon screen: card packs, equipment packs and the time-limited special offers, each page
// drawn from the summon prices the server sends on every visit. Other screens set `mode` and switch
// to scene(); a tab, a purchase's hand-off and the help button replace the whole screen.
//
// Sections, in this order, each in its own file:
//   set-up, entry, page frame, ticks                    scenes/economy/SceneSummon.cpp
//   row kinds, card page, equipment page, special page  scenes/economy/SceneSummonPages.cpp
//   purchases                                           scenes/economy/SceneSummonBuy.cpp
class SceneSummon : public SceneTabMenuBase {
  public:
    // --- set-up, entry, page frame, ticks ---------------------------------------------------------------
    static constexpr const char* kName = "SceneSummon";
    static constexpr int kSearchKey = 3;
    static constexpr int kHelpTopic = 7;
    static constexpr int kPricesType = 2;
    static constexpr float kTickSeconds = 0.04f;

    enum Page : int { kPageCard = 0, kPageEquip = 1, kPageSpecial = 2 };
    // The countdown slots, in the order the page ticks walk them.
    enum Countdown : int {
        kCountPlatinumCard,
        kCountGoldCard,
        kCountSilverCard,
        kCountPlatinumItem,
        kCountGoldItem,
        kCountSilverItem,
        kCountFavoriteCard,
        kCountFavoriteItem,
        kCountWarrior,
        kCountMage,
        kCountArcher,
        kCountThief,
        kCountUR,
        kCountSR,
        // Kept last so that its value, 14, is the length of `countdowns_`; a new slot goes above
        // it.
        kCountdownSlots,
    };
    // The value is at once the tag of a job pack's button, the content of `buyJobPackIndex` and
    // the index into the job tables of the page and purchase code, so those tables must keep this
    // order.
    enum Job : int { kJobWarrior, kJobMage, kJobArcher, kJobThief, kJobs };

    static int mode;
    static bool isPageLock;
    static SceneSummon* staticSceneSummon;
    // The tag of the pressed row; the pack requests send it plus 1.
    static int buyProductID;
    // Written from the pressed button's tag when the dialog opens and read again when the player
    // confirms. It is checked against 0 to `kJobs` - 1 before it is used as an index.
    static int buyJobPackIndex;
    // Set to true just before the change to the reward scene.
    static bool isShopReward;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneSummon* create();
    ~SceneSummon() override;

    void onEnter() override;
    void onExit() override;

    void cbTabCard(g2d::Ref* sender);
    void cbTabEquip(g2d::Ref* sender);
    void cbTabSpecial(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;
    void ncbGetPrice(const std::string& error, const Json::Value& data);

    // The product slot a countdown belongs to.
    static ShopNewPriceInfoModel& slotOf(int countdown);
    bool SetUpdateTimeLabel(g2d::LabelTTF* label, const std::string& endDate);
    void InitUpdateLabel();
    void tickUpdateTIme_Card(float dt);
    void tickUpdateTIme_Equip(float dt);
    void tickUpdateTIme_Special(float dt);

    vu::TableView* getList() const { return list_; }
    // The slot is not checked against the array's bounds, so it must be 0 to `kCountdownSlots` -
    // 1. The result is null for a slot that has had no label stored.
    g2d::LabelTTF* getCountdownLabel(int slot) const { return countdowns_[static_cast<std::size_t>(slot)]; }
    g2d::LabelTTF* getTicketLabel() const { return ticketLabel_; }
    int getPageBuilds() const { return pageBuilds_; }

    // --- row kinds, card page, equipment page, special page -----------------------------------------------
    // The sale badge's text: the share taken off the price, truncated; "" when there is none to show.
    static std::string discountText(const ShopNewPriceModel& price);

    // The three page methods append their rows to `list` in drawing order and clear nothing first,
    // so a second call on the same list would double the page.
    void showCardMenu(vu::TableView* list);
    void showEquipMenu(vu::TableView* list);
    void showSpecialMenu(vu::TableView* list);

    // --- purchases -------------------------------------------------------------------------------------
    enum class Member {
        PlatinumCard,
        GoldCard,
        Heart,
        SilverCard,
        DailyFree,
        PlatinumItem,
        GoldItem,
        SilverItem,
        HotCard,
        HotItem,
        Job,
        UR,
        SR,
    };

    // First step of a purchase: these handlers sit on the rows' buttons, take the row from the
    // sender's tag where the pack has several prices, and open the confirm dialog.
    void cbBuyPlatinumPackDialog(g2d::Ref* sender);
    void cbBuyGoldPackDialog(g2d::Ref* sender);
    void cbBuySilverPackDialog(g2d::Ref* sender);
    void cbBuyNormalHeartDialog(g2d::Ref* sender);
    void cbBuyPlatinumEquipPackDialog(g2d::Ref* sender);
    void cbBuyGoldEquipPackDialog(g2d::Ref* sender);
    void cbBuySilverEquipPackDialog(g2d::Ref* sender);
    void cbBuyHotCardPackDialog(g2d::Ref* sender);
    void cbBuyHotEquipPackDialog(g2d::Ref* sender);
    void cbBuyJobPackDialog(g2d::Ref* sender);
    void cbBuyURPackDialog(g2d::Ref* sender);
    void cbBuySRPackDialog(g2d::Ref* sender);

    // Second step: the confirm dialog calls these. They ignore their sender, since it is no longer
    // the row's button, and rely on what the first step stored.
    void cbBuyPlatinumPack(g2d::Ref* sender);
    void cbBuyGoldPack(g2d::Ref* sender);
    void cbBuySilverPack(g2d::Ref* sender);
    void cbBuyFriend(g2d::Ref* sender);
    void cbBuyPlatinumEquipPack(g2d::Ref* sender);
    void cbBuyGoldEquipPack(g2d::Ref* sender);
    void cbBuySilverEquipPack(g2d::Ref* sender);
    void cbBuyHotCardPack(g2d::Ref* sender);
    void cbBuyHotEquipPack(g2d::Ref* sender);
    void cbBuyJopPack(g2d::Ref* sender);
    void cbBuyURPack(g2d::Ref* sender);
    void cbBuySRPack(g2d::Ref* sender);
    // Goes straight to the request, with no dialog step before it.
    void cbGetFreeNormal(g2d::Ref* sender);

    // Third step: a reply's error text goes to the shop's shared reply handling along with the way
    // to the reward screen; the reply's data is not read here.
    void ncbBuyPlatinumPack(const std::string& error, const Json::Value& data);
    void ncbBuyGoldPack(const std::string& error, const Json::Value& data);
    void ncbBuySilverPack(const std::string& error, const Json::Value& data);
    void ncbBuyNormal(const std::string& error, const Json::Value& data);
    void ncbGetFreeNormal(const std::string& error, const Json::Value& data);
    void ncbBuyPlatinumEquipPack(const std::string& error, const Json::Value& data);
    void ncbBuyGoldEquipPack(const std::string& error, const Json::Value& data);
    void ncbBuySilverEquipPack(const std::string& error, const Json::Value& data);
    void ncbBuyHotCardPack(const std::string& error, const Json::Value& data);
    void ncbBuyHotEquipPack(const std::string& error, const Json::Value& data);
    void ncbBuyJobPack(const std::string& error, const Json::Value& data);
    void ncbBuyURPack(const std::string& error, const Json::Value& data);
    void ncbBuySRPack(const std::string& error, const Json::Value& data);
    void cbMoveToSceneReward(g2d::Ref* sender);

    // The dialog that the heart summon builds by hand, or null if none has been stored.
    PopupDialog* getConfirmDialog() const { return dialog_; }

  protected:
    SceneSummon() = default;

  private:
    // page frame, ticks
    void buildPage();
    bool tickCountdowns(int first, int last);
    void rebuildWhenEnded(int page, int first, int last, g2d::SEL_SCHEDULE tick);
    static void openPageFromTab(int page);

    // row kinds
    struct PriceRowLook;
    struct PackSection;
    void addBanner(vu::TableView* list, const char* fileFormat);
    void addHeader(vu::TableView* list, const std::string& caption, const g2d::Color3B& colour);
    void addGradeLine(vu::TableView* list, const char* grade, const g2d::Color3B& colour, const char* kind);
    void addSaleRow(vu::TableView* list, const ShopNewPriceInfoModel& slot, int countdown);
    void addTicketRow(vu::TableView* list, int tickets);
    vu::TableNode* addPriceRow(vu::TableView* list, const ShopNewPriceModel& price, const PriceRowLook& look);
    void addPriceCell(vu::TableNode* row, const ShopNewPriceModel& price, bool strikeOnNumber);
    void addSilverCardSection(vu::TableView* list);
    void addDailyFreeRow(vu::TableView* list);
    void addShowcaseBox(vu::TableView* list, bool cards);
    // Returns whether anything was drawn, as does `addGradePack`; the special page needs this to
    // know if it must show its "nothing open" row.
    bool addJobPacks(vu::TableView* list);
    bool addGradePack(vu::TableView* list, bool ur);
    void addNothingOpenRow(vu::TableView* list);
    void addPackSection(vu::TableView* list, const PackSection& section);

    // purchases
    void openPurchase(Member member, g2d::Ref* sender);
    void openHeartDialog();
    void sendPurchase(Member member);

    vu::TableView* list_ = nullptr;
    PopupDialog* dialog_ = nullptr;
    // Plain pointers to labels that sit in the page's rows. They do not keep a label alive, so
    // they are of use only as long as those rows exist.
    std::array<g2d::LabelTTF*, kCountdownSlots> countdowns_{};
    g2d::LabelTTF* ticketLabel_ = nullptr;
    // Right-hand parts of a price row are placed back from this width: at 300 the button is at x
    // 275 and the price ends at x 202.
    float rowWidth_ = 300;
    int pageBuilds_ = 0;
};

}  // namespace KRV
