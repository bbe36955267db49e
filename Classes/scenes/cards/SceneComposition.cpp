/*
 * Runs the screen where two cards and some stones are fused, and predicts the grade and cost
 * before the request is sent. Entering resets the working values and builds two list rows, at once
 * if the table was already fetched, otherwise when its request succeeds. The card row must come
 * first, because it restores the chosen pair and computes the total and grade that the stone row
 * draws. Each stone added or removed recomputes those values and redraws the counters, the grade
 * marker and the graph. The chosen cards are kept as static keys, since picking a card leaves this
 * scene, and a successful fusion clears them and moves on to the reward screen.
 */
#include "scenes/cards/SceneComposition.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/Composition.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestComposition.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/GrowthStage.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

CardModel SceneComposition::involveCardModel;
// No slot is being filled while this is -1; openPicker sets it to 0 or 1.
int SceneComposition::curCardIndex = -1;
std::string SceneComposition::mainCardKey;
std::string SceneComposition::subCardKey;
bool SceneComposition::saveSelectedCards = false;
bool SceneComposition::m_isCompositionData = false;

namespace {

using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kButtonPriority = -129;
constexpr float kListMargin = 148;
constexpr float kCardRowHeight = 215;
constexpr float kStoneRowHeight = 140;
constexpr float kBandWidth = 45;
constexpr int kMinimumCardsOwned = 4;
const char* const kCardGradeNames[] = {"N", "N+", "N++", "N+++", "HN", "R", "R+", "SR", "SR+", "UR", "UR+"};

const Composition& table() {
    return Composition::inst();
}

// An index outside the eleven names gives an empty string. The bound 10 is written by hand and has
// to change together with kCardGradeNames.
std::string cardGradeName(int index) {
    return index >= 0 && index <= 10 ? kCardGradeNames[index] : "";
}

GxLabelNumber* addDigits(g2d::Node* parent, const char* format, std::int64_t value, const g2d::Point& at,
                         const char* name) {
    GxLabelNumber* number = CardScreenParts::addDigits(parent, format, value, at, g2d::Vec2(0.5f, 0.5f), 3);
    number->setName(name);
    return number;
}

}  // namespace

// Clearing m_isCompositionData as well makes the next entry request the table again.
void SceneComposition::resetStatics() {
    curCardIndex = -1;
    mainCardKey.clear();
    subCardKey.clear();
    saveSelectedCards = false;
    involveCardModel = CardModel();
    m_isCompositionData = false;
}

SceneComposition* SceneComposition::create() {
    return initialisedScreen(new SceneComposition(), kName);
}

g2d::Scene* SceneComposition::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneComposition::scene);
}

bool SceneComposition::tutorialRunning() {
    return SceneTuto::saveIndexTutorial != 0;
}

// --- the value rules ------------------------------------------------------------------------------------

int SceneComposition::GetCardKind(int cardType, int involve) {
    // Maps type and step onto one scale: type 1 step 1 is kind 0, type 2 step 1 is kind 4, type 3
    // step 1 is kind 5 and type 3 step 2 is kind 6. Whatever falls outside 0 to 6, such as type 1
    // step 0 or type 3 step 3, becomes -1, as does an unknown type, so a result of 0 or more can
    // index the table's columns.
    int kind = -1;
    if (cardType == 1) kind = involve - 1;
    if (cardType == 2) kind = involve + 3;
    if (cardType == 3) kind = involve + 4;
    return kind >= 0 && kind < kGradeCount ? kind : -1;
}

// Row 0 of pointTable holds the base value of a kind and row 1 the gain per level. With a base of
// 100 and a gain of 5, a level 10 card is worth 150. A card without a kind is worth 0.
int SceneComposition::GetCardValue(int cardType, int involve, int level) {
    const int kind = GetCardKind(cardType, involve);
    if (kind < 0) return 0;
    const auto at = static_cast<std::size_t>(kind);
    return table().pointTable[0][at] + level * table().pointTable[1][at];
}

// A null card counts 0, so the total can be worked out while a slot is still empty.
int SceneComposition::GetCardValue(const Card* card) {
    return card ? GetCardValue(card->typeCode, card->evolutionStep, card->level) : 0;
}

int SceneComposition::GetStoneValue(int stones) {
    return stones * table().mixStoneValue;
}

int SceneComposition::GetTotalValue(const Card* main, const Card* partner, int stones) {
    return GetCardValue(main) + GetCardValue(partner) + GetStoneValue(stones);
}

