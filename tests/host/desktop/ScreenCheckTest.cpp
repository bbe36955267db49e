// The screen check on small fixture screens: each kind of finding and the look-alikes it must let
// through, then the run's findings file, summary line and allow list.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "host/desktop/DesktopMain.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/ScreenCheck.h"
#include "host/desktop/ScreenCheckLog.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/render/PngFile.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"
#include "ui/Button.h"
#include "ui/MissingPicture.h"
#include "ui/StrokeLabel.h"
#include "ui/VuNodes.h"

namespace {

using krvhost::ScreenCheck;
using krvhost::ScreenCheckLog;
using Kind = ScreenCheck::Kind;

// Group, then key, then language, as the check loads it. Two keys are traps: "OK" has itself as
// its text and "13" is also a plain number, so a label showing either must not be taken for a bare
// key.
constexpr const char* kTable = R"({"MYPAGE": {"BTN_MYCARD": {"EN": "My cards"}, "OK": {"EN": "OK"},
                                              "13": {"EN": "Thirteen"}},
                                   "QUEST": {"Q_1": {"EN": "First quest"}}})";

// A bare layer that stands in for a game screen. It is also the target of the fixture's buttons,
// which need an object with a menu handler.
class FixtureScreen : public g2d::Layer {
  public:
    // The new layer is autoreleased, so the caller owns no reference and must add it to a parent
    // before the pool is drained.
    static FixtureScreen* create() {
        auto* screen = new FixtureScreen();
        screen->init();
        screen->autorelease();
        return screen;
    }
    void pressed(g2d::Ref*) {}
};

// A 320 x 480 design on the 640 x 960 frame: every box the check gives is in frame pixels, twice
// the design points.
class ScreenCheckTest : public ::testing::Test {
  protected:
    // Leaves an empty fixture screen running with the key table loaded. The frame after
    // replaceScene is needed because the director swaps scenes between frames, and the check looks
    // at the running one.
    void SetUp() override {
        ASSERT_TRUE(harness_.boot()) << harness_.error();
        harness_.runFrames(1);
        g2d::Director::getInstance()->setDesignResolutionSize(320, 480, g2d::ResolutionPolicy::ExactFit);
        g2d::Scene* scene = g2d::Scene::create();
        screen_ = FixtureScreen::create();
        scene->addChild(screen_);
        g2d::Director::getInstance()->replaceScene(scene);
        harness_.runFrames(1);
        std::string error;
        ASSERT_TRUE(check_.loadKeysFromText(kTable, error)) << error;
    }

    // Anchored at its bottom-left corner, or (centred) at its middle.
    g2d::LabelTTF* label(const std::string& text, float x, float y, g2d::Node* parent = nullptr,
                         bool centred = false) {
        // With no parent given the text goes on the fixture screen; otherwise x and y count from
        // the parent's own origin.
        g2d::LabelTTF* made = g2d::LabelTTF::create(text, "", 12);
        made->setAnchorPoint(centred ? g2d::Vec2(0.5f, 0.5f) : g2d::Vec2(0, 0));
        made->setPosition(x, y);
        (parent ? parent : screen_)->addChild(made);
        return made;
    }

    // A plain picture of the size in pixels, one file per size (the texture cache keeps a file's first
    // picture); the game's content scale makes it half as many points, so as many frame pixels.
    g2d::Sprite* picture(float width, float height) {
        // The size is part of the file name, which the off-screen test relies on: picture(100, 40)
        // is reported as plate100x40.png. A second call of the same size rewrites the same file
        // with the same pixels.
        const std::string file = folder_.file("plate" + std::to_string(static_cast<int>(width)) + "x" +
                                              std::to_string(static_cast<int>(height)) + ".png");
        g2d::savePng(
            g2d::FrameImage(static_cast<int>(width), static_cast<int>(height), g2d::Color4B(90, 60, 30, 255)),
            file);
        g2d::Sprite* sprite = g2d::Sprite::create(file);
        // An ASSERT cannot be used here because the function returns a value, so a caller still
        // gets null after this failure.
        EXPECT_NE(sprite, nullptr);
        return sprite;
    }

