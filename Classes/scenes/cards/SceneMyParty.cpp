/*
 * Shows and edits the player's quest, hellgate or battle party, one kind at a time. Entering loads
 * the sheets, then builds a list of three rows: the slots with the party's totals, the set name,
 * and the details of the selected card. The kind and the selected slot are static, so they carry
 * over when a tab, an auto set or another page replaces the scene. Tapping a filled slot updates
 * the details, and tapping an empty one opens the card picker. A removal is drawn at once, while
 * an auto set waits for the reply and rebuilds the scene.
 */
#include "scenes/cards/SceneMyParty.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/LoginInfoModel.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestParty.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/cards/SceneSetInfo.h"
#include "scenes/entry/SceneHelp.h"
#include "ui/Button.h"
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

// The party kind being edited. It indexes the picture and text tables below, so onEnter forces it
// into range before anything is drawn.
int SceneMyParty::mode = 0;
int SceneMyParty::m_iPartyIndex = 0;
// A one-time request to keep the selected slot over the next showParty, which clears it again.
bool SceneMyParty::saveIndex = false;
// The editor now on screen, or null. Replies that may come after their scene has gone reach the
// editor through this pointer instead of a captured one.
SceneMyParty* SceneMyParty::staticSceneMyParty = nullptr;

namespace {

using namespace CardScreenParts;

constexpr float kHelpX = 308;
// The slots are tapped through bare areas over their figures.
constexpr const char* kSlotTouchName = "slot_touch_area";

using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kMiddleRight = vu::kAlignMiddle | vu::kAlignRight;
constexpr int kButtonPriority = -129;
constexpr int kUnitSheet = 1;
constexpr float kEightSlotScale = 0.8f;
// Half a breath: the figure shrinks for one second and stretches for the next, so a full cycle
// takes two.
constexpr float kBreathSeconds = 1.0f;
constexpr float kAddFrameSeconds = 0.1f;
constexpr float kSetRowHeight = 34;
constexpr float kDetailPictureWidth = 85;
constexpr float kExpBarWidth = 150;
const g2d::Color3B kSelectedTab(199, 226, 241);
const g2d::Color3B kOtherTab(198, 175, 163);

// This table and the two below are indexed by party kind, in the order quest, hellgate, battle. A
// new kind needs an entry in each, as well as a handler and an x position in addTabs.
const char* const kTabTexts[] = {"QUEST_PARTY", "HELLGATE_PARTY", "BATTLE_PARTY"};
const char* const kLeaderMarks[] = {"quest_reader_mark.png", "quest_hell_mark.png", "quest_battle_mark.png"};
const char* const kLeaderBadges[] = {"quest_leader.png", "hellgate_leader.png", "battle_leader.png"};

// A card whose class has no marks gets the default frame, the same one an empty slot shows.
std::string framePictureName(const Card& card) {
    const CardSummary::ClassMarks* pictures = CardSummary::classMarks(card.cardClass);
    return pictures ? pictures->shadowFor(card.typeCode) : "shadow_normal_default.png";
}

// A blue button with its 12-point caption.
vu::Button* addBlueButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                          g2d::SEL_MenuHandler handler, const g2d::Point& at) {
    return buttonOf(vu::addButtonWithString(parent, picture("button_blue.png"),
                                            picture("button_blue_down.png"), caption, nullptr, 12, vu::kWhite,
                                            target, handler, at, 4, kCentre, kButtonPriority, false));
}

// The quest party stands in one row, 71 apart. Larger parties stand in rows of four, the second
// row 70 lower: slot 5 is column 1 of row 1, at x 52 + 71 = 123 and y 85 - 70 = 15. The division
// slot / 4 must stay in integers, or the slots would slope instead of forming rows.
g2d::Point slotPoint(int kind, int slot) {
    if (SceneMyParty::slotCount(kind) == UserInfo::kQuestSlots) return g2d::Point(52 + 71.0f * slot, 50);
    return g2d::Point(52 + 71.0f * static_cast<float>(slot % 4), 85 - 70.0f * static_cast<float>(slot / 4));
}

}  // namespace

void SceneMyParty::resetStatics() {
    mode = 0;
    m_iPartyIndex = 0;
    saveIndex = false;
    staticSceneMyParty = nullptr;
}

SceneMyParty* SceneMyParty::create() {
    return initialisedScreen(new SceneMyParty(), kName);
}

