/*
 * Lists the rewards of one world boss as a column of rows: tabs, a card preview, then one block of
 * lines per ranking kind and a close button. Entering creates an empty list and requests the table
 * named by tableID, which must therefore be set beforehand. A good reply schedules the drawing on
 * the running scene, and the drawing finds its screen through current, so a screen that has been
 * left is not touched. The rows are rebuilt from WorldBossListModel's rewardList, with static
 * helpers that turn entries into groups and text without drawing anything.
 */
#include "scenes/events/SceneHellBossReward.h"

#include "Engine/ZR_Engine.h"
#include "data/BaseCard.h"
#include "data/BaseItem.h"
#include "data/Card.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/CardSummarySheet.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/RewardKinds.h"
#include "scenes/events/SceneDailydungeon.h"
#include "scenes/events/SceneHellGateReward.h"
#include "scenes/events/WorldBossPages.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"

namespace KRV {

// These outlive a single screen: tableID goes into the request, m_preSceneStr tells cbBack where
// to return, and current is set only between entering and leaving.
int SceneHellBossReward::tableID = 0;
std::string SceneHellBossReward::m_preSceneStr;
SceneHellBossReward* SceneHellBossReward::current = nullptr;

namespace {

// The kind decides what the number beside it means: a card id for kCardKind, an item id for
// kItemKind, a grade code for kGradeKind.
constexpr int kCardKind = 1;
constexpr int kItemKind = 2;
constexpr int kGemKind = 5;
constexpr int kGradeKind = 12;
constexpr int kNoRewardKind = 13;
// A grade reward with this code is treated by slotShown as no reward.
constexpr int kSkippedGrade = 42;
constexpr float kHalf = SceneHellBossReward::kWidth / 2;
constexpr float kPreviewHeight = 200;
constexpr float kSpacerHeight = 15;
constexpr float kCloseRowHeight = 60;
constexpr float kSecondHeaderLift = 14;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
const g2d::Color3B kTabCaption(198, 175, 163);
const g2d::Color3B kHeading(227, 203, 131);
const g2d::Color3B kReward(255, 174, 32);
// One colour each for a group's first three lines; the fourth serves all lines after them.
const g2d::Color3B kPlaceColours[] = {{255, 228, 0}, {246, 246, 246}, {204, 114, 61}, {166, 166, 166}};

using vu::text;

std::string hellText(const char* key) {
    return text("HELLGATE", key);
}

g2d::Sprite* picture(const char* name) {
    return SheetPictures::cachedFrame(name);
}

}  // namespace

void SceneHellBossReward::resetStatics() {
    tableID = 0;
    m_preSceneStr.clear();
    // The screen is only forgotten here, not destroyed.
    current = nullptr;
}

// This list uses the long grade form, unlike the result screen, which takes the short one.
std::string SceneHellBossReward::getRewardCard(int code) {
    return RewardKinds::gradeText(code, RewardKinds::GradeForm::Long);
}

// --- the bands, as data ---------------------------------------------------------------------------------

std::vector<SceneHellBossReward::Group> SceneHellBossReward::groupBands(
    const std::vector<WorldBossRewardNodeModel>& entries) {
    // Splits the list into runs of equal rank_type, each holding its kind, first index and length.
    // Types 1, 1, 2 give {1, 0, 2} and {2, 2, 1}. Only neighbours are joined, so 1, 2, 1 would
    // give three groups; the entries need to arrive sorted by kind.
    std::vector<Group> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (groups.empty() || entries[i].rank_type != groups.back().kind)
            groups.push_back({entries[i].rank_type, i, 0});
        ++groups.back().count;
    }
    return groups;
}

float SceneHellBossReward::groupHeight(std::size_t count) {
    // Zero is handled apart because count is unsigned and count - 1 would wrap round. Otherwise n
    // lines need n - 1 steps plus the height of one line.
    return count == 0 ? 0 : kLineStep * static_cast<float>(count - 1) + kLineHeight;
}

std::string SceneHellBossReward::placeText(const std::vector<WorldBossRewardNodeModel>& entries,
                                           const Group& group, std::size_t at) {
    // An index past the end gives an empty caption instead of a bad read.
    if (at >= entries.size()) return "";
    const WorldBossRewardNodeModel& entry = entries[at];
    const std::string rank = vu::formatText("%d", entry.rank);
    switch (entry.type) {
        case 1: {
            // An entry stores only the last place of its band; the first is one more than the rank
            // before it. Ranks 1, 3 and 10 read as 1, 2~3 and 4~10. A group's first entry has no
            // predecessor in its group and shows its rank alone, which also keeps at - 1 from
            // going below zero.
            const bool single = at == group.first || entry.rank == 1;
            const std::string places =
                single ? rank : vu::formatText("%d~%d", entries[at - 1].rank + 1, entry.rank);
            return vu::formatText(hellText("HELLBOSS_REWARD_1"), places);
        }
        case 2:
            return vu::formatText(hellText("HELLBOSS_REWARD_2"), rank);
        case 3:
            return vu::formatText(hellText("HELLBOSS_REWARD_3"), rank);
        default:
            return "";
    }
}

