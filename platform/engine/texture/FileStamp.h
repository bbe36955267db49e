#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace g2d {

// What tells one version of a file from the next without reading it: its size and when it was written.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;

    // None when the file cannot be looked at.
    static std::optional<FileStamp> of(const std::string& path) {
        std::error_code error;
        FileStamp stamp;
        stamp.size = std::filesystem::file_size(path, error);
        if (error) return std::nullopt;
        stamp.written = std::filesystem::last_write_time(path, error);
        if (error) return std::nullopt;
        return stamp;
    }
};

}  // namespace g2d
