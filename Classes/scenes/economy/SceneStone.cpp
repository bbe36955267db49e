/*
 * Runs a screen on which stones are put into four slots or taken out of them. onEnter builds the
 * fixed layout, then ncbGetList turns on what the account can use and fills the holes, grid and
 * cradle from StoneModel. A tap on a grid stone or a filled slot ends in updateCradle, which
 * chooses between SET and UNSET. Those buttons change slotKinds_ and the pictures first and send
 * the request afterwards; the reply ends in stoneReply. slotKinds_ is the screen's own copy of the
 * slots, with 0 for an empty one, and it can be ahead of the model while a request is under way.
 */
#include "scenes/economy/SceneStone.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/StoneModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestStone.h"
#include "platform/engine/actions/CallFuncND.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/events/SceneMissionEvent.h"
#include "ui/Button.h"
#include "ui/CallBackDummy.h"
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

namespace {

constexpr float kWidth = 320;
constexpr float kPanelHeight = 300;
constexpr int kButtonPriority = -128;
constexpr float kStoneScale = 0.5f;
constexpr float kHoleXs[SceneStone::kSlotCount] = {50, 124, 198, 272};
constexpr float kHoleY = 263;
// SET, UNSET and the inert SET all stand at this one spot, so their visibility decides which of
// them is seen.
const g2d::Point kButtonsAt(75, 10);
const g2d::Point kCradleAt(77, 147);

// The grid is three across and fills downwards, with the index counted from 0. Index 4 is column
// 1, row 1, at (235, 110); the last, 11, is at (285, 10). The division has to stay in integers, as
// it picks the row.
g2d::Point kindPlace(int index) {
    return g2d::Point(185 + 50 * static_cast<float>(index % 3), 160 - 50 * static_cast<float>(index / 3));
}

// Kinds count from 1 but the picture names from 0: kind 1 is stone_0.png and kind 12 is
// stone_11.png.
std::string stonePicture(int kind) {
    return vu::formatText("stone_%d.png", kind - 1);
}

// False for 0, the mark of an empty slot, so it also guards every lookup that uses kind - 1 as an
// index.
bool isKind(int kind) {
    return kind >= 1 && kind <= SceneStone::kKindCount;
}

// The centre is in the node's own coordinates, fit for placing a child in it but not a sibling.
g2d::Point centreOf(const g2d::Node* node) {
    const g2d::Size size = node->getContentSize();
    return g2d::Point(size.width / 2, size.height / 2);
}

// A stone at half size in a holder as large as what is drawn: a button takes its picture's size as
// its touch area, and the full-size one would reach over the neighbouring holes.
g2d::Node* stoneFace(int kind) {
    g2d::Sprite* picture = SheetPictures::cachedFrame(stonePicture(kind));
    picture->setScale(kStoneScale);
    // The content size does not follow the scale, so the holder's size is multiplied by it
    // separately below.
    const g2d::Size size = picture->getContentSize();
    g2d::Node* face = g2d::Node::create();
    face->setContentSize(g2d::Size(size.width * kStoneScale, size.height * kStoneScale));
    // Dimming and fading are applied to the holder, and they reach the stone picture inside only
    // because opacity cascades.
    face->setCascadeOpacityEnabled(true);
    vu::addSprite(face, picture, centreOf(face), 0, vu::kAlignCenter);
    return face;
}

}  // namespace

SceneStone* SceneStone::create() {
    return initialisedScreen(new SceneStone(), kName);
}

g2d::Scene* SceneStone::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneStone::scene);
}

// Works on the slots passed in, not on the screen's own. With {3, 0, 7, 0}, kind 5 can be set and
// kind 3 cannot; with {1, 2, 3, 4} no kind can.
bool SceneStone::canSet(const Slots& slots, int kind) {
    const bool full = std::none_of(slots.begin(), slots.end(), [](int k) { return k == 0; });
    const bool set = std::find(slots.begin(), slots.end(), kind) != slots.end();
    return !full && !set;
}

