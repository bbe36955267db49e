/*
 * Builds the battle lobby page and keeps its two reward countdowns running. onEnter loads the
 * sprite sheets, starts a one-second timer and requests the rail data if the model lacks it, then
 * the main data; the reply to that calls drawScene, which builds the page from BattleModel,
 * AccountModel and UserInfo. The timer counts the model's times down and rewrites the labels
 * drawScene stored. Buttons lead to other scenes or a dialog, and a claimed reward reloads the
 * page as a new scene. staticSceneBattle points to the entered page, so a reply draws only while
 * there is one.
 */
#include "scenes/battle/SceneBattle.h"

#include <algorithm>
#include <array>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/BattleCountdown.h"
#include "scenes/battle/SceneBattleRanking.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/social/SceneRanking.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"
#include "ui/ZRFlurry.h"

namespace KRV {

SceneBattle* SceneBattle::staticSceneBattle = nullptr;

namespace {

constexpr float kWidth = 320;
constexpr float kCentre = kWidth / 2;
constexpr int kPageTouchPriority = -128;
constexpr float kRewardRowWidth = 185;
const g2d::Color3B kCaptionColour(227, 203, 131);
const g2d::Color3B kGradeColour(0, 174, 255);
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
constexpr int kBottomCentre = vu::kAlignBottom | vu::kAlignHCenter;

std::string battleText(const std::string& key) {
    return vu::Localization::instance()->getValue("BATTLE", key);
}

std::string groupText(const char* group, const char* key) {
    return vu::Localization::instance()->getValue(group, key);
}

// fit is the widest the text may be drawn; a longer translation is squeezed sideways, not cut or
// wrapped, so it cannot run into its neighbour.
g2d::LabelTTF* addText(g2d::Node* parent, const std::string& caption, float size, const g2d::Point& at,
                       int flags, float fit, const g2d::Color3B& colour = vu::kWhite) {
    g2d::LabelTTF* label = vu::addLabel(parent, caption, nullptr, size, colour, at, 2, flags);
    BattleCountdown::fitWidth(label, fit);
    return label;
}

// A count below zero from the server is drawn as 0, never with a minus sign.
BattleTime shownTime(const BattleTime* time) {
    // Works on a copy, so the model keeps the server's numbers, and a missing time reads as all
    // zeros.
    BattleTime shown = time ? *time : BattleTime{};
    for (int* field : {&shown.leftDays, &shown.leftHours, &shown.leftMinutes, &shown.leftSeconds})
        *field = std::max(*field, 0);
    return shown;
}

}  // namespace

void SceneBattle::resetStatics() {
    staticSceneBattle = nullptr;
}

std::string SceneBattle::gradeName(int grade) {
    static const std::array<const char*, 6> keys = {"BRONZE",   "SILVER",  "GOLD",
                                                    "PLATINUM", "EMERALD", "DIAMOND"};
    // Grades run from 1 to 6, so grade 1 reads keys[0], BRONZE. Anything else gives an empty text,
    // which addRecordBox takes as a sign to draw no grade.
    if (grade < 1 || grade > 6) return "";
    return battleText(keys[static_cast<std::size_t>(grade - 1)]);
}

std::string SceneBattle::gradeRangeText(int row) {
    constexpr int top = static_cast<int>(std::size(kGradeBounds));  // the highest grade, 6
    const int grade = top - row;                                    // row 0 is the highest grade
    if (grade < 1 || grade > top) return "";
    if (grade == top) return vu::formatText("%d ~ ", kGradeBounds[top - 1] + 1);
    // Below the top grade, kGradeBounds[grade] is the last value of a grade and the next one
    // starts one higher. Row 5 is grade 1 and runs from 0 to kGradeBounds[1]; row 4 is grade 2 and
    // runs from kGradeBounds[1] + 1 to kGradeBounds[2]. Element 0 is not read.
    const int low = grade == 1 ? 0 : kGradeBounds[grade - 1] + 1;
    return vu::formatText("%d ~ %d", low, kGradeBounds[grade]);
}

// Leaves the days out, so 5 hours, 9 minutes and 3 seconds end the text as 05:09:03;
// weeklyCountdownText puts the days in front.
std::string SceneBattle::dailyCountdownText(const BattleTime* time) {
    const BattleTime shown = shownTime(time);
    return vu::formatText("%s : %02d:%02d:%02d", groupText("HELLGATE", "COUNTER"), shown.leftHours,
                          shown.leftMinutes, shown.leftSeconds);
}

std::string SceneBattle::weeklyCountdownText(const BattleTime* time) {
    const BattleTime shown = shownTime(time);
    return vu::formatText("%s : %dd:%02d:%02d:%02d", groupText("HELLGATE", "COUNTER"), shown.leftDays,
                          shown.leftHours, shown.leftMinutes, shown.leftSeconds);
}

// --- set-up ---------------------------------------------------------------------------------------------

SceneBattle* SceneBattle::create() {
    return initialisedScreen(new SceneBattle(), kName);
}

g2d::Scene* SceneBattle::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

void SceneBattle::onEnter() {
    staticSceneBattle = this;
    // The page names its pictures by frame, so the sheets that hold them must be in the cache
    // before drawScene runs.
    for (const char* sheet : {"common.plist", "commonlabel.plist", "number.plist", "emblem.plist",
                              "rank.plist", "unit.plist", "myinfo.plist", "battle_new.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneTabMenuBase::onEnter();
    showTabMenu();
    // The timer starts before the reply is in; with both labels null it has nothing to count yet.
    dailyTime_ = nullptr;
    weeklyTime_ = nullptr;
    schedule(schedule_selector(SceneBattle::updateRemainTime), 1.0f);
    list_ = addContentList(5);
    vu::showLoadingBar(this);
    const BattleModel& model = BattleModel::inst();
    // The rail lists are kept in the model between visits. If either is empty they are requested
    // first, and ncbGetBattleRail goes on to the main request; otherwise that step is skipped.
    if (!model.railTypeList.empty() && !model.railList.empty()) {
        requestMain();
        return;
    }
    HttpRequest::Battle::getBattleRail(LoginInfoModel::inst().key, this,
                                       httpcallback_selector(SceneBattle::ncbGetBattleRail));
}

void SceneBattle::onExit() {
    // If a new page of this kind has already entered, the pointer is its own and must stay.
    if (staticSceneBattle == this) staticSceneBattle = nullptr;
    SceneTabMenuBase::onExit();
}

void SceneBattle::requestMain() {
    HttpRequest::Battle::getBattleMain(LoginInfoModel::inst().key, this,
                                       httpcallback_selector(SceneBattle::ncbBattleMain));
}

// --- replies --------------------------------------------------------------------------------------------

void SceneBattle::ncbGetBattleRail(const std::string& /*error*/, const Json::Value& /*data*/) {
    // Goes on even after an error, as the main data can still be requested. If the lists stay
    // empty, the next onEnter asks for them again.
    requestMain();
}

void SceneBattle::ncbBattleMain(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (error.empty()) {
        if (staticSceneBattle) staticSceneBattle->drawScene();
        return;
    }
    // Maintenance is the one error answered here: its dialog's OK goes to cbBack and so to
    // SceneMyPage.
    if (error == kMaintenanceError)
        PopupDialog::addOKDialog(this, groupText("COMMON", "NOTICE"),
                                 groupText("WORLDBOSS", "WB_MAINTENANCE"), this,
                                 menu_selector(SceneBattle::cbBack));
}

void SceneBattle::ncbReceiveReward(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // After an error the page stays as it was, reward button included, so the claim can be made
    // again.
    if (!error.empty()) return;
    // OK loads the scene anew, which repeats the main request and so draws the state that holds
    // after the claim.
    PopupDialog::addOKDialog(this, groupText("COMMON", "NOTICE"), battleText("BATTLE_GET_REWARD"), this,
                             menu_selector(SceneBattle::cbReScene));
}

// --- page -----------------------------------------------------------------------------------------------

void SceneBattle::drawScene() {
    if (list_ == nullptr) return;
    list_->clearAllcreate();
    addTitle();
    vu::TableNode* page = vu::TableNode::create();
    page->setContentSize(g2d::Size(kWidth, kPageHeight));
    vu::addSpriteFrame(page, "battle_ui_imgok.png", g2d::Point(kCentre, 798), 1, vu::kAlignCenter);
    addPlayerBox(page);
    addLargeButtons(page);
    addRecordBox(page);
    const BattleMyInfoReward& rewards = BattleModel::inst().existReward;
    // These point into the model's optionals, so they hold only while existReward is left as it
    // is; here they are used up before drawScene returns. Null stands for a time the model does
    // not have.
    const BattleTime* daily = rewards.dailyLeftTime ? &*rewards.dailyLeftTime : nullptr;
    const BattleTime* weekly = rewards.weeklyLeftTime ? &*rewards.weeklyLeftTime : nullptr;
    // The returned labels are kept for updateRemainTime; each draw replaces both, so the timer
    // writes to the page now shown.
    dailyTime_ = addRewardPanel(page, 464, "REWARD_DAILY", kDailyRankType,
                                rewards.daily ? &*rewards.daily : nullptr, dailyCountdownText(daily));
    weeklyTime_ = addRewardPanel(page, 398, "REWARD_WEEKLY", kWeeklyRankType,
                                 rewards.weekly ? &*rewards.weekly : nullptr, weeklyCountdownText(weekly));
    addRules(page);
    list_->push_back(page);
}

void SceneBattle::addTitle() {
    g2d::Node* bar = addTitleBar(battleText("BATTLE"), "topic_with_back.png");
    const g2d::Size size = bar->getContentSize();
    vu::addButton(bar, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
                  menu_selector(SceneBattle::cbDetail), g2d::Point(size.width - 4, size.height / 2), 3,
                  kRightMiddle, kPageTouchPriority, false);
}

void SceneBattle::addPlayerBox(g2d::Node* page) {
    const AccountModel& account = AccountModel::inst();
    const BattleMyInfo& info = BattleModel::inst().myBattleInfo;
    g2d::Sprite* box = vu::addSpriteFrame(page, "box_glass1.png", g2d::Point(kCentre, 663), 1, kBottomCentre);
    const float boxHeight = box->getContentSize().height;
    // The box stands on y 663, so its top depends on the picture's height; the text lines are
    // measured down from there.
    const float top = 663 + boxHeight;
    // The first party member is shown as leader. With no card or no view the picture is left out
    // and the texts stay where they are.
    if (Card* leader = UserInfo::instance()->getBattleParty(0)) {
        if (g2d::Node* view = leader->createCardView(5)) {
            vu::setAnchorAlignment(view, kLeftMiddle, g2d::Point(20, 663 + boxHeight / 2));
            page->addChild(view, 2);
        }
    }
    // Captions and values in two short columns, so the rewards button at the lower right covers none.
    const float captionX = 100;
    const float valueX = 160;
    const float captionFit = valueX - captionX - 5;
    addText(page, account.nick, 14, g2d::Point(captionX, top - 15), kLeftMiddle, 100);
    vu::addSpriteFrame(page, "battle_minibar.png", g2d::Point(captionX, top - 28), 2, kLeftMiddle)
        ->setScaleX(1.2f);
    addText(page, vu::formatText("%s %d", battleText("LEVEL"), account.level), 11,
            g2d::Point(captionX, top - 38), kLeftMiddle, captionFit);
    addText(page, vu::formatText("%dW %dL", info.battleWin, info.battleLose), 11,
            g2d::Point(valueX, top - 38), kLeftMiddle, 40);
    addText(page, battleText("MAX_WINNING_STREAK"), 11, g2d::Point(captionX, top - 51), kLeftMiddle,
            captionFit);
    addText(page, vu::formatText("%d %s", info.maxWinningStreak, battleText("WINNING_STREAK")), 11,
            g2d::Point(valueX, top - 51), kLeftMiddle, 40);
    GameData::addBlueButton(page, battleText("SHOW_REWARD"), this, menu_selector(SceneBattle::cbReward),
                            g2d::Point(305, 666), 2, vu::kAlignRight | vu::kAlignBottom, kPageTouchPriority,
                            false);
}

void SceneBattle::addLargeButtons(g2d::Node* page) {
    struct Large {
        const char* picture;
        const char* pressed;
        const char* icon;
        const char* key;
        g2d::SEL_MenuHandler handler;
        float x;
        int flags;
        float narrow;
    };
    // Mirrored about the centre: one ends at x 158, the other begins at 162, which leaves a gap of
    // 4.
    const Large buttons[] = {
        {"battle_button.png", "battle_button_ov.png", "button_battle_icon.png", "ATTACK",
         menu_selector(SceneBattle::cbAttack), kCentre - 2, vu::kAlignRight | vu::kAlignBottom, 1.0f},
        {"quest_button.png", "quest_button_ov.png", "button_rank_icon.png", "RANKING",
         menu_selector(SceneBattle::cbRanking), kCentre + 2, vu::kAlignLeft | vu::kAlignBottom, 0.9f},
    };
    for (const Large& large : buttons) {
        vu::Button* button =
            vu::addButton(page, framePicture(large.picture), framePicture(large.pressed), this, large.handler,
                          g2d::Point(large.x, 616), 2, large.flags, kPageTouchPriority, false);
        button->setScaleX(large.narrow);
        // A button's children are placed from its anchor, which differs between the two.
        const g2d::Size size = button->getContentSize();
        const g2d::Point middle = vu::buttonCentre(button);
        vu::addSpriteFrame(button, large.icon, middle + g2d::Point(-size.width * 0.25f, 0), 1,
                           vu::kAlignCenter);
        addText(button, battleText(large.key), 18, middle + g2d::Point(size.width * 0.1f, 0),
                vu::kAlignCenter, 80);
    }
}

void SceneBattle::addRecordBox(g2d::Node* page) {
    const BattleMyInfo& info = BattleModel::inst().myBattleInfo;
    vu::addSpriteFrame(page, "battle_ui_box.png", g2d::Point(kCentre, 530), 1, kBottomCentre);
    const float left = 30;
    const float right = 290;
    // Lines are 15 apart. The left half holds captions from x 30 and values ending at 150; the
    // right half starts at 165 and holds the coins and the buy button.
    const float lines[] = {590, 575, 560, 545};
    addText(page, battleText("WINNING_STREAK_STATE"), 11, g2d::Point(left, lines[0]), kLeftMiddle, 120);
    addText(page, vu::formatText("%d %s", info.winningStreak, battleText("WINNING_STREAK")), 11,
            g2d::Point(150, lines[0]), kRightMiddle, 60);
    addText(page, battleText("RANK_DAILY"), 11, g2d::Point(left, lines[1]), kLeftMiddle, 120);
    addText(page, vu::formatText("%d", info.rankDaily), 11, g2d::Point(150, lines[1]), kRightMiddle, 60);
    addText(page, battleText("BATTLE_COIN"), 11, g2d::Point(165, lines[0]), kLeftMiddle, 70);
    vu::addSpriteFrame(page, "icon_small_battlecoin.png", g2d::Point(245, lines[0]), 2, vu::kAlignCenter)
        ->setScale(0.75f);
    addText(page, vu::formatText("%d", info.battleCoin), 11, g2d::Point(right, lines[0]), kRightMiddle, 40);
    addText(page, battleText("BATTLE_GRADE"), 11, g2d::Point(left, lines[2]), kLeftMiddle, 70);
    const std::string grade = gradeName(info.battleGrade);
    // A grade outside 1 to 6 has no name, so only its caption is drawn.
    if (!grade.empty()) addText(page, grade, 11, g2d::Point(150, lines[2]), kRightMiddle, 60, kGradeColour);
    addText(page, battleText("BATTLE_POINT"), 11, g2d::Point(left, lines[3]), kLeftMiddle, 70);
    addText(page, vu::formatText("%d BP", info.battlePoint), 11, g2d::Point(150, lines[3]), kRightMiddle, 60);
    GameData::addSmallBlueButton(page, battleText("GO_BUY"), this,
                                 menu_selector(SceneBattle::cbBuyBattleCoin), g2d::Point(right, lines[2]), 2,
                                 kRightMiddle, kPageTouchPriority, false);
    // Lays an invisible touch area over the grade line, from x 25 to 170 and 20 high, so tapping
    // the caption or the name opens the grade table.
    g2d::Menu* gradeArea = vu::addMenuWithColorLayer(
        page, g2d::Color4B(0, 0, 0, 0), g2d::Size(145, 20), g2d::Point(left - 5, lines[2]), this,
        menu_selector(SceneBattle::cbShowGrade), 3, kLeftMiddle, kPageTouchPriority);
    if (gradeArea)
        for (g2d::Node* item : gradeArea->getChildren()) item->setName("grade_touch_area");
}

// Draws one period's panel and returns its countdown label, with or without a reward, so the timer
// runs in both cases. tag is the rank type: it travels on the gift button to cbReceiveReward,
// which sends it with the claim.
g2d::LabelTTF* SceneBattle::addRewardPanel(g2d::Node* page, float bottom, const char* captionKey, int tag,
                                           const BattleRewardNode* reward, const std::string& countdown) {
    g2d::Sprite* panel =
        vu::addSpriteFrame(page, "box_glass.png", g2d::Point(kCentre, bottom), 1, kBottomCentre);
    // At least 62 high even if the picture is lower. At 62, bottom 464 gives a top of 526, a
    // caption line at 516 and the reward row at 464 + 21 = 485.
    const float height = std::max(panel->getContentSize().height, 62.0f);
    const float top = bottom + height;
    addText(page, battleText(captionKey), 12, g2d::Point(20, top - 10), kLeftMiddle, 140, kCaptionColour);
    g2d::LabelTTF* timeLabel = addText(page, countdown, 10, g2d::Point(300, top - 10), kRightMiddle, 130);
    const g2d::Point inner(125, bottom + (height - 20) / 2);
    vu::addSpriteFrame(page, "battle_ui_box_1.png", inner, 1, vu::kAlignCenter);
    const g2d::Point buttonAt(300, inner.y);
    const std::string gift = groupText("BUTTON", "MISSION_GIFT");
    if (reward == nullptr) {
        addText(page, battleText("REWARD_DES2"), 10, inner, vu::kAlignCenter, 150);
        // Same place and tag as the live button, but with no target or handler, so a press claims
        // nothing.
        GameData::addDisableButton(page, gift, nullptr, nullptr, buttonAt, 2, kRightMiddle,
                                   kPageTouchPriority, false)
            ->setTag(tag);
        return timeLabel;
    }
    g2d::Node* items = g2d::Node::create();
    g2d::Point next(0, 0);
    const std::string prefixes[] = {"", "+", groupText("WORLDBOSS", "WORLDBOSS_OR")};
    // Paired by index with the prefixes, so a row reads first reward + second reward, or the lucky
    // one.
    const int kinds[][2] = {{reward->reward, reward->reward_num},
                            {reward->reward_1, reward->reward_num_1},
                            {reward->lucky_type, reward->lucky_num}};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        // A type of 0 or less means there is no such reward. drawItem returns where the next item
        // begins, so each one starts at the end of the one before and the last point gives the
        // row's width.
        if (kinds[i][0] > 0)
            next = SceneBattleReward::drawItem(items, kinds[i][0], kinds[i][1], prefixes[i], next, 100);
    }
    const float width = next.x;
    items->setContentSize(g2d::Size(width, 0));
    // Too wide a row is squeezed: at width 200 the scale is 185 / 200 = 0.925 and the left edge is
    // 125 - 92.5 = 32.5. A row 100 wide keeps its scale and starts at 75. An empty row has width 0
    // and is never divided by.
    const float scale = width > kRewardRowWidth ? kRewardRowWidth / width : 1.0f;
    items->setScaleX(scale);
    items->setPosition(g2d::Point(inner.x - width * scale / 2, inner.y));
    page->addChild(items, 2);
    GameData::addBlueButton(page, gift, this, menu_selector(SceneBattle::cbReceiveReward), buttonAt, 2,
                            kRightMiddle, kPageTouchPriority, false)
        ->setTag(tag);
    return timeLabel;
}

void SceneBattle::addRules(g2d::Node* page) {
    const float windowWidth = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    vu::addLabel(page, vu::formatText("%s\n\n%s", battleText("WARNING_DES1"), battleText("WARNING_DES2")),
                 nullptr, 11, vu::kWhite, g2d::Point(kCentre, 413 - 70), g2d::Size(windowWidth - 30, 140),
                 g2d::TextHAlignment::CENTER, 2, vu::kAlignCenter);
    vu::addSpriteFrame(page, "spliter.png", g2d::Point(kCentre, 283), 1, vu::kAlignCenter);
    struct Rule {
        const char* key;
        float top;
        float height;
    };
    // The three descriptions follow one another without a gap: 251 - 60 = 191 and 191 - 60 = 131.
    // The last one ends at 71, above the buttons at y 39.
    const Rule rules[] = {
        {"BASIC_RULE", 273, 20}, {"RULE_DES1", 251, 60}, {"RULE_DES2", 191, 60}, {"RULE_DES3", 131, 60}};
    for (const Rule& rule : rules) {
        vu::addLabel(page, battleText(rule.key), nullptr, 11, vu::kWhite,
                     g2d::Point(kCentre, rule.top - rule.height / 2),
                     g2d::Size(windowWidth - 20, rule.height), g2d::TextHAlignment::CENTER, 2,
                     vu::kAlignCenter);
    }
    GameData::addBlueButton(page, battleText("DETAIL"), this, menu_selector(SceneBattle::cbDetail),
                            g2d::Point(kCentre - 55, 39), 2, vu::kAlignCenter, kPageTouchPriority, false);
    GameData::addBlueButton(page, groupText("RANKING", "RANKING"), this,
                            menu_selector(SceneBattle::cbPlayerRanking), g2d::Point(kCentre + 55, 39), 2,
                            vu::kAlignCenter, kPageTouchPriority, false);
}

// --- countdowns -----------------------------------------------------------------------------------------

void SceneBattle::updateRemainTime(float /*dt*/) {
    BattleMyInfoReward& rewards = BattleModel::inst().existReward;
    // Needs both a time and a label; before the first draw the labels are null and the count
    // stands still. At zero tickSecond leaves it there and the text stays at 00:00:00.
    if (rewards.dailyLeftTime && dailyTime_) {
        BattleTime& t = *rewards.dailyLeftTime;
        BattleCountdown::tickSecond(t.leftDays, t.leftHours, t.leftMinutes, t.leftSeconds);
        dailyTime_->setString(dailyCountdownText(&t));
    }
    if (rewards.weeklyLeftTime && weeklyTime_) {
        BattleTime& t = *rewards.weeklyLeftTime;
        BattleCountdown::tickSecond(t.leftDays, t.leftHours, t.leftMinutes, t.leftSeconds);
        weeklyTime_->setString(weeklyCountdownText(&t));
    }
}

// --- buttons --------------------------------------------------------------------------------------------

void SceneBattle::cbAttack(g2d::Ref* /*sender*/) {
    if (AccountModel::inst().level >= kLowestAttackLevel) {
        ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneBattleReady", 0));
        return;
    }
    PopupDialog::addOKDialog(this, groupText("COMMON", "NOTICE"), battleText("NOT_ENTER_UNDER_LEVEL"),
                             nullptr, nullptr);
}

void SceneBattle::cbRanking(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattleRanking::scene());
}

void SceneBattle::cbReward(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattleReward::scene());
}

