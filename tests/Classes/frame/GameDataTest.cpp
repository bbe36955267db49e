/*
 * Checks the number texts, language choice, server clock, stamina timer, paths, dialog stack and
 * button captions that GameData provides. Much of this state lives in singletons, so the fixture
 * drops them before and after each of its tests and points the file utilities at a temporary
 * folder. The language tests store an index or a device code, call setLanguage and then read the
 * result from GameData, the text table or the sprite frame cache. Time comes from a fixed clock,
 * which lets the tests expect exact seconds. The caption arithmetic is checked on plain numbers
 * first and then on real buttons.
 */
#include "frame/GameData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/ModelRegistry.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/sprite/AtlasFixture.h"
#include "tests/platform/engine/texture/TestPictures.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"

using KRV::GameData;

namespace {

constexpr double kNow = 1400000000;  // 2014-05-13, a fixed device clock

class GameDataTest : public ::testing::Test {
  protected:
    // The reset has to come first: it destroys the FileUtils instance, so paths set before it
    // would be lost.
    void SetUp() override {
        resetAll();
        g2d::Clock::setFixedTime(kNow);
        std::filesystem::create_directories(folder.file("app"));
        g2d::FileUtils* files = g2d::FileUtils::getInstance();
        files->setWritablePath(folder.file("writable"));
        files->setAppRoot(folder.file("app"));
    }
    void TearDown() override {
        resetAll();
        g2d::Clock::useSystemTime();
    }
    // Runs from both SetUp and TearDown, so a test neither inherits a language, sheet or account
    // value nor leaves one behind. A new singleton that these tests touch needs its reset here.
    static void resetAll() {
        GameData::resetInstance();
        g2d::SpriteFrameCache::purge();
        g2d::TextureCache::purge();
        g2d::Director::reset();
        vu::Localization::resetInstance();
        g2d::UserDefault::reset();
        g2d::FileUtils::destroyInstance();
        ModelRegistry::resetAll();
    }
    static GameData* game() { return GameData::getInstance(); }
    static g2d::UserDefault* settings() { return g2d::UserDefault::getInstance(); }

    // A one-frame label sheet in the app folder.
    void writeLabelSheet(const std::string& sheet, const std::string& frame) {
        // Cuts the six characters of ".plist", so "locallabel_en.plist" (19 characters) keeps 13
        // and becomes "locallabel_en.png". The sheet name must therefore end in ".plist".
        const std::string png = sheet.substr(0, sheet.size() - 6) + ".png";
        g2d::testing::writeSolidPng(folder, "app/" + png, 8, 8);
        folder.write("app/" + sheet,
                     g2d::testing::atlasPlist(
                         g2d::testing::format2Frame(frame, "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"),
                         g2d::testing::metadata(2, png)));
    }

    // As a member it outlives TearDown, so the file utilities are dropped while the folder object
    // still exists.
    g2d::testing::TempFolder folder;
};

TEST_F(GameDataTest, NumberTextsGroupThousandsAndDropTheSign) {
    struct Case {
        std::int32_t value;
        const char* comma;
        const char* commaK;
    };
    // The K form cuts the last three digits and does not round: 1234567 gives "1,234k", while
    // 999999 is still written out. Negative values are not shortened at all, so -5000000 stays
    // "5,000,000". INT32_MIN is here because its magnitude, 2147483648, does not fit in 32 bits,
    // so the sign cannot be dropped by a plain 32-bit negation.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {-42, "42", "42"},
        {1000005, "1,000,005", "1,000k"},
        {-1234567, "1,234,567", "1,234,567"},
        {999999, "999,999", "999,999"},
        {1234567, "1,234,567", "1,234k"},
        {-5000000, "5,000,000", "5,000,000"},
        {INT32_MIN, "2,147,483,648", "2,147,483,648"},
        {INT32_MAX, "2,147,483,647", "2,147,483k"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameData::insertComma(c.value), c.comma) << c.value;
        EXPECT_EQ(GameData::insertCommaK(c.value), c.commaK) << c.value;
    }
}

