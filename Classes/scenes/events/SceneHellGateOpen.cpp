// The gate screen's set-up, its entrance, the world boss's standing, the reward preview and the party.
#include "scenes/events/SceneHellGateOpen.h"

#include <algorithm>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Sound.h"
#include "Engine/ZR_Sprite.h"
#include "battle/ScenePuzzle.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/RewardKinds.h"
#include "scenes/events/SceneHellGate.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/StrokeLabel.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

// Builds the attack screen for either a gate monster or the world boss, chosen by the static
// stateHellGate, which has to be set before onEnter runs. onEnter loads the picture sheets and
// clears what an earlier opening left, then either shows a denial dialog or passes control to
// appearHellMonster. That method adds the pieces off screen, scaled to zero or transparent, and
// delayed actions bring them in over about two seconds. State 5 reads the world boss list, state 4
// the raid list at SceneHellGate::selectedStage, and other states the RaidListGameModel singleton.
// Party nodes and frames are kept by slot, so refreashParty can recolour them without building
// them again.
int SceneHellGateOpen::stateHellGate = 0;

namespace {

constexpr int kCentre = vu::kAlignCenter;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
constexpr int kRightTop = vu::kAlignRight | vu::kAlignTop;
constexpr int kLeftBottom = vu::kAlignLeft | vu::kAlignBottom;
constexpr int kFigureSheet = 1;
constexpr float kEntranceSeconds = 2.0f;

g2d::Size window() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE;
}

// The wait is part of the returned sequence, so the caller can run it straight away and still run
// other actions on the same node in parallel.
g2d::FiniteTimeAction* after(float seconds, g2d::FiniteTimeAction* action) {
    return g2d::Sequence::create(g2d::DelayTime::create(seconds), action);
}

// States 0 and 4 both fall to the default key. The key for state 5 belongs to the WORLDBOSS text
// table and the others to HELLGATE, so the caller has to pick the table to match.
const char* titleKey(int state) {
    switch (state) {
        case 1:
            return "HELLGATE_OPEN";
        case 2:
            return "HELLGATE_NEXT";
        case 3:
            return "HELLGATE_RETRY";
        case 5:
            return "WORLDBOSS_ATTACK";
        default:
            return "HELLGATE_ATTACK";
    }
}

// State 5 is mapped to 4 because its own title key is not a HELLGATE key. State 3 gives
// HELLGATE_RETRY_DES, while 4 and 5 both give HELLGATE_ATTACK_DES.
std::string descriptionKey(int state) {
    return std::string(titleKey(state == 5 ? 4 : state)) + "_DES";
}

// A maximum of zero or less gives an empty bar instead of a division by zero. The clamp keeps a
// bar inside its frame: 150 of 100 gives 1, and a negative value gives 0.
float widthScale(std::int64_t value, std::int64_t maximum) {
    if (maximum <= 0) return 0;
    return std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.0f, 1.0f);
}

std::string comma(std::int64_t value) {
    return GameData::convertToNumberComma(value);
}

}  // namespace

// Parts are given from right to left. x is the right edge of the next label and moves left by the
// part's gap before drawing and by the label's width after, so a gap lies to the right of its own
// part. From x 220, a part with gap 5 and width 30 ends at 215 and leaves x at 185.
void SceneHellGateOpen::addLabelsLeftwards(g2d::Node* parent, float x, float y,
                                           const std::vector<LeftwardPart>& parts) {
    for (const LeftwardPart& part : parts) {
        x -= part.gap;
        g2d::LabelTTF* label =
            vu::addLabel(parent, part.text, nullptr, 10, part.colour, g2d::Point(x, y), 1, kRightMiddle);
        x -= label->getContentSize().width;
    }
}

// The words come first and the score in brackets after the rank, so the line reads left to right.
std::vector<SceneHellGateOpen::LeftwardPart> SceneHellGateOpen::standingParts(std::int64_t place,
                                                                              std::int64_t score,
                                                                              bool placeStandsOut) {
    // Exactly one of the two numbers is yellow; the flag decides whether it is the place or the
    // score.
    const g2d::Color3B placeColour = placeStandsOut ? vu::kYellow : vu::kGrey;
    const g2d::Color3B scoreColour = placeStandsOut ? vu::kGrey : vu::kYellow;
    // Listed backwards for addLabelsLeftwards: place 12 with score 340 reads as the rank word, 12,
    // then (340). The two gaps of 5 separate the word from the place and the place from the
    // bracket.
    return {{")", vu::kGrey, 0},
            {comma(score), scoreColour, 0},
            {"(", vu::kGrey, 0},
            {comma(place), placeColour, 5},
            {vu::text("WORLDBOSS", "RANK"), vu::kGrey, 5}};
}

