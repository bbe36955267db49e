/*
 * Shows the collected emblems and the cards they lead to, as rows of one list. onEnter sets up the
 * frame and the title and sends the request; the list itself is built only when the reply calls
 * ncbGetList. showList then rebuilds it from MedalListModel and MedalPletinumListModel, so it can
 * run again whenever their contents change. lineUpRows decides which two card rows appear, and the
 * row builders just follow its description.
 */
#include "scenes/events/SceneMedal.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/MedalListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestMedal.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/events/SceneMissionEvent.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

constexpr float kWidth = 320;
constexpr float kLineUpHeight = 170;
constexpr float kSpacerHeight = 20;
constexpr int kLevelsPerEntry = 4;
constexpr int kCardViewKind = 4;
const g2d::Color3B kAmber(255, 174, 32);
const g2d::Color3B kLevelColour(254, 173, 32);

// The row joins the list while still empty and the caller fills it afterwards. Its height is fixed
// here, and children are placed by coordinates measured from its bottom.
vu::TableNode* addRow(vu::TableView* list, float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    list->push_back(row);
    return row;
}

// A heading scaled to 80 wide once it is wider than the limit.
void addHeading(g2d::Node* row, const std::string& text, float top, float limit) {
    g2d::LabelTTF* label = vu::addLabel(row, text, nullptr, 11, vu::kWhite, g2d::Point(kWidth / 2, top - 11),
                                        1, vu::kAlignCenter);
    const float width = label->getContentSize().width;
    // For example, a text 160 wide gets the scale 0.5.
    if (width > limit && width > 0) label->setScale(80 / width);
}

std::string cardName(int cardId) {
    const BaseCard* card = GameData::getInstance()->getBaseCard(cardId);
    // An unknown id gives an empty name, so the label under the card is blank.
    return card ? card->name : "";
}

}  // namespace

// Two rows come back in every case: no entries give the all-gain row twice, one entry gives a
// level row and an all-gain row, and two or more give two level rows. Entries after the second are
// not shown.
std::array<SceneMedal::LineUpRow, 2> SceneMedal::lineUpRows(std::size_t entries) {
    const LineUpRow allGainTop{false, 0, 0, 40};
    const LineUpRow allGainBelow{false, 0, 0, 20};
    const LineUpRow first{true, 0, 1, 40};
    // The second entry starts at level 5 because each entry holds four levels. Its offset is 20
    // instead of 40, as no heading takes up space above its cards.
    const LineUpRow second{true, 1, 5, 20};
    if (entries == 0) return {allGainTop, allGainBelow};
    if (entries == 1) return {first, allGainBelow};
    return {first, second};
}

SceneMedal* SceneMedal::create() {
    return initialisedScreen(new SceneMedal(), kName);
}

g2d::Scene* SceneMedal::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMedal::scene);
}