TEST_F(GameDataTest, NumberCommaKeepsEveryDigitOfA64BitValue) {
    EXPECT_EQ(GameData::convertToNumberComma(1234), "1,234");
    EXPECT_EQ(GameData::convertToNumberComma(123), "123");
    EXPECT_EQ(GameData::convertToNumberComma(0), "0");
    // Larger than a 32-bit integer can hold, so a narrowing on the way would show.
    EXPECT_EQ(GameData::convertToNumberComma(3000000000LL), "3,000,000,000");
    EXPECT_EQ(GameData::convertToNumberComma(INT64_MAX), "9,223,372,036,854,775,807");
    // A negative value keeps its sign outside the groups.
    EXPECT_EQ(GameData::convertToNumberComma(-123), "-123");
    // The magnitude is one more than INT64_MAX, so negating the value in 64 bits would overflow.
    EXPECT_EQ(GameData::convertToNumberComma(INT64_MIN), "-9,223,372,036,854,775,808");
}

// One GameData object goes through all the rows, so each pass after the first is also a change
// from the previous language. The stored index has to reach both GameData's own getters and the
// separate Localization singleton.
TEST_F(GameDataTest, EveryStoredLanguageSetsItsCodeFontSheetAndTextTable) {
    for (int index = 0; index < GameData::kLanguageCount; ++index) {
        const GameData::LanguageEntry& row = GameData::languageSet[index];
        settings()->setIntegerForKey("language", index);
        game()->setLanguage();
        EXPECT_EQ(game()->getLanguageIndex(), index);
        EXPECT_EQ(game()->getLanguage(), row.engineCode);
        EXPECT_EQ(game()->getLanguageType(), row.codeText);
        EXPECT_EQ(game()->getFontName(), row.fontName);
        EXPECT_EQ(game()->getLabelSheetName(), row.labelSheet);
        EXPECT_EQ(vu::Localization::instance()->getLanguageCode(), row.tableCode) << index;
    }
    // The loop compares GameData with its own table and would accept a wrong font in a row. These
    // two literals pin the rows whose fonts matter here.
    EXPECT_EQ(GameData::languageSet[9].fontName, std::string("russia.ttf"));
    EXPECT_EQ(GameData::languageSet[13].fontName, std::string("VL-Gothic-Regular.ttf"));
}

TEST_F(GameDataTest, DeviceLanguageIsStoredOnlyWhenTheTableHasIt) {
    GameData::setDeviceLanguage(7);  // Korean
    game()->setLanguage();
    EXPECT_EQ(game()->getLanguageType(), "kr");
    // The match is written back: device code 7 leads to row 1, and 1 is now the stored setting.
    EXPECT_EQ(settings()->getIntegerForKey("language", -1), 1);

    // Without this the 1 saved above would count as the player's choice and the device code would
    // not be asked.
    settings()->deleteValueForKey("language");
    GameData::setDeviceLanguage(3);  // not in the table
    game()->setLanguage();
    // English is used as the fallback, yet the index stays kNoLanguage, which tells it apart from
    // a chosen English row.
    EXPECT_EQ(game()->getLanguageIndex(), GameData::kNoLanguage);
    EXPECT_EQ(game()->getLanguage(), GameData::kEnglishCode);
    EXPECT_EQ(game()->getLanguageType(), "en");
    EXPECT_EQ(game()->getFontName(), GameData::kDefaultFont);
    EXPECT_EQ(game()->getLabelSheetName(), "locallabel_en.plist");
    EXPECT_EQ(vu::Localization::instance()->getLanguageCode(), "EN");
    // Nothing is saved for the fallback, so the setting still counts as unset the next time.
    EXPECT_FALSE(settings()->hasKey("language"));
}

