#pragma once

#include <json/json.h>

#include <array>
#include <cstdint>
#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

class ShopNewPriceInfoModel;
class ShopNewPriceModel;

namespace KRV {

class PopupDialog;

// The shop: the gem page with the store's packages and the offer wall, the wine page with the stamina
// refills and the etc page with lamps, battle coins, devil tickets and gold. Other screens set `mode`
// (and `isPageLock`, `contentIndex`) and switch to scene(); every tab change builds a new shop, so each
// page starts from a fresh price list.
//
// Sections, in this order, each in its own file:
//   set-up, entry, page frame, countdown, go-to-gems   scenes/economy/SceneShop.cpp
//   gem page, offer wall, store purchases              scenes/economy/SceneShopGems.cpp
//   row kinds, wine page, etc page                     scenes/economy/SceneShopRows.cpp
//   purchases, refills                                 scenes/economy/SceneShopPurchases.cpp
class SceneShop : public SceneTabMenuBase {
  public:
    // --- set-up, entry, page frame, countdown, go-to-gems ---------------------------------------------
    static constexpr const char* kName = "SceneShop";
    static constexpr int kSearchKey = 3;
    static constexpr int kHelpTopic = 7;
    static constexpr int kPricesType = 1;
    static constexpr float kTickSeconds = 0.04f;

    enum Page : int { kPageGems = 0, kPageWine = 1, kPageEtc = 2 };
    // The countdown slots of the price table, in row order (wine page, then etc page).
    enum Countdown : int {
        kCountSpecialWine,
        kCountWine,
        kCountBattleWine,
        kCountHellWine,
        kCountSpecialEtc,
        kCountRamp,
        kCountBattleCoin,
        kCountDevilTicket,
        kCountGold,
        kCountdownSlots,
    };
    enum CountLabel : int {
        kLabelWine,
        kLabelBattleWine,
        kLabelHellWine,
        kLabelBattleCoin,
        kLabelDevilTicket,
        kCountLabels,
    };