    // The face may be a sprite without a picture, which is how the empty-button test makes its
    // blank ones.
    vu::Button* button(g2d::Node* face, float x, float y) {
        vu::Button* made = vu::Button::buttonWithSprite(face, nullptr, screen_,
                                                        menu_selector(FixtureScreen::pressed), 0, true);
        made->setPosition(x, y);
        screen_->addChild(made);
        return made;
    }

    // Inspects the whole running screen again on each call and keeps one kind, so a test's layout
    // may cause findings of other kinds without disturbing it.
    std::vector<ScreenCheck::Finding> findings(Kind kind) {
        std::vector<ScreenCheck::Finding> all = check_.inspectRunning();
        all.erase(std::remove_if(all.begin(), all.end(), [kind](const auto& f) { return f.kind != kind; }),
                  all.end());
        return all;
    }

    // One line per finding in the order found, so a test can compare the whole list as one string.
    static std::string whats(const std::vector<ScreenCheck::Finding>& found) {
        std::string text;
        for (const auto& f : found) text += f.what + "\n";
        return text;
    }

    // Declared before the harness so that it is destroyed after it: the picture files outlast the
    // engine that loaded them.
    krvtest::TempFolder folder_;
    krvtest::HostHarness harness_;
    // Borrowed: the scene holds the reference, so the pointer is good only while that scene lives.
    FixtureScreen* screen_ = nullptr;
    ScreenCheck check_;
};

// A key counts in its raw form and with spaces and changed case, as "Btn mycard" for BTN_MYCARD.
// The percent look-alikes matter: "% o" in "50% off" would be a valid printf conversion with a
// space flag, while "% 2" has a width but no conversion letter.
TEST_F(ScreenCheckTest, KeyNamesRawFormatsAndNullAreFoundButWordsAndNumbersAreNot) {
    const struct {
        const char* text;
        bool found;
    } cases[] = {
        {"BTN_MYCARD", true}, {"Btn mycard", true},     {"Q 1", true},
        {"%d", true},         {"Win %02d times", true}, {"%s", true},
        {"Lv.%lld", true},    {"(null)", true},         {"OK", false},
        {"13", false},        {"My cards", false},      {"50% off", false},
        {"100%", false},      {"Level 3 % 2", false},
    };
    float y = 10;
    // The first label is at y 40 and the fourteenth at 430, so all are on the 480-point screen, 30
    // points apart.
    for (const auto& c : cases) label(c.text, 10, y += 30);
    const std::string found = whats(findings(Kind::KeyText));
    // The quotes make the search match a whole label: "%d" is not found inside "Win %02d times",
    // and the unquoted key name in the finding for "Btn mycard" does not count for the label
    // "BTN_MYCARD".
    for (const auto& c : cases)
        EXPECT_EQ(found.find("\"" + std::string(c.text) + "\"") != std::string::npos, c.found)
            << c.text << "\n"
            << found;
}

// A total of zero is bad even when the share is zero too. "1/05" has a zero after its slash but a
// total of five, and "30/30" merely ends in one. A minus counts after a letter, as in "x-3", but
// between digits it is a separator, as in "Stage 3-1", and alone it is no number.
TEST_F(ScreenCheckTest, ASharedOfNothingAndNegativeAmountsAreBadNumbers) {
    const struct {
        const char* text;
        bool found;
    } cases[] = {
        {"1540/0", true}, {"0 / 0", true},  {"-5", true},    {"Gold: -120", true}, {"x-3", true},
        {"30/30", false}, {"10/20", false}, {"1/05", false}, {"Stage 3-1", false}, {"-", false},
    };
    float y = 10;
    for (const auto& c : cases) label(c.text, 10, y += 30);
    const std::string found = whats(findings(Kind::BadNumber));
    for (const auto& c : cases)
        EXPECT_EQ(found.find("\"" + std::string(c.text) + "\"") != std::string::npos, c.found)
            << c.text << "\n"
            << found;
}