// Zero is neither 4 nor 5, so after a reset the screen would take its gate from RaidListGameModel.
void SceneHellGateOpen::resetStatics() {
    stateHellGate = 0;
}

SceneHellGateOpen* SceneHellGateOpen::create() {
    return initialisedScreen(new SceneHellGateOpen(), kName);
}

g2d::Scene* SceneHellGateOpen::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneHellGateOpen::scene);
}

SceneHellGateOpen::~SceneHellGateOpen() = default;

// The sheets have to be loaded before anything is built, since the pieces are looked up by frame
// name.
void SceneHellGateOpen::onEnter() {
    // The hub's boss and party sheets too, for a screen opened without passing the hub.
    for (const char* sheet : {"reward.plist", "common.plist", "hellgate.plist", "unit.plist",
                              "hellboss.plist", "hellgate_new.plist", "shop.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneTabMenuBase::onEnter();
    GameData::getInstance()->setPrevPage(kName, 0);
    hideTabMenu();
    // These pointers are filled only by the branches that build the matching piece. A world boss
    // has no gate clock and a gate has no special mark, so null is how other methods can tell that
    // a piece is absent.
    gateClock_ = nullptr;
    gaugeBar_ = nullptr;
    gaugeText_ = nullptr;
    specialMark_ = nullptr;
    specialClock_ = nullptr;
    figures_.fill(nullptr);
    worldBoss_ = false;
    // This array is shared with ScenePuzzle, so ids from an earlier fight are wiped here, before
    // the check below and whatever its outcome.
    ScenePuzzle::enemyCardID.fill(0);
    // This check has to come before appearHellMonster, whose helpers dereference subjectGate() and
    // subjectBoss() without testing them.
    if (subjectMissing()) {
        // A reloaded list without the chosen gate, or no boss standing: nothing to show or attack.
        PopupDialog::addOKDialog(this, vu::text("QUEST", "ATTACK_DENY"),
                                 vu::text("HELLGATE", "NOT_EXIST_HELL_MONSTER"), this,
                                 menu_selector(SceneHellGateOpen::cbBack));
        return;
    }
    appearHellMonster();
}

// The gate clock and the special attack clock are scheduled with the same selector, so this one
// call stops either.
void SceneHellGateOpen::onExit() {
    unschedule(schedule_selector(SceneHellGateOpen::tickCloseGateCounter));
    SceneTabMenuBase::onExit();
}

// The pointer belongs to the model, not to this screen, so it is fetched anew in each method
// instead of being stored. Null means there is no gate to show, which is also the answer for the
// world boss state.
const RaidListNodeModel* SceneHellGateOpen::subjectGate() const {
    if (stateHellGate == 5) return nullptr;
    if (stateHellGate != 4) return &RaidListGameModel::inst();
    const auto& raids = RaidListModel::inst().raids;
    const int index = SceneHellGate::selectedStage;
    // The chosen index may be stale after the list is reloaded. With three raids, 0 to 2 are
    // accepted, while -1 and 3 give null.
    if (index < 0 || index >= static_cast<int>(raids.size())) return nullptr;
    return raids[static_cast<std::size_t>(index)].get();
}

// Only the first boss in the list is used. The pointer leads into the model's own container, so it
// must not be held across a reload of the list.
const WorldBossListNodeModel* SceneHellGateOpen::subjectBoss() const {
    const auto& bosses = WorldBossListModel::inst().currentBoss;
    return stateHellGate == 5 && !bosses.empty() ? &bosses.front() : nullptr;
}

// In practice only states 4 and 5 can be missing their subject, because the other states use a
// singleton that exists as soon as it is asked for.
bool SceneHellGateOpen::subjectMissing() const {
    return stateHellGate == 5 ? subjectBoss() == nullptr : subjectGate() == nullptr;
}

// Null covers both a slot outside the party and a slot without a card, so callers need a single
// test.
g2d::Node* SceneHellGateOpen::getFigure(int slot) const {
    return slot >= 0 && slot < kPartySlots ? figures_[static_cast<std::size_t>(slot)] : nullptr;
}

ZR_ENGINE::ZR_Frame* SceneHellGateOpen::getFigureFrame(int slot) const {
    return slot >= 0 && slot < kPartySlots ? frames_[static_cast<std::size_t>(slot)].get() : nullptr;
}

// Runs once per entry, after onEnter has made sure that the subject exists. The order matters:
// worldBoss_ is set before the helpers that branch on it, and the panel exists before the texts
// placed on it.
void SceneHellGateOpen::appearHellMonster() {
    ZRLog::log("SceneHellGateOpen::appearHellMonster >>");
    ZRFlurry::EventLogParameter("HELLGATE", "EVENT", "HELLGATE HAPPEN");
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("hellgate_on.mp3", false);
    worldBoss_ = stateHellGate == 5;
    addTitleBox();
    g2d::Sprite* panel = addMonsterPanel();
    if (!worldBoss_) addGateTexts(panel);
    addBossName(panel);
    const RaidListNodeModel* gate = subjectGate();
    // The weak point is read only when the gate is a RaidListGameModel. For another kind of list
    // entry, or a null gate with the world boss, the cast gives null.
    const auto* fighting = dynamic_cast<const RaidListGameModel*>(gate);
    addWeakPoint(panel, worldBoss_ ? subjectBoss()->weak : (fighting ? fighting->weak : 0));
    if (worldBoss_) addBossStanding();
    // A gate without a begin time has nothing to count, so it gets neither clock nor health box.
    const bool timed = !worldBoss_ && gate && !gate->beginTime.empty();
    if (timed) addGateClockAndHealth();
    // Without the clock row, the party box and the buttons sit 10 points lower. The world boss is
    // never timed in this sense, so it always uses -10.
    const float offset = timed ? 0 : -10;
    addPartyBox(offset);
    addFlashes();
    addButtons(offset);
    if (worldBoss_) addSpecialAttack(offset);
    ZRLog::log("SceneHellGateOpen::appearHellMonster <<");
}

void SceneHellGateOpen::addTitleBox() {
    const float h = window().height;
    g2d::Sprite* box =
        vu::addSpriteFrame(this, "hellgatebox_bottom.png", g2d::Point(160, h / 2 + 405), 1, kCentre);
    // The box starts above its resting place, drops 210 and springs back 10, ending at h / 2 + 205
    // after 1.1 seconds.
    box->runAction(g2d::Sequence::create(g2d::MoveBy::create(1.0f, g2d::Vec2(0, -210)),
                                         g2d::MoveBy::create(0.1f, g2d::Vec2(0, 10))));
    const g2d::Size size = box->getContentSize();
    g2d::LabelTTF* title =
        vu::addLabel(box, vu::text(worldBoss_ ? "WORLDBOSS" : "HELLGATE", titleKey(stateHellGate)), nullptr,
                     24, vu::kRed, g2d::Point(size.width / 2, size.height / 2), 1, kCentre);
    title->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::DelayTime::create(1.0f), g2d::ScaleTo::create(0.2f, 1.2f), g2d::ScaleTo::create(1.0f, 1.0f))));
    // The world boss title stands alone; the texts from descriptionKey exist for gates.
    if (worldBoss_) return;
    g2d::LabelTTF* description =
        vu::addLabel(box, vu::text("HELLGATE", descriptionKey(stateHellGate)), nullptr, 12, vu::kGrey,
                     g2d::Point(size.width / 2, size.height / 2 - 47), 1, kCentre);
    // Hidden by scale until 1.2 seconds, just after the box has come to rest.
    description->setScale(0);
    description->runAction(after(1.2f, g2d::ScaleTo::create(0.2f, 1.0f)));
}

