/*
 * Shows the daily and weekly battle rewards as a scrolling list. Entering the screen loads the
 * sprite sheets, creates the list and sends one request for both tables; the reply is not drawn at
 * once but through an action on the running scene, which finds the screen again by the static
 * current pointer. The rows are then built from BattleModel, not from the reply's Json. Each
 * reward is a pair of kind and value: the kind decides how the value is read, as an amount, an id
 * or a grade code, and whether a small picture goes with it. Rewards of one band are chained along
 * a line, each starting where the last one ended.
 */
#include "scenes/battle/SceneBattleReward.h"

#include <array>

#include "Engine/ZR_Engine.h"
#include "data/BaseCard.h"
#include "data/BaseItem.h"
#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/model/BattleModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenBackdrop.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/BattleCountdown.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/events/RewardKinds.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"

namespace KRV {

// The instance now on screen, or null. It does not own the screen; it lets the delayed drawing
// after the reply find out whether there is still something to draw on.
SceneBattleReward* SceneBattleReward::current = nullptr;

namespace {

constexpr float kWidth = 320;
constexpr float kRowGap = 5;
constexpr float kTitleRowHeight = 20;
constexpr float kFeaturedRowHeight = 200;
constexpr float kSpacerHeight = 15;
constexpr float kExplanationHeight = 70;
constexpr float kClosingHeight = 40;
// Rank labels are right-aligned to this x and squeezed to the width below, so they stay between 30
// and 90, clear of the rewards that start from 107.
constexpr float kBandLabelX = 90;
constexpr float kBandLabelWidth = 60;
constexpr float kBandRewardX = 107;
constexpr float kPrefixGap = 8;
constexpr float kPictureScale = 0.75f;
// The picture is centred on the current x, so this step has to cover its right half and the gap
// before the number.
constexpr float kPictureAdvance = 10;
const g2d::Color3B kItemColour(255, 174, 32);
const g2d::Color3B kTitleColour(198, 175, 163);
const g2d::Color3B kHeaderColour(227, 203, 131);
const g2d::Color3B kCardNameColour(240, 167, 0);
const g2d::Color3B kSkillColour(102, 205, 170);
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;

using vu::text;

std::string formatted(const char* group, const char* key, int value) {
    return vu::formatText(text(group, key), value);
}

// The row is not in a list yet. Callers fill it and push it as their last step, unlike a row that
// is pushed first and filled later.
vu::TableNode* newRow(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    return row;
}

// Small pictures of the rewards drawn as a number.
const char* smallPicture(int kind) {
    // Null means the kind has no picture, and both drawItem and rewardText go by that. Adding a
    // kind here also turns its text into the bare number, because rewardText asks this function
    // before its own switch. Kind 3 with value 500, for instance, is drawn as the coin picture and
    // "500".
    switch (kind) {
        case 3:
            return "icon_small_coin.png";
        case 5:
            return "icon_small_gem.png";
        case 6:
            return "icon_small_wine.png";
        case 18:
            return "icon_small_battlewine.png";
        case 24:
            return "icon_small_battlecoin.png";
        case 25:
            return "icon_small_hellwine.png";
        case 26:
            return "icon_small_syntheticstone_red.png";
        case 27:
            return "icon_small_syntheticstone_blue.png";
        case 28:
            return "icon_small_syntheticstone_green.png";
        case 29:
            return "icon_small_syntheticstone_yellow.png";
        default:
            return nullptr;
    }
}

std::string itemText(int itemId) {
    const BaseItem* item = GameData::getInstance()->getBaseItem(itemId);
    // An id the master data does not know gives an empty text, as cardText does for cards.
    if (item == nullptr) return "";
    // Attack comes first: an item with both values shows its attack and leaves out its hp. One
    // with neither shows the bare name.
    if (item->atk > 0) return item->name + vu::formatText("(%s %d)", text("BATTLE", "ATK"), item->atk);
    if (item->hp > 0) return item->name + vu::formatText("(%s %d)", text("BATTLE", "HP"), item->hp);
    return item->name;
}

std::string cardText(int cardId) {
    const BaseCard* card = GameData::getInstance()->getBaseCard(cardId);
    return card ? card->name : "";
}

// The text of a reward by its kind: the number for the kinds with a picture.
std::string rewardText(int kind, int value) {
    if (smallPicture(kind) != nullptr) return std::to_string(value);
    switch (kind) {
        case 1:
            return cardText(value);
        case 2:
            return itemText(value);
        case 4:
            return formatted("HELLGATE", "HELLGATE_REWARD_EMBLEM", value);
        case 7:
            return formatted("HELLGATE", "HELLGATE_REWARD_LOCKER", value);
        case 8:
            return formatted("HELLGATE", "HELLGATE_REWARD_TICKET", value);
        case 9:
            return formatted("HELLGATE", "HELLBOSS_REWARD_11", value);
        case 10:
            return formatted("HELLGATE", "HELLBOSS_REWARD_12", value);
        case 11:
            return formatted("HELLGATE", "HELLBOSS_REWARD_13", value);
        case 12:
            // For this kind the value is a grade code and not an amount, so it is turned into
            // words.
            return SceneBattleReward::getRewardCard(value);
        case 14:
            return formatted("HELLGATE", "REWARD_CARD_REWARD19", value);
        case 15:
            return formatted("HELLGATE", "HELLBOSS_REWARD_14", value);
        case 16:
            return formatted("HELLGATE", "HELLBOSS_REWARD_TICKET_GOLD", value);
        case 17:
            return formatted("HELLGATE", "HELLBOSS_REWARD_15", value);
        case 21:
            return formatted("HELLGATE", "HELLBOSS_REWARD_18", value);
        default:
            // An unknown kind ends as an empty label, so a new kind sent by the server does not
            // break the row.
            return "";
    }
}

g2d::LabelTTF* addItemLabel(g2d::Node* row, const std::string& caption, const g2d::Point& at) {
    return vu::addLabel(row, caption, nullptr, SceneBattleReward::kItemTextSize, kItemColour, at, 1,
                        kLeftMiddle);
}

// The first three places have colours of their own; the fourth entry serves every other index, so
// 3, 10 and -1 give the same grey. The array is static because a reference to its entry is
// returned.
const g2d::Color3B& bandColour(int index) {
    static const std::array<g2d::Color3B, 4> colours = {
        g2d::Color3B(255, 228, 0), g2d::Color3B(246, 246, 246), g2d::Color3B(204, 114, 61),
        g2d::Color3B(166, 166, 166)};
    return colours[static_cast<std::size_t>(index >= 0 && index < 3 ? index : 3)];
}

}  // namespace

void SceneBattleReward::resetStatics() {
    // The screen is not deleted here, as the pointer does not own it.
    current = nullptr;
}

// --- shared drawers -----------------------------------------------------------------------------------

g2d::Point SceneBattleReward::drawItem(g2d::Node* row, int kind, int value, const std::string& prefix,
                                       const g2d::Point& start, float maxWidth) {
    // The fixed 5 separates a reward from the one before it, as callers pass the returned point in
    // as the next start. Starting at 107 without a prefix, a reward with a picture has the picture
    // centred at 112 and its number at 122; a number 30 wide returns 152, and the next reward
    // begins at 157.
    float x = start.x + 5;
    const float y = start.y;
    // Without a row nothing is drawn, and the point returned is moved by the 5 alone.
    if (row == nullptr) return g2d::Point(x, y);
    if (!prefix.empty()) {
        g2d::LabelTTF* label = addItemLabel(row, prefix, g2d::Point(x, y));
        x += label->getContentSize().width + kPrefixGap;
    }
    if (const char* picture = smallPicture(kind)) {
        g2d::Sprite* sprite = vu::addSpriteFrame(row, picture, g2d::Point(x, y), 1, vu::kAlignCenter);
        sprite->setScale(kPictureScale);
        x += kPictureAdvance;
    }
    g2d::LabelTTF* label = addItemLabel(row, rewardText(kind, value), g2d::Point(x, y));
    // The limit applies to this text alone; prefix and picture take their room on top of it. It
    // has to be fitted before the end point is worked out below.
    BattleCountdown::fitWidth(label, maxWidth);
    // The content size ignores the squeeze, so it is multiplied by the scale: a 200 wide text
    // squeezed to 0.6 takes up 120.
    return g2d::Point(x + label->getContentSize().width * label->getScaleX(), y);
}

std::string SceneBattleReward::getRewardCard(int code) {
    return RewardKinds::gradeText(code, RewardKinds::GradeForm::Long);
}

// Type 1 names one place or a range, types 2 and 3 put the rank number alone into their own texts.
// An unknown type leaves the label empty while the band's rewards are still drawn.
std::string SceneBattleReward::bandLabel(const BattleRewardNode& band, int index) {
    switch (band.type) {
        case 1: {
            // The first band and any band ending at rank 1 show a single number. Further down, a
            // start of 4 and a rank of 10 give "4~10".
            const std::string rank = index == 0 || band.rank == 1
                                         ? vu::formatText("%d", band.rank)
                                         : vu::formatText("%d~%d", band.startRank, band.rank);
            return vu::formatText(text("HELLGATE", "HELLBOSS_REWARD_1"), rank);
        }
        case 2:
            return vu::formatText(text("HELLGATE", "HELLBOSS_REWARD_2"), vu::formatText("%d", band.rank));
        case 3:
            return vu::formatText(text("HELLGATE", "HELLBOSS_REWARD_3"), vu::formatText("%d", band.rank));
        default:
            return "";
    }
}

bool SceneBattleReward::isSkippedReward(int kind, int value) {
    // Kinds 0 and 13 are dropped whatever their value, kind 12 only with value 42, and a card only
    // when its id is 0. A zero in other kinds is not a reason to skip: kind 3 with value 0 is
    // still drawn as "0".
    return kind == 0 || kind == 13 || (kind == 12 && value == 42) || (kind == 1 && value == 0);
}

// --- screen ---------------------------------------------------------------------------------------------

SceneBattleReward* SceneBattleReward::create() {
    return initialisedScreen(new SceneBattleReward(), kName);
}

g2d::Scene* SceneBattleReward::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneBattleReward::scene);
}