TEST_F(ScreenCheckTest, TextsOverEachOtherAreFoundOnceAndAStrokeOrShadowIsPartOfItsText) {
    label("Mailbox", 100, 100);
    label("13", 110, 102);
    // A stroked text, and a text with its shadow copy two points off, are one text each.
    vu::StrokeLabel::create(screen_, "Stroked", "", 12, g2d::Color3B(0, 0, 0), g2d::Color3B(255, 255, 255), 2,
                            g2d::Point(100, 300), 0, 0);
    // The copy has the same words, two points right and two down, so the pair must be told from
    // two different texts that collide.
    label("Shadowed", 100, 200);
    label("Shadowed", 102, 198);
    const auto found = findings(Kind::Overlap);
    ASSERT_EQ(found.size(), 1u) << whats(found);
    // The pair is reported once, the text drawn first being named first.
    EXPECT_EQ(found[0].what, "\"Mailbox\" over \"13\"");
    // In frame pixels, origin top left.
    EXPECT_NEAR(found[0].box.x, 200, 1);
    // The bottom edge of "Mailbox" is 100 points up, so 200 pixels from the bottom and 760 from
    // the top. The box starts at that text's left edge, 200, not at 220 where "13" begins.
    EXPECT_NEAR(found[0].box.y + found[0].box.height, 960 - 200, 2);
}

TEST_F(ScreenCheckTest, ATextUnderAFullScreenDimmingOrAnOpaquePanelIsNotComparedWithWhatIsOnIt) {
    label("Mailbox", 100, 100);
    // Only partly opaque, so "Mailbox" still shows through, but it covers the whole design and
    // parts the text below it from the text above.
    screen_->addChild(g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 119), 320, 480));
    label("One chance a day", 90, 102);
    // 200 by 60 pixels is 100 by 30 points, so the panel covers x 40 to 140 and y 300 to 330,
    // where the two hidden texts start.
    g2d::Sprite* panel = picture(200, 60);
    panel->setAnchorPoint(g2d::Vec2(0, 0));
    panel->setPosition(40, 300);
    label("Hidden A", 50, 310);
    label("Hidden B", 55, 312);
    // Added after both labels, so it is drawn over them. Added earlier it would lie beneath, and
    // the two texts would overlap in plain sight.
    screen_->addChild(panel);
    EXPECT_TRUE(findings(Kind::Overlap).empty()) << whats(findings(Kind::Overlap));
}

// The pictures are 50 points wide for their 100 pixels, so half of one centred on a side edge, 25
// points, is outside.
TEST_F(ScreenCheckTest, ThingsRunningOffTheScreenAreFoundButRowsClippedByTheirListAreNot) {
    label("Off the right edge", 290, 100);
    g2d::Sprite* banner = picture(100, 40);
    banner->setPosition(0, 460);  // centred on the left edge, its top half above the screen
    screen_->addChild(banner);
    // A picture the screen named is named in the finding, so an allow line can single it out.
    g2d::Sprite* strip = picture(100, 40);
    strip->setName("strip");
    strip->setPosition(320, 300);
    screen_->addChild(strip);
    // A list in the middle of the screen: its rows run past the list (and the screen) but are cut to it.
    g2d::ClippingNode* list = g2d::ClippingNode::create(g2d::Rect(0, 0, 320, 200));
    // The clip now spans y 140 to 340 on the screen. Rows are placed in the list's coordinates, so
    // the one at 600 is at 740, outside both the clip and the screen.
    list->setPosition(0, 140);
    screen_->addChild(list);
    label("Row cut by the list", 250, 190, list);
    label("Row scrolled far away", 10, 600, list);
    g2d::Sprite* rowPicture = picture(100, 40);
    // Reaches from x 275 to 325, five points past the right edge, where the list cuts it.
    rowPicture->setPosition(300, 100);
    list->addChild(rowPicture);
    // The backdrop larger than the screen is not running off it.
    g2d::Sprite* backdrop = picture(700, 1000);
    // 350 by 500 points centred on the screen, so it passes each side by 15 points and the top and
    // bottom by 10.
    backdrop->setPosition(160, 240);
    screen_->addChild(backdrop, -1);
    const std::string found = whats(findings(Kind::OffScreen));
    // The exact text also fixes the order and shows that neither the list's rows nor the backdrop
    // added a line.
    EXPECT_EQ(found, "\"Off the right edge\"\npicture plate100x40.png\npicture \"strip\" plate100x40.png\n");
}

