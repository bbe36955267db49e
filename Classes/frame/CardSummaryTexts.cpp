/*
 * Turns a card's class, skill and battle skill into picture names and localized texts. A card
 * without a skill and one without a battle skill share the same "nothing" text, while an unknown
 * class gives null for the caller to test.
 */
#include "frame/CardSummaryTexts.h"

#include <array>

#include "data/BaseCard.h"
#include "data/MasterTables.h"
#include "frame/GameData.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"

namespace KRV::CardSummary {

const ClassMarks* classMarks(int cardClass) {
    // Built once and kept until the program ends, so callers may hold the returned pointer. The
    // order follows the class numbers: class 3 is index 2, the archer.
    static const std::array<ClassMarks, 4> marks = {{
        {"class_text_warrior.png", "class_block_warrior.png", "shadow_normal_warrior.png",
         "shadow_hero_warrior.png"},
        {"class_text_wizar.png", "class_block_wizard.png", "shadow_normal_wizard.png",
         "shadow_hero_wizard.png"},
        {"class_text_archer.png", "class_block_archer.png", "shadow_normal_archer.png",
         "shadow_hero_archer.png"},
        {"class_text_thief.png", "class_block_thief.png", "shadow_normal_thief.png", "shadow_hero_thief.png"},
    }};
    if (cardClass < 1 || cardClass > 4) return nullptr;
    return &marks[static_cast<std::size_t>(cardClass - 1)];
}

std::string skillText(const BaseCard& card) {
    if (card.skill == 0) return vu::text("BATTLE_SK_NEW", "BA_NOTHING");
    return vu::formatText("%s(%d)", vu::text("CARD", vu::formatText("UNIT_SKILL_%d", card.skill)),
                          card.skillTurn);
}

std::string battleSkillText(const BaseCard& card) {
    // Battle skills count from 1 and table rows from 0, so skill 1 reads row 0.
    const tag_tableBattleSikillNew* skill =
        card.battleSkill > 0
            ? GameData::getInstance()->getMasterTables().getBattleSkillNew(card.battleSkill - 1)
            : nullptr;
    if (skill == nullptr) return vu::text("BATTLE_SK_NEW", "BA_NOTHING");
    return vu::text("BATTLE_SK_NEW", skill->NAME);
}

}  // namespace KRV::CardSummary
