/*
 * Answers which words, picture frames and previews stand for a reward kind and its value. The
 * answers come from one table indexed by kind, so the look of a kind is changed in its row and not
 * in the functions. row does the range check for all the other lookups by kind, and an unknown
 * kind gets the blank row kNothing instead of an error. For texts, worded then turns the row's
 * wording choice and the value into a string. Grades have a table of their own, read by gradeText.
 */
#include "scenes/events/RewardKinds.h"

#include <algorithm>
#include <array>

#include "data/BaseCard.h"
#include "data/BaseItem.h"
#include "frame/GameData.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"

namespace KRV::RewardKinds {

namespace {

// The shifts default to 0, so a table row names them only where it moves something: kind 5 shows
// its gate picture at 0.56 with the count shifted by -4.5, and its boss box picture at 0.7 with no
// shift.
constexpr Preview picture(const char* frame, float scale, float pictureShift = 0, float countShift = 0) {
    return {PreviewMode::Picture, frame, scale, pictureShift, countShift};
}
constexpr Preview kNone{};
// Only the mode is given here and in kWording; the picture fields keep the defaults of Preview.
constexpr Preview kEmpty{PreviewMode::EmptyText};
constexpr Preview kWording{PreviewMode::Wording};

// In the table, W goes with a text key in the next field and N with a null one. A W without a key
// would give an empty text.
constexpr Wording W = Wording::Key;
constexpr Wording N = Wording::None;
// Both are other names for the default frames, so changing a default changes every row that uses
// its alias.
const char* const kHeart = kDefaultLarge;
const char* const kGem = kDefaultSmall;

// One row per kind, in code order; kinds 1 to 29.
const std::array<KindRow, 29> kRows = {{
    {1, Wording::CardName, nullptr, Wording::CardName, nullptr, nullptr, kGem, kWording, kWording},
    {2, Wording::ItemName, nullptr, Wording::ItemName, nullptr, nullptr, kGem, kWording, kWording},
    {3, W, "HELLGATE_REWARD_GOLD", W, "HELLGATE_REWARD_GOLD", "rewardicon_gold.png", "icon_gold.png",
     picture("icon_gold.png", 0.8f, -2, -1.5f), picture("icon_gold.png", 1.0f)},
    {4, W, "HELLGATE_REWARD_EMBLEM", W, "HELLGATE_REWARD_EMBLEM", "rewardicon_emblem_0.png", kGem, kEmpty,
     kEmpty},
    {5, Wording::Number, nullptr, W, "HELLGATE_REWARD_GEM", "rewardicon_gem.png", kGem,
     picture("icon_gem.png", 0.56f, 0, -4.5f), picture("icon_gem.png", 0.7f)},
    {6, W, "HELLGATE_REWARD_WINE", W, "HELLGATE_REWARD_WINE", "rewardicon_wine.png", "icon_small_wine.png",
     picture("icon_small_wine.png", 0.64f, -2, -3), picture("icon_small_wine.png", 1.0f)},
    {7, W, "HELLGATE_REWARD_LOCKER", W, "HELLGATE_REWARD_LOCKER", "rewardicon_lock.png", kGem,
     picture("key_3.png", 0.8f), picture("key_3.png", 1.0f)},
    {8, W, "HELLGATE_REWARD_TICKET", W, "HELLGATE_REWARD_TICKET", "rewardicon_randombox.png", kGem,
     picture("icon_small_ticket.png", 0.56f, 0, -2), picture("icon_small_ticket.png", 0.7f)},
    {9, W, "HELLBOSS_REWARD_11", W, "HELLGATE_REWARD_FP", kHeart, "icon_heart.png",
     picture("icon_heart.png", 0.8f, -2, -2), picture("icon_heart.png", 1.0f)},
    {10, W, "HELLBOSS_REWARD_12", W, "HELLGATE_REWARD_SUPERRANDOMBOX", "rewardicon_superrandombox.png", kGem,
     picture("icon_superrandombox.png", 0.48f, -1, -7.5f), picture("icon_superrandombox.png", 0.65f)},
    {11, W, "HELLBOSS_REWARD_13", W, "HELLGATE_REWARD_KEY", "rewardicon_key_1.png", kGem,
     picture("key_3.png", 0.4f, 0, -15), picture("key_3.png", 0.5f)},
    {12, Wording::Grade, nullptr, N, nullptr, kHeart, kGem, kWording, kWording},
    {13, N, nullptr, N, nullptr, kHeart, kGem, kEmpty, kEmpty},
    {14, W, "REWARD_CARD_REWARD19", W, "HELLGATE_REWARD_TICKET_DEVIL", "rewardicon_ticket_devil.png", kGem,
     picture("devil_envelope_mini.png", 0.48f, 0, -7), picture("devil_envelope_mini.png", 0.7f)},
    {15, W, "HELLBOSS_REWARD_14", N, nullptr, kHeart, kGem, kEmpty, kEmpty},
    {16, W, "HELLBOSS_REWARD_TICKET_GOLD", W, "HELLGATE_REWARD_TICKET_GOLD", "rewardicon_ticket_gold.png",
     "icon_goldticket.png", picture("icon_goldticket_mini.png", 0.48f, 0, -7),
     picture("icon_goldticket_mini.png", 0.7f)},
    {17, W, "HELLBOSS_REWARD_15", W, "HELLGATE_REWARD_TICKET_PLATINUM", "rewardicon_ticket_platinum.png",
     kGem, kEmpty, kEmpty},
    {18, W, "HELLBOSS_REWARD_16", W, "HELLGATE_REWARD_BATTLEWINE", "rewardicon_battlewine.png",
     "icon_small_battlewine.png", picture("icon_small_battlewine.png", 0.64f, -2, -3),
     picture("icon_small_battlewine.png", 1.0f)},
    {19, N, nullptr, N, nullptr, kHeart, kGem, picture("icon_attendanceticket_mini.png", 0.48f, 0, -7),
     picture("icon_attendanceticket_mini.png", 0.7f)},
    {20, N, nullptr, N, nullptr, kHeart, kGem, kNone, kNone},
    {21, W, "HELLBOSS_REWARD_18", N, nullptr, "rewardicon_ticket_equip.png", "icon_equipticket.png",
     picture("icon_equipmentticket_mini.png", 0.8f), picture("icon_equipmentticket_mini.png", 1.0f)},
    {22, N, nullptr, N, nullptr, kHeart, kGem, kNone, kNone},
    {23, N, nullptr, N, nullptr, "rewardicon_attendanceticket.png", kGem, kNone, kNone},
    {24, N, nullptr, W, "HELLBOSS_REWARD_21", "rewardicon_battlecoin.png", "icon_small_battlecoin.png", kNone,
     kNone},
    {25, W, "HELLBOSS_REWARD_25", W, "HELLBOSS_REWARD_20", "rewardicon_hellwine.png",
     "icon_small_hellwine.png", kNone, picture("icon_small_hellwine.png", 1.0f)},
    {26, W, "HELLGATE_REWARD_SYNTHETICSTONE", W, "HELLGATE_REWARD_SYNTHETICSTONE", "syntheticstone_red.png",
     "icon_small_syntheticstone_red.png", kNone, kNone},
    {27, W, "HELLGATE_REWARD_SYNTHETICSTONE", W, "HELLGATE_REWARD_SYNTHETICSTONE", "syntheticstone_blue.png",
     "icon_small_syntheticstone_blue.png", kNone, kNone},
    {28, W, "HELLGATE_REWARD_SYNTHETICSTONE", W, "HELLGATE_REWARD_SYNTHETICSTONE", "syntheticstone_green.png",
     "icon_small_syntheticstone_green.png", kNone, kNone},
    {29, W, "HELLGATE_REWARD_SYNTHETICSTONE", W, "HELLGATE_REWARD_SYNTHETICSTONE",
     "syntheticstone_yellow.png", "icon_small_syntheticstone_yellow.png", kNone, kNone},
}};

// Stands in for kinds outside the table: its texts come out empty, but its frames are still the
// default ones, so a caller gets a frame name and not null.
const KindRow kNothing{0, N, nullptr, N, nullptr, kHeart, kGem, kNone, kNone};

// The short form can be the same for several codes: 13, 14 and 15 all read "SR", and only the long
// form tells 5, 6 and 7 apart.
struct Grade {
    const char* shortForm;
    const char* longForm;
    const char* argumentKey;  // the "HELLGATE" text passed as the one string argument
};

// Key of the text that follows the digit in the long forms of codes 13 to 24 and 34 to 39.
constexpr const char* kStar = "HELLBOSS_REWARD_5";

// Codes 1 to 41, in code order.
const std::array<Grade, kGradeCodeLast> kGrades = {{
    {"N", "N", nullptr},
    {"N+", "N+", nullptr},
    {"N++", "N++", nullptr},
    {"N+++", "N+++", nullptr},
    {"R", "R", nullptr},
    {"R+", "R+", nullptr},
    {"R++", "R++", nullptr},
    {"R+++", "R+++", nullptr},
    {"R", "R", nullptr},
    {"R+", "R+", nullptr},
    {"R++", "R++", nullptr},
    {"R+++", "R+++", nullptr},
    {"SR", "SR 5%s", kStar},
    {"SR", "SR 6%s", kStar},
    {"SR", "SR 7%s", kStar},
    {"SR+", "SR+ 5%s", kStar},
    {"SR+", "SR+ 6%s", kStar},
    {"SR+", "SR+ 7%s", kStar},
    {"SR++", "SR++ 5%s", kStar},
    {"SR++", "SR++ 6%s", kStar},
    {"SR++", "SR++ 7%s", kStar},
    {"SR+++", "SR+++ 5%s", kStar},
    {"SR+++", "SR+++ 6%s", kStar},
    {"SR+++", "SR+++ 7%s", kStar},
    {"HN", "HN", nullptr},
    {"%s1", "%s1", "HELLBOSS_REWARD_6"},
    {"%s2", "%s2", "HELLBOSS_REWARD_6"},
    {"%s3", "%s3", "HELLBOSS_REWARD_6"},
    {"%s1", "%s1", "HELLBOSS_REWARD_7"},
    {"%s2", "%s2", "HELLBOSS_REWARD_7"},
    {"%s3", "%s3", "HELLBOSS_REWARD_7"},
    {"%s SR", "%s SR", "HELLBOSS_REWARD_8"},
    {"%s UR", "%s UR", "HELLBOSS_REWARD_8"},
    {"UR", "UR 7%s", kStar},
    {"UR", "UR 8%s", kStar},
    {"UR", "UR 9%s", kStar},
    {"UR+", "UR+ 7%s", kStar},
    {"UR+", "UR+ 8%s", kStar},
    {"UR+", "UR+ 9%s", kStar},
    {"%s", "%s", "HELLGATE_REWARD_LIST"},
    {"%s", "%s", "HELLBOSS_REWARD_10"},
}};

// An id without a card gives an empty name.
std::string cardName(int id) {
    const BaseCard* card = GameData::getInstance()->getBaseCard(id);
    return card ? card->name : "";
}

std::string itemName(int id) {
    const BaseItem* item = GameData::getInstance()->getBaseItem(id);
    return item ? item->name : "";
}

// What value means depends on the wording: an id for CardName and ItemName, a grade code for
// Grade, and the number to print for Number and Key. For kind 5 with value 30, the reward text is
// the bare "30", while the name is the HELLGATE_REWARD_GEM format filled with 30.
std::string worded(Wording wording, const char* key, int value) {
    switch (wording) {
        case Wording::CardName:
            return cardName(value);
        case Wording::ItemName:
            return itemName(value);
        case Wording::Grade:
            // A grade inside a reward text uses the short form, so kind 12 with value 14 reads
            // "SR" without its digit.
            return gradeText(value, GradeForm::Short);
        case Wording::Number:
            return vu::formatText("%d", value);
        case Wording::Key:
            return key ? vu::formatText(vu::text(kGroup, key), value) : "";
        case Wording::None:
            break;
    }
    // Reached for None and for a value that matches no case.
    return "";
}

}  // namespace

const KindRow& row(int kind) {
    if (kind < 1 || kind > static_cast<int>(kRows.size())) return kNothing;
    // Kind 3 reads index 2. The code stored in the row is not consulted, so the table has to stay
    // in code order without gaps, and a new kind goes at its end with the array size raised to
    // match.
    return kRows[static_cast<std::size_t>(kind - 1)];
}

std::string rewardText(int kind, int value) {
    const KindRow& entry = row(kind);
    return worded(entry.text, entry.textKey, value);
}

// Appends, so whatever the caller has already put in text stays in front. The name can differ from
// rewardText for the same kind: kind 15 has a reward text but no name, and leaves text as it was.
void appendRewardName(std::string& text, int kind, int value) {
    const KindRow& entry = row(kind);
    text += worded(entry.name, entry.nameKey, value);
}

// Code 35 reads index 34: the short form is "UR", and the long form is "UR 8" followed by the text
// under kStar. A code outside 1 to 41 gives an empty string.
std::string gradeText(int code, GradeForm form) {
    if (code < kGradeCodeFirst || code > kGradeCodeLast) return "";
    const Grade& grade = kGrades[static_cast<std::size_t>(code - kGradeCodeFirst)];
    const std::string format = form == GradeForm::Short ? grade.shortForm : grade.longForm;
    // Without an argument key the form is already the finished text, such as "R++", and skips the
    // formatting.
    if (grade.argumentKey == nullptr) return format;
    return vu::formatText(format, vu::text(kGroup, grade.argumentKey));
}

// The rows of kinds 1 and 2 hold a null large frame, which is replaced here; code that reads the
// field through row has to handle the null itself.
const char* largeFrame(int kind) {
    const char* frame = row(kind).large;
    return frame ? frame : kDefaultLarge;
}

// Needs no fallback, because each row of the table and kNothing name a small frame.
const char* smallFrame(int kind) {
    return row(kind).small;
}

// The gate and boss box previews are separate fields because a kind can differ between them: kind
// 25 has a picture only for the boss box.
const Preview& gatePreview(int kind) {
    return row(kind).gate;
}

const Preview& bossBoxPreview(int kind) {
    return row(kind).bossBox;
}

}  // namespace KRV::RewardKinds