// The panel grows from nothing between 1.0 and 1.4 seconds. Whatever is added to it as a child
// grows with it, so the texts on it need no entrance of their own.
g2d::Sprite* SceneHellGateOpen::addMonsterPanel() {
    const float h = window().height;
    g2d::Sprite* panel = vu::addSpriteFrame(this, worldBoss_ ? "hell_boss_bg.png" : "hell_monster_bg.png",
                                            g2d::Point(160, h / 2 + (worldBoss_ ? 120 : 80)), 1, kCentre);
    panel->setScale(0);
    panel->runAction(after(1.0f, g2d::ScaleTo::create(0.4f, 1.0f)));
    const int id = worldBoss_ ? subjectBoss()->id : subjectGate()->id;
    // The id is padded to three digits: gate 7 uses boss_ill_007.png and world boss 7 uses
    // hell_boss_ill_007.png.
    vu::addSpriteFrame(panel, vu::formatText(worldBoss_ ? "hell_boss_ill_%03d.png" : "boss_ill_%03d.png", id),
                       g2d::Point(3, 4), 0, kLeftBottom);
    // World bosses with an id of 10 or more carry an extra badge in the top left corner.
    if (worldBoss_ && id > 9)
        vu::addSpriteFrame(panel, "hellboss_ba_special.png",
                           g2d::Point(3.5f, panel->getContentSize().height - 3.5f), 1,
                           vu::kAlignLeft | vu::kAlignTop);
    return panel;
}

