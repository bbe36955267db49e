#pragma once

#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The backdrop of the full-window pages outside the tab menu (the pre-battle and versus pages, the
// reward tables): the menu's background picture, dimmed, and a list as tall as the window.
namespace ScreenBackdrop {

// The background centred on a page `width` wide, at half size on a screen without retina pictures.
g2d::Sprite* addDimmedBackground(g2d::Node* screen, float width);
// A list `width` wide and as tall as the window, at the bottom left; a clipped one hides its rows
// beyond it, and they take no touch.
vu::TableView* addWindowList(g2d::Node* screen, float width, float gap, bool clipped);

}  // namespace ScreenBackdrop

}  // namespace KRV
