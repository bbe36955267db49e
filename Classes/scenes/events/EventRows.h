#pragma once

#include <string>

#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

// The list rows and page pieces the event screens (dungeons, the castle, the gate and boss tables,
// attendance, missions) build the same way: a row of the lists' width, a row around one centred
// picture, a row of one button, their lists, and the dimmed menu background of the pages outside the
// menu frame.
namespace KRV::EventRows {

constexpr float kWidth = 320;

// An empty row of the lists' width.
vu::TableNode* newRow(float height);
// The same, already at the end of the list.
vu::TableNode* pushRow(vu::TableView* list, float height);
// A row as high as the picture and extraHeight, the picture centred in it beneath what the row adds.
vu::TableNode* pictureRow(g2d::Sprite* picture, float extraHeight = 0);
// The same for a frame of the loaded sheets (an empty picture when none is cached).
vu::TableNode* pictureRow(const char* frame, float extraHeight = 0);
// The same, already at the end of the list.
vu::TableNode* pushPictureRow(vu::TableView* list, const char* frame, float extraHeight = 0);
// A picture row at the end of the list with a caption centred on its picture, as the tables head
// their sections.
vu::TableNode* pushHeadingRow(vu::TableView* list, const char* frame, const std::string& caption,
                              const g2d::Color3B& colour, float extraHeight = 0);
// A row of the given height with one blue button in its middle, at the end of the list.
vu::Button* pushButtonRow(vu::TableView* list, float height, const std::string& caption, g2d::Ref* target,
                          g2d::SEL_MenuHandler handler, int priority);
// Scales the node down so it is at most width wide; a narrower one is left as it is.
void fitWidth(g2d::Node* node, float width);

// The menu frame's background, dimmed, behind a page that draws no menu frame of its own.
g2d::Sprite* addMenuBackground(g2d::Node* page);
// A list of the rows' width with its foot at y, its rows cut to its box.
vu::TableView* addList(g2d::Node* page, float y, float height, float rowGap);
// The same as high as the window, at the page's foot.
vu::TableView* addPageList(g2d::Node* page, float rowGap);
// A table page outside the menu frame: the dimmed background under a window-high list.
vu::TableView* addBackdropList(g2d::Node* page, float rowGap);

}  // namespace KRV::EventRows
