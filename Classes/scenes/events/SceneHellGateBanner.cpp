// The hub's rotating banner of this week's monsters, the countdown tick and the chest-event keys.
#include <algorithm>
#include <string>
#include <vector>

#include "data/model/RaidListModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/events/SceneHellGate.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

// Draws the rotating banner, runs the countdown digits and keeps the record of chest events
// already shown. The banner timer goes through one world-boss page, if there is such a boss, and
// one page per weekly raid boss, and leaves behind a flag that the reward button reads. The
// countdown tick works on the raid models and the label slots side by side, and restarts the
// request chain when the world boss's rest is over. The chest keys live in the user defaults, so
// they outlast the scene, in a fixed number of slots.
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr float kBannerTextScale = 0.9f;

// Just the first entry counts, and an id of 0 or less means there is no boss.
bool hasBoss(const std::vector<WorldBossListNodeModel>& list) {
    return !list.empty() && list.front().id > 0;
}

bool worldBossPresent() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    return hasBoss(bosses.currentBoss) || hasBoss(bosses.nextBoss);
}

// A restart time other than 0 marks the rest between two bosses.
bool showsNextBoss() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    return !bosses.nextBoss.empty() && bosses.restart != 0;
}

g2d::UserDefault& store() {
    return *g2d::UserDefault::getInstance();
}

// Slot 3 is stored under "HellGateKey_3".
std::string chestSlotKey(int slot) {
    return vu::formatText(SceneHellGate::kChestKeyFormat, slot);
}

}  // namespace

const char* SceneHellGate::weakClassKey(int weak) {
    switch (weak) {
        case 1:
            return "CLASS_WARRIOR";
        case 2:
            return "CLASS_MAGICIAN";
        case 3:
            return "CLASS_ARCHER";
        case 4:
            return "CLASS_THIEF";
        default:
            return nullptr;
    }
}

// Gives three parts in every case. For weak 3 the last is " : " and the archer text; for a value
// without a class it is an empty string, so callers can loop without a check.
std::vector<std::pair<std::string, g2d::Color3B>> SceneHellGate::weakPointParts(int weak) {
    const char* classKey = weakClassKey(weak);
    return {{vu::text("QUEST", "WEAK_POINT1"), vu::kWhite},
            {vu::text("QUEST", "WEAK_POINT2"), vu::kYellow},
            {classKey ? vu::formatText(" : %s", vu::text("CARD", classKey)) : std::string(), vu::kYellow}};
}

// The boss the world-boss page shows: the next one while resting, else the current one.
const WorldBossListNodeModel* SceneHellGate::bannerBoss() const {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    if (showsNextBoss()) return &bosses.nextBoss.front();
    if (!bosses.currentBoss.empty()) return &bosses.currentBoss.front();
    // Reached when nobody is current and no restart time is set, but a next boss is already
    // listed.
    if (!bosses.nextBoss.empty()) return &bosses.nextBoss.front();
    return nullptr;
}

// Draws one page and sets the timer for the next. Unscheduling first lets it be called directly as
// well as by the timer: the wait starts afresh and no second timer runs. With a world boss and
// three raid bosses there are four pages: 0 is the world boss, 1 to 3 the raids, then 0 again.
void SceneHellGate::showBossInfo(float /*dt*/) {
    unschedule(schedule_selector(SceneHellGate::showBossInfo));
    const int raidPages = static_cast<int>(RaidListModel::inst().bossList.size());
    // Cleared on each turn and set again only by drawWorldBossPage, so cbViewReward sees what is
    // on screen.
    bannerShowsWorldBoss_ = false;
    const bool present = worldBossPresent();
    const int pages = raidPages + (present ? 1 : 0);
    // Returns with the timer off, so the banner rests until something calls this again.
    if (pages == 0 || bossPanel_ == nullptr) return;
    schedule(schedule_selector(SceneHellGate::showBossInfo), kBannerSeconds);
    bossPanel_->removeAllChildren();
    // The models may have been refilled with fewer bosses since the last turn.
    if (bannerPage_ >= pages) bannerPage_ = 0;
    // With a world boss, page 1 draws entry 0 with picture 1; without one, page 0 does. Either way
    // the picture number is the entry plus 1.
    if (bannerPage_ == 0 && present)
        drawWorldBossPage();
    else
        drawRaidPage(present ? bannerPage_ - 1 : bannerPage_, present ? bannerPage_ : bannerPage_ + 1);
    bannerPage_ = (bannerPage_ + 1) % pages;
}

