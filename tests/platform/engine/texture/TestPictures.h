/*
 * Makes PNG test data from known pixels, as bytes in memory or as a picture in a temporary folder,
 * through the simplified write calls of libpng.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

#include <unistd.h>

namespace g2d::testing {

using krvtest::TempFolder;

// RGBA8 pixels of a width x height picture as PNG bytes.
inline std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // libpng wants this struct zeroed and its version set before the first call. rgba must hold
    // width x height x 4 bytes, since the row stride of 0 below means tightly packed rows.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer the call just reports the size needed. The second call fills a vector of that
    // size.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

// A picture filled with one colour.
inline std::string writeSolidPng(const TempFolder& folder, const std::string& name, int width, int height,
                                 uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    std::vector<uint8_t> png = encodePng(width, height, rgba);
    // The string is built from iterators, so zero bytes in the PNG are kept.
    return folder.write(name, std::string(png.begin(), png.end()));
}

}  // namespace g2d::testing
