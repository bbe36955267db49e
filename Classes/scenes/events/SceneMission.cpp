/*
 * Builds a screen that is made anew for each tab choice: the static indexTab is written first,
 * then the new scene's onEnter lays out the strip and an empty list and sends the one request that
 * suits the tab. The answer's callback reads the model singletons, not its own arguments, and
 * pushes rows into the list. While rows are built, their buttons and time labels are noted in
 * rowButtons_ and countdowns_, which later turn a tap into an id and let the tick refresh the
 * times. Follow-up screens take their input through static fields that must be set before their
 * scene is created.
 */
#include "scenes/events/SceneMission.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/DailyMissionModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/MissionListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestEvent.h"
#include "net/HttpRequest/HttpRequestMissionNew.h"
#include "platform/engine/actions/JumpBy.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/MissionRows.h"
#include "scenes/events/SceneAchievementReward.h"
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

// Static because the screen object is replaced on each tab change; the next object reads it in
// onEnter and buildTabs.
int SceneMission::indexTab = SceneMission::kTabDaily;

namespace {

constexpr float kWidth = 320;
constexpr float kStripFromTop = 45;
constexpr float kStripWidth = 295;
constexpr float kStripHeight = 31;
constexpr int kStripDepth = 2;
constexpr int kTabPriority = -129;
constexpr int kButtonPriority = -128;
constexpr float kFirstTabX = -87;
constexpr float kTabGap = 130;
constexpr float kHeaderFromTop = 67;
constexpr float kListMargin = 187;
constexpr float kRowGap = 5;
constexpr float kAchievementRowMinHeight = 110;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
const g2d::Color3B kLitCaption(199, 226, 241);
const g2d::Color3B kDimCaption(198, 175, 163);
const g2d::Color3B kYellow(250, 220, 0);
const g2d::Color3B kAmber(220, 150, 0);

float screenWidth() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
}

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

// An unreadable time (year 0) and a failed conversion both give 0. With a running clock,
// countdownText then sees a negative remainder and leaves the label at its first text, "00:00:00".
std::int64_t deadlineOf(const std::string& text) {
    const g2d::CalendarTime time = GameData::strToTime(text);
    return time.year == 0 ? 0 : g2d::Clock::fromLocal(time).value_or(0);
}

// A frame that cannot be found counts as height 0 instead of being dereferenced; achievement rows
// then fall back to their minimum height.
float heightOf(const char* frame) {
    g2d::Sprite* picture = SheetPictures::cachedFrame(frame);
    return picture ? picture->getContentSize().height : 0;
}

}  // namespace

void SceneMission::resetStatics() {
    indexTab = kTabDaily;
}

SceneMission* SceneMission::create() {
    return initialisedScreen(new SceneMission(), kName);
}

g2d::Scene* SceneMission::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMission::scene);
}