SceneMyParty::~SceneMyParty() {
    // The figures' pictures hang under the slots; let the figures go while those still stand.
    figures_.clear();
}

g2d::Scene* SceneMyParty::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMyParty::scene);
}

// --- entering -------------------------------------------------------------------------------------------

void SceneMyParty::onEnter() {
    // Set before anything is drawn and paired with onExit, so a late reply finds either an entered
    // editor or null.
    staticSceneMyParty = this;
    // The sheets have to be in the frame cache before the tabs and rows below ask for their
    // pictures by name.
    for (const char* sheet : {"party.plist", "common.plist", "number.plist", "card.plist", "unit.plist",
                              "fuse.plist", "battle_new.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Both are set ahead of the base class's onEnter, so that it already finds this page's values.
    tabIndex = kTabCards;
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    // Back from the picker or the set help, which hide the bars.
    showTabMenu();
    GameData::getInstance()->setPrevPage(kName, 0);
    // The kind is static and can be set from outside this scene. A value out of range would read
    // past the tables, so it falls back to the quest party before the tabs are built.
    if (mode < kQuest || mode > kBattle) mode = kQuest;
    list_ = CardScreenParts::addClippedList(this, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kListHeightMargin,
                                            kListY, 5)
                .list;
    addTabs();
    UserInfo::instance()->sortCardList(0);
    showParty();
    schedule(schedule_selector(SceneMyParty::tick), kTickSeconds);
}

void SceneMyParty::onExit() {
    // Cleared only while it still points here. If the next editor has entered before this one
    // leaves, the pointer is already its own and must not be wiped.
    if (staticSceneMyParty == this) staticSceneMyParty = nullptr;
    unschedule(schedule_selector(SceneMyParty::tick));
    SceneTabMenuBase::onExit();
}

void SceneMyParty::tick(float /*dt*/) {
    ZR_ENGINE::ZR_Engine::updateAnimation();
}

void SceneMyParty::addTabs() {
    const float y = ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 44;
    // The handlers and the x positions stand in the order of the party kinds, because the loop
    // uses the kind as the index into both.
    const g2d::SEL_MenuHandler handlers[] = {menu_selector(SceneMyParty::cbTabQuestParty),
                                             menu_selector(SceneMyParty::cbTabHellGateParty),
                                             menu_selector(SceneMyParty::cbTabBattleParty)};
    const float xs[] = {12, 98, 184};
    for (int kind = kQuest; kind <= kBattle; ++kind) {
        // The current kind differs just in picture and colour. Its tab keeps its handler, so
        // tapping it builds the same party again.
        const bool selected = kind == mode;
        g2d::Sprite* picture = framePicture(selected ? "topic_tab1d3_selected.png" : "topic_tab1d3.png");
        vu::addButtonWithString(this, picture, nullptr, text("PARTY", kTabTexts[kind]), nullptr, 11,
                                selected ? kSelectedTab : kOtherTab, this, handlers[kind],
                                g2d::Point(xs[kind], y), 3, kMiddleLeft, kButtonPriority, false);
    }
    g2d::Sprite* helpPicture = framePicture("button_help.png");
    // At the tab row's right end, kept whole on the screen however wide the picture is.
    const float helpX = std::min(kHelpX, kDesignWidth - helpPicture->getContentSize().width / 2);
    vu::addButton(this, helpPicture, framePicture("button_help_down.png"), this,
                  menu_selector(SceneMyParty::cbHelp), g2d::Point(helpX, y), 3, kCentre, kButtonPriority,
                  false)
        ->clickSound = "ew_btn_01.mp3";
}

// --- drawing --------------------------------------------------------------------------------------------

void SceneMyParty::showParty() {
    // The selection is kept only when that was asked for and the slot holds a card. Otherwise it
    // returns to the leader in slot 0, so a seat that has become empty is never the one shown.
    if (!saveIndex || !seatOf(mode, m_iPartyIndex)) m_iPartyIndex = 0;
    saveIndex = false;
    // The figures go before the list drops its rows, because their pictures hang under the slot
    // nodes in those rows.
    figures_.clear();
    slots_.clear();
    list_->clearAllcreate();
    addPartyRow();
    addSetRow();
    addInfoRow();
    // Comes last, since it fills labels and numbers that addInfoRow has just created.
    setInfo();
}

void SceneMyParty::addPartyRow() {
    g2d::Sprite* box = framePicture("party_setting_box.png");
    vu::TableNode* row = vu::TableNode::create();
    // The row is at least 200 high and grows with a taller box picture, so the box is not cut off.
    row->setContentSize(g2d::Size(kDesignWidth, std::max(200.0f, box->getContentSize().height)));
    vu::addSprite(row, box, g2d::Point(kDesignWidth / 2, 0), 0, vu::kAlignBottom | vu::kAlignHCenter);
    partyRow_ = row;
    vu::addSprite(row, framePicture("force_limit.png"), g2d::Point(49, 182), 1, kCentre);
    // The force is anchored at its right end and the limit below at its left end. Both numbers
    // therefore grow away from the divider between them, however many digits they have.
    forceNumber_ = addDigits(row, "num_box_%d.png", 0, g2d::Point(47, 164), g2d::Vec2(1, 0.5f), 3);
    vu::addSprite(row, framePicture("num_box_divide.png"), g2d::Point(53, 164), 1, kCentre);
    limitNumber_ =
        addDigits(row, "num_box_%d.png", forceLimit(mode), g2d::Point(55, 164), g2d::Vec2(0, 0.5f), 3);
    vu::addSprite(row, framePicture("party_att.png"), g2d::Point(124, 182), 1, kCentre);
    partyAtkNumber_ = addDigits(row, "num_box_%d.png", 0, g2d::Point(125, 164), g2d::Vec2(0.5f, 0.5f), 3);
    vu::addSprite(row, framePicture("party_hp.png"), g2d::Point(195, 182), 1, kCentre);
    partyHpNumber_ = addDigits(row, "num_box_%d.png", 0, g2d::Point(195, 164), g2d::Vec2(0.5f, 0.5f), 3);
    addBlueButton(row, text("BUTTON", "AUTOSET"), this, menu_selector(SceneMyParty::cbSelectAutoSet),
                  g2d::Point(269, 170));
    // Slots must be added in rising order from 0, because their place in slots_ and figures_ is
    // their slot number.
    for (int slot = 0; slot < slotCount(mode); ++slot) addSlot(row, slot);
    cursor_ = vu::addSprite(row, framePicture("targeting_b.png"), g2d::Point(0, 0), 6, kCentre);
    // Parties larger than the quest party draw their slots at 0.8, and the cursor shrinks with
    // them.
    if (slotCount(mode) > UserInfo::kQuestSlots) cursor_->setScale(kEightSlotScale);
    list_->push_back(row);
    // The numbers were created as 0 and the cursor at the origin; these two calls give them their
    // real values and place.
    redrawTotals();
    moveCursor();
}

void SceneMyParty::addSlot(g2d::Node* row, int slot) {
    const g2d::Point at = slotPoint(mode, slot);
    g2d::Node* holder = g2d::Node::create();
    holder->setPosition(at);
    row->addChild(holder, 2);
    // Both lists grow together before the slot is drawn, since drawSlotContent indexes each of
    // them by slot.
    slots_.push_back(holder);
    figures_.emplace_back();
    drawSlotContent(slot);
    // The leader's mark hangs on the row, not on the holder, so redrawing the slot, which empties
    // the holder, leaves it in place.
    if (slot == 0) vu::addSprite(row, framePicture(kLeaderMarks[mode]), at + g2d::Point(-20, 5), 5, kCentre);
    // A fully transparent area of 55 by 70 takes the tap, so the touch size does not depend on the
    // picture shown. It lies above the cursor, at 7 against 6.
    g2d::LayerColor* area = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), 55, 70);
    vu::Button* touch = vu::addButton(row, area, nullptr, this, menu_selector(SceneMyParty::cbSelectParty),
                                      at, 7, kCentre, kButtonPriority + 1, false);
    // cbSelectParty reads the slot number back from this tag.
    touch->setTag(slot);
    touch->setName(kSlotTouchName);
}

