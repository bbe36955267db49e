/*
 * Draws one achievement's page from the groups already held in MissionNewList and claims the
 * rewards of its clear levels. The statics AchivementID and AchivementLevel choose the group and
 * must be set before onEnter, which loads the sheets, makes the list and then has
 * showAchievementReward fill it. The rows and the claim callbacks share group_, an index into that
 * list, so a reply checks it again before writing through it. A granted claim leads on to
 * SceneReward. SetPopupAchievementClear stands apart: it puts a notice on whatever layer is
 * current and needs no page.
 */
#include "scenes/events/SceneAchievementReward.h"

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/MissionListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestMissionNew.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/MissionRows.h"
#include "scenes/events/SceneMission.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"

namespace KRV {

int SceneAchievementReward::AchivementID = 1;
int SceneAchievementReward::AchivementLevel = 1;

namespace {

constexpr float kWidth = 320;
constexpr float kHeaderFromTop = 30;
// Taken off the screen height for the list: a screen 480 high passes 330 to addList.
constexpr float kListMargin = 150;
constexpr int kButtonPriority = -128;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

// The notice dialog's receiver, a child of the layer that shows the dialog.
class AchievementNotice : public g2d::Node {
  public:
    // The static notice function has no object of its own to receive the press, so this node does.
    // It is autoreleased and must be added to a layer at once to stay alive.
    static AchievementNotice* create() { return g2d::autoreleased(new AchievementNotice()); }
    void cbGoSceneAchievement(g2d::Ref* /*sender*/) { SceneAchievementReward::goToAchievements(); }
};

}  // namespace

void SceneAchievementReward::resetStatics() {
    AchivementID = 1;
    AchivementLevel = 1;
}

SceneAchievementReward* SceneAchievementReward::create() {
    return initialisedScreen(new SceneAchievementReward(), kName);
}

g2d::Scene* SceneAchievementReward::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneAchievementReward::scene);
}

void SceneAchievementReward::onEnter() {
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    for (const char* sheet : {"common.plist", "quest.plist", "banner.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Comes after the sheets are loaded and before showAchievementReward, whose rows are pushed
    // into list_.
    list_ = EventRows::addList(this, kListY, screenHeight() - kListMargin, 5);
    showAchievementReward();
    GameData::getInstance()->setPrevPage(kName, 0);
}

// A group is recognised by its first entry's number, and it also has to hold the asked level;
// otherwise the search goes on to later groups. Empty groups are skipped before front() is read.
int SceneAchievementReward::findGroup(int number, int level) {
    const auto& groups = MissionNewList::inst().groups;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].empty() || groups[g].front().number != number) continue;
        for (const MissionNewInfoModel& entry : groups[g])
            if (entry.lv == level) return static_cast<int>(g);
    }
    return -1;
}

SceneAchievementReward::LevelButton SceneAchievementReward::levelButton(const MissionNewInfoModel& level) {
    if (level.clear) return level.reward_receive ? LevelButton::Done : LevelButton::GetReward;
    return level.count > 0 ? LevelButton::Doing : LevelButton::Todo;
}

