#include <gtest/gtest.h>

#include "platform/engine/texture/Image.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

TEST(ImageTest, DecodesPngPixelsExactly) {
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    std::vector<uint8_t> png = testing::encodePng(2, 2, rgba);
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size())) << image.getError();
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getPixels(), rgba);
    EXPECT_TRUE(image.hasAlpha());
}

TEST(ImageTest, RejectsBrokenDataWithAReason) {
    std::vector<uint8_t> png = testing::encodePng(4, 4, std::vector<uint8_t>(64, 200));
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<uint8_t> jpegHeaderOnly = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10};
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    for (const auto& data : {truncated, jpegHeaderOnly, text, std::vector<uint8_t>()}) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(data.data(), data.size()));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_FALSE(image.getError().empty());
    }
}

}  // namespace
}  // namespace g2d