// The slot's frame and breathing figure, or the empty frame with its "add" animation.
void SceneMyParty::drawSlotContent(int slot) {
    g2d::Node* holder = slots_[static_cast<std::size_t>(slot)];
    // The old figure is released before the holder's children are removed, while the node it hangs
    // under still exists.
    figures_[static_cast<std::size_t>(slot)].reset();
    holder->removeAllChildren();
    holder->stopAllActions();
    holder->setScale(slotCount(mode) > UserInfo::kQuestSlots ? kEightSlotScale : 1);
    // The seat is read afresh here, so a caller that changes a seat must do so before drawing the
    // slot.
    const Card* card = seatOf(mode, slot);
    if (!card) {
        holder->setName("empty");
        vu::addSprite(holder, framePicture("shadow_normal_default.png"), g2d::Point(0, 0), 0, kCentre);
        g2d::Sprite* add =
            vu::addSprite(holder, framePicture("ani_add_0.png"), g2d::Point(0, 30), 1, kCentre);
        // If the animation cannot be created, the still first picture stays as the sign of an
        // empty slot.
        if (g2d::Animate* frames =
                vu::createAnimateWithFrame("ani_add_%d.png", 0, 6, kAddFrameSeconds, false))
            add->runAction(g2d::RepeatForever::create(frames));
        return;
    }
    holder->setName(card->key);
    vu::addSprite(holder, framePicture(framePictureName(*card)), g2d::Point(0, 0), 0, kCentre);
    g2d::Node* figure = g2d::Node::create();
    holder->addChild(figure, 1);
    figures_[static_cast<std::size_t>(slot)] =
        SheetPictures::frame(figure, kUnitSheet, card->id, g2d::Point(0, 0));
    // The height swings between 0.975 and 1.025 while the width stays 1. The actions run on the
    // inner node, so they do not overwrite the 0.8 scale that the holder has in larger parties.
    figure->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::ScaleTo::create(kBreathSeconds, 1.0f, 0.975f),
                              g2d::ScaleTo::create(kBreathSeconds, 1.0f, 1.025f))));
}

