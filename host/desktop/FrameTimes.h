#pragma once

#include <optional>
#include <string>
#include <vector>

namespace krvhost {

// The wall time of each frame, kept per screen visit (a screen entered twice has two rows): how many
// frames it ran and its longest one, and the longest frame of the whole run.
class FrameTimes {
  public:
    struct Visit {
        int order = 0;  // 1 for the first screen of the run
        std::string screen;
        int frames = 0;
        double longestMs = 0;
        int longestFrame = 0;  // the run's frame number
    };
    struct Longest {
        double ms = 0;
        int frame = 0;
        std::string screen;
    };

    // A new screen is running: the frames from now on are its.
    void screenChanged(const std::string& screen);
    // One frame of the current screen.
    void record(int frame, double ms);

    const std::vector<Visit>& visits() const { return visits_; }
    std::optional<Longest> longest() const;
    // The frames over the limit, as a message; "" when none.
    std::string overLimit(double limitMs) const;
    // One line a visit, then the longest frame of the run.
    std::string report() const;

  private:
    std::vector<Visit> visits_;
};

}  // namespace krvhost