// Returns the box rather than the header node, because showAchievementReward looks for the name
// label among the box's children and adds the info line to it.
g2d::Node* SceneAchievementReward::addHeader() {
    g2d::Node* header = g2d::Node::create();
    addChild(header, 1);
    g2d::Sprite* shadow =
        vu::addSpriteFrame(header, "list_shadow_long.png",
                           g2d::Point(kWidth / 2, screenHeight() - kHeaderFromTop), 0, vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    shadow->setScaleY(1.5f);
    g2d::Sprite* box = vu::addSpriteFrame(
        header, "box_glass.png",
        g2d::Point(ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2, screenHeight() - kHeaderFromTop), 1,
        vu::kAlignTop | vu::kAlignHCenter);
    const g2d::Size size = box->getContentSize();
    vu::addSpriteFrame(box, "quest_trophy.png", g2d::Point(30, size.height / 2), 1, vu::kAlignCenter);
    g2d::LabelTTF* name =
        vu::addLabel(box, vu::text("ACHIEVEMENT", "ACHIEVEMENT_NAME" + std::to_string(AchivementID)), nullptr,
                     14, vu::kOrange, g2d::Point(size.width / 2 + 25, size.height), 1, vu::kAlignCenter);
    MissionRows::shrinkTo(name, 210);
    return box;
}

void SceneAchievementReward::showAchievementReward() {
    g2d::Node* box = addHeader();
    // Both vectors hold plain button pointers, so the old ones go before new rows are drawn.
    claims_.clear();
    levelButtons_.clear();
    group_ = findGroup(AchivementID, AchivementLevel);
    const g2d::Size size = box->getContentSize();
    g2d::LabelTTF* name = nullptr;
    // The name is the box's only label at this point; the info line is added further down, and
    // searching after that could find the wrong one.
    for (g2d::Node* child : box->getChildren())
        if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) name = label;
    // With no matching group the page is just the name, centred in the box. The negative group_
    // also makes cbRequestReward do nothing.
    if (group_ < 0) {
        if (name) name->setPositionY(size.height / 2);
        return;
    }
    const auto& levels = MissionNewList::inst().groups[static_cast<std::size_t>(group_)];
    // findGroup matched AchivementLevel in this group, so the loop does meet that level and the 0
    // is replaced by its target count.
    int maxCount = 0;
    for (const MissionNewInfoModel& entry : levels)
        if (entry.lv == AchivementLevel) maxCount = entry.maxCount;
    g2d::LabelTTF* info = vu::addLabel(
        box,
        vu::formatText(vu::text("ACHIEVEMENT", "ACHIEVEMENT_INFO" + std::to_string(AchivementID)), maxCount),
        nullptr, 12, vu::kWhite, g2d::Point(size.width / 2 + 25, 0), 1, vu::kAlignCenter);
    MissionRows::shrinkTo(info, 210);
    const float pair = (name->getContentSize().height + info->getContentSize().height) / 2;
    name->setPositionY(size.height / 2 + pair + 3 - name->getContentSize().height / 2);
    info->setPositionY(size.height / 2 + pair - 18 - info->getContentSize().height / 2);
    for (std::size_t row = 0; row < levels.size(); ++row) addLevelRow(levels[row], static_cast<int>(row));
}

// Lays the row out downwards from y0, which is 15 below the top: check box and level text, the bar
// 20 lower, the reward text 40 lower, and the button at the right 30 lower. If the box picture is
// not in the cache, height is 0.
void SceneAchievementReward::addLevelRow(const MissionNewInfoModel& level, int row) {
    g2d::Sprite* picture = SheetPictures::cachedFrame("box_common.png");
    const float height = picture ? picture->getContentSize().height : 0;
    vu::TableNode* node = vu::TableNode::create();
    node->setContentSize(g2d::Size(kWidth, height));
    vu::addSpriteFrame(node, "box_common.png", g2d::Point(kWidth / 2, height), 0,
                       vu::kAlignTop | vu::kAlignHCenter);
    // Cut to whole points: a height of 100.5 gives 85, not 85.5.
    const float y0 = static_cast<float>(static_cast<int>(height - 15));
    vu::addSpriteFrame(node, "banner_checkbox_big.png", g2d::Point(8, y0), 1, kLeftMiddle);
    if (level.clear)
        vu::addSpriteFrame(node, "banner_check.png", g2d::Point(17, y0 + 2), 2, vu::kAlignCenter);
    MissionRows::shrinkTo(vu::addLabel(node, MissionRows::levelText(level), nullptr, 11, vu::kWhite,
                                       g2d::Point(35, y0), 1, kLeftMiddle),
                          232);
    MissionRows::addProgressBar(node, 15, y0 - 20, level);
    MissionRows::shrinkTo(vu::addLabel(node, MissionRows::rewardText(level), nullptr, 11, vu::kWhite,
                                       g2d::Point(15, y0 - 40), 1, kLeftMiddle),
                          180);
    const g2d::Point at(kWidth - 45, y0 - 30);
    vu::Button* button = nullptr;
    // Only the GetReward button gets a target and selector; the other three just show the level's
    // state.
    switch (levelButton(level)) {
        case LevelButton::GetReward:
            button = GameData::addBlueButton(node, vu::text("ACHIEVEMENT", "ACHIEVEMENT_GETREWARD"), this,
                                             menu_selector(SceneAchievementReward::cbRequestReward), at, 1,
                                             vu::kAlignCenter, kButtonPriority, false);
            // The row is the level's index in the group, not its lv, so cbRequestReward can look
            // the level up again and ncbRequestReward can mark it.
            claims_.push_back({button, row});
            break;
        case LevelButton::Done:
            button = GameData::addDisableButton(node, vu::text("ACHIEVEMENT", "ACHIEVEMENT_DONE"), nullptr,
                                                nullptr, at, 1, vu::kAlignCenter, kButtonPriority, false);
            break;
        case LevelButton::Doing:
            button = GameData::addRedButton(node, vu::text("ACHIEVEMENT", "ACHIEVEMENT_DOING"), nullptr,
                                            nullptr, at, 1, vu::kAlignCenter, kButtonPriority, false);
            break;
        case LevelButton::Todo:
            button = GameData::addDisableButton(node, vu::text("ACHIEVEMENT", "ACHIEVEMENT_TODO"), nullptr,
                                                nullptr, at, 1, vu::kAlignCenter, kButtonPriority, false);
            break;
    }
    // One button per row in row order, whatever its state, unlike claims_, which holds the reward
    // buttons alone.
    levelButtons_.push_back(button);
    list_->push_back(node);
}