// Gives null for a slot outside the current party, including before the slots have been built.
g2d::Node* SceneMyParty::getSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[static_cast<std::size_t>(slot)]
                                                               : nullptr;
}

// Reads the current values afresh, so it must follow a change of seats. The null checks let it run
// before the party row exists.
void SceneMyParty::redrawTotals() {
    if (forceNumber_) forceNumber_->setNumber(partyForce(mode));
    if (limitNumber_) limitNumber_->setNumber(forceLimit(mode));
    if (partyAtkNumber_) partyAtkNumber_->setNumber(GameData::getInstance()->getPartyATK(mode));
    if (partyHpNumber_) partyHpNumber_->setNumber(GameData::getInstance()->getPartyHP(mode));
}

void SceneMyParty::moveCursor() {
    if (!cursor_) return;
    // The cursor floats 45 above the slot's point: in a quest party, slot 1 stands at (123, 50)
    // and its cursor at (123, 95).
    cursor_->setPosition(slotPoint(mode, m_iPartyIndex) + g2d::Point(0, 45));
}

void SceneMyParty::addSetRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kSetRowHeight));
    g2d::Sprite* box = vu::addSprite(row, framePicture("set_info_minibox.png"),
                                     g2d::Point(kDesignWidth / 2, kSetRowHeight / 2), 0, kCentre);
    setLabel_ = vu::addLabel(row, "", nullptr, 12, g2d::Color3B(240, 180, 18),
                             g2d::Point(20, kSetRowHeight / 2), 1, kMiddleLeft);
    vu::Button* help =
        vu::addButton(row, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
                      menu_selector(SceneMyParty::cbShowSetInfo),
                      g2d::Point(kDesignWidth / 2 + box->getContentSize().width / 2 - 12, kSetRowHeight / 2),
                      1, kCentre, kButtonPriority, false);
    help->setScale(0.8f);
    help->clickSound = "ew_btn_01.mp3";
    list_->push_back(row);
    refreshSetName();
}

void SceneMyParty::refreshSetName() {
    if (!setLabel_) return;
    setLabel_->setString(setNameInForce(mode));
    // The fit to 245 depends on the text, so it has to be done again after each new string.
    shrinkTo(setLabel_, 245);
}

