#pragma once

#include <string>
#include <vector>

namespace krvhost {

// What a player would call broken, judged frame by frame from what the monkey saw after each frame.
// Game time is frames at 30 a second, so a watch gives the same verdict on the same run.
class MonkeyWatch {
  public:
    static constexpr int kFramesPerSecond = 30;
    // A spinner with nothing on its way, or a screen with nothing to touch, for this long is stuck.
    static constexpr int kStuckFrames = 30 * kFramesPerSecond;
    static constexpr double kSlowFrameMs = 700;
    // Frames a refused request gets to show its message (a dialog) or lead elsewhere (a new screen).
    static constexpr int kRefusalShowFrames = 60;

    // One frame as the monkey saw it, once the frame had run.
    struct Seen {
        int frame = 0;
        double ms = 0;
        std::string screen;
        bool spinnerUp = false;
        bool requestPending = false;
        // A button or menu item to press, a dialog, a battle, or a screen that is tapped anywhere.
        bool touchable = false;
        bool dialogOpen = false;
        bool screenChanged = false;
        // Paths whose reply the server refused (an error code), delivered before this frame.
        std::vector<std::string> refused;
        bool gameFinished = false;
        // The last input was made on an open dialog: the game's own exit dialog ends it cleanly.
        bool lastInputOnDialog = false;
    };

    MonkeyWatch() = default;
    // A slow frame is one over this many milliseconds.
    explicit MonkeyWatch(double slowFrameMs) : slowFrameMs_(slowFrameMs) {}

    // The fault this frame shows, or "" (then again for every later frame, until one is found).
    std::string look(const Seen& seen);
    // The game ended through its own dialog: a clean end of the run.
    bool endedCleanly() const { return endedCleanly_; }

  private:
    std::string lookForStuck(const Seen& seen);
    std::string lookForUnshownRefusal(const Seen& seen);
    std::string lookForExit(const Seen& seen);

    double slowFrameMs_ = kSlowFrameMs;
    int spinnerFrames_ = 0;
    int untouchableFrames_ = 0;
    std::string refusedPath_;
    int refusalFrames_ = 0;
    bool endedCleanly_ = false;
};

}  // namespace krvhost
