#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"

namespace vu {

class Button;

// A touch menu of one item drawn as a colour layer. The priority reaches the menu only when it is
// already registered (its parent is on the running scene); otherwise it keeps the menu default.
g2d::Menu* addMenuWithColorLayer(g2d::Node* parent, const g2d::Color4B& colour, const g2d::Size& size,
                                 const g2d::Point& point, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                 int z, int flags, int priority);

// Buttons, sized to their normal image and placed by the flags.
Button* addButton(g2d::Node* parent, g2d::Node* normal, g2d::Node* pressed, g2d::Ref* target,
                  g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags, int priority,
                  bool swallow);
Button* addButton(g2d::Node* parent, g2d::Node* normal, g2d::Node* pressed, g2d::Node* disabled,
                  g2d::Ref* target, g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                  int priority, bool swallow);
// No pressed image: no press feedback.
Button* addButton(g2d::Node* parent, g2d::Node* image, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                  const g2d::Point& point, int z, int flags, int priority, bool swallow);
// Images that are whole layers.
Button* addButton(g2d::Node* parent, g2d::Layer* normalLayer, g2d::Layer* pressedLayer, g2d::Ref* target,
                  g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags, int priority,
                  bool swallow);

// A tap area the size of a composed picture (a card with its marks, a figure) that carries the
// picture inside it, so the button is drawn as that picture and a tap on the picture is its own.
// The picture's centre is put on the button's centre.
Button* addPictureButton(g2d::Node* parent, g2d::Node* picture, g2d::Ref* target,
                         g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                         int priority, bool swallow);
// The same with a tap area of the given size (a picture whose own size says less than it draws).
Button* addPictureButton(g2d::Node* parent, g2d::Node* picture, const g2d::Size& area, g2d::Ref* target,
                         g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                         int priority, bool swallow);

// Where a button's picture centre lies in the button's own space: its pictures take the button's
// anchor, so a centred button's children are placed around (0, 0), a bottom-left one's from a corner.
g2d::Point buttonCentre(const Button* button);
// A caption riding on the button, centred on its picture whatever the button's alignment.
g2d::LabelTTF* addButtonCaption(Button* button, const std::string& text, const char* font, float size,
                                const g2d::Color3B& colour, int z);

// Caption wider than this share of the normal image is squeezed to it.
constexpr float kCaptionMaxWidthShare = 0.9f;

// A group layer holding a button with a centred caption; returns the group.
g2d::Layer* addButtonWithString(g2d::Node* parent, g2d::Node* normal, g2d::Node* pressed,
                                const std::string& text, const char* font, float size,
                                const g2d::Color3B& colour, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                const g2d::Point& point, int z, int flags, int priority, bool swallow);

}  // namespace vu
