// Feeds arbitrary bytes to the ".sdt" reader: it must reject or accept without reading out of
// bounds, and whatever it accepts must hold only indices inside their tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "Engine/ZR_SpriteData.h"

namespace {

template <class T>
bool inTable(int index, const T& table) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

void checkIndices(const ZR_ENGINE::ZR_SpriteData& data) {
    for (const auto& module : data.modules) {
        if (!inTable(module.imageIndex, data.images)) std::abort();
    }
    for (const auto& frame : data.frames) {
        for (const auto& part : frame.parts) {
            if (!inTable(part.moduleIndex, data.modules)) std::abort();
        }
    }
    for (const auto& animation : data.animations) {
        for (const auto& entry : animation.entries) {
            if (!inTable(entry.frameIndex, data.frames)) std::abort();
        }
    }
    for (const auto& set : data.moduleMapSets) {
        for (const auto& pair : set.pairs) {
            if (!inTable(pair.replacement, data.modules) || !inTable(pair.replaced, data.modules))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto sheet = ZR_ENGINE::ZR_SpriteData::parse(std::span<const std::uint8_t>(data, size), &error);
    if (sheet) {
        checkIndices(*sheet);
    } else if (error.empty()) {
        std::abort();  // a rejection always says why
    }
    return 0;
}
