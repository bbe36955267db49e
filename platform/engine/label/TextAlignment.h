/*
 * Names the horizontal and vertical placements a text can take in its box.
 */
#pragma once

namespace g2d {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace g2d
