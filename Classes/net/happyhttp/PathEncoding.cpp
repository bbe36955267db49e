/*
 * Percent-encodes text for a request path, byte by byte; encodePath() cuts at each slash and runs
 * the pieces through encodePathSegment().
 */
#include "net/happyhttp/PathEncoding.h"

namespace happyhttp {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string encodePathSegment(const std::string& segment) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(segment.size());
    for (const char ch : segment) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // High half of the byte first, then the low half: a space (0x20) becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string encodePath(const std::string& path) {
    std::string out;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type slash = path.find('/', start);
        out += encodePathSegment(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        // The last piece has no slash after it. Empty pieces keep their slashes, so "/a b/" gives
        // "/a%20b/".
        if (slash == std::string::npos) return out;
        out += '/';
        start = slash + 1;
    }
}

}  // namespace happyhttp
