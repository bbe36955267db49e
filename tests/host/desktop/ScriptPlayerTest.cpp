// The script verbs that act on the running screen, played by the host on fixture screens.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "host/desktop/DesktopMain.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptPlayer.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/render/PngFile.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"

namespace {

namespace fs = std::filesystem;
using krvhost::InputScript;
using krvhost::ScriptPlayer;

// Checks the script verbs by playing short scripts against a small screen and reading back the
// presses it recorded or the failure text. The fixture boots a host, replaces the game's scene
// with one holding two captioned buttons, and its play helper alternates the player's step with
// one host frame, so the frame count passed in decides how far a script gets. Separate tests, each
// with a harness of its own, cover the automatic screenshots and the frame timing. The last one
// runs the whole desktop entry point and judges it by exit code and printed text.
constexpr const char* kTexts = R"({"BUTTON": {"OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"},
                                              "RETRY": {"EN": "Retry"}}})";

// A screen with captioned buttons that counts the presses each gets.
class PressScreen : public g2d::Layer {
  public:
    // Autorelease gives up the reference made by new, so the caller has to put the screen into a
    // scene at once, as SetUp does.
    static PressScreen* create() {
        auto* screen = new PressScreen();
        screen->init();
        screen->autorelease();
        return screen;
    }
    // The caption is a child label of the button, which is where the press verb first has to look
    // for it. The 80 by 30 face gives the button an area to tap, and every button reports to the
    // same handler.
    vu::Button* addButton(const std::string& caption, float x, float y) {
        g2d::Sprite* face = g2d::Sprite::create();
        face->setContentSize(g2d::Size(80, 30));
        vu::Button* button =
            vu::Button::buttonWithSprite(face, nullptr, this, menu_selector(PressScreen::pressed), 0, true);
        button->addChild(g2d::LabelTTF::create(caption, "", 10));
        button->setPosition(x, y);
        addChild(button);
        return button;
    }
    void pressed(g2d::Ref* sender) { presses.push_back(sender); }
    // Senders in the order they were pressed. They are compared by address only, which is how a
    // test tells two buttons with the same caption apart.
    std::vector<g2d::Ref*> presses;
};

// Holds plain pointers to a screen and buttons that live in the running scene. SetUp replaces all
// of them, so a pointer copied before a second SetUp no longer means the current screen.
class ScriptPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness_.boot()) << harness_.error();
        harness_.runFrames(1);
        // The texts are loaded after boot, so the keys used in the scripts resolve to the captions
        // given here.
        ASSERT_TRUE(vu::Localization::instance()->loadLocalizationText(kTexts));
        g2d::Scene* scene = g2d::Scene::create();
        screen_ = PressScreen::create();
        scene->addChild(screen_);
        g2d::Director::getInstance()->replaceScene(scene);
        // This frame lets the scene change take effect before a script looks for the running
        // screen.
        harness_.runFrames(1);
        // The centres lie 120 apart and the faces are 80 wide, so the buttons do not overlap and a
        // tap can hit only one.
        ok_ = screen_->addButton("OK", 40, 40);
        cancel_ = screen_->addButton("Cancel", 160, 40);
    }

    // Plays the lines; the failure, or "" when they all went through.
    std::string play(const std::string& lines, int frames = 2) {
        // A parse error is returned as well as reported, because EXPECT_TRUE does not stop the
        // method and the missing script must not be dereferenced.
        std::string error;
        auto script = InputScript::parse(lines, error);
        EXPECT_TRUE(script) << error;
        if (!script) return error;
        ScriptPlayer player(std::move(*script), harness_.host());
        // The player acts before each frame, so a tap is handled by the frame that follows it. An
        // empty result means only that nothing failed within these frames: a script with longer
        // waits needs a larger count to reach its last line.
        for (int i = 0; i < frames && !player.failed(); ++i) {
            player.beforeFrame();
            harness_.runFrames(1);
        }
        return player.failure();
    }

    krvtest::HostHarness harness_;
    PressScreen* screen_ = nullptr;
    vu::Button* ok_ = nullptr;
    vu::Button* cancel_ = nullptr;
};

