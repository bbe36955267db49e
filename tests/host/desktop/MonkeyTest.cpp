// The monkey: the same seed plays the same run, a short soak of two seeds finds nothing, and each
// watch trips on a fixture screen made to trigger it.
#include <gtest/gtest.h>

#include <sstream>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopMain.h"
#include "host/desktop/MonkeyPlayer.h"
#include "host/desktop/MonkeySoak.h"
#include "host/desktop/MonkeyWatch.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"
#include "ui/Button.h"
#include "ui/VuLoadingBar.h"

namespace {

using krvhost::MonkeySoak;
using krvhost::MonkeyWatch;

// Every monkey run below starts from this same script, so the seeds differ only in what the monkey
// does.
constexpr const char* kStartRoad = KRV_SOURCE_DIR "/host/desktop/demo_home.script";

// What is kept of one run for comparing it with another. The inputs, scene log and world are
// flattened to text, so a plain string comparison covers each whole record. After a failed boot
// only fault is filled in.
struct MonkeyRun {
    std::string inputs;
    int inputCount = 0;
    std::string scenes;
    std::string world;
    std::string fault;
};

MonkeyRun playMonkey(int seed, int frames) {
    // Declared before the host so that it is destroyed after it; the folders must exist for as
    // long as the host may write to them. Being new for each call, it also gives both runs of a
    // seed the same empty start.
    krvtest::TempFolder device;
    krvhost::HostOptions options;
    options.headless = true;
    options.echo = false;
    options.contentDir = krvtest::HostHarness::defaultContentDir();
    options.writableDir = device.file("writable");
    options.installDir = device.file("app");
    options.scriptFile = kStartRoad;
    options.monkeySeed = seed;
    options.frames = frames;
    // Wall time has no part in a repeatable run.
    options.maxFrameMs = 60000;
    krvhost::DesktopHost host(options);
    MonkeyRun run;
    if (!host.boot()) {
        run.fault = host.error();
        return run;
    }
    host.run();
    // The monkey, the log and the game server are all reached through the host, so everything
    // needed is copied into run before shutdown.
    run.inputs = host.monkey()->player().lastInputs();
    run.inputCount = host.monkey()->player().inputCount();
    run.fault = host.monkey()->fault();
    for (const auto& entry : host.log().entriesOf("scene"))
        run.scenes += entry.name + " " + entry.detail + "\n";
    // JsonCpp keeps object members sorted by key, so two equal worlds give equal text whatever
    // order their fields were set in.
    host.gameServer().withWorld(
        [&](krvserver::DemoWorld& world) { run.world = world.save().toStyledString(); });
    host.shutdown();
    return run;
}

TEST(MonkeyTest, TheSameSeedPlaysTheSameRunFrameForFrame) {
    if (krvtest::HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
    const MonkeyRun first = playMonkey(3, 1500);
    const MonkeyRun second = playMonkey(3, 1500);
    // Two runs that did nothing would also be equal. Asking for more than 100 inputs rules that
    // out, along with a failed boot, which returns a count of 0.
    EXPECT_GT(first.inputCount, 100);
    EXPECT_EQ(first.inputCount, second.inputCount);
    EXPECT_EQ(first.inputs, second.inputs);
    EXPECT_EQ(first.scenes, second.scenes);
    EXPECT_EQ(first.world, second.world);
    // The counterpart of the checks above: if another seed gave the same inputs, their agreement
    // would only show that the seed is ignored.
    EXPECT_NE(first.inputs, playMonkey(4, 1500).inputs);
}

TEST(MonkeyTest, TwoSeedsSoakTheBuiltScreensWithoutAFault) {
    const std::string content = krvtest::HostHarness::defaultContentDir();
    if (content.empty()) GTEST_SKIP() << "sample content not generated";
    for (const char* seed : {"1", "2"}) {
        // Each seed gets a device folder of its own, so the second soak does not start from the
        // first one's saves.
        krvtest::TempFolder device;
        std::ostringstream out;
        const int exitCode = krvhost::runDesktopMain(
            {"--headless", "--quiet", "--content", content, "--writable", device.file("writable"),
             "--install", device.file("app"), "--script", kStartRoad, "--monkey", seed, "--frames", "4000",
             // The sanitizers and a shared machine make wall time say little about the game here.
             "--max-frame-ms", "10000"},
            out);
        EXPECT_EQ(exitCode, 0) << out.str();
        // The printed summary has to name the seed, which shows that the monkey option took
        // effect; a plain run of the script could exit with 0 as well.
        EXPECT_NE(out.str().find("monkey: seed " + std::string(seed) + ", "), std::string::npos) << out.str();
    }
}

TEST(MonkeyTest, TextsCoverWhatAPlayerCouldType) {
    // One flag for each kind of awkward text: over 4000 bytes, an escape character, a %n format
    // directive and the byte 0xff, which never occurs in valid UTF-8. The flags add up over the 16
    // picks, so it does not matter which pick gives which kind.
    bool veryLong = false, control = false, format = false, broken = false;
    for (std::uint64_t pick = 0; pick < 16; ++pick) {
        const std::string text = krvhost::MonkeyPlayer::nastyText(pick);
        veryLong |= text.size() > 4000;
        control |= text.find('\x1b') != std::string::npos;
        format |= text.find("%n") != std::string::npos;
        broken |= text.find('\xff') != std::string::npos;
    }
    EXPECT_TRUE(veryLong && control && format && broken);
    EXPECT_TRUE(krvhost::MonkeyPlayer::backClosesGame("KRV::SceneTitle"));
    EXPECT_TRUE(krvhost::MonkeyPlayer::backClosesGame("KRV::SceneMyPage"));  // through the quit question
    EXPECT_FALSE(krvhost::MonkeyPlayer::backClosesGame("KRV::SceneHelp"));
}

// Fixture screens on a booted host, judged as the soak judges the game's.
class MonkeyWatchTest : public ::testing::Test {
  protected:
    // Puts a bare layer in place of the game's own screen. The frame after replaceScene lets the
    // director make the switch before the layer is used. The sprite is something to see but not to
    // touch, so a test starts from a screen that offers the player nothing.
    void SetUp() override {
        ASSERT_TRUE(harness_.boot()) << harness_.error();
        harness_.runFrames(1);
        g2d::Scene* scene = g2d::Scene::create();
        screen_ = g2d::Layer::create();
        scene->addChild(screen_);
        g2d::Director::getInstance()->replaceScene(scene);
        harness_.runFrames(1);
        screen_->addChild(g2d::Sprite::create());
    }

    // Frames of the fixture as the soak sees them; the first fault and its frame.
    std::pair<std::string, int> watch(int frames, bool requestPending = false) {
        // Frames are numbered from 1, which leaves the 0 returned at the end free to mean that no
        // fault came up.
        for (int frame = 1; frame <= frames; ++frame) {
            harness_.runFrames(1);
            // What the screen shows is read from the engine, but the frame number and the pending
            // request are filled in by the test, so a request can be on its way without any
            // network call.
            MonkeyWatch::Seen seen = MonkeySoak::seeScreen();
            seen.frame = frame;
            seen.requestPending = requestPending;
            const std::string fault = watch_.look(seen);
            if (!fault.empty()) return {fault, frame};
        }
        return {"", 0};
    }

    void addButton() {
        g2d::Sprite* face = g2d::Sprite::create();
        face->setContentSize(g2d::Size(80, 30));
        screen_->addChild(vu::Button::buttonWithSprite(face, nullptr, nullptr, nullptr, 0, true));
    }

    krvtest::HostHarness harness_;
    // Not owned here: the layer belongs to the scene SetUp installs, and a second SetUp points
    // this at a new one.
    g2d::Layer* screen_ = nullptr;
    // The watch remembers earlier frames, so one object has to see them all in order.
    MonkeyWatch watch_;
};

// The stuck span must pass in full before the watch speaks, so the fault comes at frame
// kStuckFrames + 1 and not before. The 5 extra frames only give a late fault room to show up as a
// wrong number.
TEST_F(MonkeyWatchTest, AScreenWithNothingToTouchIsStuckAfterThirtySeconds) {
    const auto [fault, frame] = watch(MonkeyWatch::kStuckFrames + 5);
    EXPECT_EQ(frame, MonkeyWatch::kStuckFrames + 1);
    EXPECT_NE(fault.find("nothing on the screen has taken touches for 30 s"), std::string::npos) << fault;
}

TEST_F(MonkeyWatchTest, AButtonOrATouchableScreenIsSomethingToTouch) {
    addButton();
    EXPECT_EQ(watch(MonkeyWatch::kStuckFrames + 5).first, "");
    // Calling SetUp again swaps in a new layer without the button, so the second half depends on
    // the layer's own touch setting alone.
    SetUp();
    screen_->setTouchEnabled(true);
    EXPECT_EQ(watch(MonkeyWatch::kStuckFrames + 5).first, "");
}

TEST_F(MonkeyWatchTest, ASpinnerLeftUpWithNothingOnItsWayIsStuck) {
    // With a button present the screen counts as touchable, so the fault can only come from the
    // rule about the spinner.
    addButton();
    vu::showLoadingBar(screen_);
    const auto [fault, frame] = watch(MonkeyWatch::kStuckFrames + 5);
    EXPECT_EQ(frame, MonkeyWatch::kStuckFrames + 1);
    EXPECT_NE(fault.find("the loading spinner has been up for 30 s"), std::string::npos) << fault;
    // The call names no screen: the spinner is shared state, so it is taken down here and not left
    // for the next test.
    vu::hideLoadingBar();
}

// The same screen as in the test before, except that a request is reported as pending in every
// frame; that alone excuses the spinner.
TEST_F(MonkeyWatchTest, ASpinnerWaitingForARequestIsNotStuck) {
    addButton();
    vu::showLoadingBar(screen_);
    EXPECT_EQ(watch(MonkeyWatch::kStuckFrames + 5, true).first, "");
    vu::hideLoadingBar();
}

// Feeds hand-made observations straight to the watch, with no engine running, so each rule can be
// tried at its edge.
TEST(MonkeyWatchRulesTest, JudgesSlowFramesRefusalsAndExits) {
    struct Case {
        const char* name;
        std::vector<MonkeyWatch::Seen> frames;
        std::string fault;  // a part of it; "" for none
    };
    // The base for all frames below. It is touchable, so the rule about stuck screens stays out of
    // these cases, and each variant then changes only what its case is about.
    MonkeyWatch::Seen calm;
    calm.touchable = true;
    auto with = [&](auto change) {
        MonkeyWatch::Seen seen = calm;
        change(seen);
        return seen;
    };
    const auto slow = with([](MonkeyWatch::Seen& s) { s.ms = 701; });
    const auto quick = with([](MonkeyWatch::Seen& s) { s.ms = 699; });
    const auto refused = with([](MonkeyWatch::Seen& s) { s.refused = {"/quest_attack"}; });
    const auto dialog = with([](MonkeyWatch::Seen& s) { s.dialogOpen = true; });
    const auto switched = with([](MonkeyWatch::Seen& s) { s.screenChanged = true; });
    const auto exited = with([](MonkeyWatch::Seen& s) { s.gameFinished = true; });
    const auto exitedByDialog = with([](MonkeyWatch::Seen& s) {
        s.gameFinished = true;
        s.lastInputOnDialog = true;
    });
    // One frame more than the game is given to react to a refusal, so a refusal still unanswered
    // at the end of it must be reported.
    const std::vector<MonkeyWatch::Seen> quiet(MonkeyWatch::kRefusalShowFrames + 1, calm);
    auto then = [](std::vector<MonkeyWatch::Seen> first, const std::vector<MonkeyWatch::Seen>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    // A refusal is settled by a dialog, here two frames later, or by a change of screen, here in
    // the very next frame. An exit is judged by whether the last input went to a dialog.
    const Case cases[] = {
        {"slow frame", {slow}, "a frame took 701 ms (limit 700)"},
        {"quick frame", {quick}, ""},
        {"refusal never shown", then({refused}, quiet),
         "the server refused /quest_attack and the game showed"},
        {"refusal shown in a dialog", then({refused, calm, dialog}, quiet), ""},
        {"refusal leads elsewhere", then({refused, switched}, quiet), ""},
        {"exit without its dialog", {exited}, "the game exited without its exit dialog"},
        {"exit by its dialog", {exitedByDialog}, ""},
    };
    for (const Case& c : cases) {
        // A new watch for each case, so that a refusal left open in one cannot raise a fault in
        // the next.
        MonkeyWatch watch;
        // The 701 ms frame that breaks the default limit of 700 passes under a limit of 800, so
        // the constructor's argument really replaces the default.
        EXPECT_EQ(MonkeyWatch(800).look(slow), "") << "a limit of its own";
        std::string fault;
        // Once a fault is found the remaining frames are not looked at, so a later result cannot
        // overwrite it.
        for (const MonkeyWatch::Seen& seen : c.frames)
            if (fault.empty()) fault = watch.look(seen);
        if (c.fault.empty())
            EXPECT_EQ(fault, "") << c.name;
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
}

}  // namespace