void SceneMedal::onEnter() {
    for (const char* sheet : {"common.plist", "number.plist", "emblem.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Set before the base class's onEnter runs, so the tab is already chosen when the base sets
    // itself up.
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    GameData::getInstance()->setPrevPage(kName, 0);
    addTitle();
    vu::showLoadingBar(this);
    HttpRequest::Medal::get(LoginInfoModel::inst().key, this, httpcallback_selector(SceneMedal::ncbGetList));
    SceneMissionEvent::achieveSearchKey(this, kSearchKey);
}

void SceneMedal::addTitle() {
    g2d::Node* strip = addTitleBar(vu::text("MEDAL", "EMBLEM"), "topic_with_back.png");
    // Without a title strip there is nothing to hang the help button on, so it is left out.
    if (strip == nullptr) return;
    const g2d::Size size = strip->getContentSize();
    vu::Button* help = vu::addButton(
        strip, SheetPictures::cachedFrame("button_help.png"),
        SheetPictures::cachedFrame("button_help_down.png"), this, menu_selector(SceneMedal::cbHelp),
        g2d::Point(size.width, size.height / 2), 1, vu::kAlignRight | vu::kAlignMiddle, -128, false);
    if (help) help->clickSound = "ew_btn_01.mp3";
}

void SceneMedal::cbHelp(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("EMBLEM", "BUTTON", "HELP BUTTON");
    // SceneHelp::scene() takes no arguments, so the topic has to be in this static before the
    // scene is created.
    SceneHelp::mode = kHelpTopic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneMedal::ncbGetList(const std::string& /*error*/, const Json::Value& /*data*/) {
    // The error is not looked at: after a failed request the list is still drawn, from whatever
    // the models hold.
    vu::hideLoadingBar();
    showList();
}

void SceneMedal::showList() {
    // The list sits in its own clipping node: drop both.
    if (list_) list_->getParent()->removeFromParentAndCleanup(true);
    // After the removal above, the old list_ pointer must not be used; this line replaces it
    // before any row is added.
    list_ = addClippedContentList(5);
    addEmblemRow();
    for (const LineUpRow& shown : lineUpRows(MedalPletinumListModel::inst().sets.size())) addLineUpRow(shown);
    vu::TableNode* spliter = addRow(list_, kSpacerHeight);
    vu::addSpriteFrame(spliter, "spliter.png", g2d::Point(kWidth / 2, 10), 0, vu::kAlignCenter);
    addRow(list_, kSpacerHeight);
}

void SceneMedal::addEmblemRow() {
    g2d::Sprite* box = SheetPictures::cachedFrame("normal_emblem_box.png");
    // The box picture sets the row's height, and the sprite fetched here serves only for
    // measuring. If the frame is missing, the height is 0.
    const float height = box ? box->getContentSize().height : 0;
    vu::TableNode* row = addRow(list_, height);
    vu::addSpriteFrame(row, "normal_emblem_box.png", g2d::Point(kWidth / 2, height / 2), 0, vu::kAlignCenter);
    vu::addLabel(row, vu::text("MEDAL", "PREMIUM_EMBLEM"), nullptr, 15, vu::kGrey, g2d::Point(20, 130), 1,
                 vu::kAlignLeft | vu::kAlignMiddle);
    vu::addLabel(row, vu::text("MEDAL", "PREMIUM_EMBLEM_DESC"), nullptr, 10, kAmber,
                 g2d::Point(kWidth / 2, 27), 1, vu::kAlignCenter)
        ->setScale(0.9f);
    MedalListModel& medals = MedalListModel::inst();
    for (int slot = 0; slot < kShownSlots; ++slot) {
        const MedalEntry* emblem = medals.entry(slot);
        // A slot without an entry counts as 0. The clamp matters because the count becomes part of
        // a picture name below, and a number outside the range would ask for another frame.
        const int count = emblem ? std::clamp(emblem->count, 0, MedalListModel::kMaxMedalsPerSlot) : 0;
        // Slots stand 49 apart: x = 38, 87, 136 and so on. The count is drawn 7.5 to the left of
        // that and the fixed 5 the same distance to the right, with the divider between them.
        const float x = 38 + 49 * static_cast<float>(slot);
        vu::addSpriteFrame(row, "emblem_value_box.png", g2d::Point(x, 63), 1, vu::kAlignCenter);
        vu::addSpriteFrame(row, "num_box_divide.png", g2d::Point(x, 63), 2, vu::kAlignCenter);
        vu::addSpriteFrame(row, "num_box_5.png", g2d::Point(x + 7.5f, 63), 2, vu::kAlignCenter);
        vu::addSpriteFrame(row, vu::formatText("num_box_%d.png", count), g2d::Point(x - 7.5f, 63), 2,
                           vu::kAlignCenter)
            ->setName("count");
        // The lock picture needs both a medal in the slot and the entry's box flag; an empty slot
        // keeps the ordinary picture and is tinted instead.
        const bool locked = count >= 1 && emblem && emblem->box;
        g2d::Sprite* picture = vu::addSpriteFrame(
            row, vu::formatText(locked ? "emblem_lock_%d.png" : "emblem_deco_%d.png", slot),
            g2d::Point(x, 95), 1, vu::kAlignCenter);
        picture->setName("emblem");
        if (count < 1) picture->setColor(g2d::Color3B(kEmptyTint, kEmptyTint, kEmptyTint));
    }
}

void SceneMedal::addLineUpRow(const LineUpRow& shown) {
    vu::TableNode* row = addRow(list_, kLineUpHeight);
    vu::addSpriteFrame(row, "topic_spliter_topic.png", g2d::Point(kWidth / 2, kLineUpHeight - 7), 0,
                       vu::kAlignCenter);
    if (!shown.levels) {
        showAllGain(row, kLineUpHeight, shown.offset);
        return;
    }
    // The heading belongs to the first entry only; the second row continues the same line-up.
    if (shown.entry == 0)
        addHeading(row, vu::formatText(vu::text("MEDAL", "ENVELOPE_LINEUP_DESC"), 1), kLineUpHeight, 70);
    // The cards hang from this y: 170 - 40 = 130 in the first row and 170 - 20 = 150 in the
    // second.
    showLevelCard(row, shown.entry, kLineUpHeight - shown.offset, shown.firstLevel);
}

void SceneMedal::showLevelCard(g2d::Node* row, int entry, float y, int firstLevel) {
    const auto& sets = MedalPletinumListModel::inst().sets;
    // An entry outside the loaded sets draws nothing, but the row and its divider from
    // addLineUpRow remain.
    if (entry < 0 || static_cast<std::size_t>(entry) >= sets.size()) return;
    const PletinumSet& cards = sets[static_cast<std::size_t>(entry)];
    const int reached = MedalListModel::inst().pletinumCount;
    for (int i = 0; i < kLevelsPerEntry; ++i) {
        // The four columns are centred at 50.5, 123.5, 196.5 and 269.5, evenly around the middle
        // at 160.
        const float x = 73 * static_cast<float>(i) + 50.5f;
        const int level = firstLevel + i;
        vu::addLabel(row, vu::formatText(vu::text("MEDAL", "ENVELOPE_LEVEL"), level), nullptr, 11,
                     kLevelColour, g2d::Point(x, y + 3), 2, vu::kAlignTop | vu::kAlignHCenter);
        const int cardId = cards[static_cast<std::size_t>(i)];
        g2d::Node* view = Card::createCardView(cardId, kCardViewKind);
        // A missing card view leaves the level, the check mark and the name in place.
        if (view) {
            vu::setAnchorAlignment(view, vu::kAlignCenter, g2d::Point(x, y - 60));
            row->addChild(view, 1);
        }
        // Levels are cumulative: with 6 reached, the first row has four checks and the second row
        // has checks on levels 5 and 6.
        if (reached >= level)
            vu::addSpriteFrame(row, "card_check.png", g2d::Point(x, y - 60), 2, vu::kAlignCenter)
                ->setName("check");
        vu::addLabel(row, cardName(cardId), nullptr, 9, vu::kWhite, g2d::Point(x, y - 110), g2d::Size(65, 30),
                     g2d::TextHAlignment::CENTER, 1, vu::kAlignCenter);
    }
}

void SceneMedal::showAllGain(g2d::Node* row, float top, float offset) {
    // The offset also tells which row this is: 40 is the upper one, with a heading limit of 70,
    // and 20 the lower one, with a limit of 80.
    addHeading(row, vu::text("MEDAL", "EMBLEM_ALLGAIN_TITLE"), top, offset == 40 ? 70 : 80);
    const int cardId = MedalPletinumListModel::inst().specialCard;
    g2d::Node* view = Card::createCardView(cardId, kCardViewKind);
    if (view) {
        // Same place as the first card of showLevelCard, so the column lines up when a level row
        // stands above this one.
        vu::setAnchorAlignment(view, vu::kAlignCenter, g2d::Point(50.5f, top - offset - 60));
        row->addChild(view, 1);
    }
    vu::addLabel(row, cardName(cardId), nullptr, 10, vu::kWhite, g2d::Point(50.5f, top - offset - 120), 1,
                 vu::kAlignCenter);
    vu::addLabel(row, vu::text("MEDAL", "EMBLEM_ALLGAIN_DESC"), nullptr, 10, vu::kWhite,
                 g2d::Point(196.5f, top - offset - 60), g2d::Size(190, 60), g2d::TextHAlignment::CENTER, 1,
                 vu::kAlignCenter);
}

}  // namespace KRV