// Only the length of the model's list counts: 3 entries give kinds 1 to 3, and 15 give 12. The
// upper limit keeps loops over the kinds inside kindButtons_.
int SceneStone::availableKinds() {
    return std::min(static_cast<int>(StoneModel::inst().stones.size()), kKindCount);
}

void SceneStone::onEnter() {
    g2d::SpriteFrameCache* cache = g2d::SpriteFrameCache::getInstance();
    // The sheets are loaded before anything is built, since addTitle and addPanel look up their
    // pictures by frame name.
    cache->addSpriteFramesWithFile("common.plist");
    // The stone pictures may have come with a newer download.
    cache->removeSpriteFramesFromFile("stone.plist");
    cache->addSpriteFramesWithFile("stone.plist");
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    GameData::getInstance()->setPrevPage(kName, 0);
    // updateCradle removes the old picture whenever this pointer is set, so it must not carry over
    // from an earlier entry.
    cradle_ = nullptr;
    slotKinds_.fill(0);
    addTitle();
    addPanel();
    // Called directly with no error instead of waiting for a reply, so the screen fills from
    // StoneModel as it stands. It has to follow addPanel, which creates the nodes it shows.
    ncbGetList("", Json::Value());
    SceneMissionEvent::achieveSearchKey(this, kSearchKey);
}

void SceneStone::addTitle() {
    g2d::Node* strip = addTitleBar(vu::text("STONE", "STONE"), "topic_with_back.png");
    const g2d::Size size = strip->getContentSize();
    vu::Button* help =
        vu::addButton(strip, SheetPictures::cachedFrame("button_help.png"),
                      SheetPictures::cachedFrame("button_help_down.png"), this,
                      menu_selector(SceneStone::cbHelp), g2d::Point(size.width, size.height / 2), 1,
                      vu::kAlignRight | vu::kAlignMiddle, kButtonPriority, false);
    if (help) help->clickSound = "ew_btn_01.mp3";
}

void SceneStone::addPanel() {
    // The whole panel is a single row of the list, and the positions below are measured inside
    // that row.
    vu::TableView* list = addContentList(5);
    list->setPosition(g2d::Point(0, 50));
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kPanelHeight));
    list->push_back(row);
    panel_ = row;
    vu::addSpriteFrame(row, "box_common.png", g2d::Point(kWidth / 2, kPanelHeight), 0,
                       vu::kAlignTop | vu::kAlignHCenter);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        holes_[static_cast<std::size_t>(slot)] = vu::addSpriteFrame(
            row, "stone_main_hole.png", g2d::Point(kHoleXs[slot], kHoleY), 1, vu::kAlignCenter);
        holes_[static_cast<std::size_t>(slot)]->setTag(slot);
    }
    // The holes are new and empty here, so buttons remembered from an earlier panel are dropped.
    slotButtons_.fill(nullptr);
    vu::addLabel(row, vu::text("STONE", "STONE_DSC_01"), nullptr, 10, vu::kWhite, g2d::Point(160, 210), 1,
                 vu::kAlignCenter);
    holder_ = vu::addSpriteFrame(row, "stone_holder.png", g2d::Point(77, 115), 1, vu::kAlignCenter);
    // The holder, cursor, name and effect stay hidden until ncbGetList finds at least one kind.
    holder_->setVisible(false);
    cursor_ = vu::addSpriteFrame(row, "stone_selected.png", kindPlace(0), 3, vu::kAlignCenter);
    cursor_->setVisible(false);
    // Buttons are made for all twelve kinds, hidden at first; ncbGetList shows those the account
    // has, and the others keep a bare hole.
    for (int k = 0; k < kKindCount; ++k) {
        g2d::Sprite* hole = vu::addSpriteFrame(row, "stone_sub_hole.png", kindPlace(k), 1, vu::kAlignCenter);
        vu::Button* button =
            vu::addButton(hole, stoneFace(k + 1), nullptr, this, menu_selector(SceneStone::cbSelectStone),
                          centreOf(hole), 1, vu::kAlignCenter, kButtonPriority, false);
        if (button) {
            // The tag is the kind, counted from 1, and cbSelectStone reads it back to learn what
            // was tapped.
            button->setTag(k + 1);
            button->setVisible(false);
        }
        kindButtons_[static_cast<std::size_t>(k)] = button;
    }
    name_ = vu::addLabel(row, vu::text("STONE", "STONE1_NAME"), nullptr, 14, vu::kYellow, g2d::Point(80, 65),
                         1, vu::kAlignCenter);
    name_->setVisible(false);
    effect_ = vu::addLabel(row, vu::text("STONE", "STONE1_EFFECT"), nullptr, 12, vu::kWhite,
                           g2d::Point(80, 45), 1, vu::kAlignCenter);
    effect_->setVisible(false);
    // This SET has no target or handler. It fills the button's place for as long as there is no
    // stone to set.
    inertSet_ = GameData::addDisableButton(row, vu::text("BUTTON", "SET"), nullptr, nullptr, kButtonsAt, 1,
                                           vu::kAlignCenter, kButtonPriority, false);
}