TEST_F(ScriptPlayerTest, PressTapsTheOneUsableButtonShowingTheText) {
    // Three steps need three frames, one more than the default. The buttons are pressed in the
    // opposite order to their creation, so the recorded order must come from the script.
    EXPECT_EQ(play("press BUTTON/CANCEL\nwait 1\npress BUTTON/OK\n", 3), "");
    EXPECT_EQ(screen_->presses, (std::vector<g2d::Ref*>{cancel_, ok_}));
    EXPECT_EQ(play("expect PressScreen"), "");
}

TEST_F(ScriptPlayerTest, PressIfShownSkipsAMissingButtonButNotSeveral) {
    // RETRY has a text in the table but no button on the screen, which is the case the verb skips.
    // The later press of OK shows that the script went on.
    EXPECT_EQ(play("press-if-shown BUTTON/RETRY\nwait 1\npress-if-shown BUTTON/OK\n", 3), "");
    EXPECT_EQ(screen_->presses, (std::vector<g2d::Ref*>{ok_}));
    // A second button with the same caption makes the choice ambiguous, and the conditional verb
    // reports that instead of picking one.
    screen_->addButton("OK", 40, 120);
    EXPECT_NE(play("press-if-shown BUTTON/OK").find("several buttons show \"OK\""), std::string::npos);
}

TEST_F(ScriptPlayerTest, PressFailsNamingTheCaptionAndWhatIsOnScreen) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string line;
        std::string reason;
    };
    // The lambdas capture the fixture and not the buttons, so ok_ is read when the case runs and
    // names the button made by the latest SetUp.
    const Case cases[] = {
        {"none", [] {}, "press BUTTON/RETRY", "no visible, enabled button shows \"Retry\""},
        {"several", [this] { screen_->addButton("OK", 40, 120); }, "press BUTTON/OK",
         "several buttons show \"OK\""},
        {"invisible", [this] { ok_->setVisible(false); }, "press BUTTON/OK",
         "no visible, enabled button shows \"OK\" (1 hidden or disabled)"},
        {"disabled", [this] { ok_->setOff(); }, "press BUTTON/OK",
         "no visible, enabled button shows \"OK\" (1 hidden or disabled)"},
        {"no such text", [] {}, "press BUTTON/NOPE", "the localisation table has no text BUTTON/NOPE"},
    };
    for (const Case& c : cases) {
        // Each case starts on a new screen with an empty press list; otherwise the extra, hidden
        // or disabled button of one case would change the next.
        SetUp();
        c.arrange();
        // The leading wait uses the first frame and puts the tested line second, so the expected
        // line number 2 shows that lines are counted from the start of the script.
        const std::string failure = play("wait 1\n" + c.line);
        EXPECT_NE(failure.find("script line 2: " + c.line + ": " + c.reason), std::string::npos)
            << c.name << ": " << failure;
        EXPECT_NE(failure.find("on screen: (anonymous namespace)::PressScreen, buttons "), std::string::npos)
            << c.name << ": " << failure;
        EXPECT_TRUE(screen_->presses.empty()) << c.name;
    }
}

TEST_F(ScriptPlayerTest, ExpectAndTheBattleVerbsFailOffTheirScreen) {
    // These lines all parse, since play reports a parse error separately, and fail only when
    // played. "Screen" is the tail of PressScreen, so the second case shows that part of a class
    // name is not accepted.
    const std::pair<std::string, std::string> cases[] = {
        {"expect SceneMyPage", "the running screen is not SceneMyPage"},
        {"expect Screen", "the running screen is not Screen"},
        {"tapcell 11", "no battle is on screen"},
        {"chain 11 12 13", "no battle is on screen"},
        {"play-battle", "no battle is on screen"},
        {"battle quest 999", "the demo world has no stage 999"},
    };
    for (const auto& [line, reason] : cases) {
        const std::string failure = play(line);
        EXPECT_NE(failure.find(line + ": " + reason), std::string::npos) << failure;
    }
}