// Tells whether a reward slot has something to show: kind 0 and kNoRewardKind are empty, a card
// needs a non-zero id, and one grade code is left out. rewardLine asks this before it words a
// slot.
bool SceneHellBossReward::slotShown(int kind, int value) {
    if (kind == 0 || kind == kNoRewardKind) return false;
    if (kind == kCardKind && value == 0) return false;
    return !(kind == kGradeKind && value == kSkippedGrade);
}

std::string SceneHellBossReward::slotText(int kind, int value) {
    if (kind == kGradeKind) return getRewardCard(value);
    // Only items are worded here, since their value is an id to look up; the remaining kinds share
    // the daily dungeon's wording.
    if (kind != kItemKind) return SceneDailydungeon::getRewardString(kind, value);
    const BaseItem* item = GameData::getInstance()->getBaseItem(value);
    // An id without item data gives an empty text.
    if (item == nullptr) return "";
    // Attack is tested first, so an item with both bonuses shows only its attack: 30 attack and 10
    // HP adds the 30 alone in brackets.
    if (item->atk > 0) return item->name + vu::formatText("(%s %d)", text("BATTLE", "ATK"), item->atk);
    if (item->hp > 0) return item->name + vu::formatText("(%s %d)", text("BATTLE", "HP"), item->hp);
    return item->name;
}

std::string SceneHellBossReward::rewardLine(const WorldBossRewardNodeModel& entry) {
    // An empty result makes addBandLine stop before it draws the plus sign.
    if (!slotShown(entry.reward, entry.reward_num)) return "";
    const std::string reward = slotText(entry.reward, entry.reward_num);
    // A lucky_type of 0 means there is a single reward and no choice.
    if (entry.lucky_type == 0) return reward;
    // A choice of two: without its second half the line is left out.
    if (!slotShown(entry.lucky_type, entry.lucky_num)) return "";
    return reward + vu::formatText(" %s ", text("WORLDBOSS", "WORLDBOSS_OR")) +
           slotText(entry.lucky_type, entry.lucky_num);
}

// --- set-up ---------------------------------------------------------------------------------------------

SceneHellBossReward* SceneHellBossReward::create() {
    return initialisedScreen(new SceneHellBossReward(), kName);
}

SceneHellBossReward::~SceneHellBossReward() {
    // Cleared only if it still points here, because a newer screen may have registered itself
    // before this one is destroyed.
    if (current == this) current = nullptr;
}

g2d::Scene* SceneHellBossReward::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneHellBossReward::scene);
}