TEST_F(ScreenCheckTest, ACaptionWiderThanItsButtonIsFoundAndOneThatFitsIsNot) {
    // A button draws its picture centred on its point.
    vu::Button* narrow = button(picture(40, 20), 160, 100);
    // The button's origin is the middle of its picture, so a centred label at 0,0 sits in the
    // middle of the face.
    label("A caption far too long", 0, 0, narrow, true);
    vu::Button* wide = button(picture(200, 20), 160, 200);
    label("Fits", 0, 0, wide, true);
    g2d::Sprite* plate = picture(30, 20);
    plate->setPosition(160, 300);
    screen_->addChild(plate);
    // Unlike a button, a sprite counts its children's positions from its bottom-left corner. The
    // plate is 15 by 10 points, so this text is centred on the plate's top right corner and still
    // counts as on it.
    label("Long text on a plate", 15, 10, plate, true);
    // A text beside a small icon, not on it, is not on a plate.
    g2d::Sprite* icon = picture(10, 10);
    icon->setPosition(100, 400);
    screen_->addChild(icon);
    // The icon is 5 points wide and the text starts at 20, leaving a gap of 15 points although the
    // text is the icon's child.
    label("Beside the icon", 20, 0, icon);
    const std::string found = whats(findings(Kind::TooWide));
    EXPECT_NE(found.find("\"A caption far too long\""), std::string::npos) << found;
    // The width is given in frame pixels: the 20-point face is reported as 40.
    EXPECT_NE(found.find("px on a 40 px button"), std::string::npos) << found;
    EXPECT_NE(found.find("\"Long text on a plate\""), std::string::npos) << found;
    EXPECT_EQ(found.find("Fits"), std::string::npos) << found;
    EXPECT_EQ(found.find("Beside"), std::string::npos) << found;
}

TEST_F(ScreenCheckTest, TheMissingPictureMarkIsFound) {
    // A picture that cannot be found still gives a sprite, the mark, so the check has a node to
    // find.
    g2d::Sprite* missing = vu::addSprite(screen_, "no_such_picture.png", g2d::Point(50, 60), 0, 0);
    ASSERT_NE(missing, nullptr);
    const auto found = findings(Kind::MissingPicture);
    ASSERT_EQ(found.size(), 1u) << whats(found);
    // Two 6-point squares either way of its point, doubled on the frame.
    EXPECT_NEAR(found[0].box.x, 100 - 12, 1);
    // The point is 120 pixels from the bottom, so 840 from the top; the mark reaches 12 pixels
    // above it, to 828.
    EXPECT_NEAR(found[0].box.y, 960 - 120 - 12, 1);
    EXPECT_NEAR(found[0].box.width, 24, 1);
}

TEST_F(ScreenCheckTest, AButtonWithNeitherCaptionNorPictureIsFound) {
    g2d::Sprite* nothing = g2d::Sprite::create();
    // A sprite without a picture has no size of its own; this gives the button an area, and the
    // finding a box to report.
    nothing->setContentSize(g2d::Size(60, 30));
    button(nothing, 60, 100);
    g2d::Sprite* blank = g2d::Sprite::create();
    blank->setContentSize(g2d::Size(60, 30));
    // The same blank face, but a caption is enough to make the button visible to the player.
    label("Go", 0, 0, button(blank, 160, 100), true);
    button(picture(60, 30), 260, 100);
    const auto found = findings(Kind::EmptyButton);
    ASSERT_EQ(found.size(), 1u) << whats(found);
    // The face is centred on x 60 and 60 points wide, so it starts at 30 points, which is 60
    // pixels.
    EXPECT_NEAR(found[0].box.x, 2 * (60 - 30), 1);
    EXPECT_NEAR(found[0].box.width, 120, 1);
}

// During a fade the running scene is the transition itself, so the check and the screen name must
// both look through it to the scene coming in.
TEST_F(ScreenCheckTest, ATransitionIsLookedAtAndShotAsTheScreenItBringsIn) {
    g2d::Scene* next = g2d::Scene::create();
    FixtureScreen* incoming = FixtureScreen::create();
    next->addChild(incoming);
    // Built by hand because the label helper adds to screen_, which is on the outgoing scene.
    g2d::LabelTTF* key = g2d::LabelTTF::create("Btn mycard", "", 12);
    key->setPosition(160, 240);
    incoming->addChild(key);
    g2d::Director::getInstance()->replaceScene(g2d::TransitionFade::create(1, next, g2d::Color3B()));
    // The fade's second half shows the incoming screen.
    harness_.runFrames(20);
    // This is what proves the incoming screen was inspected, since both screens are of the same
    // class and the outgoing one has no text.
    EXPECT_EQ(whats(findings(Kind::KeyText)), "\"Btn mycard\" is the key BTN_MYCARD\n");
    EXPECT_EQ(krvhost::ScreenQuery::shownScreenName(g2d::Director::getInstance()->getRunningScene()),
              "(anonymous namespace)::FixtureScreen");
}