// Builds the row with empty texts and zeros; setInfo fills them in for the selected slot. The
// pointers kept here belong to this row and are replaced when showParty builds it again.
void SceneMyParty::addInfoRow() {
    g2d::Sprite* box = framePicture("party_info_box.png");
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, std::max(170.0f, box->getContentSize().height)));
    vu::addSprite(row, box, g2d::Point(kDesignWidth / 2, 0), 0, vu::kAlignBottom | vu::kAlignHCenter);
    infoRow_ = row;
    removeButton_ = addBlueButton(row, text("BUTTON", "REMOVE"), this,
                                  menu_selector(SceneMyParty::cbSelectRemove), g2d::Point(192, 20));
    addBlueButton(row, text("BUTTON", "CHANGE"), this, menu_selector(SceneMyParty::cbSelectChange),
                  g2d::Point(267, 20));
    nameLabel_ = vu::addLabel(row, "", nullptr, 12, vu::kWhite, g2d::Point(113, 150), 1, kMiddleLeft);
    vu::addSprite(row, framePicture("lv_mi.png"), g2d::Point(113, 130), 1, kMiddleLeft);
    levelNumber_ = addDigits(row, "num_stat_%d.png", 0, g2d::Point(140, 130), g2d::Vec2(0, 0.5f), 3);
    g2d::Sprite* expBack =
        vu::addSprite(row, framePicture("exp_bar_bg.png"), g2d::Point(113, 112), 1, kMiddleLeft);
    // Stretches the background to a width of 150: a picture 75 wide gets a factor of 2. The lower
    // bound of 1 prevents a division by zero. setInfo multiplies by the same factor, so the filled
    // bar keeps in step with the background.
    expBarScale_ = kExpBarWidth / std::max(1.0f, expBack->getContentSize().width);
    expBack->setScaleX(expBarScale_);
    expBar_ = vu::addSprite(row, framePicture("exp_bar.png"), g2d::Point(113, 112), 2, kMiddleLeft);
    maxMark_ = vu::addSprite(row, framePicture("max_img.png"), g2d::Point(230, 112), 3, kCentre);
    vu::addSprite(row, framePicture("force_mi.png"), g2d::Point(113, 62), 1, kMiddleLeft);
    cardForceNumber_ = addDigits(row, "num_box_%d.png", 0, g2d::Point(140, 62), g2d::Vec2(0, 0.5f), 3);
    vu::addSprite(row, framePicture("att_mi.png"), g2d::Point(170, 62), 1, kMiddleLeft);
    cardAtkNumber_ = addDigits(row, "num_box_%d.png", 0, g2d::Point(197, 62), g2d::Vec2(0, 0.5f), 3);
    vu::addSprite(row, framePicture("hp_mi.png"), g2d::Point(235, 62), 1, kMiddleLeft);
    cardHpNumber_ = addDigits(row, "num_box_%d.png", 0, g2d::Point(262, 62), g2d::Vec2(0, 0.5f), 3);
    const bool battle = mode == kBattle;
    vu::addSprite(row, framePicture(battle ? "battle_skill_mi.png" : "skill_mi.png"), g2d::Point(113, 42), 1,
                  kMiddleLeft);
    skillLabel_ =
        vu::addLabel(row, "", nullptr, 10, vu::kWhite, g2d::Point(battle ? 250 : 298, 42), 1, kMiddleRight);
    // The class pictures have a node of their own, so setInfo can clear them without touching the
    // rest of the row.
    classPictures_ = g2d::Node::create();
    row->addChild(classPictures_, 2);
    list_->push_back(row);
}