// Finds the pressed button among claims_ to learn its row. A row beyond the group's present size
// is dropped without a request, since the list can have changed after drawing.
void SceneAchievementReward::cbRequestReward(g2d::Ref* sender) {
    if (group_ < 0) return;
    const auto& levels = MissionNewList::inst().groups[static_cast<std::size_t>(group_)];
    for (const Claim& claim : claims_) {
        if (claim.button == nullptr || claim.button != sender) continue;
        if (claim.row < 0 || static_cast<std::size_t>(claim.row) >= levels.size()) return;
        // Kept for the reply, which brings back no row that this code reads.
        claimedRow_ = claim.row;
        vu::showLoadingBar(this);
        HttpRequest::MissionNew::getReward(LoginInfoModel::inst().key, AchivementID,
                                           levels[static_cast<std::size_t>(claim.row)].lv, this,
                                           httpcallback_selector(SceneAchievementReward::ncbRequestReward));
        return;
    }
}

void SceneAchievementReward::ncbRequestReward(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // After a failure the level stays unmarked and its button stays live, so the player can press
    // it again.
    if (!error.empty()) return;
    auto& groups = MissionNewList::inst().groups;
    // The list may have been replaced while the claim was away.
    if (group_ >= 0 && static_cast<std::size_t>(group_) < groups.size()) {
        auto& levels = groups[static_cast<std::size_t>(group_)];
        if (claimedRow_ >= 0 && static_cast<std::size_t>(claimedRow_) < levels.size())
            levels[static_cast<std::size_t>(claimedRow_)].reward_receive = true;
    }
    // Set before SceneReward::scene() so the mode is in place when that screen is built.
    ScenePuzzle::gameMode = 6;
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

void SceneAchievementReward::goToAchievements() {
    // The tab is handed over through a static, so it has to be set before SceneMission::scene()
    // runs.
    SceneMission::indexTab = SceneMission::kTabAchievements;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMission::scene());
}

void SceneAchievementReward::cbGoSceneAchievement(g2d::Ref* /*sender*/) {
    goToAchievements();
}

// Both early returns leave newMissionCount as it is, so a later call can still show the notice.
void SceneAchievementReward::SetPopupAchievementClear() {
    MissionNewList& missions = MissionNewList::inst();
    if (SceneTuto::saveIndexTutorial != 0 || missions.newMissionCount == 0) return;
    g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (layer == nullptr) return;
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common.plist");
    AchievementNotice* receiver = AchievementNotice::create();
    // The layer now owns the receiver, which therefore lasts as long as the dialog's target is
    // needed on that layer.
    layer->addChild(receiver);
    // newMissionCount is used as an achievement number, not a count: 7 asks for the text
    // ACHIEVEMENT_NAME7.
    PopupDialog::addConfirmDialog(
        layer, vu::text("ACHIEVEMENT", "ACHIEVEMENT_NAME" + std::to_string(missions.newMissionCount)),
        vu::text("ACHIEVEMENT", "ACHIEVEMENT_DONE_POPUP"), receiver,
        menu_selector(AchievementNotice::cbGoSceneAchievement));
    // Cleared once the dialog is up; otherwise each later call would show the same notice again.
    missions.newMissionCount = 0;
}

}  // namespace KRV
