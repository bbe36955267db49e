/*
 * Puts a menu screen on a 320 x 480 window and lets tests run frames, send touches and read back
 * what the app requested or reported. SetUp builds on the pipeline fixture and adds texts,
 * pictures and a logged-in account; a test then grants the pools, enters a screen and acts on it.
 * Touches go through the real dispatcher, either at a bare point or at a node after a check that a
 * finger could reach it. Account, login, dispatcher and analytics are singletons, so what a test
 * writes there is what the app code reads.
 */
#pragma once

#include <source_location>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"
#include "tests/platform/engine/texture/TestFrames.h"
#include "tests/support/FingerReach.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"

namespace menutest {

// One frame's length in seconds, used for both the clock step and the main loop, so 30 ticks move
// the clock by about a second.
constexpr float kFrame = 1.0f / 30;

// A menu screen with nothing of its own, counting the refills it is told about.
class MenuScreen : public KRV::SceneTabMenuBase {
  public:
    // init() runs before the tab and view type are stored, so it cannot depend on them; they take
    // effect in onEnter. The result is autoreleased, so the caller must add it to a parent to keep
    // it.
    static MenuScreen* create(int tab, int viewType) {
        auto* screen = new MenuScreen();
        screen->init();
        screen->tab_ = tab;
        screen->viewType_ = viewType;
        screen->setName("MenuScreen");
        return g2d::autoreleased(screen);
    }
    void onEnter() override {
        // Both values are handed over before the base call, so that the base enters with the
        // requested tab and view type already in place.
        tabIndex = tab_;
        _viewType = viewType_;
        KRV::SceneTabMenuBase::onEnter();
    }
    // Only counts, in place of the base's own handling, so a test can tell that a refill was
    // announced once, or not at all after a failed one.
    void processUseWine() override { ++refills; }
    int refills = 0;

  private:
    int tab_ = 0;
    int viewType_ = 0;
};

// The library on a 320 x 480 window with a fake host, the frame's pictures as plain frames of known
// sizes, the texts the frame shows and a logged-in account.
class MenuFixture : public pipelinetest::PipelineFixture {
  protected:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 480;

    void SetUp() override {
        PipelineFixture::SetUp();
        AppDelegate::installRequestFeedback();
        ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(kWidth, kHeight);
        // Touch points pass through unchanged, so a tap at (160, 240) arrives at (160, 240) in the
        // same units the nodes are placed in.
        g2d::TouchDispatcher::getInstance().setScreenToDesign([](const g2d::Vec2& p) { return p; });
        vu::Localization::instance()->loadLocalizationText(kMenuTexts);
        addFrames();
        AccountModel& account = AccountModel::inst();
        // Only the limits and the fixed values are set here. The current pools come from grantNow,
        // which a test calls before entering a screen if it reads the gauges.
        account.level = 7;
        account.exp = 120;
        account.nextExp = 300;
        account.maxStamina = 30;
        account.maxBattleGauge = 10;
        account.maxHellGauge = 5;
        account.cash = 1234;
        account.money = 2500000;
        LoginInfoModel::inst().key = "LK";
        LoginInfoModel::inst().isLogin = true;
        // Cleared last, so that events() starts with the test's own records and none from the
        // setup above.
        analytics::AnalyticsClient::getInstance()->clearRecords();
    }
    void TearDown() override {
        // The tutorial index is static and outlives the test. Resetting it here covers a test that
        // stops early with the tutorial still on, where the wine taps do nothing.
        KRV::SceneTuto::saveIndexTutorial = 0;
        PipelineFixture::TearDown();
        analytics::AnalyticsClient::reset();
    }

    // The account's pools granted now with the given values.
    static void grantNow(int stamina, int battle, int hell) {
        // Value and base are set alike and all times to now, so the pools grow from this moment by
        // one each whole minute: 5 stamina reads 7 after 131 seconds. The fresh sync time keeps a
        // sync from being due at once.
        AccountModel& account = AccountModel::inst();
        const std::string now = localTime(g2d::Clock::nowSeconds());
        account.stamina = account.staminaBase = stamina;
        account.battleGauge = account.battleGaugeBase = battle;
        account.hellGauge = account.hellGaugeBase = hell;
        account.lastStaminaTime = account.lastBattleGaugeTime = account.lastHellGaugeTime = now;
        account.lastSyncTime = g2d::Clock::nowSeconds();
    }
    static std::string localTime(std::int64_t seconds) {
        const g2d::CalendarTime t = *g2d::Clock::toLocal(seconds);
        char text[32];
        // Fields are zero-padded to a fixed width, 19 characters for a four-digit year, which fits
        // the buffer with its closing null.
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
        return text;
    }

