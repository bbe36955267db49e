/*
 * Measures unpacking a generated zip and, where the unzip command is installed, compares the two
 * on the same pack. The pack is built once, outside the timed loop, in a temporary folder that is
 * removed at process exit. Each pass unpacks into a new out folder, then pauses the timer to clean
 * up and run the command.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/resource/ZipUnpacker.h"
#include "tests/Classes/net/resource/ZipFixture.h"
#include "ui/ZRLog.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 200;
constexpr std::size_t kFileBytes = 100 * 1024;  // 200 x 100 KB: a 20 MB pack

// Half noise, half repeats, so deflate has about as much to do as with pictures and tables.
std::string fileContent(int index) {
    std::string content(kFileBytes, '\0');
    // Each index gives its own noise. The seed must not be zero, because the shifts and xors below
    // would then yield zero for good.
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(index);
    for (std::size_t at = 0; at < content.size(); ++at) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Blocks of 512 bytes alternate, noise first. Byte 600 lies in block 1, which is odd, and
        // 600 % 7 is 5, so it becomes 'f'.
        content[at] = (at / 512) % 2 ? static_cast<char>('a' + at % 7) : static_cast<char>(state);
    }
    return content;
}

struct Pack {
    std::string folder;
    std::string zip;
    std::int64_t bytes = 0;

    Pack() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "krv_unzip_bench_XXXXXX").string();
        folder = std::string(::mkdtemp(pattern.data())) + "/";
        zip = folder + "pack.zip";
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < kFiles; ++i) {
            files.emplace_back("face_" + std::to_string(i) + ".png", fileContent(i));
            // Counts unpacked bytes, 200 * 102400 = 20480000 in all, so the reported throughput
            // refers to the content and not to the zip's size.
            bytes += static_cast<std::int64_t>(kFileBytes);
        }
        krvtest::writeZip(zip, files);
        // Drops log lines so that writing them does not add to the measured time; the sink stays
        // in place after the constructor.
        ZRLog::setSink([](std::string_view) {});
    }
    ~Pack() {
        // With an error code remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code error;
        fs::remove_all(folder, error);
    }
};

const Pack& pack() {
    static const Pack made;
    return made;
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_UnpackPack(benchmark::State& state) {
    const Pack& made = pack();
    const std::string out = made.folder + "out/";
    const bool haveUnzip = std::system("command -v unzip > /dev/null 2>&1") == 0;
    const std::string unzipCommand = "unzip -qo " + made.zip + " -d " + made.folder + "unzip_out";
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        fs::create_directories(out);
        // Timed by hand as well as by the benchmark, so the ratio compares two sums taken the same
        // way.
        ours += secondsOf([&] {
            const auto result = HttpRequest::ZipUnpacker(out).unpack(made.zip, {});
            if (!result.ok) state.SkipWithError(result.error.c_str());
        });
        state.PauseTiming();
        fs::remove_all(out);
        if (haveUnzip) {
            theirs += secondsOf([&] { benchmark::DoNotOptimize(std::system(unzipCommand.c_str())); });
            fs::remove_all(made.folder + "unzip_out");
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * made.bytes);
    // Our time over the unzip command's on the same pack (below 1: faster).
    if (haveUnzip && theirs > 0) state.counters["vs_unzip"] = ours / theirs;
}
BENCHMARK(BM_UnpackPack)->Unit(benchmark::kMillisecond);

}  // namespace
