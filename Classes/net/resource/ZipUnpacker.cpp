/*
 * Extracts zip archives through minizip in two walks over the entry list. unpack opens the
 * archive, checks every name against the protected ones, and only then rewinds and extracts entry
 * by entry. One Pass object travels through the steps, carrying the result and the bytes written
 * so far. A step returns false to end the whole pack and true to go on, which is also what a
 * refused entry returns. Files already renamed into place stay there when a later entry fails.
 */
#include "net/resource/ZipUnpacker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "net/resource/ResourceNames.h"
#include "ui/ZRLog.h"

namespace HttpRequest {

namespace fs = std::filesystem;

// What one unpack has done so far.
struct ZipUnpacker::Pass {
    Result result;
    std::int64_t written = 0;

    bool fail(const std::string& error) {
        // Keeps the first message, since that is the cause; a later one is only logged. Returning
        // false lets callers write return pass.fail(...).
        if (result.error.empty()) result.error = error;
        ZRLog::log(error);
        return false;
    }
};

namespace {

// The two-byte name field allows 65535 bytes.
constexpr std::size_t kNameBufferSize = 65536;

bool ensureDirectory(const fs::path& path) {
    std::error_code error;
    // create_directories returns false for a folder that already exists, so the is_directory test
    // below decides. The error_code overloads report file system errors without throwing.
    fs::create_directories(path, error);  // 0777 less the process umask
    return fs::is_directory(path, error);
}

}  // namespace

ZipUnpacker::ZipUnpacker(std::string destination, Limits limits)
    : destination_(std::move(destination)), limits_(limits) {}

unzFile ZipUnpacker::open(const std::string& zipPath, zlib_filefunc64_def* io) const {
    return io ? unzOpen2_64(zipPath.c_str(), io) : unzOpen64(zipPath.c_str());
}

std::optional<std::int64_t> ZipUnpacker::countEntries(const std::string& zipPath,
                                                      zlib_filefunc64_def* io) const {
    unzFile zip = open(zipPath, io);
    if (!zip) return std::nullopt;
    unz_global_info64 info{};
    const bool read = unzGetGlobalInfo64(zip, &info) == UNZ_OK;
    unzClose(zip);
    // Compared unsigned, before the cast, so a huge count cannot turn into a negative one. An
    // empty pack gives 0, not none.
    if (!read || info.number_entry > static_cast<ZPOS64_T>(limits_.maxEntries)) return std::nullopt;
    return static_cast<std::int64_t>(info.number_entry);
}

ZipUnpacker::Result ZipUnpacker::unpack(const std::string& zipPath, const std::function<void()>& onEntryDone,
                                        zlib_filefunc64_def* io) const {
    Pass pass;
    unzFile zip = open(zipPath, io);
    if (!zip) {
        pass.fail("can not open downloaded zip file " + zipPath);
        return pass.result;
    }
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(zip, &info) != UNZ_OK ||
        info.number_entry > static_cast<ZPOS64_T>(limits_.maxEntries)) {
        pass.fail("can not read file global info of " + zipPath);
    } else {
        const auto count = static_cast<std::int64_t>(info.number_entry);
        ZRLog::log("start uncompressing");
        pass.result.ok =
            checkNoReservedEntry(zip, count, pass) && unpackEntries(zip, count, pass, onEntryDone);
    }
    unzClose(zip);
    // Clears the temporary file a failed entry left behind; after success the last rename has
    // already taken it away.
    std::remove((destination_ + kTempName).c_str());
    return pass.result;
}

bool ZipUnpacker::unpackEntries(unzFile zip, std::int64_t count, Pass& pass,
                                const std::function<void()>& onEntryDone) const {
    if (count == 0) return true;
    // The name check left the cursor on the last entry, so this walk has to rewind.
    if (unzGoToFirstFile(zip) != UNZ_OK) return pass.fail("can not read file info");
    for (std::int64_t index = 0; index < count; ++index) {
        if (!unpackCurrent(zip, pass)) return false;
        // Refused entries are reported too, so a pack of 10 with 2 refused still gives 10 calls
        // and progress reaches the total.
        if (onEntryDone) onEntryDone();
        // No step after the last entry, where minizip would report the end of the list as an error
        // code.
        if (index + 1 < count && unzGoToNextFile(zip) != UNZ_OK) return pass.fail("can not read next file");
    }
    return true;
}

bool ZipUnpacker::checkNoReservedEntry(unzFile zip, std::int64_t count, Pass& pass) const {
    if (count == 0) return true;
    if (unzGoToFirstFile(zip) != UNZ_OK) return pass.fail("can not read file info");
    for (std::int64_t index = 0; index < count; ++index) {
        unz_file_info64 info{};
        std::string name;
        if (!readCurrentName(zip, info, name, pass)) return false;
        if (ResourceNames::isReservedEntryName(name))
            return pass.fail("can not unpack the pack: its entry " + name +
                             " would replace a protected file");
        if (index + 1 < count && unzGoToNextFile(zip) != UNZ_OK) return pass.fail("can not read next file");
    }
    return true;
}

