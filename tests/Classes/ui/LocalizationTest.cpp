/*
 * Checks vu::Localization against small JSON tables written to a temporary directory. The fixture
 * gives each test a new table and a new file utility rooted in that directory, so files are named
 * without a path. The tests call no load for localization.json and still find its texts, so they
 * write it before they first obtain the table. The rest covers language codes, explicit loads that
 * succeed or fail, and lookups on one thread while another reloads.
 */
#include "ui/Localization.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "platform/engine/system/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Nested as group, key, language code and text. ONLY_EN is there for the fallback and NO_EN for
// the case where the fallback finds nothing. NOT_TEXT, NOT_A_GROUP and BROKEN put a wrong JSON
// type at each of the levels a lookup passes through.
const char* const kTable = R"({
    "COMMON": {
        "NOTICE": {"EN": "Notice", "KR": "Allim", "JA": "Oshirase"},
        "ONLY_EN": {"EN": "English only"},
        "NO_EN": {"FR": "Seulement"},
        "NOT_TEXT": {"EN": 12, "KR": ["x"]}
    },
    "NOT_A_GROUP": "text",
    "MISSION": {"COMPLETTE_MSG": {"EN": "Mission %s complete!"}, "BROKEN": "text"}
})";

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name in the path keeps tests of one run from sharing a directory and reading
        // each other's files.
        root_ = fs::temp_directory_path() /
                ("krv_localization_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        // The old instance goes first, because the root is set on the instance that getInstance
        // then returns; destroying it afterwards would lose the root.
        g2d::FileUtils::destroyInstance();
        g2d::FileUtils::getInstance()->setAppRoot(root_.string());
        vu::Localization::resetInstance();
    }
    // Drops both singletons so that a later test sees neither this test's table nor its root, then
    // deletes the directory.
    void TearDown() override {
        vu::Localization::resetInstance();
        g2d::FileUtils::destroyInstance();
        fs::remove_all(root_);
    }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller goes on to load it. Binary mode keeps the bytes unchanged.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(LocalizationTest, LooksUpTheLanguageThenEnglishThenNothing) {
    writeFile("localization.json", kTable);
    vu::Localization* table = vu::Localization::instance();
    // 7 stands for KR. The assert below ends the test if that fails, as the expected texts depend
    // on it.
    table->setLocale(7);
    ASSERT_EQ(table->getLanguageCode(), "KR");
    EXPECT_EQ(table->getValue("COMMON", "NOTICE"), "Allim");
    EXPECT_EQ(table->getValue("COMMON", "ONLY_EN"), "English only");
    // NO_EN has FR alone, so neither KR nor the EN fallback is found. The result is the same empty
    // string as for a missing key or group.
    EXPECT_EQ(table->getValue("COMMON", "NO_EN"), "");
    EXPECT_EQ(table->getValue("COMMON", "MISSING"), "");
    EXPECT_EQ(table->getValue("MISSING", "NOTICE"), "");
    // Members of the wrong JSON type read as missing rather than failing.
    EXPECT_EQ(table->getValue("COMMON", "NOT_TEXT"), "");
    EXPECT_EQ(table->getValue("NOT_A_GROUP", "NOTICE"), "");
    EXPECT_EQ(table->getValue("MISSION", "BROKEN"), "");
    // Texts are returned by value: an earlier result survives later lookups.
    const std::string first = table->getValue("COMMON", "NOTICE");
    table->getValue("COMMON", "ONLY_EN");
    EXPECT_EQ(first, "Allim");
}

TEST_F(LocalizationTest, MapsEngineLanguageCodes) {
    // 3, 9, 11 and the values 17 and -1 beyond either end of the list give EN, but getLocale still
    // returns the number that was set.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "EN"},  {1, "S_CN"}, {2, "FR"},  {3, "EN"},  {4, "DE"},  {5, "SPN"},   {6, "RU"},
        {7, "KR"},  {8, "JA"},   {9, "EN"},  {10, "PT"}, {11, "EN"}, {12, "T_CN"}, {13, "ID"},
        {14, "MY"}, {15, "TH"},  {16, "VN"}, {17, "EN"}, {-1, "EN"},
    };
    writeFile("localization.json", kTable);
    vu::Localization* table = vu::Localization::instance();
    // Before a first setLocale the number is already 0 but the code is empty; EN appears once 0 is
    // set explicitly.
    EXPECT_EQ(table->getLocale(), 0);
    EXPECT_EQ(table->getLanguageCode(), "");
    for (const auto& [engine, code] : cases) {
        table->setLocale(engine);
        EXPECT_EQ(table->getLocale(), engine);
        EXPECT_EQ(table->getLanguageCode(), code) << engine;
    }
}

