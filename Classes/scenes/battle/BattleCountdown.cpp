/*
 * Counts a day, hour, minute and second clock down in place, formats it, and squeezes nodes that
 * are too wide.
 */
#include "scenes/battle/BattleCountdown.h"

#include <cstdint>

#include "platform/engine/scene/Node.h"
#include "ui/FormatText.h"

namespace KRV::BattleCountdown {

void tickSecond(int& days, int& hours, int& minutes, int& seconds) {
    const std::int64_t total = ((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60 +
                               static_cast<std::int64_t>(seconds);
    // Past this test some unit can lend: 1d 00:00:00 becomes 0d 23:59:59, while 0d 00:00:00 would
    // otherwise turn into day -1.
    if (total <= 0 || days < 0) {
        days = hours = minutes = seconds = 0;
        return;
    }
    if (--seconds >= 0) return;
    seconds = 59;
    if (--minutes >= 0) return;
    minutes = 59;
    if (--hours >= 0) return;
    hours = 23;
    --days;
}

std::string clockText(int hours, int minutes, int seconds) {
    return vu::formatText("%02d:%02d:%02d", hours, minutes, seconds);
}

std::string dayClockText(int days, int hours, int minutes, int seconds) {
    return vu::formatText("%dd:%02d:%02d:%02d", days, hours, minutes, seconds);
}

void fitWidth(g2d::Node* node, float width) {
    if (node == nullptr) return;
    const float natural = node->getContentSize().width;
    // A 200 wide node limited to 150 gets scale 0.75; one that fits keeps its present scale.
    if (natural > width && natural > 0) node->setScaleX(width / natural);
}

}  // namespace KRV::BattleCountdown