bool ZipUnpacker::readCurrentName(unzFile zip, unz_file_info64& info, std::string& name, Pass& pass) const {
    std::vector<char> nameBuffer(kNameBufferSize);
    if (unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(), nameBuffer.size(), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
        return pass.fail("can not read file info");
    // Taken by length, not up to a NUL, so bytes after an embedded NUL still reach the name
    // checks.
    name.assign(nameBuffer.data(),
                std::min<std::size_t>(info.size_filename, ResourceNames::kMaxEntryNameLength));
    return true;
}

bool ZipUnpacker::unpackCurrent(unzFile zip, Pass& pass) const {
    unz_file_info64 info{};
    std::string name;
    if (!readCurrentName(zip, info, name, pass)) return false;
    if (info.size_filename > ResourceNames::kMaxEntryNameLength) return refuse(name, "name too long", pass);
    if (!ResourceNames::isAcceptableEntryName(name)) return refuse(name, "name outside the folder", pass);
    if (name.back() == '/') return makeDirectory(name, pass);
    // Too big an entry is left out alone, while a pack over its total fails. With the default
    // limits a 300 MiB entry is skipped; a 200 MiB one fails the pack once 3.9 GiB are written.
    // This test also bounds the size, so the signed sum below cannot overflow.
    if (info.uncompressed_size > static_cast<ZPOS64_T>(limits_.maxEntryBytes))
        return refuse(name, "too large", pass);
    if (pass.written + static_cast<std::int64_t>(info.uncompressed_size) > limits_.maxPackBytes)
        return pass.fail("can not read zip file " + name + ", pack too large");
    return extractFile(zip, name, pass);
}

bool ZipUnpacker::makeDirectory(const std::string& name, Pass& pass) const {
    if (!ensureDirectory(destination_ + name)) return pass.fail("can not create directory " + name);
    ++pass.result.extracted;
    return true;
}

bool ZipUnpacker::extractFile(unzFile zip, const std::string& name, Pass& pass) const {
    const fs::path target = fs::path(destination_ + name);
    if (target.has_parent_path() && !ensureDirectory(target.parent_path()))
        return pass.fail("can not create directory " + target.parent_path().string());
    if (unzOpenCurrentFile(zip) != UNZ_OK) return pass.fail("can not open file " + name);
    const std::string temp = destination_ + kTempName;
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        unzCloseCurrentFile(zip);
        return pass.fail("can not open destination file " + temp);
    }
    const bool copied = copyCurrent(zip, out, name, pass);
    // minizip reports a CRC mismatch when the entry is closed, so this result must be known before
    // the rename. Both handles are closed before the results are judged.
    const int closedEntry = unzCloseCurrentFile(zip);
    const bool closedFile = std::fclose(out) == 0;
    if (!copied) return false;
    if (closedEntry != UNZ_OK)
        return pass.fail("can not read zip file " + name + ", error code is " + std::to_string(closedEntry));
    if (!closedFile || std::rename(temp.c_str(), target.c_str()) != 0)
        return pass.fail("can not open destination file " + target.string());
    ++pass.result.extracted;
    return true;
}

bool ZipUnpacker::copyCurrent(unzFile zip, std::FILE* out, const std::string& name, Pass& pass) const {
    char buffer[kReadSize];
    std::int64_t entryBytes = 0;
    for (;;) {
        const int count = unzReadCurrentFile(zip, buffer, sizeof buffer);
        if (count < 0)
            return pass.fail("can not read zip file " + name + ", error code is " + std::to_string(count));
        if (count == 0) return true;
        entryBytes += count;
        // Counts real output, since the declared sizes come from the archive and may be too small.
        // Testing before fwrite keeps the bytes on disk within the limits.
        pass.written += count;
        if (entryBytes > limits_.maxEntryBytes || pass.written > limits_.maxPackBytes)
            return pass.fail("can not read zip file " + name + ", entry larger than it claims");
        if (std::fwrite(buffer, 1, static_cast<std::size_t>(count), out) != static_cast<std::size_t>(count))
            return pass.fail("can not open destination file " + name);
    }
}

bool ZipUnpacker::refuse(const std::string& name, const char* why, Pass& pass) const {
    constexpr std::size_t kLoggedNameLength = 100;
    ++pass.result.refused;
    ZRLog::log("refusing zip entry " + name.substr(0, kLoggedNameLength) + " (" + why + ")");
    return true;
}

}  // namespace HttpRequest