TEST(ScreenCheckLogTest, EachShotsFindingsGoBesideTheShotsAndTheSummaryCountsThem) {
    krvtest::TempFolder folder;
    // The trailing slash must not matter: the file goes beside the shots folder, not into it.
    const std::string file = ScreenCheckLog::findingsFileFor(folder.file("run/shots/"));
    EXPECT_EQ(file, folder.file("run/screen-check.txt"));
    ScreenCheckLog log(file);
    ScreenCheck::Finding key;
    key.screen = "KRV::SceneMyPage";
    key.kind = Kind::KeyText;
    key.what = "\"Btn mycard\" is the key BTN_MYCARD";
    key.box = {10.4f, 20, 100, 24};
    log.record("run/shots/0003-KRV__SceneMyPage.png", {key});
    // A shot without findings adds no finding but still counts as a shot: 1 + 0 + 2 findings on 3
    // shots.
    log.record("run/shots/0004-home_gift.png", {});
    key.kind = Kind::Overlap;
    log.record("run/shots/0005-home_gift.png", {key, key});
    EXPECT_EQ(log.summaryLine(), "screen check: 3 findings on 3 shots");
    // Read while the log is still alive, so its lines must reach the file without waiting for its
    // destructor.
    std::istringstream lines(folder.read("run/screen-check.txt"));
    std::string first;
    std::getline(lines, first);
    // A line holds the shot's file name, kind, screen class, description and box, with 10.4
    // written as a whole number.
    EXPECT_EQ(first,
              "0003-KRV__SceneMyPage.png key-text KRV::SceneMyPage \"Btn mycard\" is the key BTN_MYCARD "
              "box 10,20 100x24");
    EXPECT_EQ(ScreenCheckLog::shotLabel("run/shots/0005-home_gift.png"), "home_gift");
}

