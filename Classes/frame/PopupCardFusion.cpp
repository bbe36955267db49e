/*
 * Runs the fusion board: the player fills slots, sends the fusion request, and either gets the
 * board back on an error or goes on to the result animation. The slot keys are statics, so they
 * outlive each popup instance and carry the choice across the card selection screen, while
 * pictures, buttons and the before and after values belong to one instance. cbFusion takes the old
 * values, ncbFusion reads the new ones and starts playFlash, and cbComplete replaces the whole
 * popup with a new board.
 */
#include "frame/PopupCardFusion.h"

#include <algorithm>

#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/PopupSelectFusionCard.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestFusion.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kTopLeft = vu::kAlignTop | vu::kAlignLeft;          // 18
constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;    // 36
constexpr int kBottomRight = vu::kAlignBottom | vu::kAlignRight;  // 72
constexpr int kBoardFrame = 6;
constexpr int kMainSlotModule = 76;
constexpr int kButtonNormalModule = 80;
constexpr int kButtonPressedModule = 81;
constexpr int kTitleDepth = 10000;
const g2d::Color3B kCyan(100, 255, 255);

// Bottom-left corners of the card pictures in the slots.
const std::array<g2d::Point, PopupCardFusion::kSlotCount> kPicturePoints = {
    g2d::Point(117, 258), g2d::Point(6, 321), g2d::Point(6, 212), g2d::Point(240, 321), g2d::Point(240, 212)};

using vu::text;

// Returns a reference so that callers can write the key in place. Slot 0 is the main card, and
// slot 1 maps to m_subCard[0], slot 4 to m_subCard[3]. The index is not checked here, so an
// outside slot number has to pass validSlot first.
std::string& keyOfSlot(int slot) {
    return slot == 0 ? PopupCardFusion::m_mainCard
                     : PopupCardFusion::m_subCard[static_cast<std::size_t>(slot - 1)];
}

bool validSlot(int slot) {
    return slot >= 0 && slot < PopupCardFusion::kSlotCount;
}

}  // namespace

const std::array<g2d::Point, PopupCardFusion::kSlotCount> PopupCardFusion::kSlotCorners = {
    g2d::Point(97, 392), g2d::Point(6, 413), g2d::Point(6, 304), g2d::Point(243, 413), g2d::Point(243, 304)};
std::string PopupCardFusion::m_mainCard;
std::array<std::string, PopupCardFusion::kMaterialCount> PopupCardFusion::m_subCard;
int PopupCardFusion::m_selectedIndex = 0;

void PopupCardFusion::clear() {
    m_mainCard.clear();
    for (std::string& key : m_subCard) key.clear();
}

void PopupCardFusion::resetStatics() {
    clear();
    m_selectedIndex = 0;
}

void PopupCardFusion::setSlot(int slot, const Card* card) {
    if (!validSlot(slot)) return;
    // A null card empties the slot.
    keyOfSlot(slot) = card ? card->key : std::string();
}

Card* PopupCardFusion::cardInSlot(int slot) {
    if (!validSlot(slot) || keyOfSlot(slot).empty()) return nullptr;
    return UserInfo::instance()->getCardByKey(keyOfSlot(slot));
}

bool PopupCardFusion::holdsKey(const std::string& key) {
    // Empty slots hold empty strings, so without this test an empty key would count as held
    // whenever a slot is free.
    if (key.empty()) return false;
    if (key == m_mainCard) return true;
    return std::find(m_subCard.begin(), m_subCard.end(), key) != m_subCard.end();
}

float PopupCardFusion::expFraction(int exp, int neededExp) {
    // Guards the division, and covers the zero Progress of a card that is not in the list.
    // Otherwise 150 of 200 gives 0.75, and 250 of 200 is held at 1.
    if (neededExp <= 0) return 0;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(neededExp), 0.0f, 1.0f);
}

std::vector<PopupCardFusion::BarRun> PopupCardFusion::barScript(int levelBefore, float fractionBefore,
                                                                int levelAfter, float fractionAfter) {
    // From level 3 at 0.4 to level 5 at 0.2, two levels are gained and the runs are 0.4 to 1, 0 to
    // 1, then 0 to 0.2. A level that stays or falls gives no full run, just the settling one, so
    // the script is never empty. The cap counts full runs; the settling run comes on top.
    const int gained = std::clamp(levelAfter - levelBefore, 0, kMaxBarRuns);
    std::vector<BarRun> runs;
    float start = fractionBefore;
    for (int i = 0; i < gained; ++i) {
        runs.push_back({start, 1.0f, false});
        start = 0;
    }
    runs.push_back({start, fractionAfter, true});
    return runs;
}

