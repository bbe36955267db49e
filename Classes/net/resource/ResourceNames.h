#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace HttpRequest {

// What the updater accepts as a name from the outside: the names in the server's version document
// (they become request paths and file names) and the entry names inside a zip pack (they become paths
// under the writable folder).
class ResourceNames {
  public:
    static constexpr std::size_t kMaxComponentLength = 255;
    // Longer entry names are refused whole rather than cut, so a cut can never make another path.
    static constexpr std::size_t kMaxEntryNameLength = 511;

    ResourceNames() = delete;

    // A plain file name, or one under a resolution folder ("small/", "medium/"); never one of the
    // updater's own documents or the settings file.
    static bool isAcceptableResourceName(const std::string& name);
    // Zip packs are unpacked from the writable folder's root: a plain file name only.
    static bool isAcceptablePackName(const std::string& name);
    // A relative path inside the destination: no "." or "..", no absolute or drive-letter form, no
    // backslash, no control character, bounded lengths. A trailing "/" marks a directory.
    static bool isAcceptableEntryName(const std::string& name);
    // A pack entry that would write over, or put a folder in place of, the settings file or one of
    // the updater's documents: any component of the path, in any letter case, naming one of them.
    // A pack holding one is refused whole.
    static bool isReservedEntryName(const std::string& name);
    // Where a downloaded file lands in the writable folder: the name without its folder part.
    static std::string storedName(const std::string& name);

  private:
    static bool isPlainFileName(const std::string& name);
    // Case-blind, as the phone's storage may be.
    static bool isReservedName(std::string_view name);
    static bool hasControlCharacter(const std::string& text);
    static bool hasDriveLetter(const std::string& name);
};

}  // namespace HttpRequest