void SceneHellGateOpen::addGateTexts(g2d::Sprite* panel) {
    const g2d::Size size = panel->getContentSize();
    const RaidListNodeModel* gate = subjectGate();
    // In states 1 and 2 the finder is the player, so the name comes from the account and not from
    // the gate.
    const bool ownFind = stateHellGate == 1 || stateHellGate == 2;
    const std::string nick = ownFind ? AccountModel::inst().nick : gate->nick;
    vu::addLabel(panel, vu::formatText("%s : %s", vu::text("HELLGATE", "HELL_REWARD_DETECTER"), nick),
                 nullptr, 12, vu::kWhite, g2d::Point(size.width - 5, size.height - 30), 2, kRightTop);
    const bool gradeOne = RaidListModel::inst().getBossGrade(gate->id) == 1;
    vu::addLabel(panel, vu::text("HELLREWARD", gradeOne ? "REWARD_TITLE_1" : "REWARD_TITLE_2"), nullptr, 12,
                 vu::kYellow, g2d::Point(size.width - 10, 50), 2, kRightMiddle);
}

void SceneHellGateOpen::addBossName(g2d::Sprite* panel) {
    const g2d::Size size = panel->getContentSize();
    std::string text;
    if (worldBoss_) {
        text = subjectBoss()->name();
        GameData::addBlueButton(panel, vu::text("HELLGATE", "VIEW_REWARD"), this,
                                menu_selector(SceneHellGateOpen::cbReward), g2d::Point(size.width - 45, 40),
                                2, kCentre, kButtonTouchPriority, true);
    } else {
        const RaidListNodeModel* gate = subjectGate();
        std::string name = RaidListModel::inst().getBossName(gate->id);
        // The raid list may have no name for this id; the current gate's own name then stands in.
        if (name.empty()) name = RaidListGameModel::inst().name();
        // The two formats take their arguments in opposite order, so text and arguments must be
        // changed together. Level 12 is written after the name as NV.12 or before it as LV.12.
        text = SceneHellGate::nameBeforeLevel() ? vu::formatText("%s NV.%d", name, gate->level)
                                                : vu::formatText("LV.%d %s", gate->level, name);
    }
    vu::addLabelWithStroke(panel, text, nullptr, 20, vu::kBlack, vu::kWhite,
                           g2d::Point(size.width - 5, size.height - 5), 2, kRightTop);
}

// The group is right-aligned as a whole, but its width is known only once the labels exist. They
// are therefore made at x 0, measured, and then placed. On a panel 300 wide, labels of 40 and 60
// go to 195 and 235 and end at 295, 5 short of the edge.
void SceneHellGateOpen::addWeakPoint(g2d::Sprite* panel, int weak) {
    const std::vector<std::pair<std::string, g2d::Color3B>> parts = SceneHellGate::weakPointParts(weak);
    std::vector<g2d::LabelTTF*> labels;
    float width = 0;
    for (const auto& [text, colour] : parts) {
        labels.push_back(vu::addLabel(panel, text, nullptr, 12, colour, g2d::Point(0, 5), 2, kLeftBottom));
        width += labels.back()->getContentSize().width;
    }
    float x = panel->getContentSize().width - 5 - width;
    for (g2d::LabelTTF* label : labels) {
        label->setPosition(g2d::Point(x, 5));
        x += label->getContentSize().width;
    }
}

