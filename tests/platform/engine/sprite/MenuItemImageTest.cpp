/*
 * Builds a menu item from picture files and checks its size, looks and tap callback, then that a
 * missing normal picture or frame name gives null and leaves something in the log.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/MenuItemImage.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

TEST(MenuItemImageTest, BuildsLooksFromFilesAndRefusesAMissingNormalImage) {
    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });
    testing::TempFolder folder;
    std::string normal = testing::writeSolidPng(folder, "n.png", 30, 12);
    std::string pressed = testing::writeSolidPng(folder, "p.png", 30, 12);

    int taps = 0;
    // An empty disabled name is allowed and leaves that look null. The item takes its size from
    // the 30x12 picture.
    MenuItemImage* item = MenuItemImage::create(normal, pressed, "", [&](Ref*) { ++taps; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(30, 12));
    ASSERT_NE(dynamic_cast<Sprite*>(item->getSelectedImage()), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    item->activate();
    EXPECT_EQ(taps, 1);

    EXPECT_EQ(MenuItemImage::create(folder.file("gone.png"), pressed), nullptr);
    EXPECT_EQ(MenuItemImage::createWithSpriteFrameNames("gone.png", "", "", nullptr, nullptr), nullptr);
    EXPECT_FALSE(logged.empty());

    TextureCache::purge();
    // The autoreleased item goes here, while taps and the sink's vector still exist.
    AutoreleasePool::getInstance().clear();
    resetLogSink();
}

}  // namespace
}  // namespace g2d
