#pragma once

#include <string>

namespace KRV {

class BaseCard;

// The class pictures and skill lines the reward tables show beside a featured card.
namespace CardSummary {

struct ClassMarks {
    const char* caption;
    const char* mark;
    const char* normalShadow;
    const char* heroShadow;
    // Cards above type 2 stand on the hero's shadow.
    const char* shadowFor(int typeCode) const { return typeCode > 2 ? heroShadow : normalShadow; }
};

// The class caption, block and shadow pictures of class 1 to 4; null for any other.
const ClassMarks* classMarks(int cardClass);
// "BA_NOTHING" without a skill, else the skill's name with its turn count.
std::string skillText(const BaseCard& card);
// "BA_NOTHING" without a battle skill, else its name.
std::string battleSkillText(const BaseCard& card);

}  // namespace CardSummary

}  // namespace KRV
