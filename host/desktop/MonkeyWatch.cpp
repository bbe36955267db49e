/*
 * Turns a stream of per-frame observations into a verdict by counting consecutive frames, so look
 * must be called once for each frame, in order.
 */
#include "host/desktop/MonkeyWatch.h"

namespace krvhost {

namespace {

std::string seconds(int frames) {
    // Whole seconds only: 900 frames give "30 s", 45 give "1 s".
    return std::to_string(frames / MonkeyWatch::kFramesPerSecond) + " s";
}

}  // namespace

// The checks run in order and the first fault wins; a slow frame returns before the counters are
// touched.
std::string MonkeyWatch::look(const Seen& seen) {
    if (seen.ms > slowFrameMs_)
        return "a frame took " + std::to_string(static_cast<int>(seen.ms)) + " ms (limit " +
               std::to_string(static_cast<int>(slowFrameMs_)) + ")";
    std::string fault = lookForExit(seen);
    if (fault.empty()) fault = lookForStuck(seen);
    if (fault.empty()) fault = lookForUnshownRefusal(seen);
    return fault;
}

std::string MonkeyWatch::lookForStuck(const Seen& seen) {
    // One frame without the spinner, or with a request pending, restarts the count. The fault
    // comes on the 901st frame in a row, past the 900 allowed.
    spinnerFrames_ = seen.spinnerUp && !seen.requestPending ? spinnerFrames_ + 1 : 0;
    if (spinnerFrames_ > kStuckFrames)
        return "the loading spinner has been up for " + seconds(kStuckFrames) + " with no request on its way";
    // A visible spinner resets this count too, leaving loading screens to the check above.
    untouchableFrames_ = seen.touchable || seen.spinnerUp ? 0 : untouchableFrames_ + 1;
    if (untouchableFrames_ > kStuckFrames)
        return "nothing on the screen has taken touches for " + seconds(kStuckFrames) +
               " (no button, no dialog, no battle)";
    return "";
}

// A refusal is shown when a dialog opens or the game moves to another screen soon after it lands.
std::string MonkeyWatch::lookForUnshownRefusal(const Seen& seen) {
    if (!refusedPath_.empty() && (seen.dialogOpen || seen.screenChanged)) refusedPath_.clear();
    // A refusal noted on frame 100 counts 1 on frame 101 and 60 on frame 160, so the fault falls
    // on frame 161.
    if (!refusedPath_.empty() && ++refusalFrames_ > kRefusalShowFrames)
        return "the server refused " + refusedPath_ + " and the game showed nothing within " +
               std::to_string(kRefusalShowFrames) + " frames";
    // One refusal is followed at a time: the first path of the frame is taken, and later ones are
    // not noted while it waits.
    if (refusedPath_.empty() && !seen.refused.empty()) {
        refusedPath_ = seen.refused.front();
        refusalFrames_ = 0;
    }
    return "";
}

std::string MonkeyWatch::lookForExit(const Seen& seen) {
    if (!seen.gameFinished) return "";
    if (seen.lastInputOnDialog) {
        // Stays set for the rest of the run; the empty result lets the remaining checks judge this
        // frame as well.
        endedCleanly_ = true;
        return "";
    }
    return "the game exited without its exit dialog";
}

}  // namespace krvhost