TEST_F(LocalizationTest, ParsesWithOrWithoutByteOrderMark) {
    LogCapture log;
    writeFile("plain.json", kTable);
    // The three bytes are the UTF-8 byte order mark. The left side has to be a std::string, since
    // two character pointers cannot be added.
    writeFile("marked.json", std::string("\xEF\xBB\xBF") + kTable);
    vu::Localization* table = vu::Localization::instance();
    table->setLocale(8);
    for (const char* name : {"plain.json", "marked.json"}) {
        ASSERT_TRUE(table->loadLocalizationFile(name)) << name;
        EXPECT_EQ(table->getValue("COMMON", "NOTICE"), "Oshirase") << name;
    }
    EXPECT_TRUE(log.contains("success to parse localization json file"));
}

TEST_F(LocalizationTest, UnreadableOrBrokenFileIsLoggedAndEmptiesTheTable) {
    writeFile("localization.json", kTable);
    // The text stops where the value of NOTICE should begin, so the parser meets the end of its
    // input.
    writeFile("broken.json", R"({"COMMON": {"NOTICE": )");
    vu::Localization* table = vu::Localization::instance();
    // Proves that the table holds the text first; otherwise the empty result after the failed load
    // could not show that the load emptied it.
    ASSERT_EQ(table->getValue("COMMON", "NOTICE"), "Notice");
    {
        LogCapture log;
        EXPECT_FALSE(table->loadLocalizationFile("broken.json"));
        EXPECT_TRUE(log.contains("Fail to read json file. "));
        EXPECT_EQ(table->getValue("COMMON", "NOTICE"), "");
    }
    // A new capture, so the message about broken.json cannot satisfy the check for absent.json.
    LogCapture log;
    EXPECT_FALSE(table->loadLocalizationFile("absent.json"));
    EXPECT_TRUE(log.contains("Fail to read json file. cannot read absent.json"));

    // Valid JSON that is no table at all is a failure too, never "success".
    for (const char* text : {"[1, 2]", "\"COMMON\"", "42", "null"}) {
        // Refilled on each round, because the failed load of the round before has emptied the
        // table.
        ASSERT_TRUE(table->loadLocalizationText(kTable));
        // Starts after the good load, so that a success line from kTable does not count against
        // the text under test.
        LogCapture rootLog;
        EXPECT_FALSE(table->loadLocalizationText(text)) << text;
        EXPECT_FALSE(rootLog.contains("success to parse localization json file")) << text;
        EXPECT_TRUE(rootLog.contains("Fail to read json file. ")) << text;
        EXPECT_EQ(table->getValue("COMMON", "NOTICE"), "") << text;
    }
}

TEST_F(LocalizationTest, HostThreadLookupsRunBesideReloads) {
    writeFile("localization.json", kTable);
    vu::Localization* table = vu::Localization::instance();
    table->setLocale(7);
    std::atomic<bool> stop{false};
    // The host thread just counts wrong texts; the count is checked once the thread has ended.
    std::atomic<int> unexpected{0};
    std::thread host([&] {
        while (!stop) {
            const std::string text = table->getValue("COMMON", "NOTICE");
            // The loop below switches between 8 (JA) and 7 (KR), so either text is right at any
            // moment. An empty text or the English one would mean that the lookup saw a table or
            // language in mid-change.
            if (text != "Allim" && text != "Oshirase") ++unexpected;
        }
    });
    for (int i = 0; i < 200; ++i) {
        table->setLocale(i % 2 == 0 ? 8 : 7);
        table->loadLocalizationText(kTable);
    }
    // Has to come before join, which would otherwise wait forever for the host thread's loop.
    stop = true;
    host.join();
    EXPECT_EQ(unexpected.load(), 0);
}

}  // namespace
