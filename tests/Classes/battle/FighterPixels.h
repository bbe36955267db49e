// Whether a fighter shows in the rendered frame: its body's box is compared between the frame as it
// stands and the same frame drawn with the fighter's node hidden, so what counts is only that the
// fighter changes what the player sees there, whatever the art's colours are.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitPresentation.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/SceneRenderer.h"

namespace battletest {

struct BodyPixels {
    std::size_t boxPixels = 0;  // pixels of the body's box inside the frame
    std::size_t changed = 0;    // of those, the ones the fighter changes
};

// The body's box in frame pixels, from the top left as the frame's rows run.
inline g2d::Rect bodyBoxOnFrame(const KRV::Unit& fighter) {
    const g2d::Rect box = KRV::UnitPresentation::bodyBox(fighter);
    const g2d::Node* parent = fighter.getParent();
    const g2d::Director* director = g2d::Director::getInstance();
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const g2d::Vec2& corner :
         {g2d::Vec2(box.getMinX(), box.getMinY()), g2d::Vec2(box.getMaxX(), box.getMaxY())}) {
        const g2d::Vec2 world = parent ? parent->convertToWorldSpace(corner) : corner;
        const g2d::Vec2 pixel = director->convertToUI(world);
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
        top = std::min(top, pixel.y);
        bottom = std::max(bottom, pixel.y);
    }
    return {left, top, right - left, bottom - top};
}

inline BodyPixels countBodyPixels(KRV::Unit& fighter) {
    g2d::SceneRenderer renderer;
    const g2d::FrameImage shown = renderer.renderRunningScene();
    // The fighter's own setVisible keeps it shown; the node's hides the body and what rides on it.
    fighter.g2d::Node::setVisible(false);
    const g2d::FrameImage hidden = renderer.renderRunningScene();
    fighter.g2d::Node::setVisible(true);
    const g2d::Rect box = bodyBoxOnFrame(fighter);
    BodyPixels counted;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.getMinY())));
    const int x1 = std::min(shown.getWidth(), static_cast<int>(std::ceil(box.getMaxX())));
    const int y1 = std::min(shown.getHeight(), static_cast<int>(std::ceil(box.getMaxY())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++counted.boxPixels;
            if (shown.getPixel(x, y) != hidden.getPixel(x, y)) ++counted.changed;
        }
    return counted;
}

// A body counts as shown when it changes at least a tenth of its box.
inline bool bodyShows(const BodyPixels& pixels) {
    return pixels.boxPixels > 0 && pixels.changed * 10 >= pixels.boxPixels;
}

// The fighters standing on the field whose bodies do not show, by side and slot.
inline std::vector<std::string> hiddenFighters() {
    std::vector<std::string> hidden;
    const auto check = [&hidden](const KRV::ScenePuzzle::UnitSlots& slots, const char* side) {
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            KRV::Unit* fighter = slots[slot];
            if (!fighter || !fighter->isLive || !fighter->getParent()) continue;
            const BodyPixels pixels = countBodyPixels(*fighter);
            if (!bodyShows(pixels))
                hidden.push_back(std::string(side) + " " + std::to_string(slot) + ": " +
                                 std::to_string(pixels.changed) + " of " + std::to_string(pixels.boxPixels) +
                                 " pixels");
        }
    };
    check(KRV::ScenePuzzle::userUnit, "party");
    check(KRV::ScenePuzzle::enemyUnit, "enemy");
    return hidden;
}

}  // namespace battletest