void SceneBattleReward::onEnter() {
    // Loaded before any row is built, because the drawing code asks for its pictures by frame
    // name.
    for (const char* sheet :
         {"common.plist", "hellgate.plist", "hellgate_new.plist", "myinfo.plist", "quest.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneBase::onEnter();
    setKeypadEnabled(true);
    // Set before the request goes out, since the drawing that follows the reply does nothing while
    // current is null.
    current = this;
    ScreenBackdrop::addDimmedBackground(this, kDesignWidth);
    // Also needed before the request: both the error path and the full list push their rows into
    // it.
    list_ = ScreenBackdrop::addWindowList(this, kWidth, kRowGap, true);
    vu::showLoadingBar(this);
    HttpRequest::Battle::getBattleReward(LoginInfoModel::inst().key, kDailyTableId, kWeeklyTableId, this,
                                         httpcallback_selector(SceneBattleReward::ncbViewReward));
}

void SceneBattleReward::onExit() {
    // Compared first, because another reward screen may have entered before this one leaves, and
    // its pointer must survive.
    if (current == this) current = nullptr;
    SceneBase::onExit();
}

void SceneBattleReward::keyBackClicked() {
    // The back key leaves the same way as the two close buttons; cbBack ignores its sender, so
    // null will do.
    cbBack(nullptr);
}

void SceneBattleReward::cbBack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattle::scene());
}

