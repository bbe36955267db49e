#pragma once

#include <memory>
#include <string>

namespace g2d {
class SceneRenderer;
}

namespace krvhost {

// Saves what the game shows as numbered PNG files ("0003-SceneTitle.png"): one for each screen the
// run enters, taken on the frame after the switch so the new screen has drawn once, and one on request.
class ScreenshotTaker {
  public:
    explicit ScreenshotTaker(std::string folder);
    ~ScreenshotTaker();
    ScreenshotTaker(const ScreenshotTaker&) = delete;
    ScreenshotTaker& operator=(const ScreenshotTaker&) = delete;

    // A new screen is running; it is shot after the next frame.
    void screenChanged(const std::string& screenName);
    // Called after every frame: takes the pending shot, if any. Returns the file written, or "".
    std::string afterFrame();
    // Shoots the running scene now.
    std::string take(const std::string& label);
    int taken() const { return counter_; }

  private:
    std::string folder_;
    std::unique_ptr<g2d::SceneRenderer> renderer_;
    std::string pendingName_;
    int counter_ = 0;
};

}  // namespace krvhost
