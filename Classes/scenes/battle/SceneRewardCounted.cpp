// The counted reveals: sixteen kinds (the stones in four colours) shown as the kind's picture and a
// strip with the amount, all drawn from one table.
#include <algorithm>

#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneRewardActions.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/StrokeLabel.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

using namespace rewardparts;

namespace {

// Turns the front value of one reward queue into a full-screen reveal, using a table row that
// names the queue, pictures, caption and icon distance. showCounted() fills a Look from the row,
// has addFrame() build the shared frame and then lays the strip from addCountedStrip() over it.
// When animated, the strip's arrival ends the step; otherwise endStep() is called first and the
// picture is built at rest. The key and attendance rows are recognised by the address of their
// queue and leave the common path.
constexpr float kNear = 25;
// Distance from the edge of the amount to the centre of the small icon. The first three rows of
// the table use the near one, the other rows with an icon the far one.
constexpr float kFar = 35;
const g2d::Size kStripSize(320, 60);
const g2d::Point kStripPlace(0, 50);
constexpr std::uint8_t kStripOpacity = 76;
constexpr float kStripSlide = 320;
constexpr float kStripAt = 1.1f;
constexpr float kKeyNameSize = 18;
constexpr int kFirstKey = 1;
constexpr int kLastKey = 6;
constexpr float kLift = 20;

struct KeyLook {
    const char* name;
    g2d::Color3B colour;
};
// Indexed by key value minus kFirstKey, so the order matters: value 3 reads entry 2, ORANGE_KEY. A
// further key needs an entry here and a higher kLastKey, or the clamp shows it as the last one.
const KeyLook kKeys[] = {{"SKY_KEY", {135, 206, 235}},  {"RED_KEY", {255, 0, 0}},
                         {"ORANGE_KEY", {255, 165, 0}}, {"GREEN_KEY", {154, 205, 50}},
                         {"BLUE_KEY", {100, 149, 237}}, {"VIOLET_KEY", {153, 50, 204}}};

// The queue's address is the row's identity, so this holds wherever the row stands, provided no
// other row uses the same queue.
bool isKey(const SceneReward::CountedKind& kind) {
    return kind.queue == &SceneReward::superRandomBoxKeys;
}

bool isAttendance(const SceneReward::CountedKind& kind) {
    return kind.queue == &SceneReward::AttendanceTickets;
}

std::string captionOf(const SceneReward::CountedKind& kind) {
    // This row's caption pointers are null, so it has to be caught before the general lookup below
    // reads them.
    if (isAttendance(kind))
        return vu::text("ATTENDANCE", "TICKET") + " " + vu::text("HELLGATE", "ACQUISITION");
    return vu::text(kind.captionGroup, kind.captionKey);
}

g2d::Sprite* pictureFrame(const std::string& name) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : g2d::Sprite::create();
}

