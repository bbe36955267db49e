// Checks the generated sample content: documents parse, binaries carry valid headers,
// and the version document matches the files the content host serves.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A non-empty environment variable wins over the compile-time path of the same name, so a built
// test can be pointed at another content folder.
fs::path contentDir() {
    const char* env = std::getenv("KRV_CONTENT_DIR");
    return fs::path(env && *env ? env : KRV_CONTENT_DIR);
}

// Gives an empty string when the file cannot be opened, so callers notice a missing file only
// through their own checks.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parse error marks the test as failed but does not stop it, so the caller goes on with whatever
// root holds.
Json::Value parseJson(const fs::path& path) {
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(readFile(path), root)) << path << ": " << reader.getFormattedErrorMessages();
    return root;
}

// Walks a ".sdt" sheet section by section; true when every count fits and nothing trails.
bool walkSheet(const std::string& bytes) {
    // The smallest sheet that passes has 30 bytes: 12 for the six counts, 2 for an empty image, 10
    // for one module, 4 for a frame with two empty lists and 2 for an empty animation.
    size_t pos = 0;
    auto s16 = [&](int16_t& out) {
        if (pos + 2 > bytes.size()) return false;
        // Low byte first. The casts to uint8_t keep a byte above 0x7F from being sign-extended
        // into the upper half: FF 00 has to read as 255, not -1.
        out = static_cast<int16_t>(static_cast<uint8_t>(bytes[pos]) |
                                   (static_cast<uint8_t>(bytes[pos + 1]) << 8));
        pos += 2;
        return true;
    };
    auto skip = [&](long n) {
        // The sign is tested before the cast, since a negative count would turn into a huge size_t
        // and wrap the position.
        if (n < 0 || pos + static_cast<size_t>(n) > bytes.size()) return false;
        pos += static_cast<size_t>(n);
        return true;
    };
    int16_t unused, images, modules, frames, animations, sets, n;
    if (!s16(unused) || !s16(images) || !s16(modules) || !s16(frames) || !s16(animations) || !s16(sets))
        return false;
    // Sets are the one section that may be empty.
    if (images < 1 || modules < 1 || frames < 1 || animations < 1 || sets < 0) return false;
    for (int i = 0; i < images; ++i)
        if (!s16(n) || !skip(n)) return false;
    if (!skip(10L * modules)) return false;
    // A frame holds two lists, each with its own count: 8 bytes per entry in the first and 10 in
    // the second.
    for (int f = 0; f < frames; ++f)
        if (!s16(n) || !skip(8L * n) || !s16(n) || !skip(10L * n)) return false;
    for (int a = 0; a < animations; ++a)
        if (!s16(n) || !skip(12L * n)) return false;
    for (int m = 0; m < sets; ++m)
        if (!s16(n) || !skip(4L * n)) return false;
    return pos == bytes.size();
}

// Bytes shorter than the prefix compare as unequal, so a truncated file gives false.
bool hasPrefix(const std::string& bytes, const std::string& prefix) {
    return bytes.compare(0, prefix.size(), prefix) == 0;
}

std::string readHead(const fs::path& path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string head(count, '\0');
    in.read(head.data(), static_cast<std::streamsize>(count));
    // Cut to what was read, so a short file is not padded with zero bytes that could pass for
    // content.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

bool validHeader(const fs::path& path) {
    const std::string ext = path.extension().string();
    // Only sheets and pictures with a trailer need the whole file; the rest show their kind up front.
    const bool whole = ext == ".sdt" || ext == ".jpg" || ext == ".json";
    const std::string bytes = whole ? readFile(path) : readHead(path, 16);
    // The signature takes 8 bytes and the chunk length 4, so the name IHDR fills bytes 12 to 15,
    // just within the 16-byte head.
    if (ext == ".png")
        return hasPrefix(bytes, std::string("\x89PNG\r\n\x1a\n", 8)) && bytes.compare(12, 4, "IHDR") == 0;
    // The three start bytes and two end bytes need at least 5 bytes between them, or the two
    // checks would overlap.
    if (ext == ".jpg")
        return hasPrefix(bytes, "\xff\xd8\xff") && bytes.size() > 4 &&
               bytes.substr(bytes.size() - 2) == "\xff\xd9";
    if (ext == ".zip") return hasPrefix(bytes, "PK\x03\x04");
    if (ext == ".plist") return hasPrefix(bytes, "<?xml");
    // The explicit length is needed because the text starts with a zero byte; without it the
    // prefix would be empty and match every file.
    if (ext == ".ttf") return hasPrefix(bytes, std::string("\x00\x01\x00\x00", 4));
    if (ext == ".sdt") return walkSheet(bytes);
    // Looks only for a byte order mark; parsing is left to the tests that read the documents.
    if (ext == ".json") return !hasPrefix(bytes, "\xef\xbb\xbf");
    return !bytes.empty();
}

TEST(ContentOutput, EveryFileHasAValidHeader) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(contentDir())) {
        if (!entry.is_regular_file() || entry.path().filename() == ".stamp") continue;
        EXPECT_TRUE(validHeader(entry.path())) << entry.path();
        ++checked;
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GT(checked, 0) << "no content under " << contentDir();
}

