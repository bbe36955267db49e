#pragma once

#include <string>

namespace KRV {

// The reward codes the server sends as (kind, value) pairs and every way the screens show one: the
// reward text, the reward name, the large picture, the small icon, the gate screen's preview and the
// world-boss result's attendance boxes. The screens' named statics read this one table.
namespace RewardKinds {

// Kind 12's value: a card of a grade, 1 to 41.
enum class GradeForm { Short, Long };

// What the Text or Name column gives for a kind.
enum class Wording {
    None,      // nothing
    CardName,  // the master card's name
    ItemName,  // the master item's name
    Grade,     // the grade text of the value
    Number,    // the value itself
    Key,       // a "HELLGATE" text formatted with the value
};

// What the gate preview or a boss box shows for a kind.
enum class PreviewMode {
    None,       // adds nothing
    EmptyText,  // replaces the entry's text so far with nothing
    Wording,    // the kind's reward text (card, item or short grade)
    Picture,    // a picture with its count
};

struct Preview {
    PreviewMode mode = PreviewMode::None;
    const char* frame = nullptr;
    float scale = 1;
    float pictureShift = 0;  // gate preview only
    float countShift = 0;    // gate preview only
};

struct KindRow {
    int kind = 0;
    Wording text = Wording::None;
    const char* textKey = nullptr;
    Wording name = Wording::None;
    const char* nameKey = nullptr;
    const char* large = nullptr;
    const char* small = nullptr;
    Preview gate;
    Preview bossBox;
};

inline constexpr const char* kGroup = "HELLGATE";
inline constexpr const char* kDefaultLarge = "rewardicon_heart.png";
inline constexpr const char* kDefaultSmall = "icon_small_gem.png";
inline constexpr int kGradeCodeFirst = 1;
inline constexpr int kGradeCodeLast = 41;
inline constexpr int kItemSheet = 3;

// The row of a kind; a kind outside the table gets the row of nothing (default pictures, no text).
const KindRow& row(int kind);

// The Text column: a new string.
std::string rewardText(int kind, int value);
// The Name column, appended to text; kinds without a name leave it as it is.
void appendRewardName(std::string& text, int kind, int value);
// The grade text of a kind-12 value; empty outside 1 to 41.
std::string gradeText(int code, GradeForm form);
// Picture frames of the large picture and the small icon (never null).
const char* largeFrame(int kind);
const char* smallFrame(int kind);
// The gate screen's preview and the world-boss result's boxes.
const Preview& gatePreview(int kind);
const Preview& bossBoxPreview(int kind);

}  // namespace RewardKinds

}  // namespace KRV
