// The daily dungeon's list: countdown, day, the difficulty rows and their start into the battle.
#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "battle/QuestBattleInputs.h"
#include "data/model/AccountModel.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DayDungeonListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestDayDungeon.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "scenes/events/DungeonStart.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/SceneDailyDungeonReward.h"
#include "scenes/events/SceneDailydungeon.h"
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
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr float kRowWidth = EventRows::kWidth;
constexpr float kRowGap = 5;
constexpr float kDescriptionHeight = 75;
constexpr float kDescriptionWidth = 300;
// Out of 255, so the shade hides about three quarters of the box picture under it.
constexpr std::uint8_t kDimAlpha = 192;

// The default branch serves kEasy and also any unknown number. levelOf, nameKey and nameColour
// fall back to easy in the same way, so a row's picture, data, name and colour agree for whatever
// difficulty it is given.
const char* boxPicture(int difficulty) {
    switch (difficulty) {
        case SceneDailydungeon::kChaos:
            return "daily_chaos_box.png";
        case SceneDailydungeon::kExpert:
            return "daily_expert_box.png";
        case SceneDailydungeon::kNormal:
            return "daily_normal_box.png";
        default:
            return "daily_easy_box.png";
    }
}

// Turns the model's date text into a time that tickClose can subtract from. A year of 0 counts as
// no date, and a date that fromLocal can't convert also gives 0. With 0 the countdown row keeps
// its starting text.
std::int64_t deadlineOf(const std::string& text) {
    const g2d::CalendarTime time = GameData::strToTime(text);
    if (time.year == 0) return 0;
    return g2d::Clock::fromLocal(time).value_or(0);
}

// The minimum level itself is high enough: with a minLevel of 30, level 29 is locked and level 30
// is not. Both the row's look and the tap check ask here, so they can't disagree.
bool underLevel(int difficulty) {
    return AccountModel::inst().level < SceneDailydungeon::levelOf(difficulty).minLevel;
}

}  // namespace

// Returns a reference into the shared list model, not a copy. Note that kExpert reads the model's
// field called hard.
const DayDungeonModel& SceneDailydungeon::levelOf(int difficulty) {
    const DayDungeonListModel& list = DayDungeonListModel::inst();
    switch (difficulty) {
        case kChaos:
            return list.chaos;
        case kExpert:
            return list.hard;
        case kNormal:
            return list.normal;
        default:
            return list.easy;
    }
}

const char* SceneDailydungeon::nameKey(int difficulty) {
    switch (difficulty) {
        case kChaos:
            return "CHAOS";
        case kExpert:
            return "EXPERT";
        case kNormal:
            return "NORMAL";
        default:
            return "EASY";
    }
}

g2d::Color3B SceneDailydungeon::nameColour(int difficulty) {
    switch (difficulty) {
        case kChaos:
            return g2d::Color3B(255, 0, 0);
        case kExpert:
            return g2d::Color3B(255, 0, 255);
        case kNormal:
            return g2d::Color3B(255, 255, 0);
        default:
            return g2d::Color3B(0, 255, 0);
    }
}

SceneDailydungeon* SceneDailydungeon::create() {
    return initialisedScreen(new SceneDailydungeon(), kName);
}

g2d::Scene* SceneDailydungeon::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneDailydungeon::scene);
}

