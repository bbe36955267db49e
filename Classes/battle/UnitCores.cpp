// A card's power cores: one per board cell, each with its trail, made once with the fighter and
// flown again whenever a block of its colour breaks in that cell.
#include "battle/JobLook.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitEffects.h"
#include "battle/UnitPieces.h"
#include "platform/engine/effects/MotionStreak.h"

namespace KRV {

namespace {

constexpr float kCoreTrailStroke = 10;
constexpr const char* kCoreScheduleKey = "tickCore";

bool onBoard(int column, int row) {
    return column >= 0 && column < Unit::CORE_COLUMNS && row >= 0 && row < Unit::CORE_ROWS;
}

}  // namespace

void Unit::buildCores() {
    stopScheduleCore();
    for (auto& column : sprPowerCore)
        for (g2d::Sprite*& core : column) unitpieces::dropPiece(core);
    for (auto& column : streak)
        for (g2d::MotionStreak*& trail : column) unitpieces::dropPiece(trail);
    if (side == SIDE_MONSTER) return;
    const char* frame = JobLook::of(job).coreFrame;
    for (int column = 0; column < CORE_COLUMNS; ++column)
        for (int row = 0; row < CORE_ROWS; ++row) {
            g2d::Sprite* core = unitpieces::keptSprite(frame);
            core->setName(ScenePuzzle::kPowerCoreName);
            sprPowerCore[column][row] = core;
            // Without its picture a core flies without a trail.
            g2d::MotionStreak* trail = UnitEffects::makeTrail(kCoreTrailStroke);
            if (!trail) continue;
            trail->retain();
            trail->setName(ScenePuzzle::kCoreTrailName);
            trail->setBlendFunc(g2d::BlendFunc::additive());
            streak[column][row] = trail;
        }
}

g2d::Sprite* Unit::coreFor(int column, int row) const {
    return onBoard(column, row) ? sprPowerCore[column][row] : nullptr;
}

g2d::MotionStreak* Unit::streakFor(int column, int row) const {
    return onBoard(column, row) ? streak[column][row] : nullptr;
}

void Unit::goScheduleCore() {
    // Scheduling again only keeps the running schedule (a node taken off its parent loses it).
    schedule([this](float dt) { tickCore(dt); }, kCoreScheduleKey, 0);
    if (isCoreScheduled) return;
    isCoreScheduled = true;
    // Trails start where their cores are, not where they were last time.
    for (int column = 0; column < CORE_COLUMNS; ++column)
        for (int row = 0; row < CORE_ROWS; ++row) {
            const g2d::Sprite* core = sprPowerCore[column][row];
            g2d::MotionStreak* trail = streak[column][row];
            if (!core || !trail || !core->isVisible()) continue;
            trail->setPosition(core->getPosition());
            trail->reset();
        }
}

void Unit::stopScheduleCore() {
    isCoreScheduled = false;
    unschedule(kCoreScheduleKey);
}

void Unit::tickCore(float) {
    for (int column = 0; column < CORE_COLUMNS; ++column)
        for (int row = 0; row < CORE_ROWS; ++row) {
            const g2d::Sprite* core = sprPowerCore[column][row];
            g2d::MotionStreak* trail = streak[column][row];
            if (core && trail && core->isVisible()) trail->setPosition(core->getPosition());
        }
}

}  // namespace KRV