void SceneBattleReward::ncbViewReward(const std::string& error, const Json::Value& /*data*/) {
    if (!error.empty()) {
        // The list stays empty; the spinner goes and the close button still leads back.
        vu::hideLoadingBar();
        // The one row needed after an error, since it carries the X button.
        addTitleRow();
        return;
    }
    g2d::Node* running = g2d::Director::getInstance()->getRunningScene();
    if (running == nullptr) return;
    // The action hangs on the running scene and captures nothing. By the time it runs this screen
    // may have been left, so it looks at current instead of holding on to this, which could be
    // gone.
    running->runAction(g2d::CallFunc::create([] {
        if (current) current->drawRewardPerfom();
    }));
}

void SceneBattleReward::drawRewardPerfom() {
    // The loading bar stays up through the delay between reply and drawing and goes just before
    // the rows appear.
    vu::hideLoadingBar();
    showRewardList();
}

// The order of the calls is the order of the rows from top to bottom. The list is emptied first,
// so calling this again replaces the rows and does not double them.
void SceneBattleReward::showRewardList() {
    if (list_ == nullptr) return;
    list_->clearAllcreate();
    const BattleModel& model = BattleModel::inst();
    addTitleRow();
    addFeaturedCardRow();
    addExplanationRow();
    addBandTable("REWARD_DAILY", model.dailyRewardList);
    addBandTable("REWARD_WEEKLY", model.weeklyRewardList);
    addClosingRow();
}

