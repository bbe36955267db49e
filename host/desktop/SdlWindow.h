#pragma once

#include <memory>
#include <string>

#include "platform/engine/render/FrameImage.h"

namespace krvhost {

// What the window reports back from its event queue, in screen pixels with the origin at the top left.
struct WindowInput {
    enum class Kind { None, TouchDown, TouchMove, TouchUp, Back, Quit };
    Kind kind = Kind::None;
    float x = 0;
    float y = 0;
};

// A desktop window that shows the rendered frames, 1:1 in pixels, and turns the mouse into one
// finger and Escape or Backspace into the back key. Software only: works under Xvfb.
class SdlWindow {
  public:
    // Threads that render the frames a window shows (the image does not depend on the count).
    static constexpr int kRenderThreads = 4;

    // Nothing, with the reason in error, when no display can be opened.
    static std::unique_ptr<SdlWindow> open(int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The next pending input; Kind::None when the queue is empty.
    WindowInput poll();
    void present(const g2d::FrameImage& frame);
    // What the window shows now, read back from its renderer (tests).
    g2d::FrameImage capture() const;

  private:
    struct Handles;
    explicit SdlWindow(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
    bool mouseDown_ = false;
};

}  // namespace krvhost