// The children hang on one node at mid-height, so their small y values are offsets from the middle
// of the window and may be negative.
void SceneHellGateOpen::addBossStanding() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    const WorldBossResult& standing = WorldBossResult::inst();
    g2d::Node* layer = g2d::Node::create();
    layer->setPosition(g2d::Point(0, window().height / 2));
    addChild(layer, 1);
    vu::addSpriteFrame(layer, "hp_top0.png", g2d::Point(12, 55), 0, kLeftMiddle);
    g2d::Sprite* bar = vu::addSpriteFrame(layer, "hp_top1.png", g2d::Point(21, 55), 1, kLeftMiddle);
    // The bar is anchored at its left edge, so scaling it shortens it from the right as health
    // falls.
    bar->setScaleX(widthScale(bosses.currentHp, subjectBoss()->hp));
    vu::addSpriteFrame(layer, "ui_rl.png", g2d::Point(160, 35), 0, kCentre);
    vu::addLabel(layer, vu::text("WORLDBOSS", "DAMAGE"), nullptr, 10, vu::kGrey, g2d::Point(20, 17), 1,
                 kLeftMiddle);
    vu::addLabel(layer, vu::text("WORLDBOSS", "BLOCKEN_BLOCK"), nullptr, 10, vu::kGrey, g2d::Point(20, -1), 1,
                 kLeftMiddle);
    vu::addLabel(layer, vu::formatText(vu::text("WORLDBOSS", "JOIN_PLAYERS"), comma(standing.totalUsers)),
                 nullptr, 10, vu::kGrey, g2d::Point(220, 35), 1, kRightMiddle);
    // The order has to match the two captions above: damage at y 17, then blocks 18 lower at -1.
    const std::pair<int, int> rows[] = {{standing.damageRank, standing.damageScore},
                                        {standing.blockRank, standing.blockScore}};
    float y = 17;
    for (const auto& [place, score] : rows) {
        addLabelsLeftwards(layer, 220, y, standingParts(place, score, false));
        y -= 18;
    }
    g2d::Sprite* line = vu::addSpriteFrame(layer, "ui_rl.png", g2d::Point(160, -20), 0, kCentre);
    const float middle = line->getContentSize().height / 2;
    g2d::LabelTTF* caption = vu::addLabel(line, vu::text("WORLDBOSS", "WORLDBOSS_COUNTING_REWARD"), nullptr,
                                          10, vu::kGrey, g2d::Point(20, middle), 1, kLeftMiddle);
    // The caption starts at 20, so a width of 150 ends at 170 and leaves room for the counter,
    // which is right-aligned at 220.
    EventRows::fitWidth(caption, 150);
    const WorldbossCountReward& next = bosses.nextAttendance;
    vu::addLabel(line, vu::formatText("(%d/%d)", next.my_point, next.reward_pt), nullptr, 10, vu::kGrey,
                 g2d::Point(220, middle), 1, kRightMiddle);
    drawReward(next.reward, next.reward_num, next.lucky_type, next.lucky_num, line,
               g2d::Point(window().width - 88, middle));
    GameData::addBlueButton(layer, vu::text("WORLDBOSS", "VIEW_RANK"), this,
                            menu_selector(SceneHellGateOpen::cbRanking), g2d::Point(265, 8), 2, kCentre,
                            kButtonTouchPriority, true);
}

// A first reward with a picture is drawn as picture and count, and the lucky reward is then not
// looked at. Otherwise both are joined into one line of text, with a luckyKind of 0 meaning there
// is no second reward.
void SceneHellGateOpen::drawReward(int kind, int value, int luckyKind, int luckyValue, g2d::Node* parent,
                                   const g2d::Point& at) {
    const RewardKinds::Preview& first = RewardKinds::gatePreview(kind);
    if (first.mode == RewardKinds::PreviewMode::Picture) {
        g2d::Sprite* picture =
            vu::addSpriteFrame(parent, first.frame, at + g2d::Vec2(first.pictureShift, 0), 1, kLeftMiddle);
        picture->setScale(first.scale);
        // The count begins at 80 percent of the picture's content width, plus the kind's own
        // shift. From x 232, with width 40 and shift 3, it stands at 267.
        const float countX = at.x + picture->getContentSize().width * 0.8f + first.countShift;
        vu::addLabel(parent, vu::formatText("%d", value), nullptr, 10, vu::kGrey, g2d::Point(countX, at.y), 1,
                     kLeftMiddle);
        return;
    }
    // Kinds without wording contribute an empty string.
    auto wordingOf = [](const RewardKinds::Preview& preview, int rewardKind, int rewardValue) {
        return preview.mode == RewardKinds::PreviewMode::Wording
                   ? RewardKinds::rewardText(rewardKind, rewardValue)
                   : std::string();
    };
    std::string text =
        first.mode == RewardKinds::PreviewMode::EmptyText ? std::string() : wordingOf(first, kind, value);
    if (luckyKind != 0) {
        text += vu::formatText(" %s ", vu::text("WORLDBOSS", "WORLDBOSS_OR"));
        const RewardKinds::Preview& second = RewardKinds::gatePreview(luckyKind);
        // An EmptyText second reward blanks the whole line, including the first reward's wording
        // and the joining word.
        if (second.mode == RewardKinds::PreviewMode::EmptyText)
            text.clear();
        else
            text += wordingOf(second, luckyKind, luckyValue);
    }
    vu::addLabel(parent, text, nullptr, 10, vu::kGrey, at, 1, kLeftMiddle);
}