void SceneHellGate::drawWorldBossPage() {
    const WorldBossListNodeModel* boss = bannerBoss();
    if (boss == nullptr) return;
    bannerShowsWorldBoss_ = true;
    const g2d::Size size = bossPanel_->getContentSize();
    vu::addSpriteFrame(bossPanel_, "hell_boss_bg.png", g2d::Point(size.width / 2, size.height / 2), 0,
                       vu::kAlignCenter);
    // The id is padded to three digits: 7 gives "hell_boss_ill_007.png".
    vu::addSpriteFrame(bossPanel_, vu::formatText("hell_boss_ill_%03d.png", boss->id), g2d::Point(3, 4), 0,
                       vu::kAlignLeft | vu::kAlignBottom);
    if (specialBoss_)
        vu::addSpriteFrame(bossPanel_, "hellboss_ba_special.png", g2d::Point(3.5f, size.height - 3.5f), 1,
                           vu::kAlignLeft | vu::kAlignTop);
    const bool next = showsNextBoss();
    // Ids from 10 up take the special titles, while 9 still takes the ordinary ones. The special
    // badge above follows specialBoss_, not the id.
    const char* title = boss->id > 9 ? (next ? "SPECIAL_HELL_BOSS" : "WORLDBOSS_SPECIAL_APPEAR")
                                     : (next ? "WORLDBOSS_NEXT" : "WORLDBOSS_APPEAR");
    addBannerTexts(vu::text("WORLDBOSS", title), boss->name(), "");
    addWeakPointLine(boss->weak);
}

void SceneHellGate::drawRaidPage(int entry, int picture) {
    const auto& list = RaidListModel::inst().bossList;
    // Guards the index, since the entry is worked out from the page number and not taken from the
    // list.
    if (entry < 0 || entry >= static_cast<int>(list.size())) return;
    const RaidListGameModel& boss = list[static_cast<std::size_t>(entry)];
    const g2d::Size size = bossPanel_->getContentSize();
    vu::addSpriteFrame(bossPanel_, vu::formatText("boss_ill_%03d.png", picture), g2d::Point(3, 4), 0,
                       vu::kAlignLeft | vu::kAlignBottom);
    if (boss.cleared) {
        const g2d::Point mark(size.width / 2 - 60, size.height / 2 + 5);
        vu::addSpriteFrame(bossPanel_, "boss_clear_mini_bg.png", mark, 1, vu::kAlignCenter);
        vu::addSpriteFrame(bossPanel_, "boss_clear_mini_img.png", mark, 2, vu::kAlignCenter);
    }
    addBannerTexts(vu::text("HELLGATE", "THIS_WEEK_MONSTERS"), boss.name(),
                   vu::text("HELLREWARD", boss.grade == 1 ? "REWARD_TITLE_1" : "REWARD_TITLE_2"));
    addWeakPointLine(boss.weak);
}

void SceneHellGate::addBannerTexts(const std::string& title, const std::string& name,
                                   const std::string& reward) {
    const float right = bossPanel_->getContentSize().width - 10;
    vu::addLabel(bossPanel_, title, nullptr, 12, vu::kYellow, g2d::Point(right, 95), 3, kRightMiddle)
        ->setScale(kBannerTextScale);
    vu::addLabel(bossPanel_, name, nullptr, 24, vu::kWhite, g2d::Point(right, 72), 3, kRightMiddle)
        ->setScale(kBannerTextScale);
    // The world-boss page passes an empty reward and gets two lines instead of three.
    if (!reward.empty())
        vu::addLabel(bossPanel_, reward, nullptr, 12, vu::kYellow, g2d::Point(right, 50), 3, kRightMiddle);
}

void SceneHellGate::addWeakPointLine(int weak) {
    const float width = bossPanel_->getContentSize().width;
    g2d::LayerColor* band = vu::addLayerColor(bossPanel_, g2d::Color4B(0, 0, 0, 128), g2d::Size(width, 25),
                                              g2d::Point(0, 0), 2, vu::kAlignLeft | vu::kAlignBottom);
    const std::vector<std::pair<std::string, g2d::Color3B>> parts = weakPointParts(weak);
    float x = 10;
    for (const auto& [caption, colour] : parts) {
        g2d::LabelTTF* label =
            vu::addLabel(band, caption, nullptr, 12, colour, g2d::Point(x, 14), 1, kLeftMiddle);
        label->setScale(kBannerTextScale);
        // The content size does not include the scale, so it is applied here: a caption 50 wide
        // moves the next one on by 45.
        x += label->getContentSize().width * kBannerTextScale;
    }
}

// --- countdowns ----------------------------------------------------------------------------------------

GxLabelNumber* SceneHellGate::getRaidSeconds(int slot) const {
    return slot >= 0 && slot < static_cast<int>(raids_.size())
               ? raids_[static_cast<std::size_t>(slot)].seconds
               : nullptr;
}
GxLabelNumber* SceneHellGate::getRaidMinutes(int slot) const {
    return slot >= 0 && slot < static_cast<int>(raids_.size())
               ? raids_[static_cast<std::size_t>(slot)].minutes
               : nullptr;
}
GxLabelNumber* SceneHellGate::getRaidHours(int slot) const {
    return slot >= 0 && slot < static_cast<int>(raids_.size()) ? raids_[static_cast<std::size_t>(slot)].hours
                                                               : nullptr;
}