g2d::Node* addIconLeftOf(g2d::Node* strip, const char* frame, const g2d::Point& at) {
    return vu::addSpriteFrame(strip, frame, at, 0, vu::kAlignCenter);
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers and references to rows stay
// valid. Nothing may be inserted ahead of or among the four stones, because stoneKind() finds them
// by position. The key row's picture is a format string, which showCounted() fills in with the
// value.
const std::array<SceneReward::CountedKind, SceneReward::kCountedKinds>& SceneReward::countedKinds() {
    static const std::array<CountedKind, kCountedKinds> kinds = {{
        {&wineValues, 5, 25, "shop_item_wine.png", "REWARD", "GETWINE", "icon_small_wine.png", kNear, false},
        {&safeValues, 6, 26, "shop_item_lock.png", "REWARD", "GETSAFE", "icon_small_protecter.png", kNear,
         false},
        {&gemValues, 7, 27, "icon_kinggem.png", "REWARD", "GETGEM", "icon_small_gem.png", kNear, false},
        {&randomBox, 8, 28, "icon_king_ticket.png", "REWARD", "GETRANDOMBOX", "icon_small_ticket.png", kFar,
         false},
        {&devilTickets, 9, 29, "devil_envelope.png", "REWARD", "GET_DEVILTICKET", "devil_envelope_mini.png",
         kFar, false},
        {&silverTickets, 10, 30, "icon_silverticket.png", "REWARD", "GET_SILVERTICKET",
         "icon_silverticket_mini.png", kFar, false},
        {&goldTickets, 11, 31, "icon_goldticket_reward.png", "REWARD", "GET_GOLDTICKET",
         "icon_goldticket_mini.png", kFar, false},
        {&equipTickets, 13, 33, "icon_equipmentticket.png", "REWARD", "GET_EQUIPTICKET",
         "icon_equipmentticket_mini.png", kFar, false},
        {&platinumTickets, 12, 32, "icon_platinumticket.png", "REWARD", "GET_PLATINUMTICKET",
         "icon_platinumticket_mini.png", kFar, false},
        {&battleWines, 14, 34, "shop_item_battlewine.png", "REWARD", "GET_BATTLEWINE",
         "icon_small_battlewine.png", kFar, false},
        {&hellWines, 15, 35, "shop_item_hellwine.png", "REWARD", "GET_HELLWINE", "icon_small_hellwine.png",
         kFar, false},
        {&mixStoneRed, 16, 36, "syntheticstone_red.png", "INVOLVE", "BEYOND_STONE",
         "icon_small_syntheticstone_red.png", kFar, false},
        {&mixStoneBlue, 16, 37, "syntheticstone_blue.png", "INVOLVE", "BEYOND_STONE",
         "icon_small_syntheticstone_blue.png", kFar, false},
        {&mixStoneGreen, 16, 38, "syntheticstone_green.png", "INVOLVE", "BEYOND_STONE",
         "icon_small_syntheticstone_green.png", kFar, false},
        {&mixStoneYellow, 16, 39, "syntheticstone_yellow.png", "INVOLVE", "BEYOND_STONE",
         "icon_small_syntheticstone_yellow.png", kFar, false},
        {&superRandomBoxes, 17, 40, "icon_king_superrandombox.png", "REWARD", "GET_S_RANDOMBOX",
         "icon_superrandombox.png", kFar, true},
        {&superRandomBoxKeys, 18, 41, "key_%d.png", "REWARD", "GET_S_RANDOMBOX_KEY", nullptr, 0, true},
        {&AttendanceTickets, 19, 42, "icon_attendanceticket.png", nullptr, nullptr,
         "icon_attendanceticket_mini.png", kFar, false},
        {&battleCoin, 20, 43, "shop_item_battlecoin.png", "REWARD", "GET_BATTLECOIN",
         "icon_small_battlecoin.png", kFar, false},
    }};
    return kinds;
}

const SceneReward::CountedKind* SceneReward::countedKindOfState(int animatedState) {
    for (const CountedKind& kind : countedKinds())
        if (kind.animatedState == animatedState) return &kind;
    return nullptr;
}

// The stones stand in rows 11 to 14 as red, blue, green, yellow, so colour 2 gives row 13, the
// green one. Colours out of range go to the nearest end: -1 gives red.
const SceneReward::CountedKind& SceneReward::stoneKind(int colour) {
    static constexpr std::size_t kFirstStone = 11;
    const int checked = std::clamp(colour, 0, kStoneColours - 1);
    return countedKinds()[kFirstStone + static_cast<std::size_t>(checked)];
}

void SceneReward::showCounted(const CountedKind& kind, bool animated) {
    if (kind.queue->empty()) return;
    clearScreen();
    if (animated) m_state = kind.animatedState;
    // Copied before endStep(), so the picture and the strip show the same value whatever that step
    // does to the queue.
    const int value = kind.queue->front();
    if (!animated) endStep(kind.endsWithNotice);
    Look look;
    // The picture takes the raw key value while the strip clamps it: 9 asks for key_9.png, or an
    // empty sprite if there is none, but is named as key 6.
    look.picture = pictureFrame(isKey(kind) ? vu::format(kind.picture, value) : std::string(kind.picture));
    look.banner = "reward.png";
    look.name = captionOf(kind);
    if (isKey(kind) && !animated) {
        look.lift = kLift;
        look.useInfo = vu::text("MEDAL", "EMBLEM_USE_INFO");
    }
    addFrame(look, animated);
    g2d::Node* strip = addCountedStrip(kind, value, animated);
    // The strip leaves at 1.1 s and travels for 0.1 s, so the end step runs at about 1.2 s.
    if (animated) slideIn(strip, kStripAt, kStripSlide, false, true, kind.endsWithNotice);
}

g2d::Node* SceneReward::addCountedStrip(const CountedKind& kind, int value, bool /*animated*/) {
    g2d::LayerColor* strip = vu::addLayerColor(this, g2d::Color4B(255, 255, 255, kStripOpacity), kStripSize,
                                               kStripPlace, 0, vu::kAlignBottom | vu::kAlignLeft);
    if (!strip) return nullptr;
    strip->setName("strip");
    if (isKey(kind)) {
        const KeyLook& key = kKeys[std::clamp(value, kFirstKey, kLastKey) - kFirstKey];
        const g2d::Point at(kStripSize.width / 2 - 20, kStripSize.height / 2);
        vu::StrokeLabel* name =
            vu::addLabelWithStroke(strip, vu::text("SHOP", key.name), font(), kKeyNameSize,
                                   g2d::Color3B(0, 0, 0), key.colour, at, 0, vu::kAlignCenter);
        if (name) name->setName("keyName");
        const float halfWidth = name ? name->getContentSize().width / 2 : 0;
        vu::addSpriteFrame(strip, "acquisition.png", at + g2d::Vec2(halfWidth + 10, 0), 0,
                           vu::kAlignLeft | vu::kAlignMiddle);
        return strip;
    }
    const g2d::Point at(kStripSize.width / 2 - 5, kStripSize.height / 2);
    GxLabelNumber* amount =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -1, false, false, 0);
    float width = 0;
    if (amount) {
        // There are no minus frames: a negative amount shows 0.
        amount->setNumber(std::max(value, 0));
        amount->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
        amount->setPosition(at);
        amount->setColor(g2d::Color3B(255, 255, 0));
        amount->setName("amount");
        strip->addChild(amount);
        // Read after the number is set, because the neighbouring pictures are placed from it. With
        // a width of 40 around x 155, the times sign is centred at 125, a far icon at 100, and the
        // acquisition picture starts at 185.
        width = amount->getContentSize().width;
    }
    if (g2d::Sprite* times = vu::addSpriteFrame(strip, "piece_x.png", at + g2d::Vec2(-(width / 2 + 10), 0), 0,
                                                vu::kAlignCenter))
        times->setScale(0.75f);
    if (g2d::Node* icon =
            addIconLeftOf(strip, kind.smallIcon, at + g2d::Vec2(-(width / 2 + kind.iconDistance), 0)))
        icon->setName("icon");
    vu::addSpriteFrame(strip, "acquisition.png", at + g2d::Vec2(width / 2 + 10, 0), 0,
                       vu::kAlignLeft | vu::kAlignMiddle);
    return strip;
}

}  // namespace KRV