void SceneHellBossReward::onEnter() {
    // Rows are built from frames looked up by name, so the sheets are loaded first.
    for (const char* sheet : {"common.plist", "hellgate.plist", "hellgate_new.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneBase::onEnter();
    setKeypadEnabled(true);
    // Set before the request goes out, so that the reply can find this screen.
    current = this;
    list_ = EventRows::addBackdropList(this, kRowGap);
    vu::showLoadingBar(this);
    HttpRequest::WorldBoss::getRewardList(LoginInfoModel::inst().key, tableID, this,
                                          httpcallback_selector(SceneHellBossReward::ncbViewReward));
}

void SceneHellBossReward::onExit() {
    // From here on a reply or a scheduled drawing finds no screen and leaves the list alone.
    if (current == this) current = nullptr;
    SceneBase::onExit();
}

void SceneHellBossReward::keyBackClicked() {
    // The back key leaves the same way as the close buttons.
    cbBack(nullptr);
}

// --- replies --------------------------------------------------------------------------------------------

void SceneHellBossReward::ncbViewReward(const std::string& error, const Json::Value& /*data*/) {
    if (!error.empty()) {
        // Only the failing paths lower the bar here; after a good reply it stays up until
        // drawRewardPerfom runs.
        vu::hideLoadingBar();
        // The tab and close rows are part of the list: without them only the back key would leave.
        if (current != nullptr && current->list_->childrenCount() == 0) {
            // The empty-list check above keeps these two rows from being added twice.
            current->addTabRow();
            current->addCloseRow();
        }
        return;
    }
    // The drawing is run as an action, which needs a running scene; without one only the bar is
    // cleared.
    g2d::Node* running = g2d::Director::getInstance()->getRunningScene();
    if (running == nullptr) {
        vu::hideLoadingBar();
        return;
    }
    // The lambda captures nothing and looks up current when it runs, so it cannot hold on to a
    // screen that has gone in the meantime.
    running->runAction(g2d::CallFunc::create([] { drawRewardPerfom(); }));
}

void SceneHellBossReward::drawRewardPerfom() {
    // Lowered even when the screen has been left, so the bar does not stay behind.
    vu::hideLoadingBar();
    if (current != nullptr) current->showRewardList(current->list_);
}

// --- the list -------------------------------------------------------------------------------------------

void SceneHellBossReward::showRewardList(vu::TableView* list) {
    // Only this screen's own list is filled; null or another list is ignored.
    if (list == nullptr || list != list_) return;
    // Emptying first means that drawing again replaces the rows instead of adding a second set.
    list_->clearAllcreate();
    addTabRow();
    addCardPreview();
    addCheckRow();
    const auto& entries = WorldBossListModel::inst().rewardList;
    // An empty table gives no groups, but the tabs, check row and close button are still drawn, so
    // the screen can be left.
    for (const Group& group : groupBands(entries)) {
        addGroupHeader(group.kind);
        addGroup(group);
    }
    addCloseRow();
}

void SceneHellBossReward::addTabRow() {
    vu::TableNode* row = EventRows::pushRow(list_, 20);
    // The tabs are laid out from the picture's width. At 120 points the lit tab is centred at 71,
    // the other at 195 and the close button at 277, which leaves 4 points between the tabs.
    const float tabWidth = picture("topic_tab1d2_selected.png")->getContentSize().width;
    // Centred on the row's foot: the row is lower than the tabs, which reach up to the screen's top.
    const float y = 0;
    // The lit tab stands for this screen and is a plain picture; only the other one is a button.
    g2d::Sprite* lit = vu::addSpriteFrame(row, "topic_tab1d2_selected.png", g2d::Point(tabWidth / 2 + 11, y),
                                          1, vu::kAlignCenter);
    vu::addLabel(row, hellText("HELLBOSS_DES_5"), nullptr, 14, vu::kWhite, lit->getPosition(), 2,
                 vu::kAlignCenter);
    vu::addButtonWithString(
        row, picture("topic_tab1d2.png"), picture("topic_tab1d2_selected.png"), hellText("HELLBOSS_DES_6"),
        nullptr, 14, kTabCaption, this, menu_selector(SceneHellBossReward::cbHellMonster),
        g2d::Point(1.5f * tabWidth + 15, y), 1, vu::kAlignCenter, kButtonTouchPriority, false);
    vu::addButton(row, picture("button_x_original.png"), picture("button_x_original_down.png"), this,
                  menu_selector(SceneHellBossReward::cbBack), g2d::Point(2 * tabWidth + 37, y), 2,
                  vu::kAlignCenter, kButtonTouchPriority, false);
}

void SceneHellBossReward::addCardPreview() {
    // Only the first entry is considered for the preview, and its reward_num is then the card's
    // id.
    const auto& entries = WorldBossListModel::inst().rewardList;
    const bool cardPrize =
        !entries.empty() && entries.front().reward == kCardKind && entries.front().reward_num != 0;
    const BaseCard* card =
        cardPrize ? GameData::getInstance()->getBaseCard(entries.front().reward_num) : nullptr;
    // Covers an empty table, a first reward that is not a card and an id without card data; a thin
    // spacer then takes the preview's place.
    if (card == nullptr) {
        EventRows::pushRow(list_, kSpacerHeight);
        return;
    }
    vu::TableNode* row = EventRows::pushRow(list_, kPreviewHeight);
    const float windowWidth = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    // If no view can be made, the card's summary in the right half is still drawn.
    if (g2d::Node* view = Card::createCardView(card->id, 3)) {
        constexpr float kScale = 0.85f;
        view->setScale(kScale);
        // Card views carry no size of their own; the picture is centred in the row's upper part.
        vu::setAnchorAlignment(view, vu::kAlignCenter, g2d::Point(windowWidth / 4, kPreviewHeight / 2 + 10));
        row->addChild(view, 1);
    }
    CardSummary::addCardSheet(row, *card, windowWidth / 2);
}

void SceneHellBossReward::addCheckRow() {
    vu::TableNode* row = EventRows::pushRow(list_, 20);
    g2d::LabelTTF* check = vu::addLabel(row, hellText("HELL_REWARD_CHECK"), nullptr, 12, vu::kWhite,
                                        g2d::Point(kHalf, 10), 1, vu::kAlignCenter);
    EventRows::fitWidth(check, 290);
}

void SceneHellBossReward::addGroupHeader(int kind) {
    g2d::Sprite* topic = picture("topic_sub.png");
    // The second group's header is taller and its picture lies 10 points below the row's middle,
    // which sets it apart from the lines above. With a picture 30 high the row is 44 and the
    // centre is at 12 instead of 22.
    const float height = topic->getContentSize().height + (kind == 2 ? kSecondHeaderLift : 0);
    vu::TableNode* row = EventRows::pushRow(list_, height);
    const g2d::Point middle(kHalf, height / 2 - (kind == 2 ? 10 : 0));
    vu::addSprite(row, topic, middle, 0, vu::kAlignCenter);
    // Kinds other than 1 and 2 get the bar without a caption.
    const char* key = kind == 1 ? "HELLBOSS_REWARD_DES_1" : kind == 2 ? "HELLBOSS_REWARD_DES_2" : nullptr;
    if (key != nullptr) vu::addLabel(row, hellText(key), nullptr, 14, kHeading, middle, 1, vu::kAlignCenter);
}

// The entries stack bottom-up so they read in list order from the top.
void SceneHellBossReward::addGroup(const Group& group) {
    vu::TableNode* row = EventRows::pushRow(list_, groupHeight(group.count));
    for (std::size_t k = 0; k < group.count; ++k) {
        // With three lines the first lies two steps up, the second one step and the last at 0. k
        // stays below count, so the unsigned subtraction cannot wrap.
        const float y = kLineStep * static_cast<float>(group.count - 1 - k);
        addBandLine(row, group, group.first + k, y);
    }
}

// at counts through the whole reward list, not the group, because placeText needs the entry before
// it.
void SceneHellBossReward::addBandLine(g2d::Node* row, const Group& group, std::size_t at, float y) {
    const auto& entries = WorldBossListModel::inst().rewardList;
    const WorldBossRewardNodeModel& entry = entries[at];
    const float windowWidth = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    vu::addSpriteFrame(row, entry.type == 2 ? "box_rank_4.png" : "box_rank_1.png",
                       g2d::Point(windowWidth / 2, y), 0, vu::kAlignCenter);
    // The colour follows the position within the group, not the rank. The sixth line has position
    // 5, which is capped to 3, the last colour.
    const std::size_t place = std::min<std::size_t>(at - group.first, std::size(kPlaceColours) - 1);
    g2d::LabelTTF* places = vu::addLabel(row, placeText(entries, group, at), nullptr, 10,
                                         kPlaceColours[place], g2d::Point(90, y), 1, kRightMiddle);
    EventRows::fitWidth(places, 60);
    // The gem column is drawn for each entry, even when the amount is zero.
    g2d::Sprite* gem = vu::addSpriteFrame(row, "icon_gem.png", g2d::Point(131, y), 1, vu::kAlignCenter);
    gem->setScale(0.5f);
    vu::addLabel(row, slotText(kGemKind, entry.gem), nullptr, 10, kReward, g2d::Point(123, y), 1,
                 kRightMiddle);
    const std::string line = rewardLine(entry);
    // Without a further reward the line ends after the gems.
    if (line.empty()) return;
    vu::addLabel(row, "+", nullptr, 10, kReward, g2d::Point(139, y), 1, kLeftMiddle);
    g2d::LabelTTF* reward = vu::addLabel(row, line, nullptr, 10, kReward, g2d::Point(150, y), 1, kLeftMiddle);
    // Starting at 150, a width of 155 ends the text at 305.
    EventRows::fitWidth(reward, 155);
}

// Added last by both the full drawing and the failed reply, so the button closes the column in
// either case.
void SceneHellBossReward::addCloseRow() {
    EventRows::pushButtonRow(list_, kCloseRowHeight, text("POPUP_BATTLE", "CLOSE"), this,
                             menu_selector(SceneHellBossReward::cbBack), kRowTouchPriority);
}

// --- leaving --------------------------------------------------------------------------------------------

void SceneHellBossReward::cbHellMonster(g2d::Ref* /*sender*/) {
    // Set before scene() is called, so the new screen already finds the value when it is built.
    SceneHellGateReward::indexHellGate = -1;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGateReward::scene());
}

void SceneHellBossReward::cbBack(g2d::Ref* /*sender*/) {
    // The destination comes from m_preSceneStr, so whoever opens this screen has to set it first.
    WorldBossPages::returnTo(m_preSceneStr);
}

}  // namespace KRV