void SceneStone::ncbGetList(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // On an error or without kinds the panel stays as addPanel left it, with empty holes and the
    // inert SET.
    if (!error.empty() || availableKinds() == 0) return;
    cursor_->setVisible(true);
    holder_->setVisible(true);
    name_->setVisible(true);
    effect_->setVisible(true);
    if (inertSet_) inertSet_->setVisible(false);
    // The working buttons exist only from here on, which is why updateCradle tolerates null for
    // both.
    set_ = GameData::addBlueButton(panel_, vu::text("BUTTON", "SET"), this,
                                   menu_selector(SceneStone::cbSetStone), kButtonsAt, 2, vu::kAlignCenter,
                                   kButtonPriority, false);
    unset_ = GameData::addRedButton(panel_, vu::text("BUTTON", "UNSET"), this,
                                    menu_selector(SceneStone::cbUnsetStone), kButtonsAt, 2, vu::kAlignCenter,
                                    kButtonPriority, false);
    if (unset_) unset_->setVisible(false);
    for (int kind = 1; kind <= availableKinds(); ++kind)
        if (vu::Button* button = getKindButton(kind)) button->setVisible(true);
    // Comes last because it ends in updateCradle, which sets the state of the two buttons just
    // made.
    redrawFromModel();
}

void SceneStone::redrawFromModel() {
    // All kinds are brightened first and those in a slot dimmed again below, so a kind that the
    // model no longer has in a slot does not stay dim.
    for (int kind = 1; kind <= kKindCount; ++kind) setKindDimmed(kind, false);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // updateSlot returns early for an empty slot, so without this call the old picture would
        // stay in the hole.
        clearHole(slot);
        const int kind = StoneModel::inst().slots[static_cast<std::size_t>(slot)];
        updateSlot(slot, kind);
        if (isKind(kind)) setKindDimmed(kind, true);
    }
    // The cursor lies on the row, as the grid holes do, so it takes the position of the button's
    // parent; the button's own position is relative to its hole.
    if (vu::Button* first = getKindButton(1)) cursor_->setPosition(first->getParent()->getPosition());
    // Runs after the slots are filled, because SET's state depends on slotKinds_.
    updateCradle(1, 0);
}

// Empties picture, button pointer and kind together, so that no pointer is left to a removed
// button.
void SceneStone::clearHole(int slot) {
    g2d::Sprite* hole = holes_[static_cast<std::size_t>(slot)];
    if (hole) hole->removeAllChildrenWithCleanup(true);
    slotButtons_[static_cast<std::size_t>(slot)] = nullptr;
    slotKinds_[static_cast<std::size_t>(slot)] = 0;
}

// Gives null for anything outside 1 to 12, so callers may pass a slot's 0 or an unchecked tag.
vu::Button* SceneStone::getKindButton(int kind) const {
    return isKind(kind) ? kindButtons_[static_cast<std::size_t>(kind - 1)] : nullptr;
}