    // Runs the scene from the next frame.
    static g2d::Node* enter(g2d::Scene* scene) {
        ZR_ENGINE::ZR_Engine::changeScene(scene);
        // The change of scene takes effect with this frame; without it runningScreen() would still
        // look at the scene before.
        frame();
        return runningScreen();
    }
    // Can be called again within a test to replace the running scene. The scene owns the returned
    // screen, so the pointer is good only while that scene lives; fetch a new one after moving to
    // another page.
    MenuScreen* enterMenu(int tab = KRV::SceneTabMenuBase::kTabNone, int viewType = 0) {
        g2d::Scene* scene = g2d::Scene::create();
        MenuScreen* screen = MenuScreen::create(tab, viewType);
        scene->addChild(screen);
        // The screen is made the current layer before its scene starts running.
        ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
        enter(scene);
        return screen;
    }
    static g2d::Node* runningScreen() {
        // The screen is taken to be the scene's first child, so it must be added before anything
        // else. Null if no scene runs or the scene is empty.
        g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    static std::string runningName() {
        const g2d::Node* screen = runningScreen();
        return screen ? screen->getName() : "";
    }
    // One frame with the clock moving as it does on the device.
    static void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so the frame already sees the new time.
            g2d::Clock::advance(kFrame);
            g2d::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // Press and release at one point with no frame between them. Nothing checks what lies there:
    // whatever takes the touch first gets it, so use tapNode when a certain node is meant.
    static void tap(const g2d::Point& p) {
        const int ids[] = {1};
        const float xs[] = {p.x};
        const float ys[] = {p.y};
        g2d::TouchDispatcher::getInstance().handleTouchesBegin(1, ids, xs, ys);
        g2d::TouchDispatcher::getInstance().handleTouchesEnd(1, ids, xs, ys);
    }
    static g2d::Point centreOf(const g2d::Node* node) {
        // The position is in the parent's coordinates, so the parent converts it to the window's;
        // the node must therefore have a parent.
        return node->getParent()->convertToWorldSpace(vu::getPos(node, vu::kPosCenter));
    }
    // Taps where a finger would land on the node; a node no finger could reach fails the test.
    static void tapNode(const g2d::Node* node, std::source_location where = std::source_location::current()) {
        g2d::Vec2 point;
        if (krvtest::fingerLandsOn(node, point, where)) tap(point);
    }
    // Frames until the node has come into a finger's reach (slid in, an answer arrived); false after max.
    static bool tickUntilReachable(const g2d::Node* node, int maxFrames = 60) {
        // No frame runs if the node is already in reach. The loop can end right after its last
        // tick without looking again, so the return asks once more. The default 60 frames are two
        // seconds.
        for (int i = 0; i < maxFrames && !krvtest::FingerReach::of(node).reachable(); ++i) tick();
        return krvtest::FingerReach::of(node).reachable();
    }
    // Drags the list holding the node until a finger could tap it.
    static bool dragIntoReach(const g2d::Node* node) {
        krvtest::Finger finger;
        // Turns one dispatcher phase into a callback taking a point. Each phase sends the same
        // touch id, so that press, moves and release count as one finger.
        const auto touch = [](void (g2d::TouchDispatcher::*phase)(int, const int[], const float[], const float[])) {
            return [phase](const g2d::Vec2& at) {
                const int ids[] = {1};
                (g2d::TouchDispatcher::getInstance().*phase)(1, ids, &at.x, &at.y);
            };
        };
        finger.down = touch(&g2d::TouchDispatcher::handleTouchesBegin);
        finger.move = touch(&g2d::TouchDispatcher::handleTouchesMove);
        finger.up = touch(&g2d::TouchDispatcher::handleTouchesEnd);
        // Frames during the drag go through tick, so the clock moves along with the list.
        finger.frames = [](int count) { tick(count); };
        return krvtest::dragIntoReach(node, finger);
    }

    // Gives each record as value/BUTTON, such as "MAIN/TOP STAMINA", in the order recorded.
    // Without a BUTTON parameter the text ends at the slash.
    static std::vector<std::string> events() {
        std::vector<std::string> found;
        for (const auto& record : analytics::AnalyticsClient::getInstance()->getEvents()) {
            auto button = record.parameters.find("BUTTON");
            found.push_back(record.value + "/" + (button == record.parameters.end() ? "" : button->second));
        }
        return found;
    }
    std::vector<std::string> sentPaths() const {
        std::vector<std::string> paths;
        for (const auto& sent : host_.sent()) paths.push_back(sent.path);
        return paths;
    }
    // Counts exact matches of the path. A derived fixture that declares its own sentTo hides this
    // one, as StaminaClockTest does to get the requests themselves.
    size_t sentTo(const std::string& path) const {
        size_t count = 0;
        for (const auto& sent : host_.sent()) count += sent.path == path ? 1 : 0;
        return count;
    }

    static void addFrame(const std::string& name, int width, int height) {
        g2d::testing::cacheSolidFrame(name, width, height);
    }
    // Pictures are found by name, so one that a screen newly needs must be added here or in the
    // test. Sizes matter too, since layout and touch boxes follow from them.
    static void addFrames() {
        for (int digit = 0; digit <= 9; ++digit) addFrame("num_stat_" + std::to_string(digit) + ".png", 6, 8);
        for (const char* name : {"bottom_back_icon", "bottom_main_icon", "bottom_card_icon",
                                 "bottom_summon_icon", "bottom_shop_icon", "bottom_menu_icon"}) {
            addFrame(std::string(name) + ".png", 40, 44);
            addFrame(std::string(name) + "_down.png", 40, 44);
        }
        addFrame("bottom_back_icon_disable.png", 40, 44);
        addFrame("tabmenu_bottom_bg_down.png", 52, 56);
        for (const char* name : {"randombox", "emblem", "collection", "help", "fuse", "setitem",
                                 "legendstone", "faq", "hellgate", "battle", "myinfo", "option"}) {
            addFrame(std::string("more_") + name + ".png", 56, 56);
            addFrame(std::string("more_") + name + "_down.png", 56, 56);
        }
        addFrame("topic.png", 295, 31);
        addFrame("topic_with_back.png", 295, 31);
        addFrame("topic_sub.png", 300, 36);
        addFrame("box_common.png", 300, 50);
        addFrame("direction_arrow.png", 20, 20);
        addFrame("direction_arrow_down.png", 20, 20);
    }

    // Every gauge full, wine in hand: the start of most wine cases.
    static constexpr const char* kMenuTexts = R"({
        "COMMON": {"NOTICE": {"EN": "Notice"}, "NETWORK_CONNECT_WARNING": {"EN": "Network trouble"}},
        "BUTTON": {"RETRY": {"EN": "Retry"}, "RELOGIN": {"EN": "Log in again"}, "USE": {"EN": "Use"}},
        "STAMINA": {"STAMINAFULL_DES": {"EN": "Stamina is full"}, "DIALOG_USE_WINE": {"EN": "Drink a wine?"}},
        "SHOP": {"DIALOG_WINE_NONE": {"EN": "No wine left. Buy some?"}, "WINE_SUCCESS": {"EN": "Refilled"},
                 "SELECT_WINE_WANT": {"EN": "Which wine?"}, "WINE_HAVE": {"EN": "Wine %d"},
                 "BATTLE_WINE_HAVE": {"EN": "Battle wine %d"}, "HELL_WINE_HAVE": {"EN": "Hell wine %d"}},
        "MORE": {"FAQ": {"EN": "FAQ"}},
        "HELP": {"TITLE": {"EN": "Help"}, "TITLE_QUEST": {"EN": "Quests"}, "TITLE_TRADE": {"EN": "Trades"},
                 "TITLE_BATTLE": {"EN": "Battles"}, "TITLE_ACCOUNT": {"EN": "Account"},
                 "TRADE_TITLE1": {"EN": "Trading cards"}, "TRADE_CONTENTS1": {"EN": "Offer a card."},
                 "TRADE_CONTENTS1-2": {"EN": "Wait for an answer."}},
        "FAQ": {"Q1": {"EN": "How do I get wine?"}, "A1": {"EN": "From the shop, from gifts and from missions."},
                "Q2": {"EN": "What is the battle gauge?"}, "A2": {"EN": "It pays for battles against players."},
                "Q3": {"EN": "Where are my gifts?"}, "Q5": {"EN": "Never shown: Q4 is missing"},
                "A5": {"EN": "Never shown"}}
    })";
};

}  // namespace menutest