// Prepares the frame and sends the request; the rows come later from ncbShowlist. The sheets are
// loaded before any picture is looked up by frame name, and list_ must exist before the request
// goes out because showList fills it.
void SceneDailydungeon::onEnter() {
    for (const char* sheet : {"common.plist", "number.plist", "dailydungeon.plist", "bossclear.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneTabMenuBase::onEnter();
    list_ = addClippedContentList(kRowGap);
    GameData::getInstance()->setPrevPage(kName, 0);
    addTitleBar(vu::text("DAILY_DUNGEON", "DAILY_DUNGEON"), "topic.png");
    // Stays up until ncbShowlist hides it, which happens on success and on error alike.
    vu::showLoadingBar(this);
    HttpRequest::DayDungeon::getList(LoginInfoModel::inst().key, this,
                                     httpcallback_selector(SceneDailydungeon::ncbShowlist));
}

// Stops the tick before the base class leaves, so tickClose no longer writes to the countdown
// label of a screen that has been left.
void SceneDailydungeon::onExit() {
    unschedule(schedule_selector(SceneDailydungeon::tickClose));
    SceneTabMenuBase::onExit();
}

// The reply's JSON is ignored here because showList reads DayDungeonListModel instead. On an error
// the bar goes away, the message is logged and the list stays without rows.
void SceneDailydungeon::ncbShowlist(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    showList();
}

// Rebuilds the whole list from the model, so it can be called again after the model changes. The
// tick is stopped first because countdown_ points at a label inside a row that is about to be
// cleared; addCountdownRow then sets it to the new label.
void SceneDailydungeon::showList() {
    unschedule(schedule_selector(SceneDailydungeon::tickClose));
    list_->clearAllcreate();
    addCountdownRow();
    addDayRow();
    // Chaos gets a row, above the others, only while the model says it is open. The other three
    // difficulties are listed regardless, from hardest to easiest.
    if (DayDungeonListModel::inst().isChaosOpen) addLevelRow(kChaos);
    for (int difficulty : {kExpert, kNormal, kEasy}) addLevelRow(difficulty);
    addDescriptionRow();
    // Started last, when countdown_, deadline_ and shown_ belong to the new row. Until the first
    // tick the label reads 00:00:00.
    schedule(schedule_selector(SceneDailydungeon::tickClose), kTickSeconds);
}

void SceneDailydungeon::addCountdownRow() {
    vu::TableNode* row = EventRows::pictureRow("daily_topbox.png");
    const float middle = row->getContentSize().height / 2;
    g2d::LabelTTF* title = vu::addLabel(row, vu::text("DAILY_DUNGEON", "REWARD_TIME"), nullptr, 12,
                                        vu::kWhite, g2d::Point(25, middle), 1, kLeftMiddle);
    // Placed after the title by its measured width, since translations differ in length: the title
    // starts at 25 and a gap of 5 follows, so a title 80 wide puts the time at 110.
    countdown_ = vu::addLabel(row, "00:00:00", nullptr, 12, vu::kYellow,
                              g2d::Point(title->getContentSize().width + 25 + 5, middle), 1, kLeftMiddle);
    GameData::addSmallBlueButton(row, vu::text("DAILY_DUNGEON", "SHOW_REWARD"), this,
                                 menu_selector(SceneDailydungeon::cbShowRewardList), g2d::Point(255, middle),
                                 1, vu::kAlignCenter, kTouchPriority, false);
    deadline_ = deadlineOf(DayDungeonListModel::inst().nextDate);
    // The remaining time is clamped to 0 or more, so -1 can't match it and the first tick with
    // time left writes the label.
    shown_ = -1;
    list_->push_back(row);
}

void SceneDailydungeon::addDayRow() {
    vu::TableNode* row = EventRows::pictureRow("daily_box.png");
    const g2d::Size size = row->getContentSize();
    // The localized text is itself a format string, which receives the day from the model.
    vu::addLabel(row, vu::formatText(vu::text("DAILY_DUNGEON", "DAIILY"), {DayDungeonListModel::inst().day}),
                 nullptr, 12, vu::kWhite, g2d::Point(size.width / 2, size.height / 2), 1, vu::kAlignCenter);
    list_->push_back(row);
}

// The box picture is the button. Layers go up from the button at 0 through the shade at 2 and the
// key or clear mark at 3 to the texts at 4, so name and prize stay bright on a dimmed row. A
// dimmed row keeps its handler, and cdDialogDungeon then tells the player why it can't be entered.
void SceneDailydungeon::addLevelRow(int difficulty) {
    g2d::Sprite* box = SheetPictures::cachedFrame(boxPicture(difficulty));
    const g2d::Size boxSize = box->getContentSize();
    vu::TableNode* row = EventRows::newRow(boxSize.height);
    vu::Button* button = vu::addButton(row, box, this, menu_selector(SceneDailydungeon::cdDialogDungeon),
                                       g2d::Point(kRowWidth / 2, boxSize.height / 2), 0, vu::kAlignCenter,
                                       kTouchPriority, false);
    // The tag is the only thing that tells cdDialogDungeon which row was tapped.
    button->setTag(difficulty);
    const DayDungeonListModel& list = DayDungeonListModel::inst();
    const DayDungeonModel& level = levelOf(difficulty);
    const bool locked = underLevel(difficulty);
    // Dims the row for either reason: the dungeon can't be played now, or the account is below
    // this difficulty's level.
    if (!list.isPlayable || locked) {
        // The shade hangs from its bottom left corner while the box is centred, so it is moved by
        // half the spare width. With a row of 320 and a box of 300 it starts at 10 and covers the
        // box exactly.
        vu::addLayerColor(row, g2d::Color4B(0, 0, 0, kDimAlpha), boxSize,
                          g2d::Point((kRowWidth - boxSize.width) / 2, 0), 2,
                          vu::kAlignLeft | vu::kAlignBottom);
        const g2d::Point centre(kRowWidth / 2, boxSize.height / 2);
        // The key wins over the clear mark. The second branch is reached only when the dungeon
        // isn't playable, so the mark appears on the row matching lastClearLevel and not while a
        // run is still open.
        if (locked) {
            vu::addSpriteFrame(row, "daily_key.png", centre, 3, vu::kAlignCenter);
        } else if (list.lastClearLevel == difficulty) {
            vu::addSpriteFrame(row, "boss_clear_img.png", centre, 3, vu::kAlignCenter)->setScale(0.5f);
        }
    }
    vu::addLabel(
        row, vu::formatText("%s (%dLv~)", {vu::text("DAILY_DUNGEON", nameKey(difficulty)), level.minLevel}),
        nullptr, 12, nameColour(difficulty), g2d::Point(25, 37), 4, kLeftMiddle);
    g2d::LabelTTF* pre = vu::addLabel(row, vu::text("DAILY_DUNGEON", "REWARD_PRE"), nullptr, 10, vu::kWhite,
                                      g2d::Point(25, 17), 4, kLeftMiddle);
    g2d::Layer* prize =
        getRewardLayer(level.reward, level.rewardNum, level.luckyType, level.luckyNum, 10, vu::kWhite);
    // Follows the measured caption: 25 for its left edge plus a gap of 2.
    prize->setPosition(g2d::Point(pre->getContentSize().width + 27, 17));
    row->addChild(prize, 4);
    list_->push_back(row);
}

void SceneDailydungeon::addDescriptionRow() {
    vu::TableNode* row = EventRows::newRow(kDescriptionHeight);
    const float x = kRowWidth / 2;
    // The heights count from the row's bottom edge, 15 apart, so the first line is at the top of
    // the 75 high row.
    const struct {
        const char* key;
        float y;
        g2d::Color3B colour;
    } lines[] = {{"DAIILY_DESC1", 60, vu::kWhite},
                 {"DAIILY_DESC2", 45, vu::kWhite},
                 {"DAIILY_DESC3", 30, vu::kOrange},
                 {"DAIILY_DESC4", 15, vu::kOrange}};
    for (const auto& line : lines) {
        g2d::LabelTTF* label = vu::addLabel(row, vu::text("DAILY_DUNGEON", line.key), nullptr, 10,
                                            line.colour, g2d::Point(x, line.y), 1, vu::kAlignCenter);
        const float width = label->getContentSize().width;
        if (width > kDescriptionWidth) label->setScale(kDescriptionWidth / width);
    }
    list_->push_back(row);
}

// Recomputes the time from the clock instead of counting ticks down, so a late or missed tick
// causes no drift.
void SceneDailydungeon::tickClose(float /*dt*/) {
    const std::int64_t remaining =
        std::max<std::int64_t>(0, deadline_ - GameData::getInstance()->getGlovalTime());
    // Zero stands for both no deadline and one that has passed; the label then keeps the text it
    // has. An unchanged second is skipped too, which saves rebuilding the label's text.
    if (remaining == 0 || remaining == shown_ || !countdown_) return;
    shown_ = remaining;
    // Hours are not wrapped at 24, so more than a day still reads as hours: 93784 seconds gives
    // 26:03:04.
    countdown_->setString(vu::formatText(
        "%02d:%02d:%02d", {static_cast<int>(remaining / 3600), static_cast<int>(remaining / 60 % 60),
                           static_cast<int>(remaining % 60)}));
}

void SceneDailydungeon::cbShowRewardList(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneDailyDungeonReward::scene());
}

// Decides which popup a tap opens. The choice is kept in chosen_ because cdGoDungeon is called
// from the confirm dialog and doesn't get the row's button.
void SceneDailydungeon::cdDialogDungeon(g2d::Ref* sender) {
    auto* node = dynamic_cast<g2d::Node*>(sender);
    if (!node) return;
    // Keeps the tag within the known difficulties, since it goes into a text key and into the
    // request.
    chosen_ = std::clamp(node->getTag(), kEasy, kChaos);
    const std::string notice = vu::text("COMMON", "NOTICE");
    // The playable check comes before the level check, so when both fail the player reads the
    // already-cleared notice.
    if (!DayDungeonListModel::inst().isPlayable) {
        PopupDialog::addAlertDialog(this, notice, vu::text("DAILY_DUNGEON", "ALREADY_CLEAR"));
    } else if (underLevel(chosen_)) {
        PopupDialog::addAlertDialog(this, notice, vu::text("DAILY_DUNGEON", "MORE_LEVEL"));
    } else {
        // Each difficulty has its own question; a chosen_ of 2 looks up DUNGEON_DESC2.
        PopupDialog::addConfirmDialog(this, notice,
                                      vu::text("DAILY_DUNGEON", vu::formatText("DUNGEON_DESC%d", {chosen_})),
                                      this, menu_selector(SceneDailydungeon::cdGoDungeon));
    }
}

void SceneDailydungeon::cdGoDungeon(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // Written before the request because startBattle later builds the battle inputs from this same
    // model.
    DayDungeonInfoModel::inst().difficulty = chosen_;
    HttpRequest::DayDungeon::attack(LoginInfoModel::inst().key, chosen_, this,
                                    httpcallback_selector(SceneDailydungeon::ncbGoDungeon));
}

void SceneDailydungeon::ncbGoDungeon(const std::string& error, const Json::Value& /*data*/) {
    // A true result ends the attempt here and the player stays on the list; otherwise the battle
    // starts.
    if (DungeonStart::refused(this, error)) return;
    startBattle();
}

void SceneDailydungeon::startBattle() {
    // Passes the same screen name and page 0 that onEnter gave to setPrevPage.
    DungeonStart::start(this, QuestBattleInputs::fill(DayDungeonInfoModel::inst()), kName, 0);
}

}  // namespace KRV