void SceneBattleReward::addTitleRow() {
    vu::TableNode* row = newRow(kTitleRowHeight);
    const g2d::Point middle(kWidth / 2, kTitleRowHeight / 2);
    g2d::Sprite* plate = vu::addSpriteFrame(row, "topic_with_back.png", middle, 0, vu::kAlignCenter);
    vu::addLabel(row, text("BATTLE", "REWARD_TITLE"), nullptr, 14, kTitleColour, middle, 1, vu::kAlignCenter);
    // The X button is centred 15 inside the plate's right edge: a 280 wide plate ends at 300 and
    // puts the button at 285.
    const float right = middle.x + plate->getContentSize().width / 2;
    vu::addButton(row, framePicture("button_x_original.png"), framePicture("button_x_original_down.png"),
                  this, menu_selector(SceneBattleReward::cbBack), g2d::Point(right - 15, middle.y), 2,
                  vu::kAlignCenter, kCloseTouchPriority, false);
    list_->push_back(row);
}

void SceneBattleReward::addFeaturedCardRow() {
    const auto& weekly = BattleModel::inst().weeklyRewardList;
    // Looks at the second reward slot of the first weekly band, which must be a card (kind 1) with
    // an id. addFeaturedCard stands last because it pushes its row itself; if any part fails, the
    // spacer takes that place, so exactly one row is added.
    if (!weekly.empty() && weekly.front().reward_1 == 1 && weekly.front().reward_num_1 != 0 &&
        addFeaturedCard(weekly.front().reward_num_1))
        return;
    list_->push_back(newRow(kSpacerHeight));
}

namespace {

using CardSummary::battleSkillText;
using CardSummary::classMarks;
using CardSummary::ClassMarks;
using CardSummary::skillText;

// Icons share one column and captions another, 30 further right, so the lines stay level whatever
// the icon's width.
void addStatLine(g2d::Node* row, const char* icon, const std::string& caption, const g2d::Color3B& colour,
                 float y) {
    vu::addSpriteFrame(row, icon, g2d::Point(165, y), 1, kLeftMiddle);
    vu::addLabel(row, caption, nullptr, 10, colour, g2d::Point(195, y), 1, kLeftMiddle);
}

}  // namespace

// The weekly first prize, drawn large; a card the master data lacks leaves the row out.
bool SceneBattleReward::addFeaturedCard(int cardId) {
    const BaseCard* card = GameData::getInstance()->getBaseCard(cardId);
    // Decided before a row exists, so returning false leaves the list untouched and the caller can
    // add its spacer.
    if (card == nullptr) return false;
    vu::TableNode* row = newRow(kFeaturedRowHeight);
    // A missing card view does not spoil the row: name, values and skills are drawn all the same.
    if (g2d::Node* view = Card::createCardView(cardId, 3)) {
        view->setScale(0.85f);
        vu::setAnchorAlignment(view, vu::kAlignCenter, g2d::Point(kWidth / 4, kFeaturedRowHeight / 2));
        row->addChild(view, 1);
    }
    vu::addSpriteFrame(row, "hellgate_uibox.png", g2d::Point(kWidth * 3 / 4 - 5, kFeaturedRowHeight / 2), 0,
                       vu::kAlignCenter);
    vu::addLabel(row, card->name, nullptr, 12, kCardNameColour, g2d::Point(165, 165), 1, kLeftMiddle);
    if (const ClassMarks* marks = classMarks(card->cardClass)) {
        vu::addSpriteFrame(row, marks->mark, g2d::Point(165, 140), 1, kLeftMiddle);
        vu::addSpriteFrame(row, marks->caption, g2d::Point(190, 140), 1, kLeftMiddle);
    }
    GameData* data = GameData::getInstance();
    addStatLine(row, "att_mi.png", std::to_string(data->getCardATK(card->atkRow, 1)), vu::kWhite, 115);
    addStatLine(row, "hp_mi.png", std::to_string(data->getCardHP(card->hpRow, 1)), vu::kWhite, 95);
    addStatLine(row, "skill_mi.png", skillText(*card), kSkillColour, 70);
    // The battle skill does not use addStatLine: its text goes under the icon and starts at the
    // icon's column, which gives it more room than beside it.
    vu::addSpriteFrame(row, "battle_skill_mi.png", g2d::Point(165, 45), 1, kLeftMiddle);
    g2d::LabelTTF* battleSkill = vu::addLabel(row, battleSkillText(*card), nullptr, 10, vu::kYellow,
                                              g2d::Point(165, 30), 1, kLeftMiddle);
    // From 165 a width of 130 ends at 295, inside the 320 wide row.
    BattleCountdown::fitWidth(battleSkill, 130);
    list_->push_back(row);
    return true;
}

