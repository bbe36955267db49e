/*
 * Turns PNG or JPEG bytes into RGBA pixels, choosing the decoder by the leading bytes. A PNG is
 * tried with PlainPng first and, if refused there, with libpng, which also supplies the error
 * text. A JPEG goes through libjpeg in a job struct, because libjpeg reports errors by a call that
 * must not return. Size and pixels are stored once a decode has succeeded, and failures go through
 * fail(), which empties the image.
 */
#include "platform/engine/texture/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include <jpeglib.h>

#include "platform/engine/texture/PixelBuffer.h"
#include "platform/engine/texture/PlainPng.h"

#if !defined(JCS_EXTENSIONS)
#error "the JPEG decoder needs libjpeg-turbo's RGBA output (Debian: libjpeg-dev)"
#endif

namespace g2d {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The manager must stay the first member: libjpeg holds a pointer to it, and jpegErrorExit casts
// that pointer back to the whole trap.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    jmp_buf jumpBack;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect this handler to return, so it saves the message and jumps back into
// runJpegJob, which cleans up.
void jpegErrorExit(j_common_ptr info) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    longjmp(trap->jumpBack, 1);
}

// Keeps libjpeg's warnings and traces off stderr. They do not stop a decode; errors go to
// jpegErrorExit instead.
void jpegSilence(j_common_ptr, int) {}

// Everything the JPEG decoder touches lives here, so a longjmp out of libjpeg skips no destructor.
struct JpegJob {
    const uint8_t* data;
    size_t size;
    std::vector<uint8_t>* rgba;
    int width = 0;
    int height = 0;
    JpegErrorTrap trap;
    jpeg_decompress_struct info;
};

bool runJpegJob(JpegJob* job) {
    job->info.err = jpeg_std_error(&job->trap.manager);
    job->trap.manager.error_exit = jpegErrorExit;
    job->trap.manager.emit_message = jpegSilence;
    job->trap.message[0] = '\0';
    // Must be set before the first libjpeg call that can fail. It gives 0 at first and nonzero
    // when jpegErrorExit jumps here; what is needed afterwards is in the job, not in locals.
    if (setjmp(job->trap.jumpBack)) {
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    jpeg_create_decompress(&job->info);
    jpeg_mem_src(&job->info, job->data, static_cast<unsigned long>(job->size));
    jpeg_read_header(&job->info, TRUE);
    // Decoded straight to RGBA (its alpha filled opaque), the layout every picture has here.
    job->info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&job->info);
    int width = static_cast<int>(job->info.output_width);
    int height = static_cast<int>(job->info.output_height);
    // Checked before the pixel buffer is made, so it takes at most 4096 * 4096 * 4 bytes, 64 MiB.
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide ||
        job->info.output_components != 4) {
        std::snprintf(job->trap.message, sizeof job->trap.message, "unsupported JPEG size or layout");
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    *job->rgba = newPixelBuffer(static_cast<size_t>(width) * height * 4);
    // jpeg_read_scanlines advances output_scanline, so the row address is worked out afresh each
    // turn: at width 100, row 3 starts at byte 1200.
    while (job->info.output_scanline < job->info.output_height) {
        JSAMPROW row = job->rgba->data() + static_cast<size_t>(job->info.output_scanline) * width * 4;
        jpeg_read_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_decompress(&job->info);
    jpeg_destroy_decompress(&job->info);
    // Finishing can still fail and jump back, so the size is recorded after it.
    job->width = width;
    job->height = height;
    return true;
}

}  // namespace

Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    if (data && size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
        return Format::Png;
    if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::Jpeg;
    return Format::Unknown;
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    width_ = height_ = 0;
    pixels_.clear();
    error_.clear();
    switch (detectFormat(data, size)) {
        case Format::Png:
            return decodePng(data, size);
        case Format::Jpeg:
            return decodeJpeg(data, size);
        case Format::Unknown:
            break;
    }
    return fail(size == 0 ? "no data" : "not a PNG or JPEG picture");
}

std::vector<uint8_t> Image::takePixels() {
    width_ = height_ = 0;
    return std::exchange(pixels_, {});
}

bool Image::fail(const std::string& why) {
    width_ = height_ = 0;
    pixels_.clear();
    error_ = why;
    return false;
}

bool Image::decodePng(const uint8_t* data, size_t size) {
    PlainPng plain;
    if (plain.decode(data, size, kMaxSide)) {
        width_ = plain.width;
        height_ = plain.height;
        hasAlpha_ = plain.hasAlpha;
        pixels_ = std::move(plain.rgba);
        return true;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) return fail(std::string("PNG: ") + png.message);
    // From a successful begin_read on, png holds memory of libpng's, so refusing the size has to
    // free it.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        png_image_free(&png);
        return fail("PNG: unsupported size");
    }
    // Read before the format is overwritten below; afterwards the alpha flag would be set for
    // opaque pictures too.
    hasAlpha_ = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels = newPixelBuffer(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows from the top, matching PNG_IMAGE_SIZE. No
    // background colour is needed, as alpha is kept.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        std::string why = std::string("PNG: ") + png.message;
        png_image_free(&png);
        return fail(why);
    }
    width_ = static_cast<int>(png.width);
    height_ = static_cast<int>(png.height);
    pixels_ = std::move(pixels);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t size) {
    std::vector<uint8_t> rgba;
    auto job = std::make_unique<JpegJob>();
    job->data = data;
    job->size = size;
    job->rgba = &rgba;
    if (!runJpegJob(job.get())) return fail(std::string("JPEG: ") + job->trap.message);
    width_ = job->width;
    height_ = job->height;
    hasAlpha_ = false;
    pixels_ = std::move(rgba);
    return true;
}

}  // namespace g2d