// Upper bounds are inclusive and must rise with the grade, because the first match wins. With
// bounds of 100 and 200 for the first two grades, a total of 100 is grade 0 and 101 is grade 1. A
// total beyond the last bound stays in grade 6.
int SceneComposition::GetCompositionGradeByValue(int total) {
    for (int grade = 0; grade < kGradeCount; ++grade)
        if (table().pointMax[static_cast<std::size_t>(grade)] >= total) return grade;
    return kGradeCount - 1;
}

// The cost is row 2 of the same table, by kind alone; the card's level does not matter.
int SceneComposition::GetCompositionCost(int cardType, int involve) {
    const int kind = GetCardKind(cardType, involve);
    return kind < 0 ? 0 : table().pointTable[2][static_cast<std::size_t>(kind)];
}

// Full steps for the grades below, plus the share of the current one. If grade 2 runs from 200 to
// 300, a total of 250 gives 2 * 45 + 22.5 = 112.5.
float SceneComposition::graphWidth(int total, int grade) {
    if (total <= 0) return 0;
    const auto at = static_cast<std::size_t>(std::clamp(grade, 0, kGradeCount - 1));
    const float low = static_cast<float>(table().pointMin[at]);
    const float span = static_cast<float>(table().pointMax[at]) - low;
    // A grade without a span is drawn whole.
    const float part = span > 0 ? (static_cast<float>(total) - low) * kGraphStep / span : kGraphStep;
    // The clamp keeps a total outside its grade's bounds from spilling into a neighbouring step.
    // Grade 6 already starts at 6 * 45 = 270, so it fills the bar and the minimum cuts off the
    // rest.
    return std::min(kGraphWidth, static_cast<float>(at) * kGraphStep + std::clamp(part, 0.0f, kGraphStep));
}

// cardMin and cardMax are positions in kCardGradeNames: 2 and 5 give "N++~R". The grade is clamped
// before it indexes the table.
std::string SceneComposition::gradeBand(int grade) {
    const auto at = static_cast<std::size_t>(std::clamp(grade, 0, kGradeCount - 1));
    return vu::formatText("%s~%s", {cardGradeName(table().cardMin[at]), cardGradeName(table().cardMax[at])});
}

// --- entering -------------------------------------------------------------------------------------------

