// The pre-battle screen's battle items: four slots by item type with the owned counts, choosing which to
// take into the next battle, the description of the slot last tapped and buying with battle coins.
#include "Engine/ZR_Engine.h"
#include "data/model/BattleModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneBattleReadyLook.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

using namespace BattleReadyLook;

constexpr float kCheckFadeSeconds = 0.1f;
// Only fills the number into the SKILL_DES3 and SKILL_DES4 texts of the too-few-coins dialog; the
// coin labels here show the balance as it is, without a cap.
constexpr int kMaxCoinsShown = 999;
const g2d::Color3B kCyan(0, 215, 215);
const g2d::Color3B kHeadingColour(227, 203, 131);
const g2d::Color3B kGold(240, 180, 18);

// Apart from picture, which names a sheet frame, the strings are keys for battleText and not the
// words shown.
struct SlotLook {
    const char* picture;
    const char* name;
    const char* description;
    const char* count;
    bool withValue;  // the description is a format of the item's "value"
};
// The row index is the slot number used for the tags, m_checkItemKey and the itemsBySlot result,
// so the rows must stay in that order. A larger kItemSlots needs a row for each new slot, or that
// slot's string pointers are null.
constexpr SlotLook kSlots[SceneBattleReady::kItemSlots] = {
    {"battle_item_atk.png", "SKILL1_NAME", "SKILL1_DES", "SKILL1_COUNT", true},
    {"battle_item_hp.png", "SKILL2_NAME", "SKILL2_DES", "SKILL2_COUNT", true},
    {"battle_item_sb.png", "SKILL3_NAME", "SKILL3_DES", "SKILL3_COUNT", false},
    {"battle_item_bc.png", "SKILL4_NAME", "SKILL4_DES", "SKILL4_COUNT", true},
};

// Has no range check: callers pass a loop index below kItemSlots or a slot that slotItem has
// accepted.
const SlotLook& lookOf(int slot) {
    return kSlots[static_cast<std::size_t>(slot)];
}

// The value goes through formatText only where withValue is set; slot 2 has it false, so its text
// is returned untouched.
std::string descriptionOf(int slot, const BattleItem& item) {
    const std::string text = battleText(lookOf(slot).description);
    return lookOf(slot).withValue ? vu::formatText(text, item.value) : text;
}

// A label wider than the given width is squeezed to it.
g2d::Sprite* addCoinIcon(g2d::Node* parent, const g2d::Point& point, int flags) {
    // The scale shrinks the drawn icon but not its content size, so callers that place something
    // beside it multiply the width by getScale().
    g2d::Sprite* icon = vu::addSpriteFrame(parent, "icon_small_battlecoin.png", point, 2, flags);
    icon->setScale(0.8f);
    return icon;
}

// Places the label's left edge right after the node before it, one point apart.
float after(const g2d::Node* node) {
    // Holds for nodes whose position is their left edge. A caption at x 35 with width 100 squeezed
    // to scale 0.8 gives 35 + 80 + 1 = 116.
    return node->getPositionX() + node->getContentSize().width * node->getScaleX() + 1;
}

}  // namespace

// The common gate for the callbacks: null for kNoSlot, for a slot out of range and for one that
// was not drawn. The result points at the screen's own copy, whose contents itemRefresh overwrites
// in place.
const BattleItem* SceneBattleReady::slotItem(int slot) const {
    if (slot < 0 || slot >= kItemSlots || !slotDrawn_[static_cast<std::size_t>(slot)]) return nullptr;
    return &slotItems_[static_cast<std::size_t>(slot)];
}

// Null also for a slot in range that was never drawn, because its entry keeps the initial null;
// callers have to test the result.
g2d::Sprite* SceneBattleReady::getCheckMark(int slot) const {
    return slot >= 0 && slot < kItemSlots ? checkMarks_[static_cast<std::size_t>(slot)] : nullptr;
}

g2d::LabelTTF* SceneBattleReady::getCountLabel(int slot) const {
    return slot >= 0 && slot < kItemSlots ? countLabels_[static_cast<std::size_t>(slot)] : nullptr;
}

// --- layout ---------------------------------------------------------------------------------------------

