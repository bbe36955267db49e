// The generated sample sheets are read back by the game's own reader, and every picture they name
// is served by the content host, so a downloaded sheet can always be built into nodes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Engine/ZR_SpriteData.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SampleSheetsTest, EverySheetParsesAndNamesPicturesTheContentHostServes) {
    const fs::path cdn = fs::path(KRV_CONTENT_DIR) / "cdn";
    if (!fs::is_directory(cdn)) GTEST_SKIP() << "sample content not generated";
    int sheets = 0;
    for (const auto& entry : fs::directory_iterator(cdn)) {
        if (entry.path().extension() != ".sdt") continue;
        ++sheets;
        std::string error;
        const auto sheet = ZR_ENGINE::ZR_SpriteData::parse(readAll(entry.path()), &error);
        ASSERT_TRUE(sheet.has_value()) << entry.path().filename() << ": " << error;
        EXPECT_FALSE(sheet->images.empty()) << entry.path().filename();
        EXPECT_FALSE(sheet->modules.empty()) << entry.path().filename();
        for (const std::string& image : sheet->images) {
            EXPECT_TRUE(fs::exists(cdn / "small" / image) && fs::exists(cdn / "medium" / image))
                << entry.path().filename() << " names " << image;
        }
    }
    EXPECT_EQ(sheets, 17);
}