void SceneComposition::onEnter() {
    // The sheets are loaded first because the rows below fetch their pictures by frame name.
    for (const char* sheet : {"common.plist", "composition.plist", "number.plist", "item_icon.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    tabIndex = kTabCards;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    showTabMenu();
    InitComposition();
    // The list is made before the table is requested, so that the callback has somewhere to put
    // its rows.
    list_ =
        CardScreenParts::addClippedList(this, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kListMargin, kListY, 5)
            .list;
    if (m_isCompositionData) {
        ShowCompositionUI_Card();
        ShowCompositionUI();
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Composition::getTableData(LoginInfoModel::inst().key, this,
                                           httpcallback_selector(SceneComposition::ncbGetTableData));
}

// Resets the working values alone. The static card keys are left as they are, because
// ShowCompositionUI_Card restores the pair from them.
void SceneComposition::InitComposition() {
    main_ = nullptr;
    partner_ = nullptr;
    stones_ = 0;
    total_ = 0;
    grade_ = 0;
    cost_ = 0;
}

// On an error the flag stays false and no rows are built, so the next entry sends the request
// again.
void SceneComposition::ncbGetTableData(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    m_isCompositionData = true;
    ShowCompositionUI_Card();
    ShowCompositionUI();
}

void SceneComposition::ShowCompositionUI_Card() {
    g2d::Node* bar = addTitleBar(text("FUSE", "FUSE_TITLE"), "topic_with_back.png");
    bar->setPositionY(ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 70);
    vu::addButton(bar, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
                  menu_selector(SceneComposition::cbHelp), g2d::Point(kTitleBarWidth, kTitleBarHeight / 2), 3,
                  vu::kAlignMiddle | vu::kAlignRight, kButtonPriority, false);
    // The keys left by earlier scenes become card pointers here; either slot may come back empty,
    // and the code below allows for that.
    const GrowthStage::PairCards cards = GrowthStage::restorePair(saveSelectedCards, mainCardKey, subCardKey);
    main_ = cards.main;
    partner_ = cards.partner;
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kCardRowHeight));
    const g2d::Point middle(kDesignWidth / 2, kCardRowHeight / 2);
    slots_ = GrowthStage::addPairSlots(row, kCardRowHeight, main_, partner_, this,
                                       menu_selector(SceneComposition::cbSelectMainCard),
                                       menu_selector(SceneComposition::cbSelectSubCard));
    total_ = GetTotalValue(main_, partner_, stones_);
    grade_ = GetCompositionGradeByValue(total_);
    gradeBox_ = vu::addSpriteFrame(row, "composition_box01_a.png", middle + g2d::Vec2(0, 50), 2, kCentre);
    const g2d::Size box = gradeBox_->getContentSize();
    vu::addLabel(gradeBox_, text("FUSE", "FUSE_GRADE"), nullptr, 10, vu::kWhite,
                 g2d::Point(box.width / 2, box.height - 10), 1, kCentre);
    // All seven markers are stacked on the same spot and hidden. Their tags are their grades,
    // which is how SetUI_Grade finds the one to show.
    for (int grade = 0; grade < kGradeCount; ++grade) {
        g2d::Sprite* marker =
            vu::addSpriteFrame(gradeBox_, "composition_lv_" + std::to_string(grade) + ".png",
                               g2d::Point(box.width / 2, box.height - 38), 2, kCentre);
        marker->setTag(grade);
        marker->setVisible(false);
    }
    bandLabel_ =
        vu::addLabel(gradeBox_, "", nullptr, 10, vu::kWhite, g2d::Point(box.width / 2, 8), 2, kCentre);
    g2d::Sprite* stoneBox =
        vu::addSpriteFrame(row, "composition_box01.png", middle + g2d::Vec2(0, -20), 2, kCentre);
    stoneBox_ = stoneBox;
    const g2d::Size stoneSize = stoneBox->getContentSize();
    vu::addLabel(stoneBox, text("FUSE", "ENCHANT_STONE"), nullptr, 10, vu::kWhite,
                 g2d::Point(stoneSize.width / 2, stoneSize.height - 8), 1, kCentre);
    stonesInUse_ =
        addDigits(stoneBox, "num_box_%d.png", stones_, g2d::Point(stoneSize.width / 2, 10), "stonesInUse");
    list_->push_back(row);
    // Called last, since it needs the markers, bandLabel_ and grade_ to be in place.
    SetUI_Grade();
}

// Builds the stone row from the pair, total_ and grade_ that ShowCompositionUI_Card left behind.
void SceneComposition::ShowCompositionUI() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kStoneRowHeight));
    g2d::Sprite* graph =
        vu::addSpriteFrame(row, "composition_box02_bg.png", g2d::Point(160, 125), 1, kCentre);
    graphBar_ = vu::addSpriteFrame(graph, "composition_box02.png",
                                   g2d::Point(0, graph->getContentSize().height / 2), 1, kMiddleLeft);
    // The bar is aligned at its left end and starts with no width, so SetUI_Graph makes it grow to
    // the right.
    graphBar_->setScaleX(0);
    vu::addSpriteFrame(graph, "composition_box02_ov.png",
                       g2d::Point(graph->getContentSize().width / 2, graph->getContentSize().height / 2), 2,
                       kCentre);
    g2d::Sprite* mine = vu::addSpriteFrame(row, "composition_box03.png", g2d::Point(160, 95), 1, kCentre);
    g2d::LabelTTF* mineLabel = vu::addLabel(mine, text("FUSE", "ENCHANT_STONE_MINE"), nullptr, 10, vu::kWhite,
                                            g2d::Point(5, mine->getContentSize().height / 2), 1, kMiddleLeft);
    // The caption starts at x 5 and is squeezed to 65 points at most, which ends it at 70, short
    // of the number centred on 90. A caption 130 wide is drawn at half width.
    if (mineLabel->getContentSize().width > 65) mineLabel->setScaleX(65 / mineLabel->getContentSize().width);
    stonesLeft_ = addDigits(mine, "num_stat_%d.png", 0, g2d::Point(90, mine->getContentSize().height / 2),
                            "stonesLeft");
    minusButton_ =
        addStoneButton(row, "composition_button_minus",
                       menu_selector(SceneComposition::cbCompositionStonMinus), g2d::Point(60, 95));
    plusButton_ = addStoneButton(row, "composition_button_plus",
                                 menu_selector(SceneComposition::cbCompositionStonPlus), g2d::Point(260, 95));
    for (int line = 1; line <= 3; ++line)
        vu::addLabel(row, text("FUSE", "FUSE_DES_" + std::to_string(line)), nullptr, 9, vu::kWhite,
                     g2d::Point(15, 75 - 11 * static_cast<float>(line - 1)), 1, kMiddleLeft);
    // Both cards' costs are added, and an incomplete pair costs 0. Stones play no part, so the
    // figure is not recomputed when their number changes.
    cost_ = main_ && partner_ ? GetCompositionCost(main_->typeCode, main_->evolutionStep) +
                                    GetCompositionCost(partner_->typeCode, partner_->evolutionStep)
                              : 0;
    vu::addLabel(row, text("FUSE", "FUSE_COST"), nullptr, 11, vu::kWhite, g2d::Point(15, 20), 1, kMiddleLeft);
    g2d::Sprite* costBox = vu::addSpriteFrame(row, "box_money_cost.png", g2d::Point(75, 20), 1, kMiddleLeft);
    addDigits(costBox, "num_stat_%d.png", cost_,
              g2d::Point(costBox->getContentSize().width / 2, costBox->getContentSize().height / 2), "cost");
    const std::string caption = text("FUSE", "FUSE_START_BTN");
    // Without a full pair the button is a disabled one with no target or handler, so cbFuse cannot
    // be reached from it.
    startButton_ = main_ && partner_
                       ? GameData::addBlueButton(row, caption, this, menu_selector(SceneComposition::cbFuse),
                                                 g2d::Point(250, 20), 2, kCentre, kButtonPriority, false)
                       : GameData::addDisableButton(row, caption, nullptr, nullptr, g2d::Point(250, 20), 2,
                                                    kCentre, kButtonPriority, false);
    list_->push_back(row);
    // Positions are settled once both rows are in the list; the graph and stone counters are then
    // filled in.
    list_->resetChildrenPosition();
    SetUI_Graph(total_, grade_);
    refreshStones();
}