// Called only for a gate with a begin time, which localSeconds needs. The clock slides in from the
// right edge and the health box from the left, both at two seconds.
void SceneHellGateOpen::addGateClockAndHealth() {
    const float h = window().height;
    const RaidListNodeModel* gate = subjectGate();
    gateBegin_ = SceneHellGate::localSeconds(gate->beginTime);
    gateShown_ = -1;
    g2d::Sprite* clock = vu::addSpriteFrame(this, "hell_time.png", g2d::Point(410, h / 2 + 5), 1, kCentre);
    clock->runAction(after(kEntranceSeconds, g2d::MoveBy::create(0.2f, g2d::Vec2(-160, 0))));
    gateClock_ =
        vu::addLabel(clock, "00:00:00", nullptr, 14, vu::kBlack, g2d::Point(90, 11), 1, kRightMiddle);
    // The tick outlives this method and writes to the screen's nodes, so onExit has to unschedule
    // it.
    schedule(schedule_selector(SceneHellGateOpen::tickCloseGateCounter), kTickSeconds);
    const auto* fighting = dynamic_cast<const RaidListGameModel*>(gate);
    // A gate that is not a RaidListGameModel shows 0 / 0, and widthScale turns that zero maximum
    // into an empty bar.
    const int hp = fighting ? fighting->hp : 0;
    const int maxHp = fighting ? fighting->maxHp : 0;
    g2d::Sprite* box = vu::addSpriteFrame(this, "hellgatehpbox0.png", g2d::Point(-80, h / 2), 1, kCentre);
    g2d::Sprite* bar = vu::addSpriteFrame(box, "hellgatehpbox1.png", g2d::Point(8, 5), 1, kLeftBottom);
    bar->setScaleX(widthScale(hp, maxHp));
    vu::addLabel(box, vu::formatText("%d / %d", hp, maxHp), nullptr, 14, vu::kWhite,
                 g2d::Point(box->getContentSize().width - 5, 18), 2, kRightMiddle);
    box->runAction(after(kEntranceSeconds, g2d::MoveBy::create(0.2f, g2d::Vec2(180, 0))));
}

void SceneHellGateOpen::addPartyBox(float offset) {
    const float h = window().height;
    g2d::Sprite* box =
        vu::addSpriteFrame(this, "hell_box_0.png", g2d::Point(160, h / 2 - 400 + offset), 1, kCentre);
    // Rises from below by 300 to rest at h / 2 - 100 plus the offset, arriving at exactly two
    // seconds.
    box->runAction(after(1.5f, g2d::MoveBy::create(0.5f, g2d::Vec2(0, 300))));
    const g2d::Size size = box->getContentSize();
    vu::addLabel(box, vu::text("HELLGATE", "MY_HELLGATE_PARTY"), nullptr, 14, vu::kGrey,
                 g2d::Point(size.width / 2, size.height - 14), 1, kCentre);
    g2d::Sprite* icon = vu::addSpriteFrame(box, "b_helicon.png", g2d::Point(25, 90), 1, kCentre);
    g2d::Sprite* frame = vu::addSpriteFrame(icon, "b_helbar_0.png", g2d::Point(55, 3), 0, kCentre);
    gaugeBar_ = vu::addSpriteFrame(frame, "b_helbar_1.png", g2d::Point(0, 0), 1, kLeftBottom);
    gaugeText_ = vu::addLabel(icon, "", nullptr, 12, vu::kWhite, g2d::Point(55, 13), 2, kCentre);
    showGauge();
    const std::pair<const char*, g2d::SEL_MenuHandler> refills[] = {
        {"CHARGE_FROM_WINE", menu_selector(SceneHellGateOpen::cbUseWineDialog)},
        {"CHARGE_FROM_HEART", menu_selector(SceneHellGateOpen::cbUseHeartDialog)}};
    float y = 60;
    for (const auto& [key, handler] : refills) {
        g2d::Sprite* normal = framePicture("button_blue_long_small.png");
        const g2d::Size buttonSize = normal->getContentSize();
        vu::Button* button =
            vu::addButton(box, normal, framePicture("button_blue_long_small_down.png"), this, handler,
                          g2d::Point(55, y), 1, kCentre, kButtonTouchPriority, true);
        g2d::LabelTTF* caption =
            vu::addButtonCaption(button, vu::text("BUTTON", key), nullptr, 12, vu::kWhite, 1);
        const float shown = caption->getContentSize().width;
        // Long translations shrink to 90 percent of the button's width, and short ones stop at
        // 0.9. On a button 100 wide, a caption of 150 gets 0.6 and one of 50 gets 0.9. An empty
        // caption skips the division.
        caption->setScale(shown > 0 ? std::min(0.9f, buttonSize.width * 0.9f / shown) : 0.9f);
        y -= 30;
    }
    addPartyFigures(box);
}