void SceneMyParty::setInfo() {
    if (!infoRow_) return;
    // The seat may be empty, so the card may be null. The texts then become blank and the numbers
    // 0, leaving nothing of the card shown before.
    const Card* card = seatOf(mode, m_iPartyIndex);
    if (detailPicture_) detailPicture_->removeFromParent();
    detailPicture_ = nullptr;
    if (leaderBadge_) leaderBadge_->removeFromParent();
    leaderBadge_ = nullptr;
    classPictures_->removeAllChildren();
    if (card) {
        detailPicture_ = const_cast<Card*>(card)->createCardView(4);
        if (detailPicture_) {
            // The small card picture at 1.15, whatever size the sheet gives it.
            const float width = std::max(1.0f, detailPicture_->getContentSize().width);
            // The picture is fitted to a width of 85 but not enlarged beyond 1.15: a width of 100
            // gives 0.85, while a width of 50 would give 1.7 and is held at 1.15.
            detailPicture_->setScale(std::min(1.15f, kDetailPictureWidth / width));
            vu::setAnchorAlignment(detailPicture_, kCentre, g2d::Point(61, 124));
            infoRow_->addChild(detailPicture_, 2);
        }
    }
    nameLabel_->setString(card ? card->name : "");
    shrinkTo(nameLabel_, 90);
    if (const CardSummary::ClassMarks* pictures = card ? CardSummary::classMarks(card->cardClass) : nullptr) {
        vu::addSprite(classPictures_, framePicture(pictures->caption), g2d::Point(113, 85), 0, kMiddleLeft);
        vu::addSprite(classPictures_, framePicture(pictures->mark), g2d::Point(175, 85), 0, kMiddleLeft);
    }
    skillLabel_->setString(card ? skillText(*card, mode) : "");
    levelNumber_->setNumber(card ? card->level : 0);
    // The factor 1.0f keeps the division in floating point: 30 of 120 gives 0.25, where integers
    // would give 0. A needed amount of 0 gives an empty bar instead of a division by zero, and the
    // clamp keeps the bar within its background.
    const float share =
        card && card->neededExp > 0 ? std::clamp(1.0f * card->exp / card->neededExp, 0.0f, 1.0f) : 0;
    expBar_->setScaleX(share * expBarScale_);
    maxMark_->setVisible(card && card->exp == card->neededExp && card->level == card->maxLevel);
    cardForceNumber_->setNumber(card ? card->force : 0);
    cardAtkNumber_->setNumber(card ? card->totalATK : 0);
    cardHpNumber_->setNumber(card ? card->totalHP : 0);
    // The leader in slot 0 cannot be removed, so the button is hidden and the badge of this party
    // kind is shown instead. cbSelectRemove refuses slot 0 as well.
    const bool leader = m_iPartyIndex == 0;
    if (removeButton_) removeButton_->setVisible(!leader);
    if (leader)
        leaderBadge_ =
            vu::addSprite(infoRow_, framePicture(kLeaderBadges[mode]), g2d::Point(168, 20), 3, kCentre);
}

// --- actions --------------------------------------------------------------------------------------------

void SceneMyParty::cbSelectParty(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    // The tag becomes a slot number, so one outside the current party is ignored before the
    // selection changes.
    if (!node || node->getTag() < 0 || node->getTag() >= slotCount(mode)) return;
    // Stored before the picker may open: the index is static, so it still names the chosen seat
    // once this scene is gone.
    m_iPartyIndex = node->getTag();
    moveCursor();
    if (!seatOf(mode, m_iPartyIndex)) {
        openPicker();
        return;
    }
    setInfo();
}

void SceneMyParty::cbSelectChange(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("PARTY", "BUTTON", "CHANGE");
    openPicker();
}

void SceneMyParty::openPicker() {
    // The picker's scene takes no arguments, so its role has to be set before scene() builds it.
    SceneMyPageCardList::type = 1;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPageCardList::scene());
}

void SceneMyParty::cbSelectRemove(g2d::Ref* /*sender*/) {
    const int slot = m_iPartyIndex;
    if (slot == 0 || !seatOf(mode, slot)) return;
    const int kind = mode;
    // The reply may come after this scene has been left, so nothing is captured and the editor on
    // screen is looked up instead. If there is none, the reply needs no drawing.
    seat(kind, slot, nullptr, [](const std::string& error) {
        SceneMyParty* editor = staticSceneMyParty;
        if (!editor) return;
        // A refused removal has been taken back: draw the seat as it stands again.
        if (!error.empty()) {
            ZRLog::log("error = %s", error.c_str());
            // A full redraw is needed because the slot and the totals were already drawn without
            // the card. It also returns the selection to the leader.
            editor->showParty();
            return;
        }
        editor->refreshSetName();
    });
    // Drawn without waiting for the reply. This must follow seat(), because the slot and the
    // totals are read from the seats as they now stand.
    drawSlotContent(slot);
    redrawTotals();
    // The removed card's seat is empty, so the selection moves to the leader before the cursor and
    // the details are redrawn.
    m_iPartyIndex = 0;
    moveCursor();
    setInfo();
    ZRFlurry::EventLogParameter("PARTY", "BUTTON", "REMOVE");
}

