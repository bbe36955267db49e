/*
 * Turns the text of an embedded picture into an Image in three stages: base64 to bytes,
 * decompression, then image parsing. decode runs them in order, stops at the first failure and
 * stores a message for it if the caller gave a place for one. Size limits apply to the text before
 * decoding and to the data while it is being unpacked.
 */
#include "platform/engine/particle/EmbeddedImage.h"

#include <zlib.h>

#include "platform/engine/texture/Image.h"

namespace g2d {

namespace {
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

void setError(std::string* error, const std::string& why) {
    if (error) *error = why;
}
}  // namespace

bool EmbeddedImage::decodeBase64(const std::string& text, std::vector<uint8_t>* out) {
    out->clear();
    uint32_t bits = 0;
    int bitCount = 0;
    bool padding = false;
    // Each character adds 6 bits, and a byte is taken out once 8 are waiting. "TWFu" has the
    // values 19, 22, 5 and 46 and gives the bytes 77, 97 and 110. Bits left at the end are
    // dropped: "TQ==" gives just 77.
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int value = base64Value(c);
        // Only whitespace and more padding may follow a '='. On failure, out keeps the bytes
        // decoded so far.
        if (value < 0 || padding) return false;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out->push_back(static_cast<uint8_t>((bits >> bitCount) & 0xFF));
        }
    }
    return true;
}

bool EmbeddedImage::inflate(const std::vector<uint8_t>& compressed, size_t limit, std::vector<uint8_t>* out) {
    out->clear();
    z_stream stream{};
    // 15 is the largest window size; adding 32 makes zlib detect the header type itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;  // gzip or zlib header
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        size_t produced = sizeof chunk - stream.avail_out;
        // Checked before the chunk is appended, so out never grows past limit, however far a small
        // input expands.
        if (out->size() + produced > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        out->insert(out->end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) status = Z_DATA_ERROR;  // cut short
    }
    // Every way out of the loop passes here, so zlib's state is freed on failure too. Only
    // Z_STREAM_END counts as success.
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

bool EmbeddedImage::decode(const std::string& base64, Image* image, std::string* error) {
    if (base64.size() > kMaxEncodedSize) {
        setError(error, "embedded picture too large");
        return false;
    }
    std::vector<uint8_t> compressed, raw;
    if (!decodeBase64(base64, &compressed)) {
        setError(error, "embedded picture is not base64");
        return false;
    }
    if (!inflate(compressed, kMaxDecodedSize, &raw)) {
        setError(error, "embedded picture is not valid compressed data");
        return false;
    }
    if (!image->initWithImageData(raw.data(), raw.size())) {
        setError(error, "embedded picture: " + image->getError());
        return false;
    }
    return true;
}

}  // namespace g2d
