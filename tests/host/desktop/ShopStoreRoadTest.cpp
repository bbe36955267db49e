// The store road end to end: the desktop store's answer, the demo world's answer to the receipt and
// the transport between them. Each road ends with the store's charges, the world's grants and gems,
// the orders kept on the device and the orders the store was told to finish: every charge is granted
// once or kept, and only a refused receipt is finished without a grant.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "data/model/ShopNewPricesModel.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "host/server/DemoWorld.h"
#include "host/server/Envelope.h"
#include "host/server/GameServer.h"
#include "host/server/world/WorldInvariants.h"
#include "net/ShopStore.h"
#include "scenes/economy/SceneShop.h"
#include "tests/support/FingerReach.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLoadingBar.h"

namespace {

using KRV::SceneShop;

const std::string kBuyGemPath = "/vobrkdnn11/vobrkshop/shop_buyGem";
constexpr int kRow = 1;

class ShopStoreRoadTest : public krvtest::StartRoadFixture {
  public:
    void SetUp() override {
        StartRoadFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SceneShop::mode = SceneShop::kPageGems;
        ASSERT_EQ(play("open SceneShop\nwait 20\nexpect SceneShop\n"), "");
        pressIfShown("BUTTON", "OK");  // the first visit's search key
    }
    int worldGems() { return worldInt("cash"); }
    static int packageGems(int row = kRow) {
        const GemTableRow& package = ShopNewPricesModel::inst().gemTable.rows[static_cast<std::size_t>(row)];
        return package.count + package.bonus;
    }
    size_t finished() const { return harness_->services().finishedOrders().size(); }
    size_t gemRequests() const { return harness_->server().requestsTo(kBuyGemPath).size(); }
    // What the roads count, across host restarts: the store's book and the world's grants.
    size_t charges() const { return harness_->services().storeLedger().charges().size(); }
    int finishes() const {
        int total = 0;
        const krvhost::StoreLedger ledger = harness_->services().storeLedger();
        for (const auto& charge : ledger.charges()) total += charge.finishes;
        return total;
    }
    size_t grants() {
        size_t granted = 0;
        harness_->server().withWorld([&](krvserver::DemoWorld& world) {
            granted = krvserver::grantedStoreOrders(world.state()).size();
        });
        return granted;
    }
    static size_t pending() { return ShopStore::instance().pendingOrders().size(); }
    void store(const char* word) { ASSERT_TRUE(harness_->services().setStoreAnswer(word)) << word; }
    // A finger on the BUY of a package row of the gem page, whatever covers it.
    void tapBuy(int package) {
        auto* shop = dynamic_cast<SceneShop*>(harness_->runningScreen());
        ASSERT_NE(shop, nullptr);
        vu::TableView* list = shop->getList();
        for (int i = 0; i < list->childrenCount(); ++i) {
            vu::Button* buy = krvtest::buttonWithCaption(list->childAtIndex(i), vu::text("BUTTON", "BUY"));
            if (buy == nullptr || buy->getTag() != package) continue;
            list->moveToContent(i);
            harness_->runFrames(2);
            // On purpose a tap on the spot, not a checked one: a second BUY while the store is open
            // lands on the spinner that covers the page, and the road checks that it does nothing.
            harness_->host().tapNode(buy);
            harness_->runFrames(1);
            return;
        }
        FAIL() << "no BUY for package " << package;
    }
    // Frames for the store's answer, the grant request and its reply.
    void settleDown() { harness_->runFrames(40); }
    int dialogsShowing(const std::string& text) const {
        int count = 0;
        for (g2d::Node* child : harness_->runningScreen()->getChildren())
            if (auto* dialog = dynamic_cast<KRV::PopupDialog*>(child); dialog && dialog->isOpen())
                count += krvtest::showsText(dialog, text) ? 1 : 0;
        return count;
    }

