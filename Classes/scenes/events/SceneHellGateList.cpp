// The hub's list: banner, tabs, the world-boss row and one row per raid gate of the chosen tab, then
// the clear notices and the countdown tick.
#include <algorithm>

#include "data/model/AccountModel.h"
#include "data/model/HellgateTimeModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestHellgate.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/Clock.h"
#include "scenes/entry/SceneOption.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/SceneHellGate.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
const g2d::Color3B kGrey(128, 128, 128);
const g2d::Color3B kDigitColour(255, 127, 0);
const g2d::Color3B kOwnTitle(20, 34, 64);
const g2d::Color3B kFriendTitle(255, 174, 32);
const g2d::Color3B kOwnNick(34, 179, 224);
const g2d::Color3B kTabLit(199, 226, 241);
const g2d::Color3B kTabDim(198, 175, 163);
constexpr float kBossNameWidth = 110;

bool isResting() {
    return WorldBossListModel::inst().restart != 0;
}

// A set restart, a version of 0 or below, or any status other than 0 rules out an attack.
bool isAttackable() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    return !isResting() && bosses.bossVersion > 0 && bosses.option.status == 0;
}

// With version 7 and status 0, a set restart gives the rest display. A status of 1 gives neither
// this nor an attack, and addWorldBossRow then shows its ready text.
bool showsRest() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    return !isAttackable() && bosses.bossVersion != 0 && bosses.option.status < 1;
}

// A point given from the row's centre.
g2d::Point fromCentre(const g2d::Node* row, float x, float y) {
    const g2d::Size size = row->getContentSize();
    return g2d::Point(size.width / 2 + x, size.height / 2 + y);
}

g2d::LabelTTF* addText(g2d::Node* parent, const std::string& text, float size, const g2d::Color3B& colour,
                       const g2d::Point& at, int flags, float fit = 0) {
    g2d::LabelTTF* label = vu::addLabel(parent, text, nullptr, size, colour, at, 1, flags);
    // A fit of 0 means the label has no width limit.
    if (fit > 0) EventRows::fitWidth(label, fit);
    return label;
}

GxLabelNumber* newDigits(int minDigits) {
    GxLabelNumber* digits =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -1, false, false, minDigits);
    digits->setColor(kDigitColour);
    // Anchored at the right edge, so a number that gains digits grows to the left and its right
    // end stays put.
    digits->setAnchorPoint(g2d::Vec2(1, 0.5f));
    // Countdowns that have already run out are never given a number, so this zero is what they
    // display.
    digits->setNumber(0);
    return digits;
}

// Right-to-left placement: each element one point left of the previous one's left edge.
class RightToLeft {
  public:
    RightToLeft(g2d::Node* parent, g2d::Point start) : parent_(parent), at_(start) {}
    GxLabelNumber* digits(int minDigits) {
        GxLabelNumber* label = newDigits(minDigits);
        label->setPosition(at_);
        parent_->addChild(label, 2);
        // The width is measured when the label is created. From x 300, a label 16 wide puts the
        // right edge of the next element at 283.
        at_.x -= label->getContentSize().width + 1;
        return label;
    }
    void colon() {
        g2d::Sprite* colon = vu::addSpriteFrame(parent_, "num_stat_colon.png", at_, 2, kRightMiddle);
        at_.x -= colon->getContentSize().width + 1;
    }
    // "h:mm:ss", seconds first.
    void clock(GxLabelNumber*& hours, GxLabelNumber*& minutes, GxLabelNumber*& seconds) {
        // The hours come last and so stand leftmost, where they can gain digits without running
        // into another part. The labels are handed back through the references so that
        // Countdown::show can update them later.
        seconds = digits(2);
        colon();
        minutes = digits(2);
        colon();
        hours = digits(1);
    }

  private:
    g2d::Node* parent_;
    g2d::Point at_;
};

bool nameFirst() {
    return SceneHellGate::nameBeforeLevel();
}

