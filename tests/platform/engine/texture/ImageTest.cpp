/*
 * Checks that Image decodes PNG and JPEG bytes from memory into RGBA pixels, and that broken input
 * fails with a message and leaves no picture. The valid inputs are encoded on the spot from known
 * colours with libpng and libjpeg, so the expected pixels need no picture files.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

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
    // Alpha is not multiplied in at this stage: the pixel 10, 20, 30 with alpha 40 comes back as
    // it was, where premultiplying would turn its red into 2.
    EXPECT_EQ(image.getPixels(), rgba);
    EXPECT_TRUE(image.hasAlpha());
}

// libjpeg fixes the order of calls: the error manager before create, the input colour space before
// the defaults, which depend on it, and the quality after the defaults, which would overwrite it.
std::vector<uint8_t> encodeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), {r, g, b});
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    // Finishing writes the last bytes and sets buffer and size, so the copy must come after it.
    // The library allocated the buffer, and destroying info does not release it, so it is freed by
    // hand.
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return bytes;
}

TEST(ImageTest, DecodesJpegAsOpaqueRgba) {
    std::vector<uint8_t> jpeg = encodeJpeg(8, 4, 200, 40, 90);
    Image image;
    ASSERT_TRUE(image.initWithImageData(jpeg.data(), jpeg.size())) << image.getError();
    EXPECT_EQ(image.getWidth(), 8);
    EXPECT_EQ(image.getHeight(), 4);
    EXPECT_FALSE(image.hasAlpha());
    const auto& p = image.getPixels();
    // JPEG is lossy, so each colour may be off by up to 4. Alpha is not in the file and is filled
    // in as exactly 255.
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 40, 4);
    EXPECT_NEAR(p[2], 90, 4);
    EXPECT_EQ(p[3], 255);

    // Forty bytes end inside the headers, before the pixel data. Reusing image shows that its
    // earlier success does not carry over.
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + 40);
    EXPECT_FALSE(image.initWithImageData(cut.data(), cut.size()));
}

TEST(ImageTest, RejectsBrokenDataWithAReason) {
    std::vector<uint8_t> png = testing::encodePng(4, 4, std::vector<uint8_t>(64, 200));
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<uint8_t> jpegHeaderOnly = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10};
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    // The empty vector may hand over a null pointer with size 0, and that too must fail with a
    // message.
    for (const auto& data : {truncated, jpegHeaderOnly, text, std::vector<uint8_t>()}) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(data.data(), data.size()));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_FALSE(image.getError().empty());
    }
}

}  // namespace
}  // namespace g2d
