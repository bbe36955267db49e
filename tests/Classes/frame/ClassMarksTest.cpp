// The one table of class pictures the card screens and reward tables read.
#include <gtest/gtest.h>

#include <string>

#include "frame/CardSummaryTexts.h"

namespace {

using KRV::CardSummary::classMarks;

TEST(ClassMarksTest, EachClassHasItsCaptionMarkAndTheShadowOfItsType) {
    struct Case {
        int cardClass;
        int typeCode;
        const char* caption;
        const char* mark;
        const char* shadow;
    };
    // Class 4 goes with type code 10, so the last row tells the two numbers apart: a shadow looked
    // up by class would ask for 4, not 10.
    const Case cases[] = {
        {1, 1, "class_text_warrior.png", "class_block_warrior.png", "shadow_normal_warrior.png"},
        {2, 2, "class_text_wizar.png", "class_block_wizard.png", "shadow_normal_wizard.png"},
        {3, 3, "class_text_archer.png", "class_block_archer.png", "shadow_hero_archer.png"},
        {4, 10, "class_text_thief.png", "class_block_thief.png", "shadow_hero_thief.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardClass);
        const KRV::CardSummary::ClassMarks* marks = classMarks(c.cardClass);
        // An assert, since the checks below read through the pointer.
        ASSERT_NE(marks, nullptr);
        EXPECT_STREQ(marks->caption, c.caption);
        EXPECT_STREQ(marks->mark, c.mark);
        EXPECT_STREQ(marks->shadowFor(c.typeCode), c.shadow);
    }
    // The table's classes run from 1 to 4, so 0 and 5 are the nearest misses and -1 covers
    // negative numbers.
    for (int outside : {0, 5, -1}) EXPECT_EQ(classMarks(outside), nullptr) << outside;
}

}  // namespace