std::string gateTitle(const RaidListNodeModel& gate) {
    const std::string name = RaidListModel::inst().getBossName(gate.id);
    // The formatter accepts the std::string itself for %s, so no c_str() is needed here.
    if (nameFirst()) return vu::formatText("%s NV.%d", name, gate.level);
    return vu::formatText("LV.%d %s", gate.level, name);
}

// An unknown state gives null, and addRaidRow then leaves the state's value out of the row.
const char* stateKey(int state) {
    switch (state) {
        case 0:
            return "HELLGATE_STATE_OPEN";
        case 1:
            return "HELLGATE_STATE_CLOSE";
        case 2:
            return "HELLGATE_STATE_PLAYING";
        default:
            return nullptr;
    }
}

void addBossName(g2d::Node* row, const WorldBossListNodeModel& boss) {
    g2d::LabelTTF* name = addText(row, boss.name(), 25, vu::kYellow, fromCentre(row, -45, -30), kLeftMiddle);
    const float width = name->getContentSize().width;
    // Names are only ever shrunk: a width of 220 gives scale 0.5, while 80 would give 1.375 and is
    // held at 1. The test above avoids dividing by the zero width of an empty name.
    if (width > 0) name->setScale(std::min(kBossNameWidth / width, 1.0f));
}

// The fill must be between 0 and 1, because it is used directly as the bar's horizontal scale. The
// bar is aligned at its left edge, so it empties towards the left.
void addBossHealth(g2d::Node* row, float fill) {
    vu::addSpriteFrame(row, "hellbosshpbox0.png", fromCentre(row, -48, 0), 1, kLeftMiddle);
    g2d::Sprite* bar = vu::addSpriteFrame(row, "hellbosshpbox1.png", fromCentre(row, -40, 0), 2, kLeftMiddle);
    bar->setScaleX(fill);
}

g2d::Sprite* addBossThumbnail(g2d::Node* row, int bossId) {
    g2d::Sprite* thumbnail = vu::addSpriteFrame(row, vu::formatText("hellboss_thum_%03d.png", bossId),
                                                fromCentre(row, -98, 0), 1, vu::kAlignCenter);
    // Ids above 9 mark a special boss, the same limit showList uses for specialBoss_. The badge is
    // a child of the thumbnail, so its position counts from the thumbnail's corner and not from
    // the row.
    if (bossId > 9) {
        vu::addSpriteFrame(thumbnail, "hellboss_th_special.png",
                           g2d::Point(3, thumbnail->getContentSize().height - 3), 1,
                           vu::kAlignLeft | vu::kAlignTop);
    }
    return thumbnail;
}

vu::Button* addTabButton(g2d::Node* row, const std::string& caption, bool lit, g2d::Ref* target,
                         g2d::SEL_MenuHandler handler, const g2d::Point& at) {
    // A lit tab uses the selected picture for both states, so pressing it changes nothing visible.
    g2d::Node* normal =
        SheetPictures::cachedFrame(lit ? "topic_tab1d2full_selected.png" : "topic_tab1d2full.png");
    g2d::Node* pressed = SheetPictures::cachedFrame("topic_tab1d2full_selected.png");
    vu::Button* button = vu::addButton(row, normal, pressed, target, handler, at, 1, vu::kAlignCenter,
                                       SceneHellGate::kHeaderTouchPriority, false);
    // A button's children are placed from its centre.
    addText(button, caption, 14, lit ? kTabLit : kTabDim, g2d::Point(0, 0), vu::kAlignCenter, 135);
    return button;
}

}  // namespace

// Text that cannot be parsed or converted gives 0. A countdown built from that lies far in the
// past, so its remaining time is negative and its digits stay at zero.
std::int64_t SceneHellGate::localSeconds(const std::string& text) {
    const g2d::CalendarTime time = GameData::strToTime(text);
    if (time.year == 0) return 0;
    return g2d::Clock::fromLocal(time).value_or(0);
}

