/*
 * Runs the unpacker on real zip files written into a temporary folder and checks both its result
 * and what ends up on disk. Three outcomes are told apart: an entry is extracted, a single entry
 * is refused while the pack still succeeds, or the whole pack fails with an error text. Each test
 * writes its pack, calls unpack, which targets the "out" folder, and then reads that folder back.
 * The progress callback is counted as well, since refused entries have to advance it too.
 */
#include "net/resource/ZipUnpacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "ZipFixture.h"

namespace {

using HttpRequest::ZipUnpacker;
using krvtest::TempFolder;

class ZipUnpackerTest : public ::testing::Test {
  protected:
    // The target folder has to exist before a test puts old files into it or unpacks.
    void SetUp() override { std::filesystem::create_directories(folder.file("out")); }

    ZipUnpacker::Result unpack(const std::string& zipName,
                               ZipUnpacker::Limits limits = ZipUnpacker::Limits()) {
        // Reset on each call, so the count belongs to the latest run when a test unpacks more than
        // once.
        entriesDone = 0;
        return ZipUnpacker(folder.file("out/"), limits).unpack(folder.file(zipName), [this] {
            ++entriesDone;
        });
    }

    TempFolder folder;
    int entriesDone = 0;
};

TEST_F(ZipUnpackerTest, UnpacksFilesAndFoldersAndCountsEveryEntry) {
    // 100000 bytes make 12 full reads and a rest of 1696, so a lost or repeated block would show
    // in the comparison.
    const std::string big(100000, 'q');  // several 8192-byte reads
    ASSERT_TRUE(krvtest::writeZip(
        folder.file("p.zip"),
        {{"ui.sdt", "sheet"}, {"sub/", ""}, {"sub/deep/face.png", big}, {"empty.txt", ""}}));
    // The folder entry "sub/" counts like a file, which keeps this number equal to the callbacks
    // made during unpacking.
    EXPECT_EQ(ZipUnpacker(folder.file("out/")).countEntries(folder.file("p.zip")), 4);
    const ZipUnpacker::Result result = unpack("p.zip");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.extracted, 4);
    EXPECT_EQ(entriesDone, 4);
    EXPECT_EQ(folder.read("out/ui.sdt"), "sheet");
    EXPECT_EQ(folder.read("out/sub/deep/face.png"), big);
    EXPECT_TRUE(folder.exists("out/empty.txt"));
    EXPECT_FALSE(folder.exists("out/.unpack.part"));
}

TEST_F(ZipUnpackerTest, HostileNamesAreRefusedWhileTheRestUnpacks) {
    ASSERT_TRUE(
        krvtest::writeZip(folder.file("p.zip"), {{"../x", "escape"},
                                                 {"/abs", "absolute"},
                                                 {"a\\..\\b", "backslash"},
                                                 {"W:../x", "drive"},
                                                 {std::string(300, 'n'), "long"},
                                                 {"d/" + std::string(600, 'm'), "longer than the buffer"},
                                                 {"good.txt", "kept"}}));
    const ZipUnpacker::Result result = unpack("p.zip");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.refused, 6);
    EXPECT_EQ(result.extracted, 1);
    // Six refused and one extracted: progress still reaches the full entry count.
    EXPECT_EQ(entriesDone, 7);
    EXPECT_EQ(folder.read("out/good.txt"), "kept");
    EXPECT_FALSE(folder.exists("x"));
    EXPECT_FALSE(std::filesystem::exists("/abs"));
    // Nothing but the good file (and no cut-down long name) reached the folder.
    int files = 0;
    // Walks the whole temporary folder, not just "out", so a file that climbed one level up would
    // be counted too.
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder.path()))
        files += item.is_regular_file();
    EXPECT_EQ(files, 2);  // p.zip and out/good.txt
}

