#pragma once

#include <minizip/unzip.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace HttpRequest {

// What one pack may make us write.
struct ZipLimits {
    std::int64_t maxEntryBytes = std::int64_t{256} << 20;
    std::int64_t maxPackBytes = std::int64_t{4} << 30;
    std::int64_t maxEntries = 200000;
};

// Unpacks a downloaded zip pack into one folder. Every entry stays inside that folder: names that are
// absolute, climb out with "..", use backslashes or a drive letter, carry control characters or are too
// long are refused (and the rest unpacked); oversized entries are refused too. A pack with an entry
// that lands on the settings file or one of the updater's documents fails whole before anything is
// written: packs come over plain HTTP and must never replace the stored account. Each file is
// written to a temporary name first, so an entry that fails half-way never replaces the file it was
// meant for.
class ZipUnpacker {
  public:
    static constexpr int kReadSize = 8192;
    static constexpr const char* kTempName = ".unpack.part";

    using Limits = ZipLimits;

    struct Result {
        bool ok = false;
        int extracted = 0;  // files and folders made
        int refused = 0;    // entries left out for their name or size
        std::string error;  // the first error, empty when ok
    };

    // destination ends with '/'.
    explicit ZipUnpacker(std::string destination, Limits limits = Limits());

    // Number of entries in the pack's directory; none when it cannot be opened or read.
    std::optional<std::int64_t> countEntries(const std::string& zipPath,
                                             zlib_filefunc64_def* io = nullptr) const;
    // io: other file functions (tests and the fuzzer read from memory); none means plain files.
    Result unpack(const std::string& zipPath, const std::function<void()>& onEntryDone,
                  zlib_filefunc64_def* io = nullptr) const;

  private:
    struct Pass;

    unzFile open(const std::string& zipPath, zlib_filefunc64_def* io) const;
    // Reads every entry name first; fails the pass on the first protected one.
    bool checkNoReservedEntry(unzFile zip, std::int64_t count, Pass& pass) const;
    bool unpackEntries(unzFile zip, std::int64_t count, Pass& pass,
                       const std::function<void()>& onEntryDone) const;
    bool unpackCurrent(unzFile zip, Pass& pass) const;
    // The current entry's name, cut to the longest name accepted (the info says how long it was).
    bool readCurrentName(unzFile zip, unz_file_info64& info, std::string& name, Pass& pass) const;
    bool makeDirectory(const std::string& name, Pass& pass) const;
    bool extractFile(unzFile zip, const std::string& name, Pass& pass) const;
    bool copyCurrent(unzFile zip, std::FILE* out, const std::string& name, Pass& pass) const;
    bool refuse(const std::string& name, const char* why, Pass& pass) const;

    std::string destination_;
    Limits limits_;
};

}  // namespace HttpRequest
