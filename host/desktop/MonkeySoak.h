#pragma once

#include <cstdint>
#include <string>

#include "host/desktop/MonkeyPlayer.h"
#include "host/desktop/MonkeyWatch.h"

namespace krvhost {

class DesktopHost;

// A monkey run on the host: the monkey's input before each frame, the watch after it, and the demo
// world's invariants at the end. The first fault stops the run; it is reported with the seed, the
// frame, the screen and the monkey's last inputs, also when a sanitizer ends the process.
class MonkeySoak {
  public:
    MonkeySoak(std::uint64_t seed, DesktopHost& host);
    ~MonkeySoak();
    MonkeySoak(const MonkeySoak&) = delete;
    MonkeySoak& operator=(const MonkeySoak&) = delete;

    // What the running screen shows the watch: its name, the spinner, a dialog, something to touch.
    static MonkeyWatch::Seen seeScreen();

    void beforeFrame();
    // The frame's wall time and whether it switched screens.
    void afterFrame(double ms, bool screenChanged);
    // The end of the run: the world's invariants.
    void finish();

    const std::string& fault() const { return fault_; }
    bool endedCleanly() const { return watch_.endedCleanly(); }
    const MonkeyPlayer& player() const { return player_; }
    // The seed, the inputs made and the fault with its frame, screen and the last inputs.
    std::string report() const;

  private:
    void stop(const std::string& fault);
    static void onSanitizerDeath();

    DesktopHost& host_;
    MonkeyPlayer player_;
    MonkeyWatch watch_;
    std::string fault_;
    int faultFrame_ = 0;
    std::string faultScreen_;
};

}  // namespace krvhost
