#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"
#include "scenes/cards/CardScreenParts.h"
#include "ui/Forward.h"

namespace KRV {

class GxLabelNumber;

// The pieces the fusion screen, the recipe book and the collection book draw alike: the page header,
// the page bar and the class chooser's rows.
namespace cardbook {

inline constexpr int kButtonPriority = -129;
inline constexpr int kChooserPriority = -130;
inline constexpr int kChooserRowPriority = -131;
inline constexpr int kChooserDepth = 50;
inline constexpr unsigned char kChooserOpacity = 220;
inline constexpr float kChooserFadeSeconds = 0.4f;

using CardScreenParts::picture;
using CardScreenParts::shrinkTo;

// A card picture (view type 2 large, 4 small) in a node as large as what it draws, so a button made
// of it takes touches on the whole card even when the frame picture is missing; null for no picture.
g2d::Node* cardViewForButton(int cardId, int kind);

// The 295 x 31 header centred 45 points below the top, over the list shadow, with its title.
g2d::Node* addHeader(g2d::Node* parent, const std::string& frameName, const std::string& title);
// The help button at the header's right end.
vu::Button* addHelpButton(g2d::Node* header, g2d::Ref* target, g2d::SEL_MenuHandler handler);

// The page bar at y: the strip, the divider at x 160, the current page right-aligned at 150, the
// total left-aligned at 170 and the two arrows at 60 and 260.
struct PageBar {
    g2d::Node* strip = nullptr;
    GxLabelNumber* current = nullptr;
    GxLabelNumber* total = nullptr;
    vu::Button* previous = nullptr;
    vu::Button* next = nullptr;

    void show(int currentPage, int totalPages) const;
};
PageBar addPageBar(g2d::Node* parent, float y, g2d::Ref* target, g2d::SEL_MenuHandler previous,
                   g2d::SEL_MenuHandler next);

// A page arrow ("page_arrow.png", pointing right when mirrored) at the point; the item list's sit
// above its cells and swallow their touches.
vu::Button* addPageArrow(g2d::Node* parent, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                         const g2d::Point& at, bool mirrored, int z = 6, int priority = kButtonPriority,
                         bool swallow = false);

// What differs between the screens' choosers: the touch priorities, the caption's widest (0: never
// shrunk) and the cancel button's colour ("button_red", "button_blue").
struct ChooserStyle {
    int shadePriority = kChooserPriority;
    int rowPriority = kChooserRowPriority;
    float captionWidth = 150;
    const char* cancelPicture = "button_red";
};
// The card list's and set list's menus: the book's chooser with shorter captions.
inline const ChooserStyle kNarrowChooser{kChooserPriority, kChooserRowPriority, 120, "button_red"};
// A black layer over the screen that fades in and swallows touches; the chooser's rows go on it.
vu::Button* addChooserShade(g2d::Node* parent, g2d::Ref* target, g2d::SEL_MenuHandler swallow,
                            const ChooserStyle& style = {});
// A chooser row ("quest_button.png") centred at (160, y), tagged, with its 14 point caption.
vu::Button* addChooserRow(g2d::Node* shade, const std::string& caption, int tag, float y, g2d::Ref* target,
                          g2d::SEL_MenuHandler handler, const ChooserStyle& style = {});
// The cancel button at (160, 120), tagged.
void addChooserCancel(g2d::Node* shade, int tag, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                      const ChooserStyle& style = {});

}  // namespace cardbook
}  // namespace KRV