// Index 99 must not be used to read the table. It is passed over and the device code decides
// instead: code 6 leads to row 9.
TEST_F(GameDataTest, StoredIndexOutsideTheTableCountsAsUnset) {
    GameData::setDeviceLanguage(6);  // Russian
    settings()->setIntegerForKey("language", 99);
    game()->setLanguage();
    EXPECT_EQ(game()->getLanguageIndex(), 9);
    EXPECT_EQ(game()->getFontName(), "russia.ttf");
}

TEST_F(GameDataTest, ChangingLanguageSwapsLabelSheetsAndToleratesMissingOnes) {
    // Only the English and the common sheet are written, which leaves the Japanese one missing for
    // the second half of the test.
    writeLabelSheet("locallabel_en.plist", "label_en.png");
    writeLabelSheet("commonlabel.plist", "label_common.png");
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    settings()->setIntegerForKey("language", 0);
    game()->setLanguage();
    EXPECT_NE(frames->findSpriteFrame("label_en.png"), nullptr);
    EXPECT_NE(frames->findSpriteFrame("label_common.png"), nullptr);

    // No Japanese sheet exists yet: the English labels go and nothing breaks.
    settings()->setIntegerForKey("language", 5);
    game()->setLanguage();
    EXPECT_EQ(frames->findSpriteFrame("label_en.png"), nullptr);
    // The common sheet belongs to no single language, so its frames must survive the swap.
    EXPECT_NE(frames->findSpriteFrame("label_common.png"), nullptr);
    // The name follows the chosen language even though no such sheet could be loaded.
    EXPECT_EQ(game()->getLabelSheetName(), "locallabel_ja.plist");
    EXPECT_EQ(game()->getFontName(), "VL-Gothic-Regular.ttf");
}

TEST_F(GameDataTest, ReloadFontReadsTheTextTableAgain) {
    // The entry has two columns, so the value read back also proves that index 1 picks KR and not
    // the English text.
    folder.write("app/localization.json", R"({"common": {"ok": {"EN": "OK", "KR": "Hwagin"}}})");
    settings()->setIntegerForKey("language", 1);
    game()->setLanguage();
    game()->reloadFont();
    EXPECT_EQ(vu::Localization::instance()->getValue("common", "ok"), "Hwagin");
    EXPECT_EQ(game()->getFontName(), GameData::kDefaultFont);
}

// The offset is the server's lead less the round trip: 100 - 2 = 98 seconds. It is added to the
// device clock on each read.
TEST_F(GameDataTest, ServerClockOffsetAllowsForTheRoundTrip) {
    AccountModel& account = AccountModel::inst();
    const std::int64_t serverNow = static_cast<std::int64_t>(kNow) + 100;
    // The start time is read as local time, so the text is built from local fields. A fixed text
    // would make the expected offset depend on the machine's time zone.
    const g2d::CalendarTime local = *g2d::Clock::toLocal(serverNow);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.year, local.month, local.day,
                  local.hour, local.minute, local.second);
    account.startTime = text;
    account.roundTrip = 2;

    game()->initGlovalTime();
    EXPECT_EQ(game()->getGlovalTimeOffset(), 98);
    EXPECT_EQ(game()->getGlovalTime(), static_cast<std::int64_t>(kNow) + 98);
    g2d::Clock::advance(60);
    // Only the clock moved: 60 + 98 = 158. The offset itself is not worked out again.
    EXPECT_EQ(game()->getGlovalTime(), static_cast<std::int64_t>(kNow) + 158);

    // An unreadable time keeps the clock as it was.
    for (const char* bad : {"", "2014-05-13", "not a time", "2014-05-13 10:00:00 trailing"}) {
        account.startTime = bad;
        game()->initGlovalTime();
        // 98 is left from the valid text above, so a failed read that reset the offset to 0 would
        // be noticed.
        EXPECT_EQ(game()->getGlovalTimeOffset(), 98) << bad;
    }
}