vu::Button* SceneStone::getSlotButton(int slot) const {
    return slot >= 0 && slot < kSlotCount ? slotButtons_[static_cast<std::size_t>(slot)] : nullptr;
}

// Changes only the look: 102 of 255 is 40 percent opacity. A dimmed stone can still be tapped to
// read its name and effect.
void SceneStone::setKindDimmed(int kind, bool dimmed) {
    vu::Button* button = getKindButton(kind);
    if (button && button->getNormalImage()) button->getNormalImage()->setOpacity(dimmed ? kDimmed : 255);
}

void SceneStone::updateSlot(int slot, int kind) {
    if (slot < 0 || slot >= kSlotCount || !isKind(kind)) return;
    // Also takes out a button still fading after UNSET: slotButtons_ has dropped it, but it is
    // still a child of the hole.
    clearHole(slot);
    g2d::Sprite* hole = holes_[static_cast<std::size_t>(slot)];
    g2d::Node* picture = stoneFace(kind);
    vu::Button* button = vu::addButton(hole, picture, nullptr, this, menu_selector(SceneStone::cbSlot),
                                       centreOf(hole), 1, vu::kAlignCenter, kButtonPriority, false);
    // The slot then stays empty, as clearHole has already set its kind to 0.
    if (button == nullptr) return;
    button->setTag(kind);
    slotButtons_[static_cast<std::size_t>(slot)] = button;
    slotKinds_[static_cast<std::size_t>(slot)] = kind;
    // The fade-in starts from nothing, so the stone must not be drawn at full strength first.
    picture->setOpacity(0);
    picture->runAction(g2d::FadeIn::create(kFadeInSeconds));
}

// Mode 0 is for a stone chosen in the grid and offers SET; any other mode is for one in a slot and
// offers UNSET. A kind outside the range changes nothing.
void SceneStone::updateCradle(int kind, int mode) {
    if (!isKind(kind)) return;
    // Has to be stored before the checks at the end, as isSettedStone reads it.
    selectedKind_ = kind;
    if (cradle_) cradle_->removeFromParentAndCleanup(true);
    cradle_ = vu::addSpriteFrame(panel_, stonePicture(kind), kCradleAt, 2, vu::kAlignCenter);
    name_->setString(vu::text("STONE", vu::formatText("STONE%d_NAME", kind)));
    const float width = name_->getContentSize().width;
    // Shrinks a long name to 140 wide and never enlarges a short one: width 200 gives scale 0.7,
    // width 100 gives 1. An empty name has no width and would divide by zero.
    name_->setScale(width > 0 ? std::min(140 / width, 1.0f) : 1.0f);
    effect_->setString(vu::text("STONE", vu::formatText("STONE%d_EFFECT", kind)));
    if (set_ == nullptr || unset_ == nullptr) return;
    set_->setVisible(mode == 0);
    unset_->setVisible(mode != 0);
    if (mode != 0) {
        set_->setOff();
        unset_->setOn();
        return;
    }
    unset_->setOff();
    // SET stays visible but off when there is no room or the stone is already in a slot.
    if (isSlotFull() || isSettedStone())
        set_->setOff();
    else
        set_->setOn();
}

bool SceneStone::isSlotFull() const {
    return std::none_of(slotKinds_.begin(), slotKinds_.end(), [](int kind) { return kind == 0; });
}

bool SceneStone::isSettedStone() const {
    return std::find(slotKinds_.begin(), slotKinds_.end(), selectedKind_) != slotKinds_.end();
}

void SceneStone::cbSelectStone(g2d::Ref* sender) {
    auto* button = dynamic_cast<vu::Button*>(sender);
    // Accepts only the visible button that is registered under its own tag.
    if (button == nullptr || !button->isVisible() || getKindButton(button->getTag()) != button) return;
    cursor_->setPosition(button->getParent()->getPosition());
    updateCradle(button->getTag(), 0);
}