TEST_F(ScriptPlayerTest, OpenShowsThePageTheTableBuildsUnderTheName) {
    EXPECT_EQ(play("open SceneMyPage\nwait 1\nexpect SceneMyPage\n", 3), "");
    const std::string failure = play("open NoSuchPage");
    EXPECT_NE(failure.find("open NoSuchPage: the page table has no page NoSuchPage"), std::string::npos)
        << failure;
}

TEST_F(ScriptPlayerTest, PressFindsACaptionBesideItsButtonAndTapsWhereTheButtonIsDrawn) {
    // As the toolkit builds a caption button: a group of the button and its label, the button anchored
    // at its top-left corner.
    g2d::Layer* group =
        vu::addButtonWithString(screen_, g2d::Sprite::create(), nullptr, "Retry", nullptr, 10,
                                g2d::Color3B(0, 0, 0), screen_, menu_selector(PressScreen::pressed),
                                g2d::Point(200, 300), 0, vu::kAlignTop | vu::kAlignLeft, 0, true);
    auto* button = dynamic_cast<vu::Button*>(group->getChildren().front());
    ASSERT_NE(button, nullptr);
    // The sprite was created without a picture, so both the image and the button get a size here
    // to have an area that can be tapped. With the anchor in the top-left corner, the middle of
    // the 60 by 20 face is 30 to the right of that point and 10 below it.
    button->getNormalImage()->setContentSize(g2d::Size(60, 20));
    button->setContentSize(g2d::Size(60, 20));
    EXPECT_EQ(play("press BUTTON/RETRY"), "");
    EXPECT_EQ(screen_->presses, (std::vector<g2d::Ref*>{button}));
}

// Screens of one colour each, told apart by their class.
template <int Frames>
class ColourScreen : public g2d::LayerColor {
  public:
    static ColourScreen* create(const g2d::Color4B& colour) {
        auto* screen = new ColourScreen();
        screen->initWithColor(colour);
        screen->autorelease();
        return screen;
    }
};

template <int Frames>
void show(const g2d::Color4B& colour) {
    // The scene is replaced through the director, so the caller must run frames afterwards for the
    // new screen to be drawn.
    g2d::Scene* scene = g2d::Scene::create();
    scene->addChild(ColourScreen<Frames>::create(colour));
    g2d::Director::getInstance()->replaceScene(scene);
}

TEST(ScreenshotTest, EachScreenIsSavedWithItsOwnPictureUnderItsOwnName) {
    krvtest::TempFolder shots;
    krvtest::HostHarness::Options options;
    options.shotsDir = shots.path();
    krvtest::HostHarness harness(options);
    ASSERT_TRUE(harness.boot()) << harness.error();
    harness.runFrames(2);
    // The channels differ clearly, so a picture taken one screen too early or too late shows the
    // wrong colour.
    const g2d::Color4B red(200, 0, 0, 255), green(0, 200, 0, 255), blue(0, 0, 200, 255);
    show<1>(red);
    harness.runFrames(1);
    show<7>(green);
    harness.runFrames(7);
    show<100>(blue);
    harness.runFrames(50);
    // Settled after its first frames: saved while it still runs.
    EXPECT_EQ(harness.host().log().count("shot"), 4u);
    harness.runFrames(50);
    show<0>(red);
    // The count is still 4 after this change of screen, so the blue screen, saved while it ran, is
    // not saved again when it goes.
    harness.runFrames(1);

    std::vector<std::string> files;
    for (const auto& entry : harness.host().log().entriesOf("shot"))
        files.push_back(fs::path(entry.name).filename());
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].substr(0, 5), "0001-");  // the game's own first screen
    // Characters other than letters and digits become underscores, so "(anonymous
    // namespace)::ColourScreen<1>" gives the first name below, with three underscores for the
    // bracket and the two colons.
    const std::pair<std::string, g2d::Color4B> expected[] = {
        {"0002-_anonymous_namespace___ColourScreen_1_.png", red},
        {"0003-_anonymous_namespace___ColourScreen_7_.png", green},
        {"0004-_anonymous_namespace___ColourScreen_100_.png", blue},
    };
    for (int i = 0; i < 3; ++i) {
        // The offset of 1 passes over the game's own first screen, whose name is checked by its
        // number alone.
        EXPECT_EQ(files[i + 1], expected[i].first);
        const auto picture = g2d::PngFile::load(shots.file(files[i + 1]));
        ASSERT_TRUE(picture) << files[i + 1];
        const g2d::Color4B pixel = picture->getPixel(picture->getWidth() / 2, picture->getHeight() / 2);
        EXPECT_EQ(std::make_tuple(pixel.r, pixel.g, pixel.b),
                  std::make_tuple(expected[i].second.r, expected[i].second.g, expected[i].second.b))
            << files[i + 1];
    }
    // A shot asked for by name takes the next number of the same series, 5 after the four
    // automatic ones.
    EXPECT_NE(harness.host().takeShot("opened"), "");
    EXPECT_TRUE(shots.exists("0005-opened.png"));
}

