#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "scenes/events/EventRows.h"
#include "ui/Forward.h"

// The frame the event, social-network and daily mission pages share: the background, a list of rows,
// the banner row, a final row with one blue button, the back button and the title bar.
namespace KRV::MissionPageFrame {

constexpr float kWidth = EventRows::kWidth;
constexpr int kButtonPriority = -129;

// Loads the sheets the pages use and adds the full background.
void addBackground(g2d::Node* page);
// The list view over the whole page.
vu::TableView* addList(g2d::Node* page);
// The empty row the pages start with: 40 high, or taller when the title bar would hide what follows.
vu::TableNode* addTopRow(vu::TableView* list);
// An empty row of the page's width.
vu::TableNode* addEmptyRow(vu::TableView* list, float height);
// A row holding the frame picture anchored bottom-centre, as tall as it; returns the picture.
g2d::Sprite* addPictureRow(vu::TableView* list, const std::string& frameName);
// The first banner of that page number, scaled to the display; none without one or its picture.
void addBannerRow(vu::TableView* list, int pageNumber);
// The final row with its blue button, the back button and the title bar.
vu::Button* addFinalRow(g2d::Node* page, vu::TableView* list, const std::string& caption,
                        const std::string& title, g2d::Ref* target, g2d::SEL_MenuHandler ok,
                        g2d::SEL_MenuHandler back);

}  // namespace KRV::MissionPageFrame