bool SceneHellGate::nameBeforeLevel() {
    const int language = SceneOption::language();
    // The setting is used as an index into languageSet, so it is checked first; a value out of
    // range puts the level before the name.
    if (language < 0 || language >= GameData::kLanguageCount) return false;
    const int code = GameData::languageSet[static_cast<std::size_t>(language)].engineCode;
    return code == 5 || code == 10;
}

// Expects a time of 0 or more: 3725 seconds show as 1, 02 and 05. The labels are tested because
// slots of raids without a running clock on screen have none.
void SceneHellGate::Countdown::show(std::int64_t left) {
    if (hours) hours->setNumber(left / 3600);
    if (minutes) minutes->setNumber((left % 3600) / 60);
    if (seconds) seconds->setNumber((left % 3600) % 60);
}

// The order matters: the list pointer, specialBoss_ and the countdown slots must be ready before
// the rows are built, because the row builders read or fill them.
void SceneHellGate::showList(vu::TableView* list) {
    if (list == nullptr) return;
    list_ = list;
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    // While a rest lasts the coming boss decides, otherwise the current one; an empty list counts
    // as not special.
    specialBoss_ = (!isResting() && !bosses.currentBoss.empty() && bosses.currentBoss.front().id > 9) ||
                   (isResting() && !bosses.nextBoss.empty() && bosses.nextBoss.front().id > 9);
    // There is one slot per raid in the model, not per visible row, so a raid's index fits both
    // arrays whichever tab is open. Assigning fresh slots also drops label pointers from an
    // earlier list.
    raids_.assign(RaidListModel::inst().raids.size(), Countdown{});
    rest_.clear();
    addBannerRow();
    addTabRow();
    if (curViewTab == 0) {
        addWorldBossRow();
    } else {
        addPreviousBossRow();
        ChestEven_CompareAllSaveKeyAndCurKey();
    }
    addRaidRows();
    showClearNotices();
    // Ticking is needed only when something can count down, either a gate or the rest between
    // bosses.
    if (!RaidListModel::inst().raids.empty() || isResting())
        schedule(schedule_selector(SceneHellGate::tickCloseGateCounter), kTickSeconds);
}

// Banner and tab buttons take kHeaderTouchPriority, while the buttons in boss and raid rows take
// kRowTouchPriority; new buttons should keep to this split.
void SceneHellGate::addBannerRow() {
    g2d::Sprite* panel = framePicture("hell_monster_bg.png");
    const g2d::Size size = panel->getContentSize();
    vu::TableNode* row = EventRows::pictureRow(panel);
    bossPanel_ = panel;
    bannerPage_ = 0;
    showBossInfo(0);
    GameData::addBlueButton(row, vu::text("HELLGATE", "VIEW_REWARD"), this,
                            menu_selector(SceneHellGate::cbViewReward),
                            g2d::Point(size.width / 2 + 40 + 75, size.height / 2 - 5 - 25), 3,
                            vu::kAlignCenter, kHeaderTouchPriority, false);
    list_->push_back(row);
}

void SceneHellGate::addTabRow() {
    vu::TableNode* row = EventRows::newRow(kTabRowHeight);
    // Which tab looks lit is fixed when the row is built, so a change of curViewTab shows only
    // after the list is built again.
    addTabButton(row, vu::text("HELLGATE", "OPENED_HELLGATE"), curViewTab == 0, this,
                 menu_selector(SceneHellGate::cbTabOpendGate), g2d::Point(85, 20));
    addTabButton(row, vu::text("HELLGATE", "CLOSED_HELLGATE"), curViewTab == 1, this,
                 menu_selector(SceneHellGate::cbTabClosedGate), g2d::Point(235, 20));
    list_->push_back(row);
}

