/*
 * Checks how FileUtils turns a short name into a path and how it reads, writes and removes files,
 * using real files in a temporary folder. Each test starts with a fresh singleton and two roots,
 * with the writable folder searched ahead of the app folder. Most lookup tests plant files through
 * TempFolder, without FileUtils knowing, so a lookup it has already cached does not notice them.
 */
#include "platform/engine/system/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/engine/system/LogCapture.h"
#include "tests/platform/engine/system/TempFolder.h"

using g2d::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An instance left by an earlier test would bring its search paths and cached lookups
        // along, so it is dropped before setup.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        files->setWritablePath(temp.path() + "writable");
        files->setAppRoot(temp.path() + "app");
        // The getters return the roots in their stored form, so both roots must be set before this
        // line.
        files->setSearchPaths({files->getWritablePath(), files->getAppRoot()});
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    TempFolder temp;
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, RootsEndWithASlashAndTheWritableFolderExists) {
    EXPECT_EQ(files->getWritablePath(), temp.path() + "writable/");
    EXPECT_EQ(files->getAppRoot(), temp.path() + "app/");
    EXPECT_TRUE(files->isDirectoryExist(files->getWritablePath()));
}

TEST_F(FileUtilsTest, WritableFolderShadowsTheAppFolder) {
    temp.write("app/card.json", "app copy");
    temp.write("app/only_app.json", "app only");
    const std::string downloaded = temp.write("writable/card.json", "downloaded");

    EXPECT_EQ(files->fullPathForFilename("card.json"), downloaded);
    EXPECT_EQ(files->getStringFromFile("card.json"), "downloaded");
    EXPECT_EQ(files->getStringFromFile("only_app.json"), "app only");
}

TEST_F(FileUtilsTest, ResolutionFoldersAreTriedInOrderInsideEachSearchPath) {
    // The list comes back with a slash added and an empty entry at the end, which stands for the
    // plain folder and keeps it as the last resort.
    files->setSearchResolutionsOrder({"medium"});
    EXPECT_EQ(files->getSearchResolutionsOrder(), (std::vector<std::string>{"medium/", ""}));
    temp.write("app/logo.png", "plain");
    temp.write("app/medium/logo.png", "medium");
    temp.write("app/medium/fonts/a.ttf", "font");
    temp.write("writable/bg.png", "downloaded plain");
    // Candidates for bg.png run writable/medium/, writable/, app/medium/, app/. The second one
    // exists and ends the search.
    temp.write("app/medium/bg.png", "app medium");

    EXPECT_EQ(files->getStringFromFile("logo.png"), "medium");
    EXPECT_EQ(files->getStringFromFile("fonts/a.ttf"), "font");
    // The search path comes first: a plain downloaded file beats the app's medium one.
    EXPECT_EQ(files->getStringFromFile("bg.png"), "downloaded plain");
}

TEST_F(FileUtilsTest, RelativeSearchEntriesResolveAgainstTheAppRoot) {
    files->setSearchPaths({"res"});
    // The true puts the entry at the front, ahead of res; without it, as with extra/, the entry
    // goes to the end.
    files->addSearchPath(files->getWritablePath(), true);
    files->addSearchPath("extra/");
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{temp.path() + "writable/", temp.path() + "app/res/",
                                        temp.path() + "app/extra/"}));
    temp.write("app/extra/sound.mp3", "x");
    EXPECT_EQ(files->fullPathForFilename("sound.mp3"), temp.path() + "app/extra/sound.mp3");
}

TEST_F(FileUtilsTest, CachedResultHoldsUntilPurged) {
    const std::string appCopy = temp.write("app/localization.json", "old");
    ASSERT_EQ(files->fullPathForFilename("localization.json"), appCopy);
    // Written straight to disk, so the cached answer still names the app copy although the
    // writable folder would now win.
    const std::string downloaded = temp.write("writable/localization.json", "new");

    EXPECT_EQ(files->fullPathForFilename("localization.json"), appCopy);
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("localization.json"), downloaded);
    // Removing the downloaded copy through FileUtils drops the stale entry by itself.
    ASSERT_TRUE(files->removeFile(downloaded));
    EXPECT_EQ(files->fullPathForFilename("localization.json"), appCopy);
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheSearchRootAreRefused) {
    // secret.txt really exists one level above app, so a failed lookup below shows a refusal and
    // not just an absent file.
    temp.write("secret.txt", "outside");
    temp.write("app/a.txt", "inside");
    for (const std::string name : {"../secret.txt", "sub/../../secret.txt", "./../secret.txt", ".."}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so a line logged for one name cannot satisfy the check for
        // the next.
        LogCapture log;
        EXPECT_EQ(files->fullPathForFilename(name), name);
        EXPECT_TRUE(files->getDataFromFile(name).empty());
        EXPECT_FALSE(files->isFileExist(name));
        EXPECT_FALSE(log.lines().empty());
    }
    // No folder named sub exists, so the name has to be shortened to a.txt before the file is
    // opened.
    EXPECT_EQ(files->getStringFromFile("sub/../a.txt"), "inside");
    EXPECT_EQ(files->getStringFromFile("./a.txt"), "inside");
}

TEST_F(FileUtilsTest, MissingFileComesBackUnchangedAndIsLoggedWhenAsked) {
    LogCapture log;
    EXPECT_EQ(files->fullPathForFilename("nowhere.png"), "nowhere.png");
    EXPECT_TRUE(log.contains("nowhere.png"));

    // This silences the report but leaves the result alone: the name still comes back unchanged.
    files->setPopupNotify(false);
    log.clear();
    EXPECT_EQ(files->fullPathForFilename("nowhere.png"), "nowhere.png");
    EXPECT_FALSE(files->isFileExist("nowhere.png"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, WritesReadsAndRemovesFiles) {
    const std::string folder = files->getWritablePath() + "a/b/c/";
    ASSERT_TRUE(files->createDirectory(folder));
    EXPECT_TRUE(files->createDirectory(folder));  // an existing folder counts as made
    // Zero bytes at both ends, a newline and 0xff would show up a write that treats the data as
    // text or stops at a zero.
    const std::vector<std::uint8_t> bytes = {0, 1, 0xff, '\n', 0};
    ASSERT_TRUE(files->writeDataToFile(bytes, folder + "data.bin"));
    EXPECT_EQ(files->getDataFromFile(folder + "data.bin"), bytes);
    ASSERT_TRUE(files->writeStringToFile("text", folder + "t.txt"));
    EXPECT_EQ(files->getStringFromFile(folder + "t.txt"), "text");

    EXPECT_TRUE(files->getDataFromFile(folder).empty());  // a folder is not a file
    EXPECT_FALSE(files->removeFile(folder));
    EXPECT_TRUE(files->removeFile(folder + "t.txt"));
    EXPECT_FALSE(files->removeFile(folder + "t.txt"));
    // Writing does not create missing parent folders; that takes a createDirectory call first.
    EXPECT_FALSE(files->writeStringToFile("x", files->getWritablePath() + "missing/dir/f.txt"));
}

TEST_F(FileUtilsTest, FreeStorageIsReadFromTheFileSystem) {
    EXPECT_GT(files->getFreeStorageMB(temp.path()), 0);
    // A failed query gives -1, which cannot be mistaken for an amount of free space.
    EXPECT_EQ(files->getFreeStorageMB(temp.path() + "no/such/folder"), -1);
}

}  // namespace
