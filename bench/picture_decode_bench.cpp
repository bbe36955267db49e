// Decoding the largest sample picture, the common atlas, as the start road's intro meets it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/texture/Image.h"

namespace {

std::vector<uint8_t> commonAtlasBytes() {
    std::ifstream in(std::string(KRV_CONTENT_DIR) + "/app/medium/common.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. A file that did not open yields an empty vector.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_DecodeCommonAtlas(benchmark::State& state) {
    const std::vector<uint8_t> bytes = commonAtlasBytes();
    if (bytes.empty()) {
        state.SkipWithError("no sample common atlas");
        return;
    }
    for (auto _ : state) {
        // A new image per iteration makes each decode start from nothing, with allocation and
        // freeing included.
        g2d::Image image;
        benchmark::DoNotOptimize(image.initWithImageData(bytes.data(), bytes.size()));
        benchmark::DoNotOptimize(image.getPixels().data());
    }
    // Stays 0 if the probe below fails to decode. A 2048x1024 picture would give about 2.1.
    state.counters["megapixels"] = 0;
    g2d::Image probe;
    if (probe.initWithImageData(bytes.data(), bytes.size()))
        state.counters["megapixels"] = probe.getWidth() * static_cast<double>(probe.getHeight()) / 1e6;
}
BENCHMARK(BM_DecodeCommonAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