// One base name yields the three states: the plain picture, "_over" for pressed and "_disable" for
// off. All three frames must exist in the loaded sheets.
vu::Button* SceneComposition::addStoneButton(g2d::Node* row, const char* picture,
                                             g2d::SEL_MenuHandler handler, const g2d::Point& at) {
    const std::string name = picture;
    vu::Button* button = vu::addButton(row, framePicture(name + ".png"), framePicture(name + "_over.png"),
                                       framePicture(name + "_disable.png"), this, handler, at, 2, kCentre,
                                       kButtonPriority, false);
    button->clickSound = "ew_btn_01.mp3";
    return button;
}

// --- the display steps ----------------------------------------------------------------------------------

void SceneComposition::SetUI_Grade() {
    // Before the card row exists there is nothing to update. bandLabel_ is used below without a
    // test of its own, so it has to be created along with gradeBox_.
    if (!gradeBox_) return;
    for (g2d::Node* child : gradeBox_->getChildren())
        if (dynamic_cast<g2d::Sprite*>(child) && child->getTag() >= 0 && child->getTag() < kGradeCount)
            child->setVisible(false);
    if (g2d::Node* marker = gradeBox_->getChildByTag(grade_)) {
        marker->setVisible(true);
        // The marker appears at double size and shrinks to normal in half a second, which draws
        // the eye to the grade.
        marker->setScale(2);
        marker->runAction(g2d::ScaleTo::create(0.5f, 1));
    }
    bandLabel_->setString(gradeBand(grade_));
    // The scale goes back to 1 first, or a short band would keep the squeeze of a longer one
    // before it. A text 90 wide is then scaled by 45 / 90 = 0.5.
    bandLabel_->setScaleX(1);
    if (bandLabel_->getContentSize().width > kBandWidth)
        bandLabel_->setScaleX(kBandWidth / bandLabel_->getContentSize().width);
}

// Animates the bar to the width graphWidth gives, or hides it when the total is 0 or less.
void SceneComposition::SetUI_Graph(int total, int grade) {
    if (!graphBar_) return;
    graphBar_->setVisible(total > 0);
    if (total <= 0) return;
    // ScaleTo takes a factor, so the target width is divided by the picture's own: 135 points on a
    // picture 270 wide is 0.5. The minimum of 1 prevents a division by zero.
    const float width = std::max(1.0f, graphBar_->getContentSize().width);
    graphBar_->runAction(g2d::ScaleTo::create(0.3f, graphWidth(total, grade) / width, 1));
}

void SceneComposition::SetUI_Stone() {
    if (stonesInUse_) stonesInUse_->setNumber(stones_);
    // The account's count is not changed while stones are being chosen; what is left is a
    // subtraction. Owning 5 with 2 in use shows 3. Despite its name, mixStoneDeprecated is the
    // count this screen relies on.
    if (stonesLeft_) stonesLeft_->setNumber(AccountModel::inst().mixStoneDeprecated - stones_);
}