    // --- the roads ------------------------------------------------------------------------------
    void doubleTap() {
        store("late");
        tapBuy(kRow);
        EXPECT_TRUE(vu::isVisibleLoadingBar()) << "the spinner covers the page while the store is open";
        tapBuy(kRow);
        EXPECT_EQ(harness_->services().storeProducts().size(), 1u) << "the second tap reached no BUY";
        store("deliver");
        settleDown();
    }
    void twoPackages() {
        store("late");
        tapBuy(kRow);
        tapBuy(kRow + 1);
        store("deliver");
        settleDown();
        ASSERT_TRUE(pressIfShown("BUTTON", "OK")) << "the first package's success";
        store("success");
        tapBuy(kRow + 1);
        settleDown();
    }
    void answeredTwice() {
        store("twice");
        tapBuy(kRow);
        settleDown();
    }
    // The log-in sends the order again while its first request is on its way: two grant replies.
    void replayedGrantReply() {
        store("success");
        tapBuy(kRow);
        ASSERT_TRUE(harness_->runUntil([] { return pending() == 1; }, 20));
        ShopStore::instance().onLoggedIn();
        settleDown();
    }
    void invalidReceipt() {
        store("refuse");
        tapBuy(kRow);
        settleDown();
    }
    // The refusal echoes nothing: the request it answers names the order.
    void refusedNamingNoOrder() {
        harness_->server().setRoute(kBuyGemPath, [](const std::string&, const krvserver::FormBody&) {
            return krvserver::Envelope::error(ShopStore::kRefused);
        });
        invalidReceipt();
        healTransport();
    }
    void serverFails() {
        harness_->server().setRoute(kBuyGemPath, [](const std::string&, const krvserver::FormBody&) {
            return krvserver::Envelope::error("1");
        });
        store("success");
        tapBuy(kRow);
        settleDown();
        healTransport();
    }
    bool pressIfShown(const char* group, const char* key) {
        for (const auto& button : krvhost::ScreenQuery::buttonsShowing(vu::text(group, key)))
            if (button.usable && krvtest::FingerReach::of(button.node).reachable()) {
                harness_->tapNode(button.node);
                harness_->runFrames(10);
                return true;
            }
        return false;
    }
    bool dialogShows(const std::string& text) const {
        for (g2d::Node* child : harness_->runningScreen()->getChildren())
            if (auto* dialog = dynamic_cast<KRV::PopupDialog*>(child); dialog && dialog->isOpen())
                if (krvtest::showsText(dialog, text)) return true;
        return false;
    }
    // Buys the package with the store answering so; the frames for the store, the request and the reply.
    void buy(const char* storeAnswer) {
        ASSERT_TRUE(harness_->services().setStoreAnswer(storeAnswer));
        ShopStore::instance().buy(kRow);
        harness_->runFrames(40);
    }
    // The world grants, but its reply never reaches the device.
    void loseReplies() {
        krvserver::GameServer& server = harness_->server();
        server.setRoute(kBuyGemPath, [&server](const std::string& path, const krvserver::FormBody& form) {
            server.withWorld([&](krvserver::DemoWorld& world) { world.handle(path, form); });
            return std::string();
        });
    }
    // The request never reaches the world.
    void loseRequests() {
        harness_->server().setRoute(
            kBuyGemPath, [](const std::string&, const krvserver::FormBody&) { return std::string(); });
    }
    void healTransport() { harness_->server().setRoute(kBuyGemPath, nullptr); }
};

TEST_F(ShopStoreRoadTest, EachAnswerEndsWithTheGemsTheStoredOrdersAndTheFinishCalls) {
    struct Case {
        const char* name;
        const char* store;
        void (ShopStoreRoadTest::*transport)();  // null: the world answers
        bool granted;
        size_t requests;
        size_t kept;           // orders left on the device
        size_t finishes;       // orders the store was told to finish
        const char* alertKey;  // SHOP text of the alert, or null
    } cases[] = {
        {"paid, granted", "success", nullptr, true, 1, 0, 1, "BUY_SUCCESS"},
        {"paid, receipt refused", "refuse", nullptr, false, 1, 0, 1, nullptr},
        {"paid, reply lost", "success", &ShopStoreRoadTest::loseReplies, true, 1, 1, 0, nullptr},
        {"paid, request lost", "success", &ShopStoreRoadTest::loseRequests, false, 1, 1, 0, nullptr},
        {"cancelled", "cancel", nullptr, false, 0, 0, 0, nullptr},
        {"store failed", "fail", nullptr, false, 0, 0, 0, "STORE_FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gems = worldGems();
        const size_t requests = gemRequests();
        const size_t finishes = finished();
        if (c.transport) (this->*c.transport)();
        buy(c.store);
        EXPECT_EQ(worldGems(), gems + (c.granted ? packageGems() : 0));
        EXPECT_EQ(gemRequests() - requests, c.requests);
        EXPECT_EQ(ShopStore::instance().pendingOrders().size(), c.kept);
        EXPECT_EQ(finished() - finishes, c.finishes);
        // Cancelled is the player's own choice: no dialog; every other road tells the player.
        EXPECT_EQ(krvhost::ScreenQuery::dialogOpen(), c.store != std::string("cancel"));
        if (c.alertKey) {
            EXPECT_TRUE(dialogShows(vu::text("SHOP", c.alertKey)));
        }
        if (c.kept > 0) {
            // The network alert's RETRY once the line is back: the world settles the order, once.
            healTransport();
            EXPECT_TRUE(pressIfShown("BUTTON", "RETRY"));
            harness_->runFrames(30);
            EXPECT_TRUE(ShopStore::instance().pendingOrders().empty());
            EXPECT_EQ(finished() - finishes, 1u);
            EXPECT_EQ(worldGems(), gems + packageGems());
        }
        while (pressIfShown("BUTTON", "OK")) {
        }
    }
}

TEST_F(ShopStoreRoadTest, EveryRoadFromBuyEndsWithEachChargeGrantedOnceOrKept) {
    struct Road {
        const char* name;
        void (ShopStoreRoadTest::*play)();
        size_t charges;
        size_t grants;
        size_t pending;
        int finished;
        size_t requests;
        int gems;              // packages of kRow granted, and of the row after it
        int successes;         // "purchase succeeded" alerts
        const char* alertKey;  // the one other SHOP alert, or null
    } roads[] = {
        {"double tap", &ShopStoreRoadTest::doubleTap, 1, 1, 0, 1, 1, packageGems(), 1, nullptr},
        {"two packages", &ShopStoreRoadTest::twoPackages, 2, 2, 0, 2, 2,
         packageGems() + packageGems(kRow + 1), 1, nullptr},
        {"answered twice", &ShopStoreRoadTest::answeredTwice, 1, 1, 0, 1, 1, packageGems(), 1, nullptr},
        {"replayed grant reply", &ShopStoreRoadTest::replayedGrantReply, 1, 1, 0, 1, 2, packageGems(), 1,
         nullptr},
        {"invalid receipt", &ShopStoreRoadTest::invalidReceipt, 1, 0, 0, 1, 1, 0, 0, "STORE_REFUSED"},
        {"refusal naming no order", &ShopStoreRoadTest::refusedNamingNoOrder, 1, 0, 0, 1, 1, 0, 0,
         "STORE_REFUSED"},
        {"server error", &ShopStoreRoadTest::serverFails, 1, 0, 1, 0, 1 + ShopStore::kResends, 0, 0,
         "STORE_PENDING"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const size_t charged = charges();
        const size_t granted = grants();
        const int done = finishes();
        const size_t requests = gemRequests();
        const int gems = worldGems();
        (this->*road.play)();
        EXPECT_EQ(charges() - charged, road.charges);
        EXPECT_EQ(grants() - granted, road.grants);
        EXPECT_EQ(pending(), road.pending);
        EXPECT_EQ(finishes() - done, road.finished);
        EXPECT_EQ(gemRequests() - requests, road.requests);
        EXPECT_EQ(worldGems() - gems, road.gems);
        EXPECT_EQ(dialogsShowing(vu::text("SHOP", "BUY_SUCCESS")), road.successes);
        if (road.alertKey) {
            EXPECT_EQ(dialogsShowing(vu::text("SHOP", road.alertKey)), 1);
        }
        EXPECT_FALSE(vu::isVisibleLoadingBar());
        EXPECT_FALSE(ShopStore::instance().purchaseOpen());
        if (road.pending > 0) {
            // Kept for the next log-in, which sends it with its resends restored.
            ShopStore::instance().onLoggedIn();
            settleDown();
            EXPECT_EQ(pending(), 0u);
            EXPECT_EQ(grants() - granted, road.pending);
        }
        while (pressIfShown("BUTTON", "OK")) {
        }
        const auto broken = harness_->services().storeLedger().unsettled(
            [this] {
                std::set<std::string> ids;
                harness_->server().withWorld(
                    [&](krvserver::DemoWorld& world) { ids = krvserver::grantedStoreOrders(world.state()); });
                return ids;
            }(),
            {});
        EXPECT_TRUE(broken.empty()) << broken.front();
    }
}

// The store charged, and the app ended before its answer: the next process gets the order from the
// store, keeps it before the log-in and has it granted once after.
TEST_F(ShopStoreRoadTest, AnOrderChargedBeforeARestartIsAnsweredToTheNextProcessAndGrantedOnce) {
    const int gems = worldGems() + packageGems();
    store("restart");
    tapBuy(kRow);
    settleDown();
    EXPECT_EQ(charges(), 1u);
    EXPECT_EQ(pending(), 0u) << "no answer in this process";
    EXPECT_EQ(ShopStore::instance().askedRow(), kRow) << "saved before the store was asked";
    EXPECT_TRUE(vu::isVisibleLoadingBar());

    restartOnSameDevice();
    ASSERT_TRUE(harness_->runUntil([this] { return finishes() > 0; }, 1500));
    harness_->runFrames(20);
    EXPECT_EQ(charges(), 1u);
    EXPECT_EQ(grants(), 1u);
    EXPECT_EQ(finishes(), 1);
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(ShopStore::instance().askedRow(), -1);
    EXPECT_EQ(worldGems(), gems);
}

TEST_F(ShopStoreRoadTest, AnOrderWhoseReplyWasLostIsGrantedOnceAfterARestart) {
    const int granted = worldGems() + packageGems();
    loseReplies();
    buy("success");
    ASSERT_EQ(ShopStore::instance().pendingOrders().size(), 1u);
    EXPECT_EQ(finished(), 0u);
    EXPECT_EQ(worldGems(), granted) << "the world granted before the reply was lost";

    // The app is closed and started again on the same device: the log-in sends the order again.
    restartOnSameDevice();
    ASSERT_TRUE(harness_->runUntil([this] { return finished() > 0; }, 1500));
    harness_->runFrames(20);
    EXPECT_EQ(gemRequests(), 1u) << "sent again once";
    EXPECT_TRUE(ShopStore::instance().pendingOrders().empty());
    EXPECT_EQ(finished(), 1u);
    EXPECT_EQ(worldGems(), granted) << "granted once";
}

}  // namespace
