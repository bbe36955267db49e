/*
 * Writes one sheet file for each name in kSheetFiles to a temporary folder and checks how
 * SpriteManager loads, indexes and clears them. The search path is set to that folder before
 * loadAll runs, so the loads find these files. The manager and FileUtils are both singletons and
 * are dropped after each test.
 */
#include "Engine/SpriteManager.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/ZR_Sprite.h"
#include "platform/engine/system/FileUtils.h"
#include "tests/Classes/Engine/SdtWriter.h"
#include "tests/platform/engine/system/TempFolder.h"

namespace KRV {
namespace {

// An empty but valid sheet.
std::string emptySheet() {
    SdtWriter w;
    w.header(0, 0, 0, 0, 0);
    return std::string(w.bytes().begin(), w.bytes().end());
}

class SpriteManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every name gets a valid sheet first; the next line then overwrites one of them, so the
        // order matters.
        for (const char* file : SpriteManager::kSheetFiles) folder.write(file, emptySheet());
        folder.write("map.sdt", "not a sheet");  // index 2 fails to load
        g2d::FileUtils::getInstance()->setSearchPaths({folder.path()});
        SpriteManager::resetInstance();
    }
    void TearDown() override {
        SpriteManager::resetInstance();
        g2d::FileUtils::destroyInstance();
    }
    TempFolder folder;
};

TEST_F(SpriteManagerTest, SheetsKeepTheirIndexesAndLoadOnce) {
    SpriteManager* registry = SpriteManager::instance();
    EXPECT_EQ((*registry)[0], nullptr);  // nothing before loading
    registry->loadAll();
    ASSERT_EQ(registry->size(), SpriteManager::kSheetCount);
    // A failed load keeps its slot as null. Dropping it would shift every later sheet, and index 3
    // would no longer be equip.sdt.
    EXPECT_EQ((*registry)[2], nullptr);
    ASSERT_NE((*registry)[3], nullptr);
    EXPECT_EQ((*registry)[3]->getFileName(), "equip.sdt");
    EXPECT_EQ(registry->getSpriteAtIndex(4)->getFileName(), "board.sdt");
    EXPECT_EQ(registry->getSpriteAtIndex(16)->getFileName(), "face_battle.sdt");
    // The last valid index is 16, so 17 and -1 test both edges.
    EXPECT_EQ(registry->getSpriteAtIndex(17), nullptr);
    EXPECT_EQ(registry->getSpriteAtIndex(-1), nullptr);

    registry->loadAll();  // the download screen running again
    EXPECT_EQ(registry->size(), SpriteManager::kSheetCount);

    registry->clear();
    EXPECT_EQ(registry->size(), 0u);
    EXPECT_EQ((*registry)[4], nullptr);
}

}  // namespace
}  // namespace KRV
