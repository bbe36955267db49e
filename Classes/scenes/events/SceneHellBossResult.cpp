/*
 * Builds the page that tells the player how a world-boss fight went, from one server request to
 * the finished layout. Entering loads the sprite sheets, picks a boss and sends the request; the
 * reply takes the loading bar down and then lays out the page or, on an error, leaves a lone OK
 * button. The layout reads its figures from the WorldBossResult singleton, so that has to be
 * filled before the reply handler runs. The parts below the boss panel share one layer whose
 * origin is the window's middle, and the rank-reward part hands down the height at which the
 * attendance track starts.
 */
#include "scenes/events/SceneHellBossResult.h"

#include <algorithm>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/RewardKinds.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/WorldBossPages.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/StrokeLabel.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr const char* kGroup = "WORLDBOSS";
constexpr int kCentre = vu::kAlignCenter;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
constexpr int kRightTop = vu::kAlignRight | vu::kAlignTop;
constexpr int kRightBottom = vu::kAlignRight | vu::kAlignBottom;

std::string bossText(const char* key) {
    return vu::text(kGroup, key);
}

// Heights are given as offsets from the window's middle, so the layout stays centred on taller and
// shorter windows alike.
float halfHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height / 2;
}

std::string comma(std::int64_t value) {
    return GameData::convertToNumberComma(value);
}

// How far a box's picture sits below the track beyond its place in the record.
float pictureDrop(int kind) {
    switch (kind) {
        case 6:
        case 11:
        case 18:
        case 25:
            return 1;
        case 14:
        case 16:
        case 19:
        case 21:
            return 3;
        default:
            return 0;
    }
}

// addBoxRewards moves the picture and count of this kind one point to the right.
constexpr int kHeartKind = 9;

}  // namespace

SceneHellBossResult* SceneHellBossResult::create() {
    return initialisedScreen(new SceneHellBossResult(), kName);
}

g2d::Scene* SceneHellBossResult::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneHellBossResult::scene);
}

SceneHellBossResult::~SceneHellBossResult() = default;

// Both the rank lines and the attendance boxes word their rewards through here, so one kind reads
// the same in either place.
std::string SceneHellBossResult::getRewardString(int kind, int value) {
    return RewardKinds::rewardText(kind, value);
}

std::string SceneHellBossResult::getRewardCard(int code) {
    return RewardKinds::gradeText(code, RewardKinds::GradeForm::Short);
}

// The pointer leads into the model's own list, so it holds only while that list is unchanged;
// callers ask again instead of keeping it across a request.
const WorldBossListNodeModel* SceneHellBossResult::resultBoss() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    if (!bosses.prevBoss.empty()) return &bosses.prevBoss.front();
    return bosses.currentBoss.empty() ? nullptr : &bosses.currentBoss.front();
}