void SceneStone::cbSlot(g2d::Ref* sender) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        vu::Button* button = slotButtons_[static_cast<std::size_t>(slot)];
        // The match is by pointer, so a button that is fading out, already dropped from
        // slotButtons_, selects nothing.
        if (button == nullptr || button != sender) continue;
        // Remembered for cbUnsetStone, which works on the slot and not on the kind.
        selectedSlot_ = slot;
        cursor_->setPosition(holes_[static_cast<std::size_t>(slot)]->getPosition());
        updateCradle(slotKinds_[static_cast<std::size_t>(slot)], 1);
        return;
    }
}

void SceneStone::cbSetStone(g2d::Ref* /*sender*/) {
    const int kind = selectedKind_;
    if (isSettedStone() || isSlotFull()) return;
    // The check above guarantees a 0 here, so the index is in range. With {3, 0, 7, 0} the stone
    // goes to slot 1, which is sent as 2 because the request counts slots from 1.
    const auto empty = std::find(slotKinds_.begin(), slotKinds_.end(), 0);
    const int slot = static_cast<int>(empty - slotKinds_.begin());
    updateSlot(slot, kind);
    setKindDimmed(kind, true);
    // Repeated after the slot is filled, so that SET goes off for a kind that is now in use.
    updateCradle(kind, 0);
    vu::showLoadingBar(this);
    HttpRequest::Stone::set(LoginInfoModel::inst().key, slot + 1, kind, this,
                            httpcallback_selector(SceneStone::ncbSetStone));
}

void SceneStone::cbUnsetStone(g2d::Ref* /*sender*/) {
    const int slot = selectedSlot_;
    // Read before the slot is cleared, as it is needed below to brighten the stone in the grid.
    const int kind = slotKinds_[static_cast<std::size_t>(slot)];
    if (kind == 0) return;
    slotKinds_[static_cast<std::size_t>(slot)] = 0;
    if (vu::Button* button = slotButtons_[static_cast<std::size_t>(slot)]) {
        if (button->getNormalImage())
            button->getNormalImage()->runAction(g2d::FadeOut::create(kFadeOutSeconds));
        // The fade runs on the image while the button waits just as long, half a second, and is
        // then removed with it.
        button->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(kFadeOutSeconds),
            g2d::CallFuncND::create(vu::CallBackDummy::instance(),
                                    callfuncND_selector(vu::CallBackDummy::cbRemoveNode), button)));
    }
    // Dropped at once and not after the fade, so the slot counts as empty straight away.
    slotButtons_[static_cast<std::size_t>(slot)] = nullptr;
    // The chosen stone has left its slot, so the cradle goes back to kind 1. The slot is already
    // cleared, so SET sees the room.
    updateCradle(1, 0);
    if (vu::Button* first = getKindButton(1)) cursor_->setPosition(first->getParent()->getPosition());
    setKindDimmed(kind, false);
    vu::showLoadingBar(this);
    HttpRequest::Stone::unset(LoginInfoModel::inst().key, slot + 1, this,
                              httpcallback_selector(SceneStone::ncbUnsetStone));
}

void SceneStone::ncbSetStone(const std::string& error, const Json::Value& /*data*/) {
    stoneReply(error, "STONE EQUIP");
}

void SceneStone::ncbUnsetStone(const std::string& error, const Json::Value& /*data*/) {
    stoneReply(error, "STONE RELEASE");
}

// A refused change puts the slots back as the model holds them; a done one is counted.
void SceneStone::stoneReply(const std::string& error, const char* event) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        // The change was shown before it was sent, so this is what undoes it on screen. The
        // selection returns to kind 1 as well.
        redrawFromModel();
        return;
    }
    ZRFlurry::EventLogParameter("WYRDGEM", "BUTTON", event);
}

void SceneStone::cbHelp(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("WYRDGEM", "BUTTON", "HELP BUTTON");
    GameData::getInstance()->setPrevPage(kName, 0);
    // The topic is passed through this static, so it is set before scene() builds the help screen.
    SceneHelp::mode = kHelpTopic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

}  // namespace KRV