// Reads the account afresh, so it can be called again whenever the gauge changes. The null tests
// make it harmless before the party box is built.
void SceneHellGateOpen::showGauge() {
    const AccountModel& account = AccountModel::inst();
    if (gaugeBar_) gaugeBar_->setScaleX(widthScale(account.hellGauge, account.maxHellGauge));
    if (gaugeText_) gaugeText_->setString(vu::formatText("%d / %d", account.hellGauge, account.maxHellGauge));
}

void SceneHellGateOpen::addPartyFigures(g2d::Node* box) {
    for (int i = 0; i < kPartySlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The old frame is dropped before the card is looked up, so a slot that has become empty
        // does not keep the previous card's frame.
        frames_[slot].reset();
        const Card* card = UserInfo::instance()->getHellGateParty(i);
        if (card == nullptr) continue;
        g2d::Node* holder = g2d::Node::create();
        // Slots run in rows of four, 45 apart across and 53 apart down. Slot 5 is the second in
        // the second row, at x 180 and y 7.
        holder->setPosition(
            g2d::Point(static_cast<float>((i % 4) * 45 + 135), static_cast<float>(60 - (i / 4) * 53)));
        holder->setScale(kFigureScale);
        box->addChild(holder, 2);
        figures_[slot] = holder;
        // A frame's parts join their parent only once the frame is placed.
        frames_[slot] = SheetPictures::frame(holder, kFigureSheet, card->id, g2d::Point(0, 0));
    }
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    // The figures are still untinted and motionless here; this call gives them their colour and
    // movement.
    refreashParty();
}

// Spends the gauge on the party in slot order, and a card that does not fit is skipped without
// ending the search. With a gauge of 100 and forces of 60, 50 and 30, the first and third fit, the
// second turns black, and 10 is left. The account's gauge itself is not changed.
void SceneHellGateOpen::refreashParty() {
    int budget = AccountModel::inst().hellGauge;
    for (int i = 0; i < kPartySlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const Card* card = UserInfo::instance()->getHellGateParty(i);
        g2d::Node* figure = figures_[slot];
        // A card removed since the figures were built also loses its slot pointer, so getFigure
        // returns null for it.
        if (card == nullptr || figure == nullptr) {
            figures_[slot] = nullptr;
            continue;
        }
        const bool fits = budget - card->force >= 0;
        if (frames_[slot]) frames_[slot]->setColor(fits ? vu::kWhite : vu::kBlack);
        // The party can be refreshed repeatedly. Without stopping the old action, endless pulses
        // would pile up on one figure, and without resetting the scale a stopped pulse would leave
        // it stretched.
        figure->stopAllActions();
        figure->setScale(kFigureScale);
        if (!fits) continue;
        budget -= card->force;
        // Only the vertical scale moves, between 0.785 and 0.815, so the figure seems to breathe
        // while its width stays put.
        figure->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::ScaleTo::create(1.0f, kFigureScale, 0.785f),
                                  g2d::ScaleTo::create(1.0f, kFigureScale, 0.815f))));
    }
}

void SceneHellGateOpen::addFlashes() {
    const g2d::Size size = window();
    g2d::LayerColor* flash =
        vu::addLayerColor(this, g2d::Color4B(255, 255, 255, 0), size, g2d::Point(0, 0), 2, kLeftBottom);
    // FadeIn with zero duration jumps to full white. Each blink lasts 0.4 seconds, 0.2 fading and
    // 0.2 dark, so the three begin at 2.0, 2.4 and 2.8.
    auto* blink = g2d::Sequence::create(g2d::FadeIn::create(0), g2d::FadeOut::create(0.2f),
                                        g2d::DelayTime::create(0.2f));
    flash->runAction(after(kEntranceSeconds, g2d::Repeat::create(blink, 3)));
    g2d::LayerColor* red =
        vu::addLayerColor(this, g2d::Color4B(255, 0, 0, 0), size, g2d::Point(0, 0), 0, kLeftBottom);
    // A red glow at the lowest layer order swells to about half opacity and back for as long as
    // the screen is open.
    red->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::FadeTo::create(1.0f, 128), g2d::FadeTo::create(1.0f, 0))));
    float at = kEntranceSeconds;
    for (int i = 0; i < 3; ++i) {
        g2d::Sprite* lightning =
            vu::addSpriteFrame(this, vu::formatText("lightning_a%d.png", i),
                               g2d::Point(size.width / 2, size.height), 2, vu::kAlignCenter | vu::kAlignTop);
        lightning->setScale(2);
        lightning->setVisible(false);
        lightning->runAction(
            after(at, g2d::Sequence::create(g2d::Show::create(), g2d::FadeOut::create(0.4f))));
        // The same 0.4 step as the white blinks, so each bolt strikes together with one of them.
        at += 0.4f;
    }
}

