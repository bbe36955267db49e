#pragma once

#include <minizip/zip.h>

#include <string>
#include <utility>
#include <vector>

namespace krvtest {

// Writes a zip file with the given entries, names taken byte for byte (hostile ones included).
// Returns false when minizip refuses.
inline bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                     int level = 6) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   level == 0 ? 0 : Z_DEFLATED, level,
                                   content.size() > 0xffffffffu) == ZIP_OK &&
             zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace krvtest
