/*
 * Builds the parts of a ranking board from records and a RowLook. A board loads the sheets, adds
 * its list and appends one row per record, then perhaps a "more" row, which takeMoreRow removes
 * before the next request and moreRowsCame follows up on the reply. List positions, button tags
 * and record indexes have to agree, because scrolling to the own row and finding a pressed row's
 * record both rely on them.
 */
#include "scenes/social/RankingList.h"
#include "scenes/social/SocialPalette.h"

#include <algorithm>
#include <utility>

#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "frame/GameData.h"
#include "frame/SheetPictures.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/social/SocialCallbacks.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuHelpers.h"

namespace KRV::RankingList {

namespace {

using namespace SocialPalette;

constexpr float kListGap = 5;
constexpr float kMoreRowHeight = 50;
constexpr float kSwaySeconds = 0.3f;
constexpr float kTextSize = 12;
constexpr float kTextX = 75;
constexpr int kTopLeft = vu::kAlignLeft | vu::kAlignTop;
const g2d::Color3B kUnitColour(135, 206, 235);

// The rank's digits and picture side by side in one node, which is sized to them.
g2d::Node* addPlace(vu::TableNode* row, int ranking, const RowLook& look, float height) {
    g2d::Node* place = g2d::Node::create();
    place->setTag(kPlaceTag);
    // Anchored at its top-left corner, the node hangs downwards from the given point once its size
    // is set below.
    if (look.placeHangs) place->setAnchorPoint(g2d::Point(0, 1));
    // Offsets in RowLook count down from the top while node positions count up from the bottom: in
    // a row 70 high, an offset of 10 gives y = 60.
    place->setPosition(g2d::Point(look.placeFromTopLeft.x, height - look.placeFromTopLeft.y));
    row->addChild(place, 2);
    g2d::Node* digits = g2d::LabelAtlas::create(std::to_string(ranking), "mediumnum_w.png", 11, 14, '0');
    g2d::Node* picture = SheetPictures::cachedFrame("rank.png");
    const float gap = look.placeHangs ? 0 : 2;
    // Hanging parts stand on the node's lower edge; otherwise their vertical middles lie on its
    // line, so digits and picture of unequal height stay centred on each other.
    const g2d::Point partAnchor(0, look.placeHangs ? 0 : 0.5f);
    float x = 0;
    float tallest = 0;
    g2d::Node* parts[] = {digits, picture};
    if (look.pictureFirst) std::swap(parts[0], parts[1]);
    for (g2d::Node* part : parts) {
        // A picture that could not be found is left out, and the digits then stand alone without a
        // gap.
        if (part == nullptr) continue;
        part->setAnchorPoint(partAnchor);
        part->setPosition(g2d::Point(x, 0));
        place->addChild(part);
        x += part->getContentSize().width + gap;
        tallest = std::max(tallest, part->getContentSize().height);
    }
    // The loop adds a gap after the last part too, which is taken off here. Parts 22 and 20 wide
    // with a gap of 2 bring x to 46 and the width to 44. The maximum keeps the width from going
    // negative if nothing was added.
    place->setContentSize(g2d::Size(std::max(0.0f, x - gap), tallest));
    return place;
}

void markOwnRow(vu::TableNode* row, g2d::Node* place, const RowLook& look, float height) {
    vu::addLabel(row, vu::text("RANKING", "MYRANK"), nullptr, 11, kYellow,
                 g2d::Point(kWidth - look.mineFromTopRight.x, height - look.mineFromTopRight.y), 2,
                 look.mineFlags);
    // Sways digits and picture together. The two moves of 5 points cancel out, so the place does
    // not drift however often they repeat.
    place->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::MoveBy::create(kSwaySeconds, g2d::Vec2(5, 0)),
                              g2d::MoveBy::create(kSwaySeconds, g2d::Vec2(-5, 0)))));
}

// A text and, 5 points right of it, its follower, both hung from their top-left corners.
void addTextPair(vu::TableNode* row, const std::string& first, const g2d::Color3B& firstColour,
                 const std::string& second, const g2d::Color3B& secondColour, float y) {
    // The first label is created first because its measured width places the second: 40 wide, it
    // puts the follower at 75 + 40 + 5 = 120.
    g2d::LabelTTF* lead =
        vu::addLabel(row, first, nullptr, kTextSize, firstColour, g2d::Point(kTextX, y), 2, kTopLeft);
    vu::addLabel(row, second, nullptr, kTextSize, secondColour,
                 g2d::Point(kTextX + lead->getContentSize().width + 5, y), 2, kTopLeft);
}

}  // namespace

void loadSheets(const char* own) {
    // Rows and shadow ask for their pictures by frame name, so the sheets need to be loaded before
    // either is built.
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    for (const char* sheet : {"common.plist", "number.plist", "rank.plist", "roulette.plist"})
        frames->addSpriteFramesWithFile(sheet);
    if (own != nullptr) frames->addSpriteFramesWithFile(own);
}

bool isOwnRow(const RankingInfoModel& record) {
    // An empty friend code matches nobody; without this test, a player whose own code is still
    // empty would own every record that lacks one.
    return !record.frCode.empty() && record.frCode == AccountModel::inst().frCode;
}

std::optional<int> ownRowIndex(const std::vector<RankingInfoModel>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (isOwnRow(rows[i])) return static_cast<int>(i);
    // No value, rather than 0, since index 0 is a real row: the player may be the first one
    // listed.
    return std::nullopt;
}