void SceneHellGate::addWorldBossRow() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    const bool attackable = isAttackable();
    g2d::Sprite* box = framePicture(attackable ? "hellbossbox_2.png" : "hellbossbox_1.png");
    vu::TableNode* row = EventRows::pictureRow(box);
    if (attackable && specialBoss_)
        vu::addSpriteFrame(row, "hellbossbox_3.png", fromCentre(row, 0, 0), 0, vu::kAlignCenter);
    // The end of the rest is stored whatever the row goes on to display. Here until is the moment
    // the countdown reaches zero, unlike in the raid slots.
    if (isResting()) {
        rest_.until = localSeconds(bosses.restartTime);
        rest_.remaining = rest_.until - GameData::getInstance()->getGlovalTime();
    }
    // An attackable state without a current boss falls through to the ready text, since showsRest
    // is false whenever an attack is possible.
    if (attackable && !bosses.currentBoss.empty()) {
        const WorldBossListNodeModel& boss = bosses.currentBoss.front();
        addBossThumbnail(row, boss.id);
        // Dividing as doubles keeps the fraction: 250 of 1000 gives 0.25. A boss without maximum
        // health counts as empty, and the clamp below catches health outside its range.
        const double fill =
            boss.hp > 0 ? static_cast<double>(boss.currentHp) / static_cast<double>(boss.hp) : 0;
        addBossHealth(row, static_cast<float>(std::clamp(fill, 0.0, 1.0)));
        addBossName(row, boss);
        GameData::addBlueButton(row, vu::text("BUTTON", "ATTACK"), this,
                                menu_selector(SceneHellGate::cbGoHellBoss), fromCentre(row, 107, -30), 3,
                                vu::kAlignCenter, kRowTouchPriority, false);
    } else if (showsRest()) {
        const bool special = !bosses.nextBoss.empty() && bosses.nextBoss.front().id > 9;
        addText(row, vu::text("WORLDBOSS", special ? "WORLDBOSS_SPECIAL_APPEAR" : "WORLDBOSS_NEXT_APPEAR"),
                15, special ? vu::kYellow : vu::kWhite, fromCentre(row, -140, 0), kLeftMiddle, 180);
        addRestCountdown(box);
    } else {
        addText(row, vu::text("WORLDBOSS", "WORLDBOSS_READY"), 15, vu::kWhite, fromCentre(row, -140, 0),
                kLeftMiddle);
    }
    list_->push_back(row);
}

void SceneHellGate::addRestCountdown(g2d::Node* box) {
    const g2d::Size size = box->getContentSize();
    RightToLeft(box, g2d::Point(size.width - 10, size.height / 2))
        .clock(rest_.hours, rest_.minutes, rest_.seconds);
    // A rest that is already over leaves the digits at the zero newDigits gave them.
    if (rest_.remaining >= 0) rest_.show(rest_.remaining);
}

void SceneHellGate::addPreviousBossRow() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    // Without a previous boss the closed tab simply starts with the raid rows.
    if (bosses.prevBoss.empty()) return;
    const WorldBossListNodeModel& boss = bosses.prevBoss.front();
    g2d::Sprite* box = framePicture("hellbossbox_2.png");
    vu::TableNode* row = EventRows::pictureRow(box);
    if (boss.id > 9) vu::addSpriteFrame(row, "hellbossbox_3.png", fromCentre(row, 0, 0), 0, vu::kAlignCenter);
    addBossThumbnail(row, boss.id)->setColor(kGrey);
    addText(row, vu::text("HELLGATE", "CLEAR"), 12, vu::kWhite, fromCentre(row, -98, -25), vu::kAlignCenter,
            56);
    // A defeated boss is drawn with an empty bar, whatever health the model holds.
    addBossHealth(row, 0);
    addBossName(row, boss);
    GameData::addRedButton(row, vu::text("WORLDBOSS", "RESULT_INFO"), this,
                           menu_selector(SceneHellGate::cbGoHellBossResult), fromCentre(row, 107, -30), 3,
                           vu::kAlignCenter, kRowTouchPriority, false);
    list_->push_back(row);
}