// Plus needs a full pair, fewer than three stones in use and one more in stock: with 2 owned it
// turns off at 2. Minus needs a pair and at least one stone. The two callbacks test the same
// limits, so a change here belongs there too.
void SceneComposition::SetUI_StoneButton() {
    if (!plusButton_ || !minusButton_) return;
    const bool pair = main_ && partner_;
    const int owned = AccountModel::inst().mixStoneDeprecated;
    if (pair && stones_ < kMaxStones && stones_ < owned)
        plusButton_->setOn();
    else
        plusButton_->setOff();
    if (pair && stones_ > 0)
        minusButton_->setOn();
    else
        minusButton_->setOff();
}

void SceneComposition::refreshStones() {
    SetUI_Stone();
    SetUI_StoneButton();
}

// --- buttons --------------------------------------------------------------------------------------------

void SceneComposition::cbCompositionStonPlus(g2d::Ref* /*sender*/) {
    // Repeats the limits of the plus button, so stones_ stays within 0 to 3 and within the owned
    // count even if the call does not come from an enabled button.
    if (!main_ || !partner_ || stones_ >= kMaxStones || stones_ >= AccountModel::inst().mixStoneDeprecated)
        return;
    ++stones_;
    refreshStones();
    // The total is rebuilt from cards and stones instead of adjusted, and the grade follows from
    // it. Both must be current before the two display steps read them.
    total_ = GetTotalValue(main_, partner_, stones_);
    grade_ = GetCompositionGradeByValue(total_);
    SetUI_Grade();
    SetUI_Graph(total_, grade_);
}

// The mirror of the plus handler; the test for 0 keeps the count from going negative.
void SceneComposition::cbCompositionStonMinus(g2d::Ref* /*sender*/) {
    if (!main_ || !partner_ || stones_ <= 0) return;
    --stones_;
    refreshStones();
    total_ = GetTotalValue(main_, partner_, stones_);
    grade_ = GetCompositionGradeByValue(total_);
    SetUI_Grade();
    SetUI_Graph(total_, grade_);
}

// The slot number, the previous page and the picker's type are static or shared state, so they are
// set before the scene changes.
void SceneComposition::openPicker(int slot) {
    curCardIndex = slot;
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneMyPageCardList::type = 5;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPageCardList::scene());
}

void SceneComposition::cbSelectMainCard(g2d::Ref* /*sender*/) {
    // During the tutorial a filled slot is locked, while an empty one can still be filled. The
    // same holds for the second slot.
    if (tutorialRunning() && main_) return;
    // The old main key is dropped before the picker opens; the second card's key is kept.
    mainCardKey.clear();
    openPicker(0);
}

void SceneComposition::cbSelectSubCard(g2d::Ref* /*sender*/) {
    if (tutorialRunning() && partner_) return;
    openPicker(1);
}

void SceneComposition::cbHelp(g2d::Ref* /*sender*/) {
    if (tutorialRunning()) return;
    ZRFlurry::EventLogParameter("EVOLVE", "EVENT", "HELP BUTTON");
    SceneHelp::mode = 8;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

// Asks for confirmation; the request itself is sent by cbStartComposition once the player agrees.
void SceneComposition::cbFuse(g2d::Ref* /*sender*/) {
    PopupDialog::addConfirmDialog(this, "", text("FUSE", "FUSE_POPUP_3"), this,
                                  menu_selector(SceneComposition::cbStartComposition));
}

void SceneComposition::cbStartComposition(g2d::Ref* /*sender*/) {
    // A fusion needs at least five owned cards: with exactly four the warning is shown and nothing
    // is sent.
    if (UserInfo::instance()->getCardCount() <= kMinimumCardsOwned) {
        PopupDialog::addAlertDialog(this, "", text("CARD", "SELL_WARNING_COUNT"));
        return;
    }
    if (!main_ || !partner_) return;
    vu::showLoadingBar(this);
    // The request names the cards by their static keys, not by main_ and partner_, so keys and
    // pointers must describe the same pair.
    HttpRequest::Composition::fuse(LoginInfoModel::inst().key, mainCardKey, subCardKey, stones_, this,
                                   httpcallback_selector(SceneComposition::ncbStartComposition));
}

void SceneComposition::ncbStartComposition(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // A failed fusion leaves the pair, the keys and the stones as they were, so the player can try
    // again from the same screen.
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    // The pair is forgotten, pointers and keys alike, before the card list is sorted and the scene
    // changes, so the fused cards are not put back into the slots on the next visit.
    main_ = nullptr;
    partner_ = nullptr;
    mainCardKey.clear();
    subCardKey.clear();
    UserInfo::instance()->sortCardList(0);
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

}  // namespace KRV