void SceneBattleReward::addExplanationRow() {
    // The text box follows the window and not the row: 320 gives a box 300 wide in which the text
    // wraps, centred on the row.
    const float windowWidth = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    vu::TableNode* row = newRow(kExplanationHeight);
    vu::addLabel(row, text("BATTLE", "REWARD_DES1"), nullptr, 11, vu::kWhite, g2d::Point(kWidth / 2, 50),
                 g2d::Size(windowWidth - 20, 50), g2d::TextHAlignment::CENTER, 1, vu::kAlignCenter);
    vu::addSpriteFrame(row, "spliter.png", g2d::Point(kWidth / 2, 25), 1, vu::kAlignCenter);
    g2d::LabelTTF* check = vu::addLabel(row, text("BATTLE", "BATTLE_REWARD_CHECK"), nullptr, 12, vu::kWhite,
                                        g2d::Point(kWidth / 2, 10), 1, vu::kAlignCenter);
    BattleCountdown::fitWidth(check, 290);
    list_->push_back(row);
}

void SceneBattleReward::addBandTable(const std::string& headerKey,
                                     const std::vector<BattleRewardNode>& bands) {
    // A table without bands leaves out its header too, so no title stands over nothing.
    if (bands.empty()) return;
    vu::TableNode* header = newRow(36);
    vu::addSpriteFrame(header, "topic_sub.png", g2d::Point(kWidth / 2, 18), 0, vu::kAlignCenter);
    vu::addLabel(header, text("BATTLE", headerKey), nullptr, 14, kHeaderColour, g2d::Point(kWidth / 2, 18), 1,
                 vu::kAlignCenter);
    list_->push_back(header);

    const int count = static_cast<int>(bands.size());
    // All bands of a table share one row, whose height grows with their number; the extra 15
    // leaves room around them.
    vu::TableNode* row = newRow(kBandHeight * static_cast<float>(count) + 15);
    for (int i = 0; i < count; ++i) {
        const BattleRewardNode& band = bands[static_cast<std::size_t>(i)];
        // Heights count up from the row's lower edge, so the index is turned round to put the
        // first band on top. With three bands, the first is at 20 + 2 * kBandHeight and the last
        // at 20.
        const float y = 20 + kBandHeight * static_cast<float>(count - 1 - i);
        vu::addSpriteFrame(row, band.type == 2 ? "box_rank_4.png" : "box_rank_1.png",
                           g2d::Point(kWidth / 2, y), 0, vu::kAlignCenter);
        g2d::LabelTTF* label = vu::addLabel(row, bandLabel(band, i), nullptr, 10, bandColour(i),
                                            g2d::Point(kBandLabelX, y), 1, kRightMiddle);
        BattleCountdown::fitWidth(label, kBandLabelWidth);
        // Carries the end of each drawn reward to the next one, so the rewards follow each other
        // at their real widths and not in fixed columns.
        g2d::Point next(kBandRewardX, y);
        // The three slots in drawing order. The prefixes below are matched by index, so the two
        // arrays must be kept in step: nothing before the first, "+" before the second and the
        // "or" text before the lucky one.
        const std::array<std::array<int, 2>, 3> rewards = {{{band.reward, band.reward_num},
                                                            {band.reward_1, band.reward_num_1},
                                                            {band.lucky_type, band.lucky_num}}};
        const std::array<std::string, 3> prefixes = {"", "+", text("WORLDBOSS", "WORLDBOSS_OR")};
        for (std::size_t r = 0; r < rewards.size(); ++r) {
            // A skipped slot loses its prefix as well and leaves next where it was, so the
            // following reward closes the gap.
            if (isSkippedReward(rewards[r][0], rewards[r][1])) continue;
            // The width limit holds for each reward's text, not for the whole line of the band.
            next = drawItem(row, rewards[r][0], rewards[r][1], prefixes[r], next, kBandMaxTextWidth);
        }
    }
    list_->push_back(row);
}

void SceneBattleReward::addClosingRow() {
    vu::TableNode* row = newRow(kClosingHeight);
    GameData::addBlueButton(row, text("POPUP_BATTLE", "CLOSE"), this,
                            menu_selector(SceneBattleReward::cbBack), g2d::Point(kWidth / 2, 30), 1,
                            vu::kAlignCenter, -128, false);
    list_->push_back(row);
}

}  // namespace KRV