void SceneMission::onEnter() {
    // Assigned before the base onEnter and showTabMenu, so both run with this screen's menu tab
    // already chosen.
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    showTabMenu();
    // The sheets must be loaded before buildTabs and the rows, which look their pictures up by
    // frame name in the cache.
    for (const char* sheet : {"common.plist", "emblem.plist", "quest.plist", "banner.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    buildTabs();
    // The list has to exist before the request goes out, since the answer's callback pushes rows
    // into it.
    list_ = EventRows::addList(this, kListY, screenHeight() - kListMargin, kRowGap);
    GameData::getInstance()->setPrevPage(kName, 0);
    vu::showLoadingBar(this);
    const std::string& key = LoginInfoModel::inst().key;
    // One request for each build of the screen. A value of indexTab other than the achievements
    // tab falls through to the daily list.
    if (indexTab == kTabAchievements)
        HttpRequest::MissionNew::getList(key, this,
                                         httpcallback_selector(SceneMission::ncbGetListAchievement));
    else
        HttpRequest::Event::getDailyMission(key, this, httpcallback_selector(SceneMission::ncbGetDailyList));
    SceneMissionEvent::achieveSearchKey(this, kSearchKey);
}

void SceneMission::onExit() {
    // Stops the tick before the page leaves, as it writes to labels held by this page's rows. It
    // was scheduled only if the daily list had rows.
    unschedule(schedule_selector(SceneMission::tickDaily));
    SceneTabMenuBase::onExit();
}

void SceneMission::buildTabs() {
    g2d::Node* strip = g2d::Node::create();
    strip->setContentSize(g2d::Size(kStripWidth, kStripHeight));
    vu::setAnchorAlignment(strip, vu::kAlignCenter,
                           g2d::Point(screenWidth() / 2, screenHeight() - kStripFromTop));
    addChild(strip, kStripDepth);
    // Tab positions are offsets from the middle of the strip: with a width of 295 the centre is
    // 147.5, so the tabs sit at 60.5 and 190.5, while the help button's right edge is at 295.
    const float centre = kStripWidth / 2;
    tabs_.clear();
    addTab(strip, kTabDaily, "MISSION", "DAILY_MISSION", menu_selector(SceneMission::cbSelectDaily),
           centre + kFirstTabX);
    addTab(strip, kTabAchievements, "ACHIEVEMENT", "ACHIEVEMENT_TITLE",
           menu_selector(SceneMission::cbSelectAchieveMent), centre + kFirstTabX + kTabGap);
    help_ = vu::addButton(strip, SheetPictures::cachedFrame("button_help.png"),
                          SheetPictures::cachedFrame("button_help_down.png"), this,
                          menu_selector(SceneMission::cbHelp), g2d::Point(kStripWidth, kStripHeight / 2), 1,
                          vu::kAlignRight | vu::kAlignMiddle, kButtonPriority, false);
    // addButton's result is checked before use, here and in addTab, so a missing button does not
    // stop the rest of the screen.
    if (help_) help_->clickSound = "ew_btn_01.mp3";
}

void SceneMission::addTab(g2d::Node* strip, int tab, const char* group, const char* key,
                          g2d::SEL_MenuHandler handler, float x) {
    // Whether a tab is lit is settled once, at build time; no code here relights a tab later,
    // because a tap rebuilds the screen. The lit tab gets no pressed picture but keeps its
    // handler, which is how tapping it reloads the list.
    const bool lit = indexTab == tab;
    g2d::Node* normal = SheetPictures::cachedFrame(lit ? "topic_tab1d2_selected.png" : "topic_tab1d2.png");
    g2d::Node* pressed = lit ? nullptr : SheetPictures::cachedFrame("topic_tab1d2_selected.png");
    vu::Button* button = vu::addButton(strip, normal, pressed, this, handler, g2d::Point(x, kStripHeight / 2),
                                       1, vu::kAlignCenter, kTabPriority, true);
    if (button)
        vu::addButtonCaption(button, vu::text(group, key), nullptr, 14, lit ? kLitCaption : kDimCaption, 1);
    // Pushed even when null, so positions follow the order of the addTab calls: index 0 is daily
    // and index 1 is achievements, although the latter's tab number is 2.
    tabs_.push_back(button);
}

void SceneMission::selectTab(int tab) {
    // Must come before the scene change: the new screen reads indexTab to light its tab and to
    // choose its request.
    indexTab = tab;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMission::scene());
}

void SceneMission::cbSelectDaily(g2d::Ref* /*sender*/) {
    selectTab(kTabDaily);
}

void SceneMission::cbSelectAchieveMent(g2d::Ref* /*sender*/) {
    selectTab(kTabAchievements);
}

void SceneMission::cbHelp(g2d::Ref* /*sender*/) {
    // Help does not open while a tutorial step is recorded, so the player cannot leave the screen
    // this way in the middle of it.
    if (SceneTuto::saveIndexTutorial != 0) return;
    ZRFlurry::EventLogParameter("MISSION", "BUTTON", "HELP BUTTON");
    // The topic travels through a static field, so it is set before the help scene is created.
    SceneHelp::mode = kHelpTopic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneMission::showHeader(const std::string& first, const std::string& second, bool achievements) {
    g2d::Node* header = g2d::Node::create();
    addChild(header, 1);
    g2d::Sprite* shadow =
        vu::addSpriteFrame(header, "list_shadow_long.png",
                           g2d::Point(kWidth / 2, screenHeight() - kHeaderFromTop), 0, vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    shadow->setScaleY(1.5f);
    g2d::Sprite* box = vu::addSpriteFrame(header, "box_glass.png",
                                          g2d::Point(screenWidth() / 2, screenHeight() - kHeaderFromTop), 1,
                                          vu::kAlignTop | vu::kAlignHCenter);
    const g2d::Size size = box->getContentSize();
    // The flag changes only the look: achievement lines are orange and limited to a width of 260,
    // daily ones are white and not limited.
    const g2d::Color3B& colour = achievements ? vu::kOrange : vu::kWhite;
    g2d::LabelTTF* upper =
        vu::addLabel(box, first, nullptr, 12, colour, g2d::Point(size.width / 2, 0), 1, vu::kAlignCenter);
    g2d::LabelTTF* lower =
        vu::addLabel(box, second, nullptr, 12, colour, g2d::Point(size.width / 2, 0), 1, vu::kAlignCenter);
    if (achievements) {
        MissionRows::shrinkTo(upper, 260);
        MissionRows::shrinkTo(lower, 260);
    }
    // Both labels start at y 0 because their heights are known only once they are made. `pair` is
    // half their joint height, which centres the two as a block; the lower one then sits a fixed
    // 15 below the upper. In a box 40 high with labels 14 high, pair is 14, the upper centre is 20
    // + 14 - 7 = 27 and the lower is 12.
    const float pair = (upper->getContentSize().height + lower->getContentSize().height) / 2;
    upper->setPositionY(size.height / 2 + pair - upper->getContentSize().height / 2);
    lower->setPositionY(upper->getPositionY() - 15);
}

// --- daily missions -----------------------------------------------------------------------------------

std::string SceneMission::dailyTitle(const DailyMission& mission) {
    // The text key is built from the type, so type 3 reads "QUEST3" and a new mission type needs a
    // matching text entry.
    const std::string format = vu::text("DAILYMISSION", "QUEST" + std::to_string(mission.missionType));
    // The number inside the sentence is normally the target count, but for attendance it is the
    // day. The progress after it uses the counts for both: a type 3 mission with 2 of 5 runs done
    // gives its sentence filled with 5, then "2/5".
    const int filled = mission.missionType == kAttendanceType ? mission.day : mission.missionCount;
    return vu::formatText("%s %d/%d",
                          {vu::formatText(format, filled), mission.missionRunCount, mission.missionCount});
}

std::string SceneMission::dailyRewardText(const DailyMission& mission) {
    struct Part {
        int amount;
        const char* group;
        const char* key;
    };
    // The order of this table is the order in the text. A new kind of reward needs a row here, or
    // it is not shown to the player.
    const Part parts[] = {
        {mission.card, "DAILYMISSION", "REWARD1"},
        {mission.gold, "DAILYMISSION", "REWARD2"},
        {mission.item, "DAILYMISSION", "REWARD3"},
        {mission.emblem, "DAILYMISSION", "REWARD4"},
        {mission.gem, "DAILYMISSION", "REWARD5"},
        {mission.wine, "DAILYMISSION", "REWARD6"},
        {mission.b_wine, "HELLGATE", "HELLGATE_REWARD_BATTLEWINE"},
        {mission.h_wine, "HELLGATE", "HELLBOSS_REWARD_20"},
        {mission.locker, "DAILYMISSION", "REWARD7"},
        {mission.randomBox, "DAILYMISSION", "REWARD8"},
    };
    std::string text;
    for (const Part& part : parts) {
        // Amounts of zero or less are left out, and the comma is added only after an earlier part.
        // Card 2 and gold 100 give the first text with 2, ", ", then the second with 100; with no
        // amounts the result is an empty string.
        if (part.amount <= 0) continue;
        if (!text.empty()) text += ", ";
        text += vu::formatText(vu::text(part.group, part.key), part.amount);
    }
    return text;
}

std::string SceneMission::countdownText(std::int64_t deadline, std::int64_t now, const std::string& shown) {
    const std::int64_t remaining = deadline - now;
    // The second test is true just when now is 0, which stands for a clock not yet set; without it
    // the label would show the whole epoch time as hours. A remainder of exactly 0 still passes
    // and prints "00:00:00".
    if (remaining < 0 || remaining == deadline) return shown;
    // Hours are not wrapped into days: 3725 seconds give "01:02:05" and 90000 give "25:00:00".
    return vu::formatText("%02d:%02d:%02d",
                          {static_cast<long long>(remaining / 3600),
                           static_cast<int>((remaining % 3600) / 60), static_cast<int>(remaining % 60)});
}

void SceneMission::ncbGetDailyList(const std::string& /*error*/, const Json::Value& /*data*/) {
    // Takes down the bar that onEnter put up. The error is not looked at: the rows show whatever
    // DailyMissionModel holds at this moment, possibly nothing.
    vu::hideLoadingBar();
    showListDaily();
}

void SceneMission::showListDaily() {
    // Both vectors hold pointers to parts of the rows, so they are emptied before addDailyRow
    // fills them again.
    countdowns_.clear();
    rowButtons_.clear();
    for (const DailyMission& mission : DailyMissionModel::inst().missions) addDailyRow(mission);
    // Each daily row adds one countdown, so an empty vector means no missions and no tick is
    // needed. The direct call fills in the times at once instead of leaving the placeholder up
    // until the first scheduled tick.
    if (!countdowns_.empty()) {
        tickDaily(0);
        schedule(schedule_selector(SceneMission::tickDaily), kTickSeconds);
    }
    showHeader(vu::text("MISSION", "MISSION_TEXT1"), vu::text("MISSION", "DAILY_MISSION_RULE"), false);
}

void SceneMission::addDailyRow(const DailyMission& mission) {
    const float height = heightOf("banner_box.png");
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    vu::addSpriteFrame(row, "banner_box.png", g2d::Point(screenWidth() / 2, 0), 0,
                       vu::kAlignBottom | vu::kAlignHCenter);
    // A quarter of the height less 10, cut to a whole number, is the line spacing. A row 90 high
    // gives 20, placing the title at 70, the reward at 45 and the time at 25.
    const float g = static_cast<float>(static_cast<int>((height - 10) * 0.25f));
    vu::addLabel(row, dailyTitle(mission), nullptr, 13, kYellow, g2d::Point(20, 3 * g + 10), 1, kLeftMiddle);
    g2d::LabelTTF* reward = vu::addLabel(row, vu::text("DAILYMISSION", "REWARD"), nullptr, 11, vu::kWhite,
                                         g2d::Point(20, 2 * g + 5), 1, kLeftMiddle);
    const g2d::Size rewardSize = reward->getContentSize();
    // The amounts are a child of the reward heading, so their position is relative to it: they
    // begin 10 past its right end, whatever the length of the translated word.
    vu::addLabel(reward, dailyRewardText(mission), nullptr, 11, kAmber,
                 g2d::Point(rewardSize.width + 10, rewardSize.height / 2), 1, kLeftMiddle);
    g2d::LabelTTF* time = vu::addLabel(row, vu::text("MISSION", "MISSION_REWARD_TIME"), nullptr, 11,
                                       vu::kWhite, g2d::Point(20, g + 5), 1, kLeftMiddle);
    // This text stays on show if the deadline proves unusable, since countdownText hands back what
    // the label already holds.
    g2d::LabelTTF* countdown =
        vu::addLabel(row, "00:00:00", nullptr, 11, kAmber,
                     g2d::Point(20 + time->getContentSize().width + 25, g + 5), 1, kLeftMiddle);
    const g2d::Point at(screenWidth() / 2 + 104, height / 2 - 12);
    // A reward closing time is what marks a mission as ready to claim. It decides both the button
    // and which deadline the row counts down to.
    const bool claimable = !mission.rewardCloseTime.empty();
    if (claimable) {
        vu::Button* claim = GameData::addBlueButton(row, vu::text("BUTTON", "MISSION_GIFT"), this,
                                                    menu_selector(SceneMission::cbGetDailyReward), at, 1,
                                                    vu::kAlignCenter, kButtonPriority, false);
        // Daily claims need only the mission id, so the level is left at 0.
        rowButtons_.push_back({claim, mission.missionId, 0});
    } else {
        GameData::addDisableButton(row, vu::text("DAILYMISSION", "OPENED"), nullptr, nullptr, at, 1,
                                   vu::kAlignCenter, kButtonPriority, false);
    }
    // A claimable row counts down to the end of the claim period, any other to the end of the
    // mission itself.
    countdowns_.push_back(
        {deadlineOf(claimable ? mission.rewardCloseTime : mission.missionCloseTime), countdown});
    list_->push_back(row);
}

void SceneMission::tickDaily(float /*dt*/) {
    // The time left is worked out from the clock on each tick and not from dt, so late or skipped
    // ticks cause no drift.
    const std::int64_t now = GameData::getInstance()->getGlovalTime();
    // Each label's present text is passed in as the fallback, so a countdown that runs out keeps
    // its last reading.
    for (Countdown& countdown : countdowns_)
        countdown.label->setString(countdownText(countdown.deadline, now, countdown.label->getString()));
}

g2d::LabelTTF* SceneMission::countdownLabel(std::size_t index) const {
    return index < countdowns_.size() ? countdowns_[index].label : nullptr;
}

const SceneMission::RowButton* SceneMission::rowButtonOf(g2d::Ref* sender) const {
    // Null buttons are skipped, so a null sender matches no row. The result points into
    // rowButtons_ and holds only until that vector is next filled or cleared.
    for (const RowButton& row : rowButtons_)
        if (row.button != nullptr && row.button == sender) return &row;
    return nullptr;
}

void SceneMission::cbGetDailyReward(g2d::Ref* sender) {
    const RowButton* row = rowButtonOf(sender);
    // A sender that belongs to no row is ignored before the loading bar goes up, because then no
    // answer would come to remove it.
    if (row == nullptr) return;
    vu::showLoadingBar(this);
    HttpRequest::Event::getDailyMissionReward(LoginInfoModel::inst().key, row->id, this,
                                              httpcallback_selector(SceneMission::ncbGetDailyReward));
}

void SceneMission::ncbGetDailyReward(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // After a failed claim the page stays as it was, with the bar gone and the button still there
    // for another try.
    if (!error.empty()) return;
    ZRFlurry::EventLogParameter("MISSION", "BUTTON", "REWARD RECEIVE");
    // With rewards to present, the reward scene follows, and the game mode is set before that
    // scene is created. Otherwise this screen is rebuilt on the same tab, which fetches the list
    // again so that the claimed row is up to date.
    if (SceneReward::isExist()) {
        ScenePuzzle::gameMode = 6;
        ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
    } else {
        ZR_ENGINE::ZR_Engine::changeScene(SceneMission::scene());
    }
}

// --- achievements -------------------------------------------------------------------------------------

int SceneMission::currentLevel(const std::vector<MissionNewInfoModel>& levels) {
    // Levels are taken to be in rising order. Clear, clear, open, open gives index 2; four clear
    // levels give 3. The size is cast to int before the subtraction, so an empty list gives -1 and
    // not a huge unsigned value.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (!levels[i].clear) return static_cast<int>(i);
    return static_cast<int>(levels.size()) - 1;
}

bool SceneMission::isComplete(const std::vector<MissionNewInfoModel>& levels) {
    // all_of is true for an empty range, so without the first test an achievement with no levels
    // would count as complete.
    return !levels.empty() &&
           std::all_of(levels.begin(), levels.end(), [](const MissionNewInfoModel& l) { return l.clear; });
}

bool SceneMission::hasRewardWaiting(const std::vector<MissionNewInfoModel>& levels) {
    // Looks at every level, not just the one on show: a lower level's reward may still be waiting
    // while the player works on the next.
    return std::any_of(levels.begin(), levels.end(),
                       [](const MissionNewInfoModel& l) { return l.clear && !l.reward_receive; });
}

void SceneMission::ncbGetListAchievement(const std::string& /*error*/, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    showListAchievement();
}

void SceneMission::showListAchievement() {
    // Like the daily answer, this draws from the model as it stands, whether or not the request
    // succeeded.
    showHeader(vu::text("ACHIEVEMENT", "ACHIEVEMENT_DESC1"), vu::text("ACHIEVEMENT", "ACHIEVEMENT_DESC2"),
               true);
    rowButtons_.clear();
    // Empty groups must be skipped: currentLevel would return -1 for them, and addAchievementRow
    // uses that result as an index.
    for (const auto& levels : MissionNewList::inst().groups)
        if (!levels.empty()) addAchievementRow(levels);
}

void SceneMission::addAchievementRow(const std::vector<MissionNewInfoModel>& levels) {
    // Requires at least one level. Name, progress and reward in the row come from this one level,
    // while the trophy and the badge are judged over all of them.
    const MissionNewInfoModel& level = levels[static_cast<std::size_t>(currentLevel(levels))];
    // At least as tall as what the row holds, the badge being the highest.
    const float height = std::max(heightOf("box_dungeon_clear.png"), kAchievementRowMinHeight);
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    vu::addSpriteFrame(row, "box_dungeon_clear.png", g2d::Point(kWidth / 2, height), 0,
                       vu::kAlignTop | vu::kAlignHCenter);
    MissionRows::shrinkTo(
        vu::addLabel(row, vu::text("ACHIEVEMENT", "ACHIEVEMENT_NAME" + std::to_string(level.number)), nullptr,
                     13, vu::kOrange, g2d::Point(kWidth / 2, height - 17), 1, vu::kAlignCenter),
        260);
    vu::addSpriteFrame(row, isComplete(levels) ? "quest_trophybox.png" : "quest_trophybox_bg.png",
                       g2d::Point(35, 42), 1, vu::kAlignCenter);
    // The width limits keep texts inside the row: this line runs from 70 to at most 268. The
    // reward line below stops at 202, because the button centred at 275 stands at about its
    // height.
    MissionRows::shrinkTo(vu::addLabel(row, MissionRows::levelText(level), nullptr, 11, vu::kWhite,
                                       g2d::Point(70, 63), 1, kLeftMiddle),
                          198);
    MissionRows::addProgressBar(row, 70, 43, level);
    MissionRows::shrinkTo(vu::addLabel(row, MissionRows::rewardText(level), nullptr, 11, vu::kWhite,
                                       g2d::Point(70, 23), 1, kLeftMiddle),
                          132);
    vu::Button* show =
        GameData::addBlueButton(row, vu::text("ACHIEVEMENT", "ACHIEVEMENT_SHOWREWARD"), this,
                                menu_selector(SceneMission::cbShowReward), g2d::Point(kWidth - 45, 33), 1,
                                vu::kAlignCenter, kButtonPriority, false);
    // Stores the number and level on show, so the reward page opens at the level the player saw.
    rowButtons_.push_back({show, level.number, level.lv});
    if (hasRewardWaiting(levels)) {
        g2d::Sprite* badge =
            vu::addSpriteFrame(row, "main_gg.png", g2d::Point(kWidth - 45, 93), 2, vu::kAlignCenter);
        badge->setName("badge");
        // A jump with no displacement, 5 high and half a second long, repeated: the badge bounces
        // on the spot.
        badge->runAction(g2d::RepeatForever::create(g2d::JumpBy::create(0.5f, g2d::Vec2(0, 0), 5, 1)));
    }
    list_->push_back(row);
}

void SceneMission::cbShowReward(g2d::Ref* sender) {
    const RowButton* row = rowButtonOf(sender);
    if (row == nullptr) return;
    // Both statics must be written before the reward scene is created, as they are how this method
    // tells it which achievement and level to show.
    SceneAchievementReward::AchivementID = row->id;
    SceneAchievementReward::AchivementLevel = row->level;
    ZR_ENGINE::ZR_Engine::changeScene(SceneAchievementReward::scene());
}

}  // namespace KRV
