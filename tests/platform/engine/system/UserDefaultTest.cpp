/*
 * Checks that the key-value store survives being written to its XML file and read back, including
 * after interrupted, damaged or failed writes. Setters change the values in memory, flush writes
 * them out, and reopen drops the singleton so that the next read comes from disk. The settings
 * file lies in the writable path of FileUtils, so the fixture sets that path first and resets both
 * singletons around each test.
 */
#include "platform/engine/system/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/engine/system/FileUtils.h"
#include "tests/platform/engine/system/LogCapture.h"
#include "tests/platform/engine/system/TempFolder.h"

using g2d::FileUtils;
using g2d::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserDefault::reset();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setWritablePath(temp.path() + "writable");
    }
    void TearDown() override {
        UserDefault::reset();
        FileUtils::destroyInstance();
    }

    // Stands in for an app restart: values not flushed are lost. Pointers from an earlier
    // getInstance must not be used afterwards, hence the store = reopen() in the tests.
    static UserDefault* reopen() {
        UserDefault::reset();
        return UserDefault::getInstance();
    }
    std::string settingsPath() const { return temp.path() + "writable/" + UserDefault::kFileName; }

    TempFolder temp;
};

TEST_F(UserDefaultTest, FlushedValuesOfEveryTypeSurviveAReopen) {
    auto* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), settingsPath());
    store->setBoolForKey("option_music", false);
    store->setIntegerForKey("language", -1);
    store->setIntegerForKey("max", std::numeric_limits<int>::max());
    // Neither 0.3f nor 0.1 has an exact binary form, so the exact comparisons after the reopen
    // demand enough digits in the file to give back the same value.
    store->setFloatForKey("volume", 0.3f);
    store->setDoubleForKey("ratio", 0.1);
    store->setStringForKey("nickname", "Hero 1");
    ASSERT_TRUE(store->flush());
    store->setStringForKey("unflushed", "lost");

    store = reopen();
    EXPECT_FALSE(store->getBoolForKey("option_music", true));
    EXPECT_EQ(store->getIntegerForKey("language", 7), -1);
    EXPECT_EQ(store->getIntegerForKey("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(store->getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(store->getStringForKey("nickname"), "Hero 1");
    // Dropping the instance does not write: only flush() does.
    EXPECT_FALSE(store->hasKey("unflushed"));
}

TEST_F(UserDefaultTest, MissingKeysAndValuesOfAnotherTypeGiveTheDefault) {
    auto* store = UserDefault::getInstance();
    // A stored value has to convert as a whole: 12abc leaves a rest, 2.5 is no integer and is not
    // cut to 2, and 99999999999 is above the int limit of 2147483647.
    store->setStringForKey("text", "12abc");
    store->setDoubleForKey("fraction", 2.5);
    store->setStringForKey("huge", "99999999999");
    EXPECT_TRUE(store->getBoolForKey("absent", true));
    EXPECT_EQ(store->getStringForKey("absent", "dflt"), "dflt");
    EXPECT_TRUE(store->getBoolForKey("text", true));
    EXPECT_EQ(store->getIntegerForKey("text", 5), 5);
    EXPECT_EQ(store->getIntegerForKey("fraction", 5), 5);
    EXPECT_EQ(store->getIntegerForKey("huge", 5), 5);
    EXPECT_EQ(store->getDoubleForKey("text", 1.5), 1.5);
    store->deleteValueForKey("text");
    EXPECT_FALSE(store->hasKey("text"));
}

TEST_F(UserDefaultTest, KeysAndValuesWithMarkupAndEveryByteRoundTrip) {
    std::string everyByte;
    // XML 1.0 has no way to write most control characters, zero among them, so the usual markup
    // escapes are not enough to bring this string back.
    for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
    // Pasted raw into the XML, this key would close its attribute and add a second entry named x.
    // Its &amp; and %41 also look like escapes and must come back as typed.
    const std::string trickyKey = "card_lock_\"/><entry key=\"x\" value=\"y\"/>&amp;%41\n";
    auto* store = UserDefault::getInstance();
    store->setStringForKey(trickyKey, everyByte);
    store->setStringForKey(everyByte, "by key");
    ASSERT_TRUE(store->flush());

    store = reopen();
    EXPECT_EQ(store->getStringForKey(trickyKey), everyByte);
    EXPECT_EQ(store->getStringForKey(everyByte), "by key");
    EXPECT_FALSE(store->hasKey("x"));
}

TEST_F(UserDefaultTest, CrashBeforeRenameKeepsThePreviousFile) {
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("resource_version", 3);
    ASSERT_TRUE(store->flush());
    // What a flush interrupted before its rename leaves: a complete or half-written temp file.
    for (const std::string& stale : {std::string("<?xml version=\"1.0\"?><userDefaultRoot><entry key="
                                                 "\"resource_version\" value=\"9\"/></userDefaultRoot>"),
                                     std::string("<?xml version=\"1.0\"?><userDefaultRoot><entr")}) {
        // The real file says 3 and the complete leftover says 9, so reading 3 shows that a temp
        // file is not taken over even when it is well formed. Opening the store also deletes it.
        temp.write(std::string("writable/") + UserDefault::kFileName + ".tmp", stale);
        store = reopen();
        EXPECT_EQ(store->getIntegerForKey("resource_version"), 3);
        EXPECT_FALSE(std::filesystem::exists(settingsPath() + ".tmp"));
    }
}

TEST_F(UserDefaultTest, CorruptFileIsReportedAndTheStoreStartsEmpty) {
    // The samples fail in different ways, among them a document cut short and one with the wrong
    // root element. The last needs its length spelled out, since a C string would end at the first
    // zero byte.
    const std::string corruptContents[] = {
        "not xml at all",
        "<?xml version=\"1.0\"?><userDefaultRoot><entry key=\"a\" value=\"1\"",
        "<?xml version=\"1.0\"?><other><entry key=\"a\" value=\"1\"/></other>",
        "",
        std::string("\0\0\0\xff", 4),
    };
    for (const auto& content : corruptContents) {
        SCOPED_TRACE(content);
        temp.write(std::string("writable/") + UserDefault::kFileName, content);
        // The settings are read while the instance is made, so the capture must be in place before
        // reopen.
        LogCapture log;
        auto* store = reopen();
        EXPECT_TRUE(log.contains("corrupt settings file " + settingsPath()));
        // Two of the samples mention the key a, yet nothing is salvaged from a damaged file.
        EXPECT_FALSE(store->hasKey("a"));
        // The next flush replaces the damaged file with a good one.
        store->setBoolForKey("intro", true);
        ASSERT_TRUE(store->flush());
        EXPECT_TRUE(reopen()->getBoolForKey("intro"));
    }
}

TEST_F(UserDefaultTest, WipeRemovesEveryKeyAndTheFile) {
    auto* store = UserDefault::getInstance();
    store->setStringForKey("accountkey", "k-1");
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(std::filesystem::exists(settingsPath()));

    EXPECT_TRUE(store->wipe());
    // Checked without a reopen first: the values in memory go too, not just the file.
    EXPECT_FALSE(store->hasKey("accountkey"));
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
    EXPECT_FALSE(reopen()->hasKey("accountkey"));
    EXPECT_TRUE(UserDefault::getInstance()->wipe());  // nothing left to remove is still a success
}

TEST_F(UserDefaultTest, FailedFlushReportsFailureAndKeepsTheOldFile) {
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("level", 4);
    ASSERT_TRUE(store->flush());
    // A folder where the temp file should go makes the write fail.
    std::filesystem::create_directories(settingsPath() + ".tmp/blocker");
    // The blocker entry keeps the folder non-empty, so a plain remove or rename cannot clear it
    // out of the way.
    store->setIntegerForKey("level", 5);
    LogCapture log;
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(log.contains("could not write"));
    // Cleared before the reopen, so the last read depends on the settings file alone. It still
    // holds 4 because the failed flush left it untouched.
    std::filesystem::remove_all(settingsPath() + ".tmp");
    EXPECT_EQ(reopen()->getIntegerForKey("level"), 4);
}

}  // namespace