void SceneHellBossResult::onEnter() {
    // The sheets must be in the frame cache before the layout asks for pictures by frame name.
    for (const char* sheet :
         {"reward.plist", "common.plist", "hellgate.plist", "hellboss.plist", "unit.plist", "shop.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneTabMenuBase::onEnter();
    // cbBack brings the tab menu back, so another way out of this screen would have to do the
    // same.
    hideTabMenu();
    // Null until a reply has been laid out, which is also what getPage returns in the meantime.
    page_ = nullptr;
    const WorldBossListNodeModel* boss = resultBoss();
    // With no boss there is no ver or tableid to ask about, so no request goes out and the loading
    // bar is never raised.
    if (boss == nullptr) {
        addOkOnly();
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::WorldBoss::getResult(LoginInfoModel::inst().key, boss->ver, boss->tableid, this,
                                      httpcallback_selector(SceneHellBossResult::ncbGetResult));
}

void SceneHellBossResult::onExit() {
    SceneTabMenuBase::onExit();
}

// The reply's JSON is not read here. The bar comes down before the error check, so success and
// failure both clear it.
void SceneHellBossResult::ncbGetResult(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        // Nothing to show, but the way back stays.
        addOkOnly();
        return;
    }
    appearHellMonster();
}

// The button hangs on the screen itself and not on page_, which is still null in both cases that
// lead here.
void SceneHellBossResult::addOkOnly() {
    GameData::addBlueButton(this, vu::text("COMMON", "OK"), this, menu_selector(SceneHellBossResult::cbBack),
                            g2d::Point(160, halfHeight()), 1, kCentre, kButtonTouchPriority, true);
}

void SceneHellBossResult::appearHellMonster() {
    const WorldBossListNodeModel* boss = resultBoss();
    if (boss == nullptr) return;
    // The page comes first because addTitle and addBossPanel attach their nodes to it.
    page_ = g2d::Node::create();
    addChild(page_, 1);
    addTitle();
    addBossPanel(*boss);
    g2d::Node* layer = g2d::Node::create();
    // From here on, y values on the layer count from the window's middle: 55 is 55 points above
    // it, -50 is 50 below.
    layer->setPosition(g2d::Point(0, halfHeight()));
    page_->addChild(layer, 1);
    vu::addSpriteFrame(layer, "hp_top0.png", g2d::Point(12, 55), 0, kLeftMiddle);
    // Scaled to zero width, this upper bar is invisible and only hp_top0.png shows.
    vu::addSpriteFrame(layer, "hp_top1.png", g2d::Point(20, 55), 1, kLeftMiddle)->setScaleX(0);
    vu::addSpriteFrame(layer, "ui_rl.png", g2d::Point(160, 30), 0, kCentre);
    vu::addLabel(layer, vu::formatText(bossText("JOIN_PLAYERS"), comma(WorldBossResult::inst().totalUsers)),
                 nullptr, 10, vu::kGrey, g2d::Point(220, 30), 1, kRightMiddle);
    addStanding(layer);
    g2d::Node* separator = addTotalTime(layer);
    // The inner call runs first: it draws the rank rewards and returns the y of the lowest line
    // slot, from which the track is placed.
    addAttendanceTrack(layer, addRankRewards(layer));
    // As a child of the separator, which sits at -50, the button lands near -200 on the layer.
    // That clears the track, whose lowest position is -160.
    GameData::addBlueButton(
        separator, vu::text("COMMON", "OK"), this, menu_selector(SceneHellBossResult::cbBack),
        g2d::Point(separator->getContentSize().width / 2, -150), 1, kCentre, kButtonTouchPriority, true);
}

void SceneHellBossResult::addTitle() {
    g2d::Sprite* bar =
        vu::addSpriteFrame(page_, "hellgatebox_bottom.png", g2d::Point(160, halfHeight() + 205), 2, kCentre);
    const g2d::Size size = bar->getContentSize();
    g2d::LabelTTF* title = vu::addLabel(bar, bossText("RESULT_HELLBOSS"), nullptr, 24, vu::kRed,
                                        g2d::Point(size.width / 2, size.height / 2), 1, kCentre);
    EventRows::fitWidth(title, 280);
}

void SceneHellBossResult::addBossPanel(const WorldBossListNodeModel& boss) {
    g2d::Sprite* panel =
        vu::addSpriteFrame(page_, "hell_boss_bg.png", g2d::Point(160, halfHeight() + 120), 1, kCentre);
    const g2d::Size size = panel->getContentSize();
    // The id is padded to three digits, so boss 7 uses hell_boss_ill_007.png. A new boss needs a
    // frame named to match.
    vu::addSpriteFrame(panel, vu::formatText("hell_boss_ill_%03d.png", boss.id), g2d::Point(3, 4), 0,
                       vu::kAlignLeft | vu::kAlignBottom);
    if (boss.id >= 10)
        vu::addSpriteFrame(panel, "hellboss_ba_special.png", g2d::Point(3.5f, size.height - 3.5f), 1,
                           vu::kAlignLeft | vu::kAlignTop);
    // Both pictures share this point; their z-orders, 1 and 2, keep the image above its
    // background.
    const g2d::Point mark(size.width / 2 - 60, size.height / 2 + 5);
    vu::addSpriteFrame(panel, "boss_clear_mini_bg.png", mark, 1, kCentre);
    vu::addSpriteFrame(panel, "boss_clear_mini_img.png", mark, 2, kCentre);
    vu::addLabelWithStroke(panel, boss.name(), nullptr, 20, vu::kBlack, vu::kWhite,
                           g2d::Point(size.width - 5, size.height - 5), 2, kRightTop);
    GameData::addBlueButton(panel, vu::text("HELLGATE", "VIEW_REWARD"), this,
                            menu_selector(SceneHellBossResult::cbReward), g2d::Point(size.width - 45, 40), 2,
                            kCentre, kButtonTouchPriority, true);
}

void SceneHellBossResult::addStanding(g2d::Node* layer) {
    const WorldBossResult& result = WorldBossResult::inst();
    // A player with a block score but no final result gets a notice in place of the ranks, and no
    // ranking button. Without a block score the rows are drawn even though the result is not
    // final.
    if (!result.hasFinalResult && result.blockScore != 0) {
        vu::addLabel(layer, bossText("CALC_RESULT"), nullptr, 10, vu::kGrey, g2d::Point(160, -10), 1,
                     kCentre);
        return;
    }
    vu::addLabel(layer, bossText("DAMAGE"), nullptr, 10, vu::kGrey, g2d::Point(20, 12), 1, kLeftMiddle);
    vu::addLabel(layer, bossText("BLOCKEN_BLOCK"), nullptr, 10, vu::kGrey, g2d::Point(20, -6), 1,
                 kLeftMiddle);
    const std::pair<int, int> rows[] = {{result.damageRank, result.damageScore},
                                        {result.blockRank, result.blockScore}};
    // Starting at 12 and stepping down by 18 puts the two rows at 12 and -6, level with the
    // captions added above. Change both together.
    float y = 12;
    for (const auto& [place, score] : rows) {
        SceneHellGateOpen::addLabelsLeftwards(layer, 220, y,
                                              SceneHellGateOpen::standingParts(place, score, true));
        y -= 18;
    }
    GameData::addBlueButton(layer, bossText("VIEW_RANK"), this, menu_selector(SceneHellBossResult::cbRanking),
                            g2d::Point(265, 0), 2, kCentre, kButtonTouchPriority, true);
}

g2d::Node* SceneHellBossResult::addTotalTime(g2d::Node* layer) {
    const WorldBossResult& result = WorldBossResult::inst();
    g2d::Sprite* separator = vu::addSpriteFrame(layer, "ui_rl.png", g2d::Point(160, -50), 0, kCentre);
    vu::addLabel(layer, bossText("TOTAL_TIME"), nullptr, 10, vu::kGrey, g2d::Point(20, -50), 1, kLeftMiddle);
    // Days are folded into the hours: 2 days, 3 hours and 15 minutes is passed as 51 and 15.
    vu::addLabel(layer,
                 vu::formatText(bossText("TOTAL_TIME_DISPLAY"), result.hour + 24 * result.day, result.minute),
                 nullptr, 10, vu::kGrey, g2d::Point(300, -50), 1, kRightMiddle);
    // Returned so that the caller can hang the OK button on it.
    return separator;
}

// Draws up to two reward lines and returns the y that addAttendanceTrack measures from.
float SceneHellBossResult::addRankRewards(g2d::Node* layer) {
    const WorldBossResult& result = WorldBossResult::inst();
    // One centred note replaces both lines. A block score of zero picks the NO_PLAY text, any
    // other score the WB_GIFT_DES one.
    if (!result.hasFinalResult) {
        vu::addLabel(layer, bossText(result.blockScore == 0 ? "NO_PLAY" : "WB_GIFT_DES"), nullptr, 10,
                     vu::kGrey, g2d::Point(160, -90), 1, kCentre);
        return -100;
    }
    // A type of 0 means that standing has no line. If only the block line exists it moves up to
    // -80 and the track follows: its separator is then at -110 instead of -130. With a damage line
    // the lower slot stays reserved, whether or not it is filled.
    const bool damageLine = result.finalDamageType != 0;
    if (damageLine)
        addRankLine(layer, -80, "RESULT_DAMAGE_RANK", "RESULT_DAMAGE_TOP", result.finalDamageType,
                    result.finalDamageRank, result.finalDamageReward);
    if (result.finalBlockType != 0)
        addRankLine(layer, damageLine ? -100 : -80, "RESULT_BLOCK_RANK", "RESULT_BLOCK_TOP",
                    result.finalBlockType, result.finalBlockRank, result.finalBlockReward);
    return damageLine ? -100 : -80;
}

void SceneHellBossResult::addRankLine(g2d::Node* layer, float y, const char* rankKey, const char* topKey,
                                      int type, int rank,
                                      const std::optional<WorldBossRewardNodeModel>& reward) {
    // Types 1 and 2 take the rank wording and other types the top wording; the same number is
    // formatted into either.
    g2d::LabelTTF* caption =
        vu::addLabel(layer, vu::formatText(bossText(type == 1 || type == 2 ? rankKey : topKey), rank),
                     nullptr, 10, vu::kGrey, g2d::Point(126, y), 1, kRightMiddle);
    EventRows::fitWidth(caption, 123);
    // Without a reward record the line is its caption alone.
    if (!reward) return;
    // Gems read leftwards from their icon at 161: the amount ends at 153, and the other reward
    // starts at 165. A line with both reads as amount, icon, plus sign, reward.
    const bool gem = reward->gem >= 1;
    if (gem) {
        vu::addSpriteFrame(layer, "icon_gem.png", g2d::Point(161, y), 1, kCentre)->setScale(0.5f);
        vu::addLabel(layer, vu::formatText("%d", reward->gem), nullptr, 10, vu::kOrange, g2d::Point(153, y),
                     1, kRightMiddle);
    }
    // This also drops the lucky half, which is shown only as the alternative to a main reward.
    if (reward->reward < 1) return;
    // The plus sign is there only when gems stand in front of it.
    std::string text = gem ? " + " : "";
    text += getRewardString(reward->reward, reward->reward_num);
    if (reward->lucky_type != 0)
        text += vu::formatText(" %s ", bossText("WORLDBOSS_OR")) +
                getRewardString(reward->lucky_type, reward->lucky_num);
    g2d::LabelTTF* label =
        vu::addLabel(layer, text, nullptr, 10, vu::kOrange, g2d::Point(165, y), 1, kLeftMiddle);
    // Starting at 165, a width of 145 ends the text at 310.
    EventRows::fitWidth(label, 145);
}

void SceneHellBossResult::addAttendanceTrack(g2d::Node* layer, float y) {
    const WorldBossResult& result = WorldBossResult::inst();
    g2d::Sprite* line = vu::addSpriteFrame(layer, "ui_rl.png", g2d::Point(160, y - 30), 0, kCentre);
    vu::addLabel(line, bossText("WORLDBOSS_ATTACK_COUNT_REWARD"), nullptr, 10, vu::kGrey,
                 g2d::Point(20, line->getContentSize().height / 2), 1, kLeftMiddle);
    g2d::Sprite* track =
        vu::addSpriteFrame(layer, "hell_boss_box_back.png", g2d::Point(160, y - 60), 1, kLeftMiddle);
    const g2d::Size size = track->getContentSize();
    // The track's width is known only once the sprite exists, so it is added at 160 and then moved
    // left by half its width. The left anchor stays, which centres the track on 160.
    track->setPosition(g2d::Point(160 - size.width / 2, y - 60));
    g2d::Sprite* bar =
        vu::addSpriteFrame(track, "hell_boss_box_red.png", g2d::Point(2, size.height / 2), 1, kLeftMiddle);
    const int maximum = result.maxpoint;
    // The bar is anchored on its left, so scaling fills it from left to right: 30 of 40 points
    // gives 0.75. The clamp keeps surplus points from running past the track, and a maximum of
    // zero gives an empty bar instead of a division by zero.
    bar->setScaleX(
        maximum > 0
            ? std::clamp(static_cast<float>(result.userpoint) / static_cast<float>(maximum), 0.0f, 1.0f)
            : 0.0f);
    // The content size ignores the scale just set, so this is the full bar's width and the marks
    // do not move with the player's points.
    const float width = bar->getContentSize().width;
    const auto& rows = result.attendanceRewards;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The 2 added is the bar's own inset in the track. With a width of 200 and a maximum of
        // 40, a reward at 20 points is marked at 102.
        const float markX =
            maximum > 0 ? static_cast<float>(rows[i].reward_pt) * width / static_cast<float>(maximum) + 2 : 2;
        // The last row gets its rewards but no divider.
        if (i + 1 < rows.size())
            vu::addSpriteFrame(track, "hell_boss_box_over.png", g2d::Point(markX, size.height / 2), 2,
                               kCentre);
        addBoxRewards(track, markX, rows[i]);
    }
    // The counter shows the points unclamped, so it can read 45/40 beside a full bar.
    vu::addLabel(track, vu::formatText("%d/%d", result.userpoint, maximum), nullptr, 9, vu::kGrey,
                 g2d::Point(size.width - 2, size.height + 1), 2, kRightBottom);
}

// The record's rewards read left to right and end at the mark: the lucky one right-aligned there, the
// main one to its left. Each picture sits 10 points lower than the one before it, so two counts under
// one mark stay apart.
void SceneHellBossResult::addBoxRewards(g2d::Node* track, float markX, const WorldBossAttendanceRow& row) {
    // A kind of 0 marks a piece of plain text, such as the word that joins two rewards; otherwise
    // text stays empty and the kind decides what is drawn.
    struct Entry {
        int kind;
        int count;
        std::string text;
    };
    std::vector<Entry> entries = {{row.reward, row.reward_num, ""}};
    if (row.lucky_type != 0) {
        entries.push_back({0, 0, vu::formatText(" %s ", bossText("WORLDBOSS_OR"))});
        entries.push_back({row.lucky_type, row.lucky_num, ""});
    }
    // Pictures are counted beforehand because the loop below runs right to left, while their depth
    // is numbered from the left.
    int pictures = 0;
    for (const Entry& entry : entries) {
        if (entry.kind != 0 &&
            RewardKinds::bossBoxPreview(entry.kind).mode == RewardKinds::PreviewMode::Picture)
            ++pictures;
    }
    // x is the right-hand edge still free; a piece that takes up room moves it left by its width.
    float x = markX;
    const float textY = -6;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const RewardKinds::Preview& preview = RewardKinds::bossBoxPreview(it->kind);
        if (it->kind != 0 && preview.mode == RewardKinds::PreviewMode::Picture) {
            // Lowered before use, so the leftmost picture gets 0. With two pictures the right one
            // sits at -20 and the left one at -10, each less its pictureDrop: a right-hand one of
            // kind 14 would be at -23.
            --pictures;
            const float shiftX = it->kind == kHeartKind ? 1 : 0;
            const float pictureY = -10 - 10 * static_cast<float>(pictures) - pictureDrop(it->kind);
            // The last entry's count runs on right of the mark; an earlier one keeps its own room right of
            // its picture, so the entry after it stays readable.
            const bool last = it == entries.rbegin();
            g2d::LabelTTF* count =
                vu::addLabel(track, vu::formatText("%d", it->count), nullptr, 9, vu::kYellow,
                             g2d::Point(x + shiftX, pictureY), 3, last ? kLeftMiddle : kRightMiddle);
            // The last count lies right of the mark and takes no room on the left, so x moves only
            // for earlier ones. This must happen before the picture is placed, or the two would
            // overlap.
            if (!last) x -= count->getContentSize().width;
            g2d::Sprite* picture = vu::addSpriteFrame(track, preview.frame, g2d::Point(x + shiftX, pictureY),
                                                      3, vu::kAlignRight | vu::kAlignMiddle);
            picture->setScale(preview.scale);
            // The content size is unscaled, hence the multiplication to get the width really
            // covered.
            x -= picture->getContentSize().width * preview.scale;
            continue;
        }
        // The joining word passes through as it is, and wording kinds get their reward text. A
        // kind with neither picture nor wording leaves the text empty and takes no room.
        std::string text = it->text;
        if (it->kind != 0 && preview.mode == RewardKinds::PreviewMode::Wording)
            text = getRewardString(it->kind, it->count);
        if (text.empty()) continue;
        g2d::LabelTTF* label =
            vu::addLabel(track, text, nullptr, 9, vu::kYellow, g2d::Point(x, textY), 3, kRightMiddle);
        x -= label->getContentSize().width;
    }
}

void SceneHellBossResult::cbReward(g2d::Ref* /*sender*/) {
    const WorldBossListNodeModel* boss = resultBoss();
    // The page to come back to is recorded before the reward screen is opened.
    GameData::getInstance()->setPrevPage(kName, 0);
    WorldBossPages::openRewards(kName, boss ? boss->tableid : 0);
}

void SceneHellBossResult::cbRanking(g2d::Ref* /*sender*/) {
    const WorldBossListNodeModel* boss = resultBoss();
    GameData::getInstance()->setPrevPage(kName, 0);
    // The ranking is chosen by ver, whereas the rewards are chosen by tableid; 0 stands in when
    // the list holds no boss.
    WorldBossPages::openRanking(kName, boss ? boss->ver : 0);
}

void SceneHellBossResult::cbBack(g2d::Ref* /*sender*/) {
    // Undoes the hideTabMenu call made on entering, before the scene changes.
    showTabMenu();
    ZR_ENGINE::ZR_Engine::changeScene(SceneHellGate::scene());
}

}  // namespace KRV