void SceneBattleReady::addItemSection(g2d::Node* page, float boxBottom) {
    // The rows hang at fixed distances below the party box, y growing upwards: with boxBottom at
    // 300 the heading is centred at 241, the coin line at 209, the slots at 159, and the
    // description box has its top edge at 119.
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    g2d::Sprite* heading =
        vu::addSpriteFrame(page, "topic_sub.png", g2d::Point(width / 2, boxBottom - 59), 1, vu::kAlignCenter);
    vu::addLabel(heading, battleText("USE_ITEM"), nullptr, 14, kHeadingColour,
                 g2d::Point(heading->getContentSize().width / 2, heading->getContentSize().height / 2), 1,
                 vu::kAlignCenter);
    addCoinLine(page, boxBottom - 91);
    addItemSlots(page, boxBottom - 141);
    descriptionBox_ = vu::addSpriteFrame(page, "box_glass.png", g2d::Point(width / 2, boxBottom - 181), 1,
                                         vu::kAlignHCenter | vu::kAlignTop);
    const g2d::Size size = descriptionBox_->getContentSize();
    // Stands in the box until the first tap on a slot, when fillDescription clears it. The text
    // area leaves 10 points on each side, and the clamp keeps a box smaller than 20 points from
    // giving a negative size.
    vu::addLabel(descriptionBox_, battleText("SKILL_DEFAULT_DES"), nullptr, 12, kWhite,
                 g2d::Point(size.width / 2, size.height / 2),
                 g2d::Size(std::max(0.0f, size.width - 20), std::max(0.0f, size.height - 20)),
                 g2d::TextHAlignment::CENTER, 1, vu::kAlignCenter);
}

void SceneBattleReady::addCoinLine(g2d::Node* page, float y) {
    g2d::LabelTTF* caption = vu::addLabel(page, battleText("BATTLE_MY_COIN"), nullptr, 12, kWhite,
                                          g2d::Point(30, y), 2, kLeftMiddle);
    // Starting at x 30, the caption ends at 140 at the latest, which leaves room for the count
    // growing leftwards from the icon.
    vu::squeezeToWidth(caption, 110);
    g2d::Sprite* icon = addCoinIcon(page, g2d::Point(200, y), kRightMiddle);
    // The icon's right edge is at 200, so its left edge follows from the scaled width: a 20 point
    // icon at scale 0.8 starts at 184 and the count ends at 182.
    const float iconLeft = 200 - icon->getContentSize().width * icon->getScale();
    // Kept for itemRefresh. Being right-aligned, a count that gains digits grows to the left and
    // stays clear of the icon.
    coinLabel_ = vu::addLabel(page, vu::formatText("%d", BattleModel::inst().readyInfo.battleCoin), nullptr,
                              12, kCyan, g2d::Point(iconLeft - 2, y), 2, kRightMiddle);
    GameData::addSmallBlueButton(page, battleText("GO_BUY"), this,
                                 menu_selector(SceneBattleReady::cbBuyBattleCoin), g2d::Point(250, y), 2,
                                 vu::kAlignCenter, kTouchPriority, false);
}

void SceneBattleReady::addItemSlots(g2d::Node* page, float y) {
    // The entries point to listed items or are null. As itemsBySlot stops at the first missing
    // type, the drawn slots are an unbroken run from slot 0.
    const auto bySlot = itemsBySlot(BattleModel::inst().battleItems);
    int lastDrawn = kNoSlot;
    for (int slot = 0; slot < kItemSlots; ++slot) {
        const std::size_t index = static_cast<std::size_t>(slot);
        slotDrawn_[index] = bySlot[index] != nullptr;
        if (!slotDrawn_[index]) {
            // An undrawn slot sends no stale key from an earlier visit.
            m_checkItemKey[index] = 0;
            continue;
        }
        // Copied before addItemSlot, which reads its item from slotItems_. The copy also keeps
        // slotItem from depending on the model's list staying unchanged.
        slotItems_[index] = *bySlot[index];
        addItemSlot(page, slot, y);
        lastDrawn = slot;
    }
    // With nothing drawn there is no button to take a position from; the selection frame and arrow
    // stay null, which cbUseItem allows for.
    if (lastDrawn == kNoSlot) return;
    // The last button only lends a starting position; both sprites are hidden until cbUseItem
    // moves them to the tapped slot.
    const g2d::Point at = slotButtons_[static_cast<std::size_t>(lastDrawn)]->getPosition();
    selectionFrame_ = vu::addSpriteFrame(page, "battle_item_overbox.png", at, 2, vu::kAlignCenter);
    selectionArrow_ = vu::addSpriteFrame(page, "battle_item_checkarrow.png", at, 4, vu::kAlignCenter);
    selectionFrame_->setVisible(false);
    selectionArrow_->setVisible(false);
}