void SceneBattle::cbBuyBattleCoin(g2d::Ref* /*sender*/) {
    // The mode is a static of SceneShop, not an argument to build, so it is set before the page is
    // made.
    SceneShop::mode = 2;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneShop", 0));
}

void SceneBattle::cbDetail(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("BATTLE", "BUTTON", "HELP BUTTON");
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneHelp::mode = 2;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneBattle::cbPlayerRanking(g2d::Ref* /*sender*/) {
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneRanking::mode = 0;
    ZR_ENGINE::ZR_Engine::changeScene(SceneRanking::scene());
}

void SceneBattle::cbShowGrade(g2d::Ref* /*sender*/) {
    PopupDialog* dialog =
        PopupDialog::addOKDialog(this, battleText("ACCUMULATION_WIN"), "", nullptr, nullptr);
    // The dialog has an empty body; the table is drawn straight on its background, so without one
    // there is nothing to do.
    if (dialog == nullptr || dialog->getBg() == nullptr) return;
    g2d::Sprite* background = dialog->getBg();
    // On a background 300 high the first line is at 240 - 20 = 220 and the sixth 75 lower, at 145.
    const float first = background->getContentSize().height * 0.8f - 20;
    constexpr int rows = static_cast<int>(std::size(kGradeBounds));
    for (int row = 0; row < rows; ++row) {
        const float y = first - 15.0f * static_cast<float>(row);
        // Range and name count in opposite directions: gradeRangeText takes the row, gradeName the
        // grade, so row 0 pairs the open-ended range with grade 6, DIAMOND, and row 5 ends with
        // BRONZE.
        addText(background, gradeRangeText(row), 12, g2d::Point(35, y), kLeftMiddle, 60);
        addText(background, gradeName(rows - row), 12, g2d::Point(115, y), kLeftMiddle, 110, kGradeColour);
    }
}

void SceneBattle::cbReceiveReward(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    // Checked before the loading bar goes up, since without a tag no request follows and no reply
    // would take the bar down.
    if (button == nullptr) return;
    vu::showLoadingBar(this);
    HttpRequest::Battle::getBattleReceiveReward(LoginInfoModel::inst().key, button->getTag(), this,
                                                httpcallback_selector(SceneBattle::ncbReceiveReward));
}

void SceneBattle::cbReScene(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneBattle::cbBack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPage::scene());
}

}  // namespace KRV
