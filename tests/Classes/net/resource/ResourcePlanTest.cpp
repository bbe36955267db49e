/*
 * Exercises how the server's document and the local one are turned into a list of downloads with
 * its sizes. An entry reads as version, type and size in bytes; the type separates packs from
 * plain files and says which kind of device takes them. A first download fetches packs and can
 * resume earlier work, while an update fetches plain files that are missing or older locally. The
 * disk is consulted through a callback, so the tests need no real packs.
 */
#include "net/resource/ResourcePlan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/resource/VersionDocument.h"

namespace {

using HttpRequest::ResourcePlan;

// Text that does not parse becomes an empty object, so a typo in a test's document shows up as an
// empty plan, not as a parse error.
Json::Value document(const std::string& text) {
    return HttpRequest::VersionDocument::parse(text).value_or(Json::Value(Json::objectValue));
}

// The set makes the comparison independent of the order in which downloads are planned.
std::set<std::string> namesOf(const ResourcePlan& plan) {
    std::set<std::string> names;
    for (const auto& data : plan.downloads) names.insert(data.name);
    return names;
}

const auto kNoPackOnDisk = [](const std::string&) { return false; };

TEST(ResourcePlan, FirstDownloadTakesThePacksOfTheDeviceAndCountsItsPlainFiles) {
    const Json::Value server = document(R"({
        "common.zip": [1, 4, 1000], "small.zip": [1, 5, 2000], "medium.zip": [1, 6, 3000],
        "ui.sdt": [1, 1, 10], "small/a.png": [1, 2, 20], "medium/a.png": [1, 3, 40]})");
    const ResourcePlan retina =
        ResourcePlan::firstDownload(server, Json::Value(Json::objectValue), true, kNoPackOnDisk);
    EXPECT_EQ(namesOf(retina), (std::set<std::string>{"common.zip", "medium.zip"}));
    EXPECT_EQ(retina.totalBytes, 4000);
    // Only the two packs are downloaded, but the space needed also covers the plain files of this
    // device: 4000 + 10 + 40 = 4050. The 20 bytes of small/a.png belong to the other kind of
    // device.
    EXPECT_EQ(retina.neededBytes, 4050);
    EXPECT_EQ(retina.neededMegabytes, 50);

    const ResourcePlan standard =
        ResourcePlan::firstDownload(server, Json::Value(Json::objectValue), false, kNoPackOnDisk);
    EXPECT_EQ(namesOf(standard), (std::set<std::string>{"common.zip", "small.zip"}));
    EXPECT_EQ(standard.neededBytes, 3030);
}

TEST(ResourcePlan, NeededMegabytesRoundDownThenAddTheMargin) {
    EXPECT_EQ(ResourcePlan::toMegabytes(1048575, ResourcePlan::kFirstDownloadMarginMB), 50);
    EXPECT_EQ(ResourcePlan::toMegabytes(1048576, ResourcePlan::kFirstDownloadMarginMB), 51);
    EXPECT_EQ(ResourcePlan::toMegabytes(0, ResourcePlan::kUpdateMarginMB), 5);
    // Sizes far beyond 32 bits still add up.
    EXPECT_EQ(ResourcePlan::toMegabytes(std::int64_t{5} << 40, 0), std::int64_t{5} << 20);
}

TEST(ResourcePlan, FirstDownloadResumesPacksFetchedBefore) {
    const Json::Value server = document(R"({"a.zip": [1, 4, 10], "b.zip": [1, 4, 20], "c.zip": [1, 4, 30],
                                            "d.zip": [1, 4, 40]})");
    // a: fetched, not unpacked, still on disk; b: unpacked; c: fetched but its file is gone; d: new.
    const Json::Value local =
        document(R"({"a.zip": [1, 4, 10], "b.zip": [1, 4, 20, false], "c.zip": [1, 4, 30]})");
    // The callback tells whether a pack's file is still there, and only that separates a from c,
    // whose local entries have the same form. The false in fourth place is what marks b as
    // unpacked.
    const ResourcePlan plan = ResourcePlan::firstDownload(
        server, local, false, [](const std::string& name) { return name == "a.zip"; });
    EXPECT_EQ(namesOf(plan), (std::set<std::string>{"c.zip", "d.zip"}));
    ASSERT_EQ(plan.packsToUnpack.size(), 1u);
    EXPECT_EQ(plan.packsToUnpack.front(), "a.zip");
    EXPECT_EQ(plan.totalBytes, 70);
}

TEST(ResourcePlan, UpdateFetchesMissingAndOlderPlainFilesOfTheDevice) {
    const Json::Value server = document(R"({
        "small/newer.png": [3, 2, 100], "medium/other.png": [3, 3, 100], "same.json": [2, 1, 7],
        "missing.json": [1, 1, 9], "pack.zip": [9, 4, 500], "older.mp3": [1, 1, 11]})");
    const Json::Value local = document(R"({"small/newer.png": [2, 2, 100], "same.json": [2, 1, 7],
                                           "older.mp3": [2, 1, 11]})");
    // pack.zip drops out by its type, medium/other.png by its device, and older.mp3 because local
    // version 2 is above 1. What is left adds up to 100 + 9 bytes.
    const ResourcePlan plan = ResourcePlan::update(server, local, false);
    EXPECT_EQ(namesOf(plan), (std::set<std::string>{"small/newer.png", "missing.json"}));
    EXPECT_EQ(plan.totalBytes, 109);
    EXPECT_EQ(plan.neededMegabytes, 5);
}

TEST(ResourcePlan, MalformedEntriesAndUnsafeNamesAreLeftOut) {
    const Json::Value server = document(R"({
        "../escape.txt": [2, 1, 5], "/abs.txt": [2, 1, 5], "a\\b.txt": [2, 1, 5], "localDocu.json": [2, 1, 5],
        "medium/../x.png": [2, 3, 5], "deep/er/x.png": [2, 1, 5], "folder/pack.zip": [2, 4, 5],
        "no_array": 3, "short": [2, 1], "text_version": ["2", 1, 5], "bad_type": [2, 9, 5],
        "negative": [2, 1, -5], "huge": [2, 1, 1e30], "fine.txt": [2, 1, 5]})");
    EXPECT_EQ(namesOf(ResourcePlan::update(server, Json::Value(Json::objectValue), true)),
              (std::set<std::string>{"fine.txt"}));
    // Empty as well: folder/pack.zip has a pack's type but a folder in its name, and fine.txt is
    // not a pack.
    EXPECT_TRUE(ResourcePlan::firstDownload(server, Json::Value(Json::objectValue), true, kNoPackOnDisk)
                    .downloads.empty());
}

}  // namespace