void SceneBattleReady::addItemSlot(g2d::Node* page, int slot, float y) {
    const std::size_t index = static_cast<std::size_t>(slot);
    const BattleItem& item = slotItems_[index];
    g2d::Sprite* picture = SheetPictures::cachedFrame(lookOf(slot).picture);
    // Slots stand one picture width plus 2 points apart, the first centred at 68: with 50 point
    // pictures the centres are 68, 120, 172 and 224.
    const float x = static_cast<float>(slot) * (picture->getContentSize().width + 2) + 68;
    vu::Button* button = vu::addButton(page, picture, SheetPictures::cachedFrame(lookOf(slot).picture), this,
                                       menu_selector(SceneBattleReady::cbUseItem), g2d::Point(x, y), 2,
                                       vu::kAlignCenter, kTouchPriority, false);
    // The tag is how cbUseItem learns which slot was tapped, since all the slot buttons share that
    // callback.
    button->setTag(slot);
    button->clickSound = "ew_btn_01.mp3";
    slotButtons_[index] = button;
    const g2d::Point at(x, y);
    const g2d::Size size = picture->getContentSize();
    // The button is centred on (x, y), so half the picture size is taken off to put the number box
    // into its lower left corner.
    vu::addSpriteFrame(page, "battle_item_numberbox.png", g2d::Point(x - size.width / 2, y - size.height / 2),
                       3, vu::kAlignLeft | vu::kAlignBottom);
    checkMarks_[index] =
        vu::addSpriteFrame(page, "battle_item_check.png", at + g2d::Point(25, 28), 3, vu::kAlignCenter);
    // At least two digits: 5 shows as "05", while 120 shows in full.
    countLabels_[index] = vu::addLabel(page, vu::formatText("%02d", item.hasCount), nullptr, 10, kCyan,
                                       at + g2d::Point(-20, -21), 3, vu::kAlignCenter);
    // An item chosen on an earlier visit and used up since starts cleared.
    if (m_checkItemKey[index] > 0 && item.hasCount < 1) m_checkItemKey[index] = 0;
    // The mark exists for every drawn slot and is shown or hidden by opacity alone, which lets
    // setCheck fade it. This has to follow the clearing above, or a used-up item would still look
    // chosen.
    checkMarks_[index]->setOpacity(m_checkItemKey[index] == 0 ? 0 : 255);
}

// Brings the copies, counts and coin label up to date from BattleModel without adding or removing
// nodes. Choices and check marks are left to the caller.
void SceneBattleReady::itemRefresh() {
    const auto bySlot = itemsBySlot(BattleModel::inst().battleItems);
    for (int slot = 0; slot < kItemSlots; ++slot) {
        const std::size_t index = static_cast<std::size_t>(slot);
        // Later entries are null too once one is, so the loop can end; the slots from here on keep
        // their last copy and count.
        if (bySlot[index] == nullptr) break;
        slotItems_[index] = *bySlot[index];
        if (countLabels_[index])
            countLabels_[index]->setString(vu::formatText("%02d", bySlot[index]->hasCount));
    }
    if (coinLabel_) coinLabel_->setString(vu::formatText("%d", BattleModel::inst().readyInfo.battleCoin));
}

// --- choosing -------------------------------------------------------------------------------------------

void SceneBattleReady::setCheck(int slot, bool chosen, bool fade) {
    // Changes only the picture. The choice itself is in m_checkItemKey, which the callers set
    // beforehand.
    g2d::Sprite* mark = getCheckMark(slot);
    if (mark == nullptr) return;
    // A fade still running from a quick earlier tap would go on changing the opacity and work
    // against the new state.
    mark->stopAllActions();
    if (!fade) {
        mark->setOpacity(chosen ? 255 : 0);
        return;
    }
    if (chosen)
        mark->runAction(g2d::FadeIn::create(kCheckFadeSeconds));
    else
        mark->runAction(g2d::FadeOut::create(kCheckFadeSeconds));
}

void SceneBattleReady::cbUseItem(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    // A sender that is not a node gives kNoSlot, for which slotItem returns null, so the tap is
    // ignored.
    const int slot = node ? node->getTag() : kNoSlot;
    const BattleItem* item = slotItem(slot);
    if (item == nullptr) return;
    // Set before anything else because cbBuyPopup, cbBuyOk and the purchase reply find their item
    // through selectedSlot_, not through the sender.
    selectedSlot_ = slot;
    int& key = m_checkItemKey[static_cast<std::size_t>(slot)];
    if (item->hasCount > 0) {
        // Toggles between 0 and the item's key: with key 7 the first tap stores 7 and the second
        // stores 0. A slot with none owned skips this and keeps its state, but is still selected
        // and described.
        key = key == 0 ? item->key : 0;
        setCheck(slot, key != 0, true);
    }
    const g2d::Point at = slotButtons_[static_cast<std::size_t>(slot)]->getPosition();
    if (selectionFrame_) {
        selectionFrame_->setPosition(at);
        selectionFrame_->setVisible(true);
    }
    if (selectionArrow_) {
        selectionArrow_->setPosition(at + g2d::Point(0, -36));
        selectionArrow_->setVisible(true);
    }
    fillDescription(slot);
    // With none owned there is nothing to choose, so the tap leads straight to the purchase
    // dialog; the check appears once ncbBuyOkReceive has run without an error.
    if (item->hasCount == 0) cbBuyPopup(sender);
}