void SceneHellGate::addRaidRows() {
    const auto& raids = RaidListModel::inst().raids;
    for (int i = 0; i < static_cast<int>(raids.size()); ++i) {
        // A null entry is skipped but keeps its slot in raids_, so the indexes of later gates do
        // not shift.
        const RaidListNodeModel* gate = raids[static_cast<std::size_t>(i)].get();
        if (gate == nullptr) continue;
        const bool closed = gate->state == 1;
        // The closed tab takes only state 1, and the open tab takes all other states, unknown ones
        // included. On tab 1 a gate in state 2 is dropped because false differs from true.
        if (closed != (curViewTab == 1)) continue;
        addRaidRow(i);
    }
}

// The index must be that of a non-null entry in the model's raids, and raids_ must already have
// been sized by showList.
void SceneHellGate::addRaidRow(int index) {
    const RaidListNodeModel& gate = *RaidListModel::inst().raids[static_cast<std::size_t>(index)];
    // Null for gates whose entry carries no health values; their bar stays empty.
    const auto* fight = dynamic_cast<const RaidListGameModel*>(&gate);
    const bool closed = gate.state == 1;
    const bool own = gate.nick == AccountModel::inst().nick;
    g2d::Sprite* background = framePicture(own ? "hellgatebox_5.png" : "hellgatebox_3.png");
    vu::TableNode* row = EventRows::pictureRow(background);
    addText(row, gateTitle(gate), 15, own ? kOwnTitle : kFriendTitle, fromCentre(row, -140, 35), kLeftMiddle);
    g2d::Sprite* clock = vu::addSpriteFrame(background, closed ? "hell_time_end.png" : "hell_time.png",
                                            g2d::Point(244, 83.5f), 1, vu::kAlignCenter);

    Countdown& slot = raids_[static_cast<std::size_t>(index)];
    const g2d::CalendarTime begin = GameData::strToTime(gate.beginTime);
    const std::int64_t now = GameData::getInstance()->getGlovalTime();
    // For a gate, until holds its start and not its end; the lifetime is added separately in
    // remaining. A gate that began 1000 seconds ago has kGateLifeSeconds minus 1000 left.
    slot.until = localSeconds(gate.beginTime);
    slot.remaining = slot.until - now + static_cast<std::int64_t>(kGateLifeSeconds);
    ZRLog::log("========== HELLGATE - %d ========= %s === %d:%d:%d ", index, gate.beginTime.c_str(),
               begin.second, begin.minute, begin.hour);
    ZRLog::log("========== HELLGATE2 - %d ========= %s === %d:%d:%d ", index, gate.beginTime.c_str(),
               begin.second, begin.minute, begin.hour);

    const g2d::Point clockAt = clock->getPosition();
    // The digits end 4 points inside the clock picture's right edge and are built leftwards from
    // there; closed gates put their age at the same spot.
    const g2d::Point countdownAt(clockAt.x + clock->getContentSize().width / 2 - 4, clockAt.y);
    vu::Button* button = nullptr;
    if (!closed) {
        RightToLeft(background, countdownAt).clock(slot.hours, slot.minutes, slot.seconds);
        if (slot.remaining >= 0) slot.show(slot.remaining);
        button = GameData::addBlueButton(row, vu::text("BUTTON", "ATTACK"), this,
                                         menu_selector(SceneHellGate::cbGoQuest), fromCentre(row, 107, -25),
                                         3, vu::kAlignCenter, kRowTouchPriority, false);
    } else {
        // The age counts from the gate's start, since that is what until holds, and a start in the
        // future is shown as 0 hours. An age of 80000 seconds gives 22 hours, while 90000 gives 25
        // hours and so reads as 1 day.
        const std::int64_t hours = std::max<std::int64_t>(0, (now - slot.until) / 3600);
        const std::int64_t days = hours / 24;
        const std::string ago = days < 1 ? vu::formatText(vu::text("HELLGATE", "HOUR_AGO"), hours)
                                         : vu::formatText(vu::text("HELLGATE", "DAY_AGO"), days);
        addText(background, ago, 12, vu::kBlack, countdownAt, kRightMiddle, 70);
        button = GameData::addRedButton(row, vu::text("HELLGATE", "VIEW_RESULT"), this,
                                        menu_selector(SceneHellGate::cbViewResult), fromCentre(row, 107, -25),
                                        3, vu::kAlignCenter, kRowTouchPriority, false);
    }
    // The tag is the raid's place in the model counted from 1, not its place among the visible
    // rows, so gates left out by the tab do not shift it. Whoever reads it must take 1 off to get
    // the index.
    button->setTag(index + 1);

    g2d::Sprite* thumbnail = vu::addSpriteFrame(row, vu::formatText("boss_thum_%03d.png", gate.id),
                                                fromCentre(row, -113, -12), 1, vu::kAlignCenter);
    if (closed) {
        thumbnail->setColor(kGrey);
        addText(row, vu::text("HELLGATE", "CLEAR"), 12, vu::kWhite, fromCentre(row, -113, -25),
                vu::kAlignCenter, 56);
    }
    addText(row, vu::text("HELLGATE", "BOSS_HP"), 12, vu::kWhite, fromCentre(row, -70, 10), kLeftMiddle, 54);
    vu::addSpriteFrame(row, "hp_boss_bg.png", fromCentre(row, -15, 9), 1, kLeftMiddle);
    g2d::Sprite* bar = vu::addSpriteFrame(row, "hp_boss.png", fromCentre(row, -7, 9), 2, kLeftMiddle);
    const float fill =
        !closed && fight && fight->maxHp > 0
            ? std::clamp(static_cast<float>(fight->hp) / static_cast<float>(fight->maxHp), 0.0f, 1.0f)
            : 0.0f;
    bar->setScaleX(fill);
    addText(row, vu::text("HELLGATE", "HELL_REWARD_DETECTER"), 12, vu::kWhite, fromCentre(row, -70, -12),
            kLeftMiddle, 60);
    addText(row, gate.nick, 12, own ? kOwnNick : vu::kYellow, fromCentre(row, 60, -12), kRightMiddle, 75);
    addText(row, vu::text("HELLGATE", "HELLGATE_STATE"), 12, vu::kWhite, fromCentre(row, -70, -34),
            kLeftMiddle, 60);
    if (const char* key = stateKey(gate.state))
        addText(row, vu::text("HELLGATE", key), 12, vu::kYellow, fromCentre(row, 60, -34), kRightMiddle, 75);
    list_->push_back(row);
}