TEST(FrameTimesTest, TheSlowFrameIsReportedWithItsScreen) {
    krvtest::HostHarness harness;
    ASSERT_TRUE(harness.boot()) << harness.error();
    harness.runFrames(3);
    int frame = 0;
    g2d::Director::getInstance()->addPreFrameHook([&frame] {
        // The hook starts counting after three frames have run, so its fifth call falls in host
        // frame 3 + 5 = 8. The sleep lasts at least 120 ms, which gives a firm lower bound to
        // test.
        if (++frame == 5) std::this_thread::sleep_for(std::chrono::milliseconds(120));
    });
    harness.runFrames(10);
    const krvhost::FrameTimes& times = harness.host().frameTimes();
    const auto longest = times.longest();
    ASSERT_TRUE(longest);
    EXPECT_GE(longest->ms, 120.0);
    EXPECT_EQ(longest->frame, 8);
    EXPECT_EQ(longest->screen, krvhost::ScreenQuery::runningScreenName());
    int frames = 0;
    // The frames of all visits add up to 3 + 10 = 13, so each frame is booked once, whatever
    // screen it ran on.
    for (const auto& visit : times.visits()) frames += visit.frames;
    EXPECT_EQ(frames, 13);
    // The limit of 100 ms lies below the sleep and the one of 60000 far above it, so the first
    // must name the frame and the second must give an empty text.
    EXPECT_NE(times.overLimit(100).find(longest->screen + " frame 8 took"), std::string::npos)
        << times.report();
    EXPECT_EQ(times.overLimit(60000), "");
    EXPECT_NE(times.report().find("longest frame: "), std::string::npos);
}

TEST(DesktopMainTest, AFailedScriptOrASlowFrameFailsTheRun) {
    krvtest::TempFolder folder;
    // The failure is due after three frames, well before the limit of 30, so the "3 frames" in the
    // output shows that the run stops at once.
    const std::string script = folder.write("check.script", "wait 3\nexpect SceneNowhere\n");
    std::ostringstream out;
    EXPECT_EQ(krvhost::runDesktopMain({"--headless", "--quiet", "--script", script, "--frames", "30"}, out),
              1);
    EXPECT_NE(out.str().find("script failed: check.script line 2: expect SceneNowhere: the running screen is "
                             "not SceneNowhere (on screen: "),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("3 frames"), std::string::npos) << out.str();

    // The same script is run under two limits. Three frames cannot hold a wait of 5, which counts
    // as a failure; with 300 the run ends with the script after 5 frames and returns 0.
    const std::string shortScript = folder.write("short.script", "wait 5\n");
    std::ostringstream unfinished;
    EXPECT_EQ(krvhost::runDesktopMain(
                  {"--headless", "--quiet", "--script", shortScript, "--frames", "3", "--end-with-script"},
                  unfinished),
              1);
    EXPECT_NE(unfinished.str().find("the script did not finish within 3 frames"), std::string::npos);
    std::ostringstream finished;
    EXPECT_EQ(krvhost::runDesktopMain(
                  {"--headless", "--quiet", "--script", shortScript, "--frames", "300", "--end-with-script"},
                  finished),
              0);
    EXPECT_NE(finished.str().find("5 frames"), std::string::npos) << finished.str();
}

}  // namespace