void SceneBattleReady::fillDescription(int slot) {
    const BattleItem* item = slotItem(slot);
    if (descriptionBox_ == nullptr || item == nullptr) return;
    // Drops the default text or the previous slot's rows and buy button, which would otherwise lie
    // beneath the new ones.
    descriptionBox_->removeAllChildren();
    const float h = descriptionBox_->getContentSize().height;
    // Two rows scaled to the box height: at 60 points upper is 36 and lower is 24 - 3 = 21, so the
    // name sits at 39 and the price at 46.
    const float upper = h / 5 * 3;
    const float lower = h / 5 * 2 - 3;
    vu::squeezeToWidth(vu::addLabel(descriptionBox_, battleText(lookOf(slot).name), nullptr, 12, kGold,
                                    g2d::Point(15, upper + 3), 1, kLeftMiddle),
                       100);
    vu::squeezeToWidth(vu::addLabel(descriptionBox_, descriptionOf(slot, *item), nullptr, 11, kWhite,
                                    g2d::Point(15, lower), 1, kLeftMiddle),
                       160);
    g2d::Sprite* icon = addCoinIcon(descriptionBox_, g2d::Point(280, upper + 10), kRightMiddle);
    // The price line is built from right to left, each piece ending one point before the next. A
    // 16 point wide icon starts at 264, the price ends at 263, and if that is 15 wide the bundle
    // caption ends at 247.
    const float iconLeft = 280 - icon->getContentSize().width * icon->getScale();
    g2d::LabelTTF* price = vu::addLabel(descriptionBox_, vu::formatText("%d", item->price), nullptr, 10,
                                        kCyan, g2d::Point(iconLeft - 1, upper + 10), 1, kRightMiddle);
    const float priceLeft = price->getPositionX() - price->getContentSize().width;
    // Formatted twice: the inner call puts the bundle size into the slot's own count text, the
    // outer one adds the colon before the price.
    const std::string count =
        vu::formatText("%s : ", vu::formatText(battleText(lookOf(slot).count), item->bundle));
    vu::squeezeToWidth(vu::addLabel(descriptionBox_, count, nullptr, 10, kGold,
                                    g2d::Point(priceLeft - 1, upper + 10), 1, kRightMiddle),
                       100);
    GameData::addSmallBlueButton(descriptionBox_, vu::text("SHOP", "BUY"), this,
                                 menu_selector(SceneBattleReady::cbBuyPopup), g2d::Point(240, lower), 2,
                                 vu::kAlignCenter, kTouchPriority, false);
}

// --- buying ---------------------------------------------------------------------------------------------

void SceneBattleReady::cbBuyPopup(g2d::Ref* /*sender*/) {
    // Reached from the buy button in the description box and from a tap on a slot with none owned.
    // Both have set selectedSlot_ by then; without a selection nothing opens.
    const BattleItem* item = slotItem(selectedSlot_);
    if (item == nullptr) return;
    PopupDialog* dialog =
        PopupDialog::addConfirmDialog(this, "", "", this, menu_selector(SceneBattleReady::cbBuyOk));
    if (dialog == nullptr || dialog->getBg() == nullptr) return;
    g2d::Node* background = dialog->getBg();
    // The first row's height, with the fraction cut off to land on a whole point: a background 203
    // high gives 162.4 - 5 = 157.4, so 157. The other rows are placed below it by fixed steps.
    const float y0 = static_cast<float>(static_cast<int>(background->getContentSize().height / 10 * 8 - 5));
    g2d::LabelTTF* coins = vu::addLabel(background, vu::formatText("%s : ", battleText("BATTLE_MY_COIN")),
                                        nullptr, 12, kWhite, g2d::Point(35, y0), 5, kLeftMiddle);
    // Squeezed before the count is placed, because after() measures the caption at its current
    // scale; the name below is handled the same way.
    vu::squeezeToWidth(coins, 110);
    g2d::LabelTTF* count =
        vu::addLabel(background, vu::formatText("%d", BattleModel::inst().readyInfo.battleCoin), nullptr, 12,
                     kCyan, g2d::Point(after(coins), y0), 5, kLeftMiddle);
    addCoinIcon(background, g2d::Point(after(count) + 2, y0), kLeftMiddle);
    g2d::LabelTTF* name = vu::addLabel(background, battleText(lookOf(selectedSlot_).name), nullptr, 12,
                                       vu::kRed, g2d::Point(35, y0 - 35), 5, kLeftMiddle);
    vu::squeezeToWidth(name, 150);
    vu::addLabel(background, vu::formatText(battleText("AMOUNT"), item->bundle), nullptr, 12, kGold,
                 g2d::Point(after(name) + 2, y0 - 35), 5, kLeftMiddle);
    vu::squeezeToWidth(vu::addLabel(background, vu::formatText("(%s)", descriptionOf(selectedSlot_, *item)),
                                    nullptr, 11, vu::kRed, g2d::Point(35, y0 - 51), 5, kLeftMiddle),
                       170);
    vu::addLabel(background, vu::formatText(battleText("SKILL_DES1"), item->price), nullptr, 11, kGold,
                 g2d::Point(35, y0 - 69), 5, kLeftMiddle);
    vu::addLabel(background, battleText("SKILL_DES2"), nullptr, 11, kGold, g2d::Point(35, y0 - 87), 5,
                 kLeftMiddle);
}

