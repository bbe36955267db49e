/*
 * Checks which names may be accepted from the content server and from inside zip packs. Each name
 * in the table goes through two rules, one for names in the server's document and one for zip
 * entries, and the two answers may differ. The remaining tests cover pack names, the name under
 * which a file is stored, and the limit on the total length of an entry name. The functions are
 * static, so the tests share no state and can run in any order.
 */
#include "net/resource/ResourceNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HttpRequest::ResourceNames;

struct NameCase {
    // Can hold a NUL byte. One case passes an explicit length of 5 for this reason: built from the
    // bare literal, the string would end after "nul".
    std::string name;
    bool resource;  // as a name in the server's document
    bool entry;     // as a zip entry name
};

TEST(ResourceNames, AcceptsPlainAndResolutionNamesOnly) {
    const NameCase cases[] = {
        {"ui.sdt", true, true},
        {"medium/face_01.png", true, true},
        {"small/face_01.png", true, true},
        {"sub/dir/", false, true},
        {"other/face.png", false, true},
        {"medium/", false, true},
        {"medium/sub/x.png", false, true},
        {"../x", false, false},
        {"a/../../x", false, false},
        {"./x", false, false},
        {"/abs", false, false},
        {"a\\..\\b", false, false},
        {"W:../x", false, false},
        {"c:x", true, false},  // a colon is a plain character on the content host
        {"..", false, false},
        {"", false, false},
        {"line\nbreak", false, false},
        {std::string("nul\0x", 5), false, false},
        {"localDocu.json", false, true},
        {"serverDocu.json", false, true},
        {"UserDefault.xml", false, true},
        {"medium/userdefault.XML", false, true},
        {"LOCALDOCU.json", false, true},
        {std::string(255, 'a'), true, true},
        {std::string(256, 'a'), false, false},
        {std::string(300, 'a'), false, false},
        {"d/" + std::string(250, 'b') + "/" + std::string(250, 'c'), false, true},
        {"d/" + std::string(250, 'b') + "/" + std::string(260, 'c'), false, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(ResourceNames::isAcceptableResourceName(c.name), c.resource) << c.name;
        EXPECT_EQ(ResourceNames::isAcceptableEntryName(c.name), c.entry) << c.name;
    }
}

TEST(ResourceNames, PacksHaveNoFolderAndStoredNamesDropTheFolder) {
    EXPECT_TRUE(ResourceNames::isAcceptablePackName("res_common.zip"));
    EXPECT_FALSE(ResourceNames::isAcceptablePackName("medium/res_medium.zip"));
    EXPECT_EQ(ResourceNames::storedName("medium/face_01.png"), "face_01.png");
    EXPECT_EQ(ResourceNames::storedName("ui.sdt"), "ui.sdt");
}

TEST(ResourceNames, EntryNamesOverTheBufferAreRefusedNotCut) {
    // 511 bytes in folders of legal length pass; one byte more is refused whole.
    std::string name;
    while (name.size() + 101 <= 511) name += std::string(100, 'x') + "/";
    // Five rounds of 101 bytes give 505, so six more bytes fill the name to 511. Each part stays
    // far below 255 bytes, so only the total length can cause the refusal below.
    name += std::string(511 - name.size(), 'y');
    ASSERT_EQ(name.size(), 511u);
    EXPECT_TRUE(ResourceNames::isAcceptableEntryName(name));
    EXPECT_FALSE(ResourceNames::isAcceptableEntryName(name + "y"));
}

}  // namespace