g2d::Scene* PopupCardFusion::scene() {
    // Passing itself as the factory lets the popup stack build this board anew; the new instance
    // then refills its slots from the static keys.
    return makePopupScene(create(), &PopupCardFusion::scene);
}

PopupCardFusion* PopupCardFusion::create() {
    auto* popup = new PopupCardFusion();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    return g2d::autoreleased(popup);
}

PopupCardFusion::~PopupCardFusion() = default;

vu::Button* PopupCardFusion::getSlotButton(int slot) const {
    return validSlot(slot) ? slotButtons_[static_cast<std::size_t>(slot)] : nullptr;
}

g2d::Node* PopupCardFusion::getSlotPicture(int slot) const {
    return validSlot(slot) ? slotPictures_[static_cast<std::size_t>(slot)] : nullptr;
}

void PopupCardFusion::onEnter() {
    Popup::onEnter();
    // Scheduled on every enter, ahead of the built_ test, because onExit removes it each time.
    schedule([this](float dt) { tickAnimation(dt); }, "fusion_animation");
    if (built_) return;
    built_ = true;
    dropVanishedCards();
    // The engine's current layer is this popup only while the board is built; the previous one is
    // put back afterwards.
    g2d::Layer* previous = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    buildBoard();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(previous);
}

void PopupCardFusion::onExit() {
    unschedule("fusion_animation");
    Popup::onExit();
}

// A card sold or fused away while the popup was closed leaves its slot.
void PopupCardFusion::dropVanishedCards() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // cardInSlot already hides a vanished card, but holdsKey compares the raw keys and would
        // still report it as held.
        if (!keyOfSlot(slot).empty() && !cardInSlot(slot)) keyOfSlot(slot).clear();
    }
}

void PopupCardFusion::buildBoard() {
    board_ = SheetPictures::frame(this, SheetPictures::kCommonSheet, kBoardFrame, g2d::Point(0, 0));
    vu::addLabel(this, text("FUSION", "FUSION"), nullptr, 30, vu::kWhite, g2d::Point(160, 450), kTitleDepth,
                 kCentred);
    addSlots();
    fusionButton_ = vu::addButtonWithString(
        this, SheetPictures::common(kButtonNormalModule), SheetPictures::common(kButtonPressedModule),
        text("FUSION", "FUSION"), nullptr, 18, vu::kBlack, this, menu_selector(PopupCardFusion::cbFusion),
        g2d::Point(96, 227), 0, kTopLeft, kButtonTouchPriority, false);
    addTexts();
}

void PopupCardFusion::addSlots() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int module = slot == 0 ? kMainSlotModule : kMaterialSlotModule;
        vu::Button* button = vu::addButton(
            this, SheetPictures::common(module), this, menu_selector(PopupCardFusion::cbSelectCard),
            kSlotCorners[static_cast<std::size_t>(slot)], 0, kTopLeft, kButtonTouchPriority, false);
        // The tag is how cbSelectCard learns which slot was tapped, as all five buttons share that
        // callback.
        button->setTag(slot);
        slotButtons_[static_cast<std::size_t>(slot)] = button;
        addSlotPicture(slot);
    }
}

void PopupCardFusion::addSlotPicture(int slot) {
    Card* card = cardInSlot(slot);
    if (!card) return;
    g2d::Node* picture = card->createCardView(slot == 0 ? 3 : 4);
    picture->setAnchorPoint(g2d::Vec2(0, 0));
    picture->setPosition(kPicturePoints[static_cast<std::size_t>(slot)]);
    addChild(picture);
    slotPictures_[static_cast<std::size_t>(slot)] = picture;
}

void PopupCardFusion::removeSlotPicture(int slot) {
    // A reference to the array entry, so setting it to null below clears the stored pointer and
    // getSlotPicture cannot return a removed node.
    g2d::Node*& picture = slotPictures_[static_cast<std::size_t>(slot)];
    if (picture) picture->removeFromParentAndCleanup(true);
    picture = nullptr;
}