// Labels change only when their second does; a gate past its two hours keeps its last digits.
void SceneHellGate::tickCloseGateCounter(float /*dt*/) {
    const std::int64_t now = GameData::getInstance()->getGlovalTime();
    const auto& gates = RaidListModel::inst().raids;
    // The models can be refilled while the old slots are still in place, so only indexes present
    // in both are touched.
    const std::size_t count = std::min(gates.size(), raids_.size());
    for (std::size_t i = 0; i < count; ++i) {
        Countdown& slot = raids_[i];
        // A gate begun at 1000 has 1000 + 7200 - 1600 = 6600 seconds left at 1600, which is 1 hour
        // 50 minutes.
        const std::int64_t remaining = slot.until + static_cast<std::int64_t>(kGateLifeSeconds) - now;
        const bool changed = remaining != slot.remaining;
        slot.remaining = remaining;
        // The time is stored above even when nothing is drawn; null gates and gates in state 1 are
        // passed over here.
        if (changed && gates[i] && gates[i]->state != 1 && remaining >= 0) slot.show(remaining);
    }
    // The boss's rest is followed only on the opened-gates tab and while a restart time is set.
    if (WorldBossListModel::inst().restart == 0 || curViewTab != 0) return;
    const std::int64_t remaining = rest_.until - now;
    if (remaining < 0) {
        if (reloadedRestart_ == rest_.until) {
            // Reloaded once already for this restart time: the resting view stays at 0.
            if (rest_.remaining != 0) rest_.show(0);
            rest_.remaining = 0;
            return;
        }
        // Noted before the request goes out, so a reply with the same restart time ends in the
        // branch above, while a later one earns its own reload.
        reloadedRestart_ = rest_.until;
        rest_.remaining = 0;
        // Stops further ticks while the reload is under way.
        unschedule(schedule_selector(SceneHellGate::tickCloseGateCounter));
        requestList();
        return;
    }
    if (remaining != rest_.remaining) {
        rest_.remaining = remaining;
        rest_.show(remaining);
    }
}

// --- chest-event keys ------------------------------------------------------------------------------------

namespace {

// The raid's key; empty for a raid outside the list or without a key (which would match every empty
// slot).
std::string chestKeyOf(int index) {
    const auto& raids = RaidListModel::inst().raids;
    if (index < 0 || index >= static_cast<int>(raids.size()) || !raids[static_cast<std::size_t>(index)])
        return "";
    return raids[static_cast<std::size_t>(index)]->key;
}

}  // namespace

// An unused slot reads as an empty string, so an empty key is refused before the search.
bool SceneHellGate::ChestEven_WasShown(int index) {
    const std::string key = chestKeyOf(index);
    if (key.empty()) return false;
    for (int slot = 0; slot < kChestKeySlots; ++slot)
        if (store().getStringForKey(chestSlotKey(slot), "") == key) return true;
    return false;
}

// Storing a key twice has no effect. With all ten slots taken nothing is written, and the same
// raid reads as not shown next time.
void SceneHellGate::ChestEven_Remember(int index) {
    const std::string key = chestKeyOf(index);
    if (key.empty() || ChestEven_WasShown(index)) return;
    for (int slot = 0; slot < kChestKeySlots; ++slot) {
        if (!store().getStringForKey(chestSlotKey(slot), "").empty()) continue;
        store().setStringForKey(chestSlotKey(slot), key);
        return;
    }
}

// Looks before it stores, so for a raid with a key and a free slot the first call gives 0 and the
// second 1.
int SceneHellGate::ChestEven_CheckShowChestEvent(int index) {
    if (ChestEven_WasShown(index)) return 1;
    ChestEven_Remember(index);
    return 0;
}

// Gathers the keys of gates in state 1, at most as many as there are slots, then empties each slot
// whose key is not among them. Other slots keep their place: if slot 1 of 0 to 2 is emptied,
// ChestEven_Remember fills slot 1 next.
void SceneHellGate::ChestEven_CompareAllSaveKeyAndCurKey() {
    std::vector<std::string> closed;
    for (const auto& gate : RaidListModel::inst().raids) {
        if (closed.size() >= static_cast<std::size_t>(kChestKeySlots)) break;
        if (gate && gate->state == 1) closed.push_back(gate->key);
    }
    for (int slot = 0; slot < kChestKeySlots; ++slot) {
        const std::string stored = store().getStringForKey(chestSlotKey(slot), "");
        if (!stored.empty() && std::find(closed.begin(), closed.end(), stored) == closed.end())
            store().setStringForKey(chestSlotKey(slot), "");
    }
}

}  // namespace KRV