// An allow line names a shot, a kind, optionally a what= text, and a reason. The shot may be a
// label, which fits whatever the number, a full file name for that one shot, or * for any.
TEST(ScreenCheckLogTest, OnlyFindingsOnTheCheckedScreensThatTheAllowListDoesNotNameFail) {
    ScreenCheckLog log("");
    std::string error;
    ASSERT_TRUE(
        log.readAllowList("# header\n\nKRV__SceneTitle empty-button the whole title is tapped\n"
                          "0009-home.png overlap  the badge sits on its button # as drawn\n"
                          "* empty-button what=gauge_touch the top bar's gauges are bare tap areas\n",
                          error))
        << error;
    // Leaves the shot empty; the log fills it in from the recorded path, which the expected lines
    // below rely on.
    auto found = [](const char* screen, Kind kind, const char* what = "") {
        ScreenCheck::Finding finding;
        finding.screen = screen;
        finding.kind = kind;
        finding.what = what;
        return finding;
    };
    log.record("shots/0002-KRV__SceneTitle.png",
               {found("KRV::SceneTitle", Kind::EmptyButton), found("KRV::SceneTitle", Kind::KeyText)});
    log.record("shots/0009-home.png", {found("KRV::SceneMyPage", Kind::Overlap)});
    // The overlap was allowed for shot 0009 only, so it fails here. The what= text need only be
    // part of the description: it excuses "gauge_touch_1" but not "quest".
    log.record("shots/0010-home.png", {found("KRV::SceneMyPage", Kind::Overlap),
                                       found("KRV::SceneMyPage", Kind::EmptyButton, "button gauge_touch_1"),
                                       found("KRV::SceneMyPage", Kind::EmptyButton, "button quest")});
    const auto lines = [](const std::vector<ScreenCheck::Finding>& failing) {
        std::string text;
        for (const auto& f : failing) text += f.shot + " " + ScreenCheck::kindName(f.kind) + "\n";
        return text;
    };
    // An empty list of screens checks them all.
    EXPECT_EQ(lines(log.failing({})),
              "0002-KRV__SceneTitle.png key-text\n0010-home.png overlap\n0010-home.png empty-button\n");
    // A class may be named with or without its namespace, and a listed screen that was never shot,
    // as SceneShop below, is no error.
    EXPECT_EQ(lines(log.failing({"SceneTitle"})), "0002-KRV__SceneTitle.png key-text\n");
    EXPECT_EQ(lines(log.failing({"SceneShop", "KRV::SceneMyPage"})),
              "0010-home.png overlap\n0010-home.png empty-button\n");

    // The first and last lack a reason, as what= does not count for one, and the second names an
    // unknown kind. The list is refused and the error gives the line.
    for (const char* bad :
         {"home overlap\n", "home smudge the kind is unknown\n", "home overlap what=badge\n"}) {
        ScreenCheckLog other("");
        EXPECT_FALSE(other.readAllowList(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

// The argument after the switch is taken as its list only if it is not another switch, and the
// comma at the end of a list adds no empty name.
TEST(ScreenCheckRunTest, TheSwitchTakesAnOptionalListOfScreenClasses) {
    const struct {
        std::vector<std::string> args;
        bool enforced;
        std::vector<std::string> screens;
    } cases[] = {
        {{"--headless"}, false, {}},
        {{"--check-screens"}, true, {}},
        {{"--check-screens", "--frames", "3"}, true, {}},
        {{"--check-screens", "SceneMyPage,KRV::SceneShop,", "--headless"},
         true,
         {"SceneMyPage", "KRV::SceneShop"}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = krvhost::HostOptions::parse(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->enforceScreenCheck, c.enforced) << c.args.size();
        EXPECT_EQ(options->checkedScreens, c.screens) << c.args.size();
    }
}

TEST(ScreenCheckRunTest, TheRunEndsWithTheCountAndAnEnforcedCheckNeedsItsAllowList) {
    krvtest::TempFolder folder;
    // The script's three-frame wait and its shot must fit in the run's five frames.
    const std::string script = folder.write("short.script", "wait 3\nshot first\n");
    std::ostringstream out;
    // No screen is called SceneNowhere, so the check is enforced but nothing it finds can change
    // the exit code.
    EXPECT_EQ(krvhost::runDesktopMain({"--headless", "--quiet", "--script", script, "--frames", "5",
                                       "--shots", folder.file("run/shots"), "--check-screens", "SceneNowhere",
                                       "--check-allow", folder.write("allow.txt", "# none yet\n")},
                                      out),
              0)
        << out.str();
    // The script's shot and the first screen's, taken as the run ends; the count is the last line.
    const std::string summary = out.str();
    // The search starts before the closing newline and so finds the one that ends the previous
    // line. With a single line rfind gives npos, and adding one wraps to 0, the start of the text.
    const size_t last = summary.rfind('\n', summary.size() - 2) + 1;
    EXPECT_EQ(summary.substr(0, last).find("screen check: "), std::string::npos) << summary;
    EXPECT_EQ(summary.substr(last, 14), "screen check: ") << summary;
    EXPECT_TRUE(summary.ends_with(" findings on 2 shots\n")) << summary;
    EXPECT_TRUE(folder.exists("run/screen-check.txt"));

    // Enforced without a shots folder, the same shots are looked at and no picture is written.
    krvtest::TempFolder bare;
    std::ostringstream checkedOnly;
    // Uses the allow list the first run wrote, so that folder must still exist.
    EXPECT_EQ(krvhost::runDesktopMain({"--headless", "--quiet", "--script", script, "--frames", "5",
                                       "--writable", bare.file("writable"), "--check-screens", "SceneNowhere",
                                       "--check-allow", folder.file("allow.txt")},
                                      checkedOnly),
              0)
        << checkedOnly.str();
    EXPECT_TRUE(checkedOnly.str().ends_with(" findings on 2 shots\n")) << checkedOnly.str();
    EXPECT_EQ(checkedOnly.str().find(".png"), std::string::npos) << checkedOnly.str();

    std::ostringstream refused;
    // The switch is followed by another one, so it has no list and applies to all screens. An
    // allow list that cannot be read fails the run instead of counting as empty.
    EXPECT_EQ(krvhost::runDesktopMain({"--headless", "--quiet", "--frames", "1", "--check-screens",
                                       "--check-allow", folder.file("missing.txt")},
                                      refused),
              1);
    EXPECT_NE(refused.str().find("cannot read the screen check's allow list"), std::string::npos)
        << refused.str();
}

}  // namespace
