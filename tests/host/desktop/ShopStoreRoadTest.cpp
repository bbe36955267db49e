// The store road end to end: the desktop store's answer, the demo world's answer to the receipt and
// the transport between them. Each road ends with the world's gems, the orders kept on the device and
// the orders the store was told to finish: nothing paid is lost, nothing is granted twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/model/ShopNewPricesModel.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "host/server/DemoWorld.h"
#include "host/server/GameServer.h"
#include "net/ShopStore.h"
#include "scenes/economy/SceneShop.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Localization.h"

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
    int worldGems() {
        int gems = 0;
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { gems = world.state().profile["cash"].asInt(); });
        return gems;
    }
    int packageGems() const {
        const GemTableRow& package = ShopNewPricesModel::inst().gemTable.rows[kRow];
        return package.count + package.bonus;
    }
    size_t finished() const { return harness_->services().finishedOrders().size(); }
    size_t gemRequests() const { return harness_->server().requestsTo(kBuyGemPath).size(); }
    bool pressIfShown(const char* group, const char* key) {
        for (const auto& button : krvhost::ScreenQuery::buttonsShowing(vu::text(group, key)))
            if (button.usable) {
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

TEST_F(ShopStoreRoadTest, AnOrderWhoseReplyWasLostIsGrantedOnceAfterARestart) {
    const int granted = worldGems() + packageGems();
    loseReplies();
    buy("success");
    ASSERT_EQ(ShopStore::instance().pendingOrders().size(), 1u);
    EXPECT_EQ(finished(), 0u);
    EXPECT_EQ(worldGems(), granted) << "the world granted before the reply was lost";

    // The app is closed and started again on the same device: the log-in sends the order again.
    harness_.reset();
    krvtest::HostHarness::Options options;
    options.writableDir = device_.file("writable");
    options.installDir = device_.file("app");
    // The stored account's road through the title to the log-in.
    options.scriptFile = KRV_SOURCE_DIR "/host/desktop/demo_home.script";
    harness_ = std::make_unique<krvtest::HostHarness>(options);
    ASSERT_TRUE(harness_->boot()) << harness_->error();
    ASSERT_TRUE(harness_->runUntil([this] { return finished() > 0; }, 1500));
    harness_->runFrames(20);
    EXPECT_EQ(gemRequests(), 1u) << "sent again once";
    EXPECT_TRUE(ShopStore::instance().pendingOrders().empty());
    EXPECT_EQ(finished(), 1u);
    EXPECT_EQ(worldGems(), granted) << "granted once";
}

}  // namespace