TEST_F(GameDataTest, StrToTimeReadsTheServerFormat) {
    const g2d::CalendarTime time = GameData::strToTime("2014-07-05 09:03:07");
    EXPECT_EQ(time.year, 2014);
    // Months count from 1 here, unlike tm_mon in the C library, which would hold 6 for July.
    EXPECT_EQ(time.month, 7);
    EXPECT_EQ(time.day, 5);
    EXPECT_EQ(time.hour, 9);
    EXPECT_EQ(time.minute, 3);
    EXPECT_EQ(time.second, 7);
    EXPECT_EQ(GameData::strToTime(""), g2d::CalendarTime());
    // A date without a time is refused as a whole: the result is the default value, with no year,
    // month or day filled in.
    EXPECT_EQ(GameData::strToTime("2014-07-05"), g2d::CalendarTime());
}

TEST_F(GameDataTest, SecondsToFullStaminaNeverGoBelowZero) {
    AccountModel& account = AccountModel::inst();
    account.maxStamina = 50;
    account.stamina = 47;
    // Three points are missing and each takes 60 seconds, so 3 * 60 = 180.
    EXPECT_EQ(GameData::getTimeFullStamina(), 180);
    account.stamina = 60;  // over the maximum after a refill
    // The difference is -10 here, which would give -600 seconds without the lower limit.
    EXPECT_EQ(GameData::getTimeFullStamina(), 0);
}

TEST_F(GameDataTest, PathsComeFromTheFileUtilities) {
    // The folder was set without a closing slash and comes back with one, so callers can append a
    // file name directly.
    EXPECT_EQ(game()->getWriteablePath(), folder.file("writable") + "/");
    EXPECT_EQ(game()->getExternalPath(), game()->getWriteablePath());
    EXPECT_EQ(game()->getAppPath(), folder.file("app") + "/");
}

TEST_F(GameDataTest, OpenDialogsStackKeepsEachDialogOnceWithTheLastOnTop) {
    // Only the addresses matter to the stack.
    auto* first = reinterpret_cast<KRV::PopupDialog*>(0x10);
    auto* second = reinterpret_cast<KRV::PopupDialog*>(0x20);
    EXPECT_EQ(game()->getTopDialog(), nullptr);
    game()->addOpenDialog(first);
    game()->addOpenDialog(second);
    // Adding a dialog that is already open moves it to the top, so the size stays 2 and the first
    // one is on top again.
    game()->addOpenDialog(first);
    EXPECT_EQ(game()->getOpenDialogs().size(), 2u);
    EXPECT_EQ(game()->getTopDialog(), first);
    game()->removeOpenDialog(first);
    // The second removal finds nothing and must leave the other dialog in place.
    game()->removeOpenDialog(first);
    EXPECT_EQ(game()->getTopDialog(), second);
}

}  // namespace

namespace {

// Looks at direct children only and returns the last label among them, or null when there is none.
g2d::Node* captionOf(const vu::Button* button) {
    g2d::Node* caption = nullptr;
    for (g2d::Node* child : button->getChildren()) {
        if (dynamic_cast<g2d::LabelTTF*>(child)) caption = child;
    }
    return caption;
}

TEST(GameDataButtonTest, CaptionSitsOnTheButtonCentreForEveryAlignment) {
    const g2d::Size button(100, 40);
    struct Case {
        int flags;
        float x, y;
    };
    // For a 100 by 40 button the offsets are half its size: 0x10 gives +50 and 0x40 gives -50
    // across, 2 gives -20 and 8 gives +20 upwards. 0x20 and 4 leave their axis at 0. Bit 1
    // overrides the others, which is why 1 | 0x10 | 2 stays at 0, 0.
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 0},
        {1 | 0x10 | 2, 0, 0},
        {0x10, 50, 0},
        {0x20, 0, 0},
        {0x40, -50, 0},
        {2, 0, -20},
        {4, 0, 0},
        {8, 0, 20},
        {0x10 | 8, 50, 20},
        {0x40 | 2, -50, -20},
        {0x10 | 0x40, 50, 0},
        {2 | 8, 0, -20},
        // Mixed flags: within an axis the first bit wins, as for the button's own anchor.
        {0x20 | 0x40, 0, 0},
        {4 | 8, 0, 0},
        {0x10 | 0x20, 50, 0},
        {2 | 4, 0, -20},
        {0x60 | 0x0C, 0, 0},
    };
    for (const Case& c : cases) {
        const g2d::Vec2 offset = GameData::captionOffset(button, c.flags);
        EXPECT_FLOAT_EQ(offset.x, c.x) << c.flags;
        EXPECT_FLOAT_EQ(offset.y, c.y) << c.flags;
    }
}