TEST(ContentOutput, MasterTablesHaveTheirRootArrays) {
    // The root name cannot be derived from the file name: card_exp.json and card_exp_enh.json
    // share CARD_EXP, and both battle skill files share BATTLE_SKILL.
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"setitem.json", "CARD_SET"},
        {"card.json", "CARDS"},
        {"card_atk.json", "CARD_ATK"},
        {"card_hp.json", "CARD_HP"},
        {"card_exp.json", "CARD_EXP"},
        {"card_exp_enh.json", "CARD_EXP"},
        {"battle_skill.json", "BATTLE_SKILL"},
        {"battle_skill_new.json", "BATTLE_SKILL"},
        {"monster.json", "MONSTER"},
        {"devil_monster.json", "DEVIL_MONSTER"},
        {"item.json", "ITEMS"},
    };
    for (const auto& [file, root] : tables) {
        const Json::Value doc = parseJson(contentDir() / "cdn" / file);
        EXPECT_TRUE(doc[root].isArray() && doc[root].size() > 0) << file;
    }
}

TEST(ContentOutput, CardsReferToRowsThatExist) {
    const Json::Value cards = parseJson(contentDir() / "cdn" / "card.json")["CARDS"];
    const Json::Value atk = parseJson(contentDir() / "cdn" / "card_atk.json")["CARD_ATK"];
    for (const auto& card : cards) {
        bool found = false;
        // Each card's ATK has to equal the KEY of some row. A missing CARDS array would skip the
        // loop; the root array test covers that case.
        for (const auto& row : atk) found = found || row["KEY"].asInt() == card["ATK"].asInt();
        EXPECT_TRUE(found) << "card " << card["CARD_ID"].asInt();
        EXPECT_TRUE(card["NAME_EN"].isString() && card["NAME_KR"].isString());
    }
}

TEST(ContentOutput, LocalisationTablesHaveEnglishTexts) {
    for (const char* folder : {"app", "cdn"}) {
        const Json::Value table = parseJson(contentDir() / folder / "localization.json");
        EXPECT_EQ(table["COMMON"]["NOTICE"]["EN"].asString(), "Notice") << folder;
        EXPECT_TRUE(table["DOWNLOAD"]["CAUTION_DISK"]["EN"].isString()) << folder;
    }
}

TEST(ContentOutput, VersionDocumentMatchesTheContentHost) {
    const Json::Value docu = parseJson(contentDir() / "server" / "versiondocu.json");
    ASSERT_TRUE(docu.isObject());
    for (const auto& name : docu.getMemberNames()) {
        const Json::Value& entry = docu[name];
        // Stops at the first malformed entry, since the checks below index into it. Element 1 is
        // the type and element 2 the file size in bytes.
        ASSERT_TRUE(entry.isArray() && entry.size() == 3) << name;
        const int type = entry[1].asInt();
        EXPECT_TRUE(type >= 1 && type <= 6) << name;
        // Works in both directions: types 4 to 6 must be zip files and types 1 to 3 must not be.
        EXPECT_EQ(type >= 4, name.ends_with(".zip")) << name;
        const fs::path file = contentDir() / "cdn" / name;
        // Has to come before file_size, which throws for a file that does not exist.
        ASSERT_TRUE(fs::exists(file)) << name;
        EXPECT_EQ(fs::file_size(file), static_cast<uintmax_t>(entry[2].asInt())) << name;
    }
    // An empty document would pass the loop above without a single check, but fails here.
    for (const char* sheet : {"ui.sdt", "board.sdt", "face_battle.sdt"})
        EXPECT_TRUE(docu.isMember(sheet)) << sheet;
}

}  // namespace
