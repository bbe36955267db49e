/*
 * Copies the point limits and card counts of the result grades, and the worth of each material
 * grade, from a reply into fixed arrays. A table the reply lacks leaves its arrays as they were,
 * while mixStoneValue is read every time and drops to 0 when absent.
 */
#include "data/model/Composition.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void Composition::parse(const Json::Value& value) {
    if (const Json::Value* grades = memberOf(value, "mixGradeTable")) parseGrades(*grades);
    if (const Json::Value* points = memberOf(value, "mixPointTable")) parsePoints(*points);
    mixStoneValue = asInt(value, "mixStoneValue", 0);
}

// Each grade's range starts one above the maximum of the grade before.
void Composition::parseGrades(const Json::Value& table) {
    for (std::size_t grade = 0; grade < kGradeCount; ++grade) {
        // Grades are not stored side by side: grade 2 comes from element 7, for instance. A
        // missing element leaves that grade's four entries unchanged.
        const Json::Value* row = elementOf(table, kGradePositions[grade]);
        if (!row) continue;
        pointMax[grade] = asInt(*row, "point_max", 0);
        cardMin[grade] = asInt(*row, "card_min", 0);
        cardMax[grade] = asInt(*row, "card_max", 0);
        // Ascending order matters, since the previous maximum must already be in place. Maxima of
        // 10 and 25 give the ranges 0 to 10 and 11 to 25.
        pointMin[grade] = grade == 0 ? 0 : addClamped(pointMax[grade - 1], 1);
    }
}

void Composition::parsePoints(const Json::Value& table) {
    static const char* const kMaterialGrades[kGradeCount] = {"n", "np", "npp", "nppp", "hn", "r", "rp"};
    for (int row = 0; row < kPointRows; ++row) {
        const Json::Value* points = elementOf(table, row);
        if (!points) continue;
        for (std::size_t grade = 0; grade < kGradeCount; ++grade) {
            pointTable[static_cast<std::size_t>(row)][grade] = asInt(*points, kMaterialGrades[grade], 0);
        }
    }
}

void Composition::print() const {
    const ModelDump dump("Composition");
    for (std::size_t grade = 0; grade < kGradeCount; ++grade) dump.field("pointMax", pointMax[grade]);
    dump.field("mixStoneValue", mixStoneValue);
}
