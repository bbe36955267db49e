#include "net/resource/ResourceNames.h"

#include <array>
#include <string_view>

#include "net/resource/VersionDocument.h"
#include "platform/engine/system/UserDefault.h"

namespace HttpRequest {

namespace {

constexpr std::array<std::string_view, 2> kResolutionFolders = {"small/", "medium/"};

}  // namespace

bool ResourceNames::isAcceptableResourceName(const std::string& name) {
    for (std::string_view folder : kResolutionFolders) {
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
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part == ".." || part == "." || part.size() > kMaxComponentLength) return false;
        start = end + 1;
    }
    return true;
}

std::string ResourceNames::storedName(const std::string& name) {
    const std::size_t slash = name.find('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool ResourceNames::isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > kMaxComponentLength || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string::npos || hasControlCharacter(name)) return false;
    return !isReservedName(name);
}

bool ResourceNames::isReservedName(const std::string& name) {
    return name == VersionDocument::kLocalFileName || name == VersionDocument::kServerFileName ||
           name == g2d::UserDefault::kFileName;
}

bool ResourceNames::hasControlCharacter(const std::string& text) {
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
