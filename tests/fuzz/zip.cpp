// Arbitrary bytes as a downloaded zip pack: read from memory through minizip's file functions and
// unpacked into a scratch folder. Nothing may land outside that folder.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "net/resource/ZipUnpacker.h"
#include "ui/ZRLog.h"

namespace {

// Read cursor over the fuzz input. It borrows the bytes rather than owning them, and the open
// callback hands it out as minizip's stream, so every read, seek and tell moves or reads this one
// position.
struct Memory {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
};

// Returns the opaque pointer itself as the stream. Opening therefore neither copies nor rewinds,
// and a second open carries on from wherever the last one stopped.
voidpf openMemory(voidpf opaque, const void*, int) {
    return opaque;
}

uLong readMemory(voidpf, voidpf stream, void* buffer, uLong count) {
    Memory* memory = static_cast<Memory*>(stream);
    // Capping the position at the size first keeps this unsigned subtraction from wrapping to a
    // huge count.
    const std::size_t available = memory->size - std::min(memory->position, memory->size);
    const std::size_t taken = std::min<std::size_t>(count, available);
    if (taken) std::memcpy(buffer, memory->data + memory->position, taken);
    memory->position += taken;
    return static_cast<uLong>(taken);
}

uLong writeMemory(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T tellMemory(voidpf, voidpf stream) {
    return static_cast<Memory*>(stream)->position;
}

// Turns the origin and offset into an absolute position, or returns -1 and leaves the position
// alone.
long seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    Memory* memory = static_cast<Memory*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = memory->position;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = memory->size;
    // The offset is checked alone first because the sum can wrap: with size 10 and base 5, an
    // offset of 2^64 - 1 would add up to 4 and pass.
    if (offset > memory->size || base + offset > memory->size) return -1;
    memory->position = static_cast<std::size_t>(base + offset);
    return 0;
}

int closeMemory(voidpf, voidpf) {
    return 0;
}
int errorMemory(voidpf, voidpf) {
    return 0;
}

const std::string& scratch() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "krv_fuzz_zip_XXXXXX").string();
        ::mkdtemp(pattern.data());
        // Runs once per process with the folder's creation, so log lines from rejected packs do
        // not flood the fuzzer's output.
        ZRLog::setSink([](std::string_view) {});
        return pattern + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = scratch();
    const std::string out = folder + "out/";
    std::filesystem::create_directories(out);

    Memory memory{data, size, 0};
    zlib_filefunc64_def io{};
    io.zopen64_file = openMemory;
    io.zread_file = readMemory;
    io.zwrite_file = writeMemory;
    io.ztell64_file = tellMemory;
    io.zseek64_file = seekMemory;
    io.zclose_file = closeMemory;
    io.zerror_file = errorMemory;
    io.opaque = &memory;

    HttpRequest::ZipLimits limits;
    // The caps are 1 MiB for an entry and 4 MiB for a pack, so a tiny input that inflates hugely
    // cannot fill the disk.
    limits.maxEntryBytes = 1 << 20;
    limits.maxPackBytes = 4 << 20;
    const HttpRequest::ZipUnpacker unpacker(out, limits);
    unpacker.countEntries("memory", &io);
    // The counting pass has moved the shared cursor, and opening does not rewind it.
    memory.position = 0;
    unpacker.unpack("memory", {}, &io);

    // Everything written stays inside out/.
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        // An entry such as "../x" would land beside out/ and trip this trap.
        if (item.path().filename() != "out") __builtin_trap();
    }
    // Each input starts with an empty output folder, so one run's files cannot affect the next.
    std::filesystem::remove_all(out);
    return 0;
}
