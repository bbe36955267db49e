#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/Types.h"

namespace ZR_ENGINE {

// The prototypes of one ".sdt" sprite sheet, as read from the file. Nodes are built from these on
// demand; every index in here has been checked against its table by parse().
class ZR_SpriteData {
  public:
    // A rectangle cut from one of the sheet's images, in texture-rectangle units.
    struct Module {
        std::int16_t imageIndex = 0;
        g2d::Rect rect;
    };

    // One module placed in a frame. The anchor puts the module's lower-left corner at the file's
    // offset from the frame's position.
    struct FramePart {
        static constexpr std::uint32_t kFlipX = 0x1;
        static constexpr std::uint32_t kFlipY = 0x2;
        static constexpr std::uint32_t kAdditiveMask = 0xF0000000u;

        std::int16_t moduleIndex = 0;
        std::uint32_t flags = 0;
        g2d::Point anchor;

        bool flipX() const { return (flags & kFlipX) != 0; }
        bool flipY() const { return (flags & kFlipY) != 0; }
        // Drawn with (ONE, ONE_MINUS_SRC_COLOR) instead of the normal blending.
        bool additiveBlend() const { return (flags & kAdditiveMask) != 0; }
        // Bits 7 to 10: kept with the built module, not used by the game.
        std::uint8_t extraBits() const { return static_cast<std::uint8_t>((flags >> 7) & 0xF); }
    };

    struct Frame {
        std::vector<g2d::Rect> boxes;  // collision boxes
        std::vector<FramePart> parts;  // in drawing order
    };

    // One frame of an animation, shown for a number of animation ticks.
    struct AnimationEntry {
        static constexpr std::uint16_t kFlipX = 0x1;
        static constexpr std::uint16_t kFlipY = 0x2;

        std::int16_t frameIndex = 0;
        std::int16_t ticks = 0;
        std::uint16_t flags = 0;  // the low half of the file's 32 bits
        g2d::Point offset;        // from the animation's position, unscaled

        bool flipX() const { return (flags & kFlipX) != 0; }
        bool flipY() const { return (flags & kFlipY) != 0; }
    };

    struct Animation {
        std::vector<AnimationEntry> entries;
    };

    struct ModuleMapPair {
        std::int16_t replacement = 0;
        std::int16_t replaced = 0;
    };

    struct ModuleMapSet {
        std::vector<ModuleMapPair> pairs;
    };

    std::vector<std::string> images;  // image file names, found through the search path
    std::vector<Module> modules;
    std::vector<Frame> frames;
    std::vector<Animation> animations;
    std::vector<ModuleMapSet> moduleMapSets;

    // Reads a whole ".sdt" file. A file that ends early, holds a negative count or an index
    // outside its table yields nullopt, with the reason in *error when error is given.
    static std::optional<ZR_SpriteData> parse(std::span<const std::uint8_t> bytes,
                                              std::string* error = nullptr);
};

}  // namespace ZR_ENGINE