TEST(GameDataButtonTest, CaptionIsSqueezedToAtMostNinetyPercent) {
    EXPECT_FLOAT_EQ(GameData::captionScaleX(40, 60, 60), 0.9f);
    EXPECT_FLOAT_EQ(GameData::captionScaleX(60, 60, 60), 0.9f);
    EXPECT_FLOAT_EQ(GameData::captionScaleX(64, 60, 60), 0.9f);  // 60/64 is above 0.9
    // 60/120 is 0.5, below the cap, so here the ratio itself is the scale.
    EXPECT_FLOAT_EQ(GameData::captionScaleX(120, 60, 60), 0.5f);
    // 50/55 is about 0.909, just above the cap, so 0.9 still applies.
    EXPECT_FLOAT_EQ(GameData::captionScaleX(55, 50, 60), 0.9f);
    EXPECT_FLOAT_EQ(GameData::captionScaleX(140, 70, 70), 0.5f);
}

TEST_F(GameDataTest, ColouredButtonCarriesItsSoundAndCaption) {
    g2d::testing::writeSolidPng(folder, "app/button_red.png", 80, 30);
    g2d::Node* parent = g2d::Node::create();
    vu::Button* button = GameData::addRedButton(parent, "A rather long caption for a button", nullptr,
                                                nullptr, g2d::Point(160, 240), 5, 0x10 | 2, -128, true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), parent);
    EXPECT_EQ(button->getZOrder(), 5);
    EXPECT_EQ(button->clickSound, "ew_btn_01.mp3");
    EXPECT_EQ(button->getTouchPriority(), -128);
    g2d::Node* caption = captionOf(button);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getZOrder(), 2);
    // Flags 0x10 | 2 give +half the width and -half the height, and the caption is placed at that
    // offset in the button's own coordinates.
    EXPECT_FLOAT_EQ(caption->getPositionX(), button->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(caption->getPositionY(), -button->getContentSize().height / 2);
    // The long text is wider than the 80-point picture allows, so it is squeezed across only and
    // keeps its height.
    EXPECT_LT(caption->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(caption->getScaleY(), 1.0f);

    // Drawn, the caption's centre is the button's centre whatever the flags.
    for (int flags : {0x10 | 2, 0x20 | 0x40, 4 | 8, 0x40 | 8}) {
        vu::Button* placed = GameData::addRedButton(parent, "OK", nullptr, nullptr, g2d::Point(160, 240), 5,
                                                    flags, -128, true);
        ASSERT_NE(placed, nullptr);
        g2d::Node* label = captionOf(placed);
        ASSERT_NE(label, nullptr);
        const g2d::Rect box = vu::getRect(placed);
        // The box is in the parent's coordinates and the label's position in the button's, so both
        // are turned into world points before they are compared.
        const g2d::Vec2 centre = parent->convertToWorldSpace(g2d::Vec2(box.getMidX(), box.getMidY()));
        const g2d::Vec2 drawn = placed->convertToWorldSpace(label->getPosition());
        EXPECT_FLOAT_EQ(drawn.x, centre.x) << flags;
        EXPECT_FLOAT_EQ(drawn.y, centre.y) << flags;
    }

    // Pictures that are missing still give a working button.
    EXPECT_NE(GameData::addSmallBlueButton(parent, "OK", nullptr, nullptr, g2d::Point(), 0, 1, -128, true),
              nullptr);
}

}  // namespace