// Packs come over plain HTTP: one that would replace the settings file (the stored account) or one
// of the updater's documents fails whole, and nothing of it reaches the folder.
TEST_F(ZipUnpackerTest, APackHoldingAProtectedFileFailsWholeAndWritesNothing) {
    struct Case {
        const char* label;
        std::string entry;
    };
    const Case cases[] = {
        {"exact name", "UserDefault.xml"},
        {"other case", "userdefault.XML"},
        {"nested folder", "medium/sub/UserDefault.xml"},
        {"as a folder", "UserDefault.xml/"},
        {"local document", "localDocu.json"},
        {"server document", "lang/SERVERDOCU.JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each round starts from a fresh folder; otherwise files left by one case could decide the
        // next.
        std::filesystem::remove_all(folder.file("out"));
        std::filesystem::create_directories(folder.file("out"));
        folder.write("out/UserDefault.xml", "stored account");
        // The protected entry stands between two harmless ones. That first.txt is not extracted
        // either shows that names are checked before anything is written.
        ASSERT_TRUE(krvtest::writeZip(
            folder.file("p.zip"), {{"first.txt", "before"}, {c.entry, "swapped"}, {"last.txt", "after"}}));
        const ZipUnpacker::Result result = unpack("p.zip");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.entry), std::string::npos) << result.error;
        EXPECT_EQ(result.extracted, 0);
        EXPECT_EQ(entriesDone, 0);
        EXPECT_EQ(folder.read("out/UserDefault.xml"), "stored account");
        const std::filesystem::recursive_directory_iterator out(folder.file("out"));
        // The iterator also visits folders, so even an empty "medium" left behind would raise the
        // count above 1.
        EXPECT_EQ(std::distance(begin(out), end(out)), 1);  // the settings file alone
    }
}

TEST_F(ZipUnpackerTest, OversizedEntriesAreRefusedAndOversizedPacksFail) {
    ASSERT_TRUE(
        krvtest::writeZip(folder.file("p.zip"), {{"big.bin", std::string(5000, 'b')}, {"a.txt", "aa"}}));
    ZipUnpacker::Limits limits;
    limits.maxEntryBytes = 4096;
    ZipUnpacker::Result result = unpack("p.zip", limits);
    EXPECT_TRUE(result.ok);
    // 5000 bytes exceed the 4096 allowed for one entry, which costs only that entry; a.txt still
    // unpacks.
    EXPECT_EQ(result.refused, 1);
    EXPECT_FALSE(folder.exists("out/big.bin"));
    EXPECT_EQ(folder.read("out/a.txt"), "aa");

    // Now the entry limit lets big.bin through and the pack limit stops it, and going over that
    // one fails the whole pack.
    limits.maxEntryBytes = 1 << 20;
    limits.maxPackBytes = 4096;
    result = unpack("p.zip", limits);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("big.bin"), std::string::npos);
}

TEST_F(ZipUnpackerTest, BrokenPacksFailWithoutReplacingFiles) {
    folder.write("out/ui.sdt", "old sheet");
    folder.write("junk.zip", "this is not a zip file at all");
    ZipUnpacker::Result result = unpack("junk.zip");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("can not open downloaded zip file"), std::string::npos);
    EXPECT_FALSE(unpack("missing.zip").ok);

    // Stored entry whose data was damaged after it was written: the CRC check refuses it.
    const std::string content(3000, 'c');
    // Level 0 stores the data uncompressed, so the content can be found and changed inside the zip
    // file. Changing one byte keeps all sizes intact and leaves the checksum as the only thing
    // that disagrees.
    ASSERT_TRUE(krvtest::writeZip(folder.file("crc.zip"), {{"ui.sdt", content}}, 0));
    std::string bytes = folder.read("crc.zip");
    bytes[bytes.find(content) + 100] = 'X';
    folder.write("crc.zip", bytes);
    result = unpack("crc.zip");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("error code is"), std::string::npos) << result.error;
    // The damage is known only once the data has been read, so the old file may be replaced only
    // after that.
    EXPECT_EQ(folder.read("out/ui.sdt"), "old sheet");
    EXPECT_FALSE(folder.exists("out/.unpack.part"));
}

TEST_F(ZipUnpackerTest, FoldersRespectTheProcessUmask) {
    // The mask belongs to the whole process. It is put back before the first ASSERT that follows
    // unpacking, because a failing ASSERT leaves the function and later tests would inherit the
    // mask.
    const mode_t previous = ::umask(027);
    ASSERT_TRUE(krvtest::writeZip(folder.file("p.zip"), {{"made/", ""}, {"also/file.txt", "x"}}));
    const bool ok = unpack("p.zip").ok;
    ::umask(previous);
    ASSERT_TRUE(ok);
    for (const char* name : {"out/made", "out/also"}) {
        const auto permissions = std::filesystem::status(folder.file(name)).permissions();
        // With mask 027 a folder asked for as 0777 becomes 0750. One folder comes from its own
        // entry, the other is created as the parent of a file.
        EXPECT_EQ(permissions & std::filesystem::perms::others_all, std::filesystem::perms::none) << name;
    }
}

}  // namespace
