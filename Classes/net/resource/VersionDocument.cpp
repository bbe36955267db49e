/*
 * Turns JSON text into checked version entries and saves documents back to disk. readFile collects
 * a file's text under a size bound and hands it to parse, which accepts nothing but a JSON object;
 * entryOf then looks up one name and leaves its value to parseEntry. Absent and malformed input
 * both come back as nullopt, so callers cannot tell them apart.
 */
#include "net/resource/VersionDocument.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace HttpRequest {

namespace {

constexpr std::size_t kMaxDocumentBytes = 64u << 20;

}  // namespace

std::optional<ResourceEntry> VersionDocument::entryOf(const Json::Value& document, const std::string& name) {
    // jsoncpp does not allow a member lookup on an array or scalar, so the object test has to come
    // first.
    if (!document.isObject() || !document.isMember(name)) return std::nullopt;
    return parseEntry(document[name]);
}

std::optional<ResourceEntry> VersionDocument::parseEntry(const Json::Value& value) {
    if (!value.isArray() || value.size() < 3) return std::nullopt;
    const Json::Value& version = value[0];
    const Json::Value& type = value[1];
    const Json::Value& size = value[2];
    if (!version.isInt() || !type.isInt() || !size.isInt64()) return std::nullopt;
    ResourceEntry entry;
    entry.version = version.asInt();
    entry.type = type.asInt();
    entry.size = size.asInt64();
    // The mark counts by its presence: [3, 4, 1000] is a pack still to unpack, [3, 4, 1000, 0] one
    // already unpacked.
    entry.unpacked = value.size() > 3;
    if (entry.type < kPlain || entry.type > kPackDouble || entry.size < 0 || entry.size > kMaxEntrySize)
        return std::nullopt;
    return entry;
}

bool VersionDocument::suitsDevice(int type, bool doubleResolution) {
    switch (type) {
        case kPlain:
        case kPack:
            return true;
        case kPlainStandard:
        case kPackStandard:
            return !doubleResolution;
        case kPlainDouble:
        case kPackDouble:
            return doubleResolution;
        default:
            return false;
    }
}

std::optional<Json::Value> VersionDocument::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buffer[8192];
    // The last, short read sets the fail state but still delivers bytes, so gcount keeps the loop
    // going for them; a 10000-byte file arrives as 8192 and then 1808.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxDocumentBytes) return std::nullopt;
    }
    return parse(text);
}

std::optional<Json::Value> VersionDocument::parse(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &document, &errors)) return std::nullopt;
    if (!document.isObject()) return std::nullopt;
    return document;
}

bool VersionDocument::writeFile(const Json::Value& document, const std::string& path) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::string text = Json::writeString(builder, document);
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose flushes what is still buffered, so a full disk may show up only here; the rename
    // waits for both results.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace HttpRequest