void SceneBattleReady::cbBuyOk(g2d::Ref* /*sender*/) {
    const BattleItem* item = slotItem(selectedSlot_);
    if (item == nullptr) return;
    // A balance equal to the price is enough: 10 coins buy an item priced 10, while 9 open a
    // second dialog whose confirmation goes to cbBuyBattleCoin, and no purchase is requested.
    if (BattleModel::inst().readyInfo.battleCoin < item->price) {
        PopupDialog* dialog = PopupDialog::addConfirmDialog(this, "", "", this,
                                                            menu_selector(SceneBattleReady::cbBuyBattleCoin));
        if (dialog == nullptr || dialog->getBg() == nullptr) return;
        g2d::Node* background = dialog->getBg();
        const float y0 =
            static_cast<float>(static_cast<int>(background->getContentSize().height / 10 * 8 - 5));
        const float middle = background->getContentSize().width / 2;
        vu::addLabel(background, vu::formatText(battleText("SKILL_DES3"), kMaxCoinsShown), nullptr, 12,
                     kWhite, g2d::Point(middle, y0 - 25), 5, vu::kAlignCenter);
        vu::addLabel(background, vu::formatText(battleText("SKILL_DES4"), kMaxCoinsShown), nullptr, 12,
                     kWhite, g2d::Point(middle, y0 - 43), 5, vu::kAlignCenter);
        vu::squeezeToWidth(vu::addLabel(background, battleText("SKILL_DES5"), nullptr, 12, kGold,
                                        g2d::Point(middle, y0 - 61), 5, vu::kAlignCenter),
                           160);
        return;
    }
    // Goes up before the request is sent; ncbBuyOkReceive takes it down again.
    vu::showLoadingBar(this);
    // Sends the item's key, not its slot, so the reply handler relies on selectedSlot_ still
    // naming the slot that was bought.
    HttpRequest::Battle::getBattleBuyItem(LoginInfoModel::inst().key, item->key, this,
                                          httpcallback_selector(SceneBattleReady::ncbBuyOkReceive));
}

// A bought item is always taken into the next battle.
void SceneBattleReady::ncbBuyOkReceive(const std::string& error, const Json::Value& /*data*/) {
    // Comes before the error test so that a failed purchase also removes the loading bar; counts,
    // choice and check mark then stay as they were.
    vu::hideLoadingBar();
    if (!error.empty()) return;
    // The screen on stage may be a different one from the requester. If no slot has been tapped
    // there, its counts are refreshed and the choice is left alone.
    SceneBattleReady* screen = statiacSceneBattleReady ? statiacSceneBattleReady : this;
    // The reply data is not read here: the new counts and balance come from BattleModel, which
    // must hold them by now. Refreshing first means the item fetched next is current.
    screen->itemRefresh();
    const BattleItem* item = screen->slotItem(screen->selectedSlot_);
    if (item == nullptr) return;
    // Assigned rather than toggled, so buying more of an item already chosen does not clear it.
    m_checkItemKey[static_cast<std::size_t>(screen->selectedSlot_)] = item->key;
    // Key 0 means nothing chosen, so only a positive key shows the mark, here at once and without
    // a fade.
    if (item->key > 0) screen->setCheck(screen->selectedSlot_, true, false);
}

}  // namespace KRV