g2d::Sprite* addShadow(g2d::Node* screen, float y, float scaleY) {
    g2d::Sprite* shadow =
        vu::addSpriteFrame(screen, "list_shadow_long.png", g2d::Point(kWidth / 2, y), 1, vu::kAlignCenter);
    shadow->setScaleX(16);
    shadow->setScaleY(scaleY);
    shadow->setTag(kShadowTag);
    return shadow;
}

vu::TableView* addList(g2d::Node* screen, float height, float y) {
    vu::TableView* list = vu::TableView::create();
    list->initWithSize(g2d::Size(kWidth, height));
    list->setGap(kListGap);
    list->setPosition(g2d::Point(0, y));
    vu::addClippedList(screen, list, 0);
    return list;
}

void addCaption(g2d::Node* box, const std::string& text) {
    const g2d::Size size = box->getContentSize();
    g2d::LabelTTF* caption = vu::addLabel(box, text, nullptr, 10, kWhite, g2d::Point(10, size.height / 2), 1,
                                          vu::kAlignLeft | vu::kAlignMiddle);
    // Wraps at 200 points; the height of 0 leaves the label free to grow with its lines.
    caption->setDimensions(g2d::Size(200, 0));
}

void addBoxButton(g2d::Node* box, const std::string& caption, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                  float dy) {
    const g2d::Size size = box->getContentSize();
    GameData::addBlueButton(box, caption, target, handler, g2d::Point(size.width - 5, size.height / 2 + dy),
                            2, vu::kAlignRight | vu::kAlignMiddle, kHeaderTouchPriority, true);
}

vu::TableNode* addRow(vu::TableView* list, const RankingInfoModel& record, int index, const RowLook& look,
                      g2d::Ref* target, g2d::SEL_MenuHandler onView) {
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* background = SheetPictures::cachedFrame("rank_bg_0.png");
    // The contents below are placed from this final height, so a tall background or a large
    // minimum moves them together. A minimum of 60 with a background of 72 gives 72.
    const float h = std::max(look.minHeight, background->getContentSize().height);
    row->setContentSize(g2d::Size(kWidth, h));
    vu::addSprite(row, background, g2d::Point(kWidth / 2, h / 2), 0, vu::kAlignCenter);
    g2d::Node* place = addPlace(row, record.ranking, look, h);
    if (isOwnRow(record)) markOwnRow(row, place, look, h);
    // Without a card view the row simply has no leader picture; the texts start at a fixed x and
    // keep their place.
    if (g2d::Node* leader = Card::createCardView(record.leader, 5)) {
        vu::setAnchorAlignment(leader, vu::kAlignCenter, g2d::Point(36, h / 2 - 8));
        row->addChild(leader, 1);
    }
    // The level and name hang from 16 points above the middle, the score and its unit from 1 below
    // it: at y = 51 and 34 in a row 70 high.
    addTextPair(row, vu::formatText(vu::text("COMMON", "LEVEL_NUM"), record.level), kWhite, record.nick,
                look.nickColour, h / 2 + 16);
    const std::string score =
        look.scoreWithCommas ? GameData::convertToNumberComma(record.rp) : std::to_string(record.rp);
    addTextPair(row, score, kWhite, look.scoreUnit, kUnitColour, h / 2 - 1);
    vu::Button* view =
        GameData::addBlueButton(row, vu::text("CARD", "VIEW"), target, onView, g2d::Point(kWidth - 5, 5), 2,
                                vu::kAlignRight | vu::kAlignBottom, kRowTouchPriority, false);
    // recordOf reads this tag as an index into the records, so rows appended later must go on
    // counting from the earlier ones instead of starting at 0 again.
    view->setTag(index);
    list->push_back(row);
    return row;
}

vu::TableNode* addMoreRow(vu::TableView* list, g2d::Ref* target, g2d::SEL_MenuHandler onMore) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kMoreRowHeight));
    GameData::addBlueButton(row, vu::text("RANKING", "BTN_MORE"), target, onMore,
                            g2d::Point(kWidth / 2, kMoreRowHeight / 2), 1, vu::kAlignCenter,
                            kRowTouchPriority, false);
    list->push_back(row);
    return row;
}

void takeMoreRow(vu::TableView* list) {
    // Removes whatever row is last without checking it, so this may be called just while the
    // "more" row ends the list.
    list->removeNode(list->childAtIndex(list->childrenCount() - 1));
    list->setScrollState(false);
}

bool moreRowsCame(vu::TableView* list, const std::string& error, const Json::Value& data) {
    // Scrolling comes back before the error is looked at; otherwise a failed request would leave
    // the list frozen by takeMoreRow.
    list->setScrollState(true);
    if (!error.empty()) return false;
    // An empty array means there are no further ranks. A reply that is an object counts as having
    // brought something.
    return !(data.isArray() && data.empty());
}

void scrollToOwnRow(vu::TableView* list, const std::vector<RankingInfoModel>& rows, bool firstWithoutOwn) {
    const std::optional<int> own = ownRowIndex(rows);
    if (own) {
        // The record's index is used as the list position, which holds as long as the list has one
        // row per record, in the same order, from its start.
        list->moveToContentTop(*own);
    } else if (firstWithoutOwn && list->childrenCount() > 0) {
        list->moveToContentTop(0);
    }
}

const RankingInfoModel* recordOf(g2d::Ref* sender, const std::vector<RankingInfoModel>& rows) {
    // Reverses what addRow stored in the button's tag, so the records must still be in the order
    // the rows were built from.
    return SocialCallbacks::recordAt(rows, SocialCallbacks::tagOf(sender));
}

}  // namespace KRV::RankingList