    static int mode;
    static bool isPageLock;
    static int contentIndex;
    static SceneShop* staticSceneShop;
    static bool isShopReward;
    // The one-day double gold-pack offer is pending (premium-chest replies write it).
    static bool israndomTwiceEvent;
    // The chosen rows; requests send the row plus 1.
    static int buyWineIndex;
    static int buyRampIndex;
    static int buyBattleCoinIndex;
    static int buyGoldIndex;
    static int buyGemIndex;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneShop* create();
    ~SceneShop() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    void cbTabGem(g2d::Ref* sender);
    void cbTabWine(g2d::Ref* sender);
    void cbTabEtc(g2d::Ref* sender);
    void cbReloadScene(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void ncbGetPrice(const std::string& error, const Json::Value& data);

    // The countdown text for the seconds left; false once nothing is left.
    static std::string countdownText(std::int64_t remaining);
    bool SetUpdateTimeLabel(g2d::LabelTTF* label, const std::string& endDate);
    void InitUpdateLabel();
    void tickUpdateTIme_Wine(float dt);
    void tickUpdateTIme_Etc(float dt);

    // A confirm dialog on the current layer leading to the gem page.
    static void GoToBuyGemDialog();
    // The gem tab's action from any screen (the tutorial gate, then the gem page).
    static void openGemPage(g2d::Ref* sender);

    vu::TableView* getList() const { return list_; }
    g2d::LabelTTF* getCountdownLabel(int slot) const { return countdowns_[static_cast<std::size_t>(slot)]; }
    g2d::LabelTTF* getCountLabel(int slot) const { return counts_[static_cast<std::size_t>(slot)]; }
    int getPageBuilds() const { return pageBuilds_; }

    // --- gem page, offer wall, store purchases --------------------------------------------------------
    static constexpr int kGemPackages = 7;
    enum class Currency { Dollar, Won, Yen, Euro };

    static Currency currencyFor(int marketInfo, const std::string& country);
    static std::string gemPriceText(Currency currency, int row);
    // "" for rows without a badge.
    static std::string gemBadgeText(int row);

    void showGemMenu(vu::TableView* list);
    void cbFreeGemDialog(g2d::Ref* sender);
    // The offer wall's end: an OK dialog with the gems earned on the running scene; no shop needed.
    static void freeGemDialogEnd(int gems);
    void cbBuyGem(g2d::Ref* sender);

    // --- row kinds, wine page, etc page ---------------------------------------------------------------
    void showWineMenu(vu::TableView* list);
    void showEtcMenu(vu::TableView* list);

    // --- purchases, refills ---------------------------------------------------------------------------
    // The purchase members of the wine and etc pages.
    enum class Member {
        SpecialWine,
        Wine,
        BattleWine,
        HellWine,
        SpecialEtc,
        Ramp,
        BattleCoin,
        DevilTicket,
        Gold
    };

    void cbBuyWineSpecialDialog(g2d::Ref* sender);
    void cbBuyWineSpecial(g2d::Ref* sender);
    void ncbBuyWineSpecial(const std::string& error, const Json::Value& data);
    void cbBuyWineDialog(g2d::Ref* sender);
    void cbBuyWine(g2d::Ref* sender);
    void ncbBuyWine(const std::string& error, const Json::Value& data);
    void cbBuyBattleWineDialog(g2d::Ref* sender);
    void cbBuyBattleWine(g2d::Ref* sender);
    void ncbBuyBattleWine(const std::string& error, const Json::Value& data);
    void cbBuyHellWineDialog(g2d::Ref* sender);
    void cbBuyHellWine(g2d::Ref* sender);
    void ncbBuyHellWine(const std::string& error, const Json::Value& data);
    void cbBuyEtcSpecialDialog(g2d::Ref* sender);
    void cbBuyEtcSpecial(g2d::Ref* sender);
    void ncbBuyEtcSpecial(const std::string& error, const Json::Value& data);
    void cbBuyRampDialog(g2d::Ref* sender);
    void cbBuyRamp(g2d::Ref* sender);
    void ncbBuyRamp(const std::string& error, const Json::Value& data);
    void cbBuyBattleCoinDialog(g2d::Ref* sender);
    void cbBuyBattleCoin(g2d::Ref* sender);
    void ncbBuyBattleCoin(const std::string& error, const Json::Value& data);
    void cbBuyDevilTicketDialog(g2d::Ref* sender);
    void cbBuyDevilTicket(g2d::Ref* sender);
    void ncbBuyDevilTicket(const std::string& error, const Json::Value& data);
    void cbBuyCoinDialog(g2d::Ref* sender);
    void cbBuyCoin(g2d::Ref* sender);
    void ncbBuyCoin(const std::string& error, const Json::Value& data);
    void cbMoveToSceneReward(g2d::Ref* sender);

    // The purchase reply rule the random boxes and the summon reuse: the hand-off on success, the
    // "not enough" alerts on those errors.
    static void purchaseReply(const std::string& error, g2d::Node* layer, g2d::Ref* target,
                              g2d::SEL_MenuHandler handOff);
    // The price check of every purchase, the summon's too: true when the player holds the row's sale
    // price in the currency it names; otherwise opens what a shortfall of that currency calls for.
    static bool checkPrice(const ShopNewPriceModel& price);

    // Drinking right after a purchase.
    void cbUseWine(g2d::Ref* sender);
    void ncbWineUse(const std::string& error, const Json::Value& data);
    void cbUseBattleWine(g2d::Ref* sender);
    void ncbUseBattleWine(const std::string& error, const Json::Value& data);
    // The frame's hell-wine refill; the page's count labels follow every refill.
    void cbUseHellWine(g2d::Ref* sender);
    void processUseWine() override;

  protected:
    SceneShop() = default;

  private:
    // set-up, entry, page frame
    void buildPage();
    void rebuildPage();
    void scrollToContentOnce();
    bool tickCountdowns(int first, int last);
    static void openPageFromTab(int page, const char* action);

    // row kinds
    void addSpecialPackRow(vu::TableView* list, const ShopNewPriceInfoModel& slot, int countdown,
                           g2d::SEL_MenuHandler buy);
    vu::TableNode* addHeaderRow(vu::TableView* list, const char* picture, const std::string& title,
                                const std::string& description, int countLabel, const std::string& count);
    void addSaleRow(vu::TableView* list, const ShopNewPriceInfoModel& slot, int countdown);
    struct SmallPicture {
        int rewardKind = 0;           // when no frame is named
        const char* frame = nullptr;  // a sheet frame instead of the reward's picture
        float x = 30;
        float scale = 1;
        float amountX = 45;
    };
    void addPriceRows(vu::TableView* list, const ShopNewPriceInfoModel& slot, const SmallPicture& small,
                      g2d::SEL_MenuHandler buy);
    void addWineSection(vu::TableView* list, int slot);

    // purchases
    void openPurchase(Member member, g2d::Ref* sender);
    void sendPurchase(Member member);
    bool replyFailed(const std::string& error);
    void showMoney();
    void showCount(int slot, const std::string& text);
    void refillOffer(bool needed, g2d::SEL_MenuHandler drink);
    void successAlert();

    vu::TableView* list_ = nullptr;
    PopupDialog* dialog_ = nullptr;
    std::array<g2d::LabelTTF*, kCountdownSlots> countdowns_{};
    std::array<g2d::LabelTTF*, kCountLabels> counts_{};
    int pageBuilds_ = 0;
};

}  // namespace KRV