void PopupCardFusion::addTexts() {
    vu::addLabel(this, text("FUSION", "TWIN_FUSION"), nullptr, 19, kCyan, g2d::Point(110, 140), 0, kTopLeft);
    vu::addLabel(this, text("FUSION", "TWIN_FUSION_DESC"), nullptr, 10, vu::kWhite, g2d::Point(110, 115),
                 g2d::Size(200, 100), g2d::TextHAlignment::LEFT, 0, kTopLeft);
    // The twin fusion is announced only: its button does nothing.
    vu::addButtonWithString(this, SheetPictures::common(kButtonNormalModule),
                            SheetPictures::common(kButtonPressedModule), text("FUSION", "GO_TWIN_FUSION"),
                            nullptr, 15, vu::kBlack, nullptr, nullptr, g2d::Point(310, 7), 0, kBottomRight,
                            kButtonTouchPriority, false);
}

void PopupCardFusion::cbSelectCard(g2d::Ref* sender) {
    const auto* button = dynamic_cast<const g2d::Node*>(sender);
    if (!button || fusing_ || !validSlot(button->getTag())) return;
    // Stored before the selection screen is built, as the static is what tells which slot is being
    // filled.
    m_selectedIndex = button->getTag();
    // A tap on a filled slot empties it on the spot; only a tap on an empty one opens the
    // selection.
    if (cardInSlot(m_selectedIndex)) {
        removeSlotPicture(m_selectedIndex);
        keyOfSlot(m_selectedIndex).clear();
        return;
    }
    ZR_ENGINE::ZR_Engine::changeScene(PopupSelectFusionCard::scene());
}

PopupCardFusion::Progress PopupCardFusion::progressOf(const std::string& key) {
    const auto& cards = CardListModel::inst().cards;
    const auto found = cards.find(key);
    // A card missing from the list counts as level 0 with no experience.
    if (found == cards.end()) return Progress();
    return {found->second.exp, found->second.neededExp, found->second.level};
}

void PopupCardFusion::cbFusion(g2d::Ref* sender) {
    (void)sender;
    const Card* main = cardInSlot(0);
    std::vector<std::string> materials;
    for (int slot = 1; slot < kSlotCount; ++slot) {
        // Empty slots are skipped, so cards in slots 2 and 4 are sent as a list of two keys.
        if (const Card* card = cardInSlot(slot)) materials.push_back(card->key);
    }
    if (fusing_ || !main || materials.empty()) return;
    // Blocks a second request and any slot change until the reply. An error lifts it; after a
    // success it stays set, since cbComplete replaces this instance.
    fusing_ = true;
    // Only the pictures go. The keys stay in m_subCard so that a failed request can show the
    // materials again.
    for (int slot = 1; slot < kSlotCount; ++slot) removeSlotPicture(slot);
    vu::showLoadingBar(this);
    fusedKey_ = main->key;
    // Must be read before the request: ncbFusion reads the same list for the new values, and the
    // result needs both.
    before_ = progressOf(fusedKey_);
    statsBefore_ = {main->totalATK, main->def, main->totalHP};
    HttpRequest::Fusion::card(LoginInfoModel::inst().key, fusedKey_, materials, this,
                              httpcallback_selector(PopupCardFusion::ncbFusion));
}

void PopupCardFusion::ncbFusion(const std::string& error, const Json::Value& data) {
    (void)data;
    vu::hideLoadingBar();
    if (!error.empty()) {
        // The shared error policy has shown its dialog; the board stays, the materials with it.
        ZRLog::log("error = %s", error.c_str());
        fusing_ = false;
        for (int slot = 1; slot < kSlotCount; ++slot) addSlotPicture(slot);
        return;
    }
    // The reply's data is not used here. The new values come from CardListModel, which therefore
    // has to be up to date when this callback runs.
    after_ = progressOf(fusedKey_);
    board_.reset();
    removeAllChildren();
    // The slot and button nodes went with removeAllChildren, so the pointers to them are cleared.
    slotButtons_.fill(nullptr);
    slotPictures_.fill(nullptr);
    fusionButton_ = nullptr;
    // The materials are given up only on success; the main card's key is kept for the next board.
    for (std::string& key : m_subCard) key.clear();
    playFlash();
}

void PopupCardFusion::cbComplete(g2d::Ref* sender) {
    (void)sender;
    UserInfo::instance()->sortCardList(0);
    m_mainCard = fusedKey_;
    // This popup's entry has to go before scene() pushes a new one, or the stack would hold the
    // board twice and closing it would show it again.
    PopupManager::instance()->pop();
    ZR_ENGINE::ZR_Engine::changeScene(PopupCardFusion::scene());
}

}  // namespace KRV
