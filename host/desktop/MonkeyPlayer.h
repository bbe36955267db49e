#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "host/desktop/ScriptPlayer.h"

namespace krvhost {

class DesktopHost;

// Seeded random input, one step before each frame, as an impatient player gives it: taps mostly on
// the buttons and menu items that take touches, the rest anywhere; drags on scroll and table views;
// chains on the battle board; the back key (skipped where it closes the game); nasty text for the next
// text box; now and then a quest battle from the home screen. A battle that is over and still on screen
// it leaves for the home screen after a while, as `play-battle` does. The same seed plays the same inputs on
// the same game, frame for frame: every draw comes from its own generator.
class MonkeyPlayer {
  public:
    static constexpr std::size_t kInputsKept = 50;
    // At most this many frames pass between two inputs (none, often: taps land mid-animation).
    static constexpr int kLongestPause = 6;

    MonkeyPlayer(std::uint64_t seed, DesktopHost& host);
    ~MonkeyPlayer();
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    void beforeFrame();

    std::uint64_t seed() const { return seed_; }
    int inputCount() const { return inputCount_; }
    // The last inputs, oldest first, one a line ("frame 812: tap 120 455 (button)").
    std::string lastInputs() const;
    // The last input was made while a dialog was open.
    bool lastInputOnDialog() const { return lastInputOnDialog_; }
    // Whether the back key closes the game on this screen (it is never pressed there).
    static bool backClosesGame(const std::string& screen);
    // A text a player could type: non-Latin, very long, format characters, control bytes.
    static std::string nastyText(std::uint64_t pick);

  private:
    std::uint64_t nextRandom();
    // Uniform in [0, count).
    int draw(int count);
    void leaveEndedBattle();
    void act();
    bool chain();
    void tapTouchable();
    void tapAnywhere();
    void drag();
    void back();
    void typeText();
    void enterBattle();
    static bool onHome();
    void note(const std::string& input);

    std::uint64_t seed_;
    std::uint64_t state_;
    DesktopHost& host_;
    std::unique_ptr<ScriptPlayer::Step> running_;
    int pause_ = 0;
    int battleOverFrames_ = 0;
    int inputCount_ = 0;
    bool lastInputOnDialog_ = false;
    std::deque<std::string> inputs_;
};

}  // namespace krvhost
