#pragma once

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>

namespace HttpRequest {

// One member of a resource version document: {"<name>": [version, type, size(, unpacked mark)]}.
struct ResourceEntry {
    int version = 0;
    int type = 0;
    std::int64_t size = 0;
    // Index 3 is present once a downloaded pack has been unpacked; its value does not matter.
    bool unpacked = false;
};

// Reading, checking and writing resource version documents. A document is a JSON object; a member
// whose value is not a well-formed entry is ignored rather than trusted.
class VersionDocument {
  public:
    static constexpr const char* kLocalFileName = "localDocu.json";
    static constexpr const char* kServerFileName = "serverDocu.json";
    // Larger sizes are not believed (and would overflow the space sums).
    static constexpr std::int64_t kMaxEntrySize = std::int64_t{1} << 40;

    enum Type { kPlain = 1, kPlainStandard, kPlainDouble, kPack, kPackStandard, kPackDouble };

    VersionDocument() = delete;

    static std::optional<ResourceEntry> entryOf(const Json::Value& document, const std::string& name);
    static std::optional<ResourceEntry> parseEntry(const Json::Value& value);
    static bool isPack(int type) { return type >= kPack && type <= kPackDouble; }
    // Whether a file of this type belongs on a device of this resolution (packs and plain files alike).
    static bool suitsDevice(int type, bool doubleResolution);

    // The document in the file, or none when it is missing, unreadable or not a JSON object.
    static std::optional<Json::Value> readFile(const std::string& path);
    // Compact JSON, replaced atomically (temp file, then rename) so a failed write keeps the old file.
    static bool writeFile(const Json::Value& document, const std::string& path);
    static std::optional<Json::Value> parse(const std::string& text);
};

}  // namespace HttpRequest
