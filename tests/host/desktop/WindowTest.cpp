// The windowed host under a virtual X server: frames reach the window as rendered, and the mouse
// reaches the game as one finger. Skipped where no Xvfb is installed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/desktop/DesktopHost.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/touch/TargetedTouchDelegate.h"
#include "platform/engine/touch/Touch.h"
#include "platform/engine/touch/TouchDispatcher.h"

namespace {

// Starts Xvfb on a display it picks itself and points DISPLAY at it for the test's lifetime.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], 3);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "320x240x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        std::string number;
        char c;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(pipeFds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return !display_.empty(); }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

bool xvfbInstalled() {
    return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

struct TouchRecorder : g2d::TargetedTouchDelegate {
    std::vector<std::string> seen;
    bool ccTouchBegan(g2d::Touch* touch) override {
        seen.push_back("began " + std::to_string(int(touch->getLocationInView().x)) + "," +
                       std::to_string(int(touch->getLocationInView().y)));
        return true;
    }
    void ccTouchEnded(g2d::Touch*) override { seen.push_back("ended"); }
};

void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

}  // namespace

// The window's checks, run in a child process: the X and D-Bus client libraries keep memory until the
// process ends, which the leak checker would report against the test. 0 when everything held.
int runWindowChecks() {
    krvhost::HostOptions options;
    options.headless = true;  // virtual clock, no pacing; the window still shows every frame
    options.window = true;
    options.width = 64;
    options.height = 96;
    options.frames = 3;
    options.echo = false;
    krvhost::DesktopHost host(options);
    if (!host.boot()) return 10;
    host.runFrame();

    g2d::SceneRenderer renderer;
    const g2d::FrameImage expected = renderer.renderRunningScene();
    if (expected.getWidth() != 64 || expected.getHeight() != 96) return 11;
    if (!host.window() || host.window()->capture().countDifferingPixels(expected) != 0) return 12;

    TouchRecorder recorder;
    g2d::TouchDispatcher::getInstance().addTargetedDelegate(&recorder, -1000, true);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    pushMouseButton(SDL_MOUSEBUTTONUP, 10, 20);
    host.runFrame();
    g2d::TouchDispatcher::getInstance().removeTargetedDelegate(&recorder);
    host.shutdown();
    return recorder.seen == std::vector<std::string>{"began 10,20", "ended"} ? 0 : 13;
}

TEST(WindowTest, ShowsTheRenderedFrameAndTurnsTheMouseIntoTouches) {
    if (!xvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(runWindowChecks());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 10 boot failed, 11 wrong frame size, 12 window differs from the rendered frame, 13 touches lost.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