void SceneMyParty::cbSelectAutoSet(g2d::Ref* /*sender*/) {
    // One request at a time: the flag stays set from sending until the scene is about to be
    // rebuilt.
    if (autoSetPending_) return;
    // The choice is made on a copy: the seats change only with the server's answer.
    std::vector<const Card*> candidates;
    const UserInfo* holdings = UserInfo::instance();
    // Cards that serve purely as source material are left out, so they cannot be chosen for a
    // seat.
    for (int i = 0; i < holdings->getCardCount(); ++i)
        if (const Card* card = holdings->getCard(i); card && !Card::isOnlySourceCard(*card))
            candidates.push_back(card);
    // Highest ATK first. The stable sort keeps cards of equal ATK in the order of the holdings, so
    // the same holdings give the same candidate order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Card* a, const Card* b) { return a->totalATK > b->totalATK; });
    const std::vector<std::string> keys = autoSetChoice(candidates, slotCount(mode), forceLimit(mode));
    // Returns before the pending flag and the loading bar are set, so there is nothing to undo
    // here.
    if (keys.empty()) {
        ZRLog::log("SceneMyParty: no card fits under the force limit, nothing sent");
        return;
    }
    const std::string& login = LoginInfoModel::inst().key;
    const SEL_HttpCallback reply = httpcallback_selector(SceneMyParty::cbSelectAutoSetCallBack);
    // The same keys and the same reply handler serve the three kinds; just the request differs.
    // The quest party is the remaining case.
    if (mode == kHellGate)
        HttpRequest::Party::setHellgateAll(login, keys, this, reply);
    else if (mode == kBattle)
        HttpRequest::Party::setBattleAll(login, keys, this, reply);
    else
        HttpRequest::Party::setQuestAll(login, keys, this, reply);
    autoSetPending_ = true;
    // The reply leads to a new scene, and this makes it open on the slot selected now, provided
    // that slot then holds a card.
    saveIndex = true;
    vu::showLoadingBar(this);
}

void SceneMyParty::cbSelectAutoSetCallBack(const std::string& /*error*/, const Json::Value& /*data*/) {
    ZRFlurry::EventLogParameter("PARTY", "BUTTON", "AUTO SET");
    // The rebuild waits a moment, with the loading bar and the pending flag still on. The delay
    // runs as an action of this scene, so the captured pointer is used only while the scene is
    // running its actions.
    runAction(g2d::Sequence::create(g2d::DelayTime::create(kAutoSetDelaySeconds),
                                    g2d::CallFunc::create([this] { cbSelectAutoSetCallBackPerfom(); })));
}

void SceneMyParty::cbSelectAutoSetCallBackPerfom() {
    vu::hideLoadingBar();
    // The wait ends here, just before a new scene is built, which reads the seats again from the
    // start.
    autoSetPending_ = false;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyParty::scene());
}

void SceneMyParty::switchKind(int kind, const char* analyticsValue) {
    ZRFlurry::EventLogParameter("PARTY", "TOP BUTTON", analyticsValue);
    mode = kind;
    // A slot number means nothing in another party, so the new kind opens on its leader. Both
    // statics must be set before the scene is replaced, as the new one reads them on entering.
    saveIndex = false;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyParty::scene());
}

void SceneMyParty::cbTabQuestParty(g2d::Ref* /*sender*/) {
    switchKind(kQuest, "QUEST PARTY");
}
void SceneMyParty::cbTabHellGateParty(g2d::Ref* /*sender*/) {
    switchKind(kHellGate, "HELLGATE PARTY");
}
void SceneMyParty::cbTabBattleParty(g2d::Ref* /*sender*/) {
    switchKind(kBattle, "BATTLE PARTY");
}

void SceneMyParty::cbHelp(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("PARTY", "TOP BUTTON", "HELP BUTTON");
    // Names this page as the one to come back to before the help replaces it.
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneHelp::mode = 4;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneMyParty::cbShowSetInfo(g2d::Ref* /*sender*/) {
    SceneSetInfo::m_mode = 1;
    // The set page receives the current party's category through its statics, which have to be set
    // before its scene is built.
    SceneSetInfo::m_sortCategoryHash = setCategory(mode);
    ZR_ENGINE::ZR_Engine::changeScene(SceneSetInfo::scene());
}

void SceneMyParty::keyBackClicked() {
    // While an auto set is pending the back key does nothing, because this scene is the target of
    // the reply and runs the delayed rebuild.
    if (autoSetPending_) return;
    SceneTabMenuBase::keyBackClicked();
}

}  // namespace KRV
