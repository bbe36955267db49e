/*
 * Decides which outside names may become paths in the writable folder. Server names go through
 * isPlainFileName(), after one resolution folder is taken off where that is allowed. Zip entry
 * names may have several parts, so anyComponent() splits them and tests each part. Reserved names
 * are part of the plain-name check, but for zip entries they are a separate question the caller
 * must ask.
 */
#include "net/resource/ResourceNames.h"

#include <array>
#include <cctype>
#include <string_view>

#include "net/resource/VersionDocument.h"
#include "platform/engine/system/UserDefault.h"

namespace HttpRequest {

namespace {

// The slash belongs to the prefix, so "smallmap.png" counts as a plain name.
constexpr std::array<std::string_view, 2> kResolutionFolders = {"small/", "medium/"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
        // tolower() is undefined for negative values, which a plain char above 0x7f may have.
        if (std::tolower(static_cast<unsigned char>(a[index])) !=
            std::tolower(static_cast<unsigned char>(b[index])))
            return false;
    }
    return true;
}

// Whether any "/"-separated part of the name passes the test; a trailing "/" adds no empty part.
template <typename Test>
bool anyComponent(const std::string& name, Test test) {
    // "a//b" gives "a", an empty part and "b"; "a/b/" stops after "b".
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (test(std::string_view(name.data() + start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool ResourceNames::isAcceptableResourceName(const std::string& name) {
    for (std::string_view folder : kResolutionFolders) {
        // "small/a.png" is judged as "a.png"; "small/" leaves an empty rest and "small/x/a.png" a
        // rest with a slash, and both are refused.
        if (name.compare(0, folder.size(), folder) == 0) return isPlainFileName(name.substr(folder.size()));
    }
    return isPlainFileName(name);
}

bool ResourceNames::isAcceptablePackName(const std::string& name) {
    return isPlainFileName(name);
}

bool ResourceNames::isAcceptableEntryName(const std::string& name) {
    if (name.empty() || name.size() > kMaxEntryNameLength || name.front() == '/') return false;
    if (name.find('\\') != std::string::npos || hasControlCharacter(name) || hasDriveLetter(name))
        return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    return !anyComponent(name, [](std::string_view part) {
        return part == ".." || part == "." || part.size() > kMaxComponentLength;
    });
}

bool ResourceNames::isReservedEntryName(const std::string& name) {
    return anyComponent(name, [](std::string_view part) { return isReservedName(part); });
}

std::string ResourceNames::storedName(const std::string& name) {
    const std::size_t slash = name.find('/');
    // "small/a.png" and "medium/a.png" both become "a.png", so the two variants share one place on
    // disk.
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool ResourceNames::isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > kMaxComponentLength || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string::npos || hasControlCharacter(name)) return false;
    return !isReservedName(name);
}

bool ResourceNames::isReservedName(std::string_view name) {
    return equalsIgnoringCase(name, VersionDocument::kLocalFileName) ||
           equalsIgnoringCase(name, VersionDocument::kServerFileName) ||
           equalsIgnoringCase(name, g2d::UserDefault::kFileName);
}

bool ResourceNames::hasControlCharacter(const std::string& text) {
    // Read as unsigned, so UTF-8 bytes from 0x80 up pass instead of looking negative and falling
    // below 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

bool ResourceNames::hasDriveLetter(const std::string& name) {
    const unsigned char first = static_cast<unsigned char>(name[0]);
    return name.size() >= 2 && name[1] == ':' &&
           ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'));
}

}  // namespace HttpRequest
