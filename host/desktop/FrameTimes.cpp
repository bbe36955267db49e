/*
 * Groups frame times by screen visit: screenChanged opens a new row at the end of visits_ and
 * record adds to the last row, so a switch must be announced before the new screen's first frame
 * is recorded. Each row keeps a frame count and its slowest frame, from which longest, overLimit
 * and report work out their answers on demand.
 */
#include "host/desktop/FrameTimes.h"

#include <cstdio>

namespace krvhost {

namespace {

std::string milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

}  // namespace

void FrameTimes::screenChanged(const std::string& screen) {
    visits_.push_back({static_cast<int>(visits_.size()) + 1, screen, 0, 0, 0});
}

void FrameTimes::record(int frame, double ms) {
    // Frames before any screen get a row of their own, so back() never meets an empty list.
    if (visits_.empty()) screenChanged("(before the first screen)");
    Visit& visit = visits_.back();
    // The first frame counts even at 0 ms; later ties keep the earlier frame number.
    if (visit.frames == 0 || ms > visit.longestMs) {
        visit.longestMs = ms;
        visit.longestFrame = frame;
    }
    ++visit.frames;
}

std::optional<FrameTimes::Longest> FrameTimes::longest() const {
    std::optional<Longest> found;
    for (const Visit& visit : visits_) {
        if (visit.frames > 0 && (!found || visit.longestMs > found->ms))
            found = Longest{visit.longestMs, visit.longestFrame, visit.screen};
    }
    return found;
}

std::string FrameTimes::overLimit(double limitMs) const {
    std::string over;
    for (const Visit& visit : visits_) {
        // Just the visit's slowest frame is tested and named: with a limit of 33, a longest of
        // 33.0 passes and 40.5 is listed.
        if (visit.frames == 0 || visit.longestMs <= limitMs) continue;
        over += (over.empty() ? "" : "; ") + visit.screen + " frame " + std::to_string(visit.longestFrame) +
                " took " + milliseconds(visit.longestMs);
    }
    return over.empty() ? "" : "frames over " + milliseconds(limitMs) + ": " + over;
}

std::string FrameTimes::report() const {
    std::string text = "frame times:\n";
    for (const Visit& visit : visits_) {
        // order still counts a skipped visit, so the printed numbers can have gaps.
        if (visit.frames == 0) continue;
        char number[16];
        std::snprintf(number, sizeof number, "%4d", visit.order);
        text += std::string("  ") + number + " " + visit.screen + ": " + std::to_string(visit.frames) +
                " frames, longest " + milliseconds(visit.longestMs) + " (frame " +
                std::to_string(visit.longestFrame) + ")\n";
    }
    if (const auto worst = longest())
        text += "  longest frame: " + milliseconds(worst->ms) + ", frame " + std::to_string(worst->frame) +
                " on " + worst->screen + "\n";
    return text;
}

}  // namespace krvhost