// Both buttons wait outside the sides and slide in by 160. For a gate they rest at 100 and 220;
// for the world boss at 60 and 260, which frees the middle for the special attack button.
void SceneHellGateOpen::addButtons(float offset) {
    const float y = window().height / 2 - 200 + offset;
    vu::Button* attack = GameData::addBlueButton(
        this, vu::text("QUEST", "ATTACK"), this, menu_selector(SceneHellGateOpen::cbGoRaid),
        g2d::Point(worldBoss_ ? -100 : -60, y), 3, kCentre, kButtonTouchPriority, true);
    attack->runAction(after(kEntranceSeconds, g2d::MoveBy::create(0.2f, g2d::Vec2(160, 0))));
    vu::Button* giveUp = GameData::addRedButton(
        this, vu::text("BUTTON", "GIVE_UP"), this, menu_selector(SceneHellGateOpen::cbBack),
        g2d::Point(worldBoss_ ? 420 : 380, y), 3, kCentre, kButtonTouchPriority, true);
    giveUp->runAction(after(kEntranceSeconds, g2d::MoveBy::create(0.2f, g2d::Vec2(-160, 0))));
}

void SceneHellGateOpen::addSpecialAttack(float offset) {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    const float h = window().height;
    // Without an offer there is nothing to buy.
    if (!bosses.attackPlus.empty()) {
        vu::Button* special = GameData::addGreenButton(
            this, vu::formatText(vu::text("WORLDBOSS", "SPECIAL_ATTACK"), bosses.attackPlus.front().attack),
            this, menu_selector(SceneHellGateOpen::cbGoRaidSpecialDialog),
            g2d::Point(160, h / 2 - 360 + offset), 3, kCentre, kButtonTouchPriority, true);
        // Rising by 160 brings the button to h / 2 - 200 plus the offset, the same row as attack
        // and give up.
        special->runAction(after(kEntranceSeconds, g2d::MoveBy::create(0.2f, g2d::Vec2(0, 160))));
    }
    // A running time attack takes precedence: the free attack mark appears only when no time
    // attack is on.
    if (bosses.timeAttackOn) {
        specialEnd_ = SceneHellGate::localSeconds(bosses.timeAttackTimeText);
        specialShown_ = -1;
        specialMark_ = vu::addSpriteFrame(this, "hellmon_x2.png", g2d::Point(110, h / 2 - 355), 4, kCentre);
        specialMark_->setScale(0);
        // The mark is still at scale zero while it moves up, so it is first seen growing in its
        // final place.
        specialMark_->runAction(
            after(kEntranceSeconds, g2d::Sequence::create(g2d::MoveBy::create(0.2f, g2d::Vec2(0, 160)),
                                                          g2d::ScaleTo::create(0.4f, 1.0f))));
        const g2d::Size size = specialMark_->getContentSize();
        specialClock_ = vu::addLabel(specialMark_, "00:00", nullptr, 10, vu::kWhite,
                                     g2d::Point(size.width / 2, size.height / 2 - 8), 1, kCentre);
        // Shares its selector with the gate clock. The two never compete, since the gate clock is
        // not started for a world boss.
        schedule(schedule_selector(SceneHellGateOpen::tickCloseGateCounter), kTickSeconds);
    } else if (bosses.freeAttack > 0) {
        specialMark_ = vu::addSpriteFrame(this, "hellmon_free.png", g2d::Point(120, h / 2 - 345), 4, kCentre);
        specialMark_->runAction(after(kEntranceSeconds, g2d::MoveBy::create(0.2f, g2d::Vec2(0, 160))));
        // Run as a separate action because an endless repeat cannot be a step in a sequence. The
        // pulse is already going while the mark waits below to rise.
        specialMark_->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::ScaleTo::create(0.4f, 1.2f), g2d::ScaleTo::create(0.4f, 1.0f))));
    }
}

}  // namespace KRV
