#pragma once

#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "data/model/RankingInfoModel.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"

namespace KRV {

// The pieces the ranking boards share (the player rankings, the battle rankings and the world boss's
// standings): the list under the header, one row per ranked player, the "more" row and the scroll to
// the player's own row. What differs between the boards comes in as a RowLook.
namespace RankingList {

constexpr float kWidth = 320;
constexpr int kHeaderTouchPriority = -129;
constexpr int kRowTouchPriority = -128;
constexpr int kShadowTag = 10;
constexpr int kPlaceTag = 20;

// How one board draws its rows.
struct RowLook {
    // The place (digits and rank picture in one node), from the row's top-left corner.
    g2d::Point placeFromTopLeft;
    // Hung from its own top-left corner with the parts touching; otherwise the parts sit on the
    // node's line, 2 points apart.
    bool placeHangs = false;
    bool pictureFirst = false;
    // The own row's mark, from the row's top-right corner, and its alignment flags.
    g2d::Point mineFromTopRight;
    int mineFlags = 0;
    g2d::Color3B nickColour;
    bool scoreWithCommas = false;
    std::string scoreUnit;
    // A row is at least this high, whatever its background.
    float minHeight = 0;
};

// The sheets every board draws from, and the board's own one when it has one.
void loadSheets(const char* own = nullptr);

bool isOwnRow(const RankingInfoModel& record);
// The first row carrying the player's friend code.
std::optional<int> ownRowIndex(const std::vector<RankingInfoModel>& rows);

// The long shadow under the header, stretched across the screen.
g2d::Sprite* addShadow(g2d::Node* screen, float y, float scaleY);
// The list, clipped to its own box so rows scrolled past it never draw over the header.
vu::TableView* addList(g2d::Node* screen, float height, float y);
// The header box's wrapped white caption, on its left.
void addCaption(g2d::Node* box, const std::string& text);
// A blue button on the box's right, `dy` above its middle.
void addBoxButton(g2d::Node* box, const std::string& caption, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                  float dy);

// A ranked player's row; VIEW carries the row's index in its tag.
vu::TableNode* addRow(vu::TableView* list, const RankingInfoModel& record, int index, const RowLook& look,
                      g2d::Ref* target, g2d::SEL_MenuHandler onView);
// The row of the "more" button that asks for the next ranks.
vu::TableNode* addMoreRow(vu::TableView* list, g2d::Ref* target, g2d::SEL_MenuHandler onMore);
// Takes the "more" row away and holds the list still while the next ranks are asked for.
void takeMoreRow(vu::TableView* list);
// After a "more" reply: the list scrolls again; true when the reply brought rows to add.
bool moreRowsCame(vu::TableView* list, const std::string& error, const Json::Value& data);

// Where a list around the player starts: the player's own row at the top, or the first row when the
// player is not listed (`firstWithoutOwn`), else where it stands.
void scrollToOwnRow(vu::TableView* list, const std::vector<RankingInfoModel>& rows, bool firstWithoutOwn);

// The record a VIEW button's tag names, if the list still holds it.
const RankingInfoModel* recordOf(g2d::Ref* sender, const std::vector<RankingInfoModel>& rows);

}  // namespace RankingList
}  // namespace KRV