// --- clear notices -------------------------------------------------------------------------------------

// Each notice keeps its own difficulty in the dialog's tag, so its OK distributes that one.
void SceneHellGate::showClearNotices() {
    HellgateTimeModel& time = HellgateTimeModel::inst();
    for (int d = 1; d <= HellgateTimeModel::kGroupCount; ++d) {
        // Taken by reference so that clearing it below changes the model itself. Difficulties
        // count from 1 and the array from 0, so difficulty 1 uses entry 0.
        bool& pending = time.newlyCleared[static_cast<std::size_t>(d - 1)];
        if (!pending) continue;
        // Cleared before the dialog is made, so the notice is not repeated the next time the list
        // is shown.
        pending = false;
        PopupDialog* dialog = PopupDialog::addConfirmDialog(
            this, vu::text("COMMON", "NOTICE"), vu::text("HELLGATE", vu::formatText("CLEAR_HELLGATE%d", d)),
            this, menu_selector(SceneHellGate::cbDistribute));
        if (dialog) dialog->setTag(d);
    }
}

void SceneHellGate::cbDistribute(g2d::Ref* sender) {
    const auto* dialog = dynamic_cast<const g2d::Node*>(sender);
    // Without a usable tag the screen's current mode decides. It counts from 0, so mode 2
    // distributes difficulty 3.
    const int difficulty = dialog && dialog->getTag() > 0 ? dialog->getTag() : mode + 1;
    HttpRequest::Hellgate::distributeReward(LoginInfoModel::inst().key, difficulty);
}

}  // namespace KRV
