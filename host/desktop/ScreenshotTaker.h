#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/desktop/ScreenCheck.h"
#include "platform/engine/render/DrawList.h"

namespace g2d {
class SceneRenderer;
}

namespace krvhost {

class ScreenCheckLog;

// Saves what the game shows as numbered PNG files ("0003-SceneTitle.png"): one for each screen the
// run enters. A screen is shot once it has settled (its opening fades and moves done), or on its
// last frame when it is left sooner, and on request. Frames are recorded, not drawn, until one of
// them is shot: a headless run then draws one frame a screen instead of every frame. With no folder
// the shots are only looked at by the screen check: nothing is drawn or written, and each shot is
// filed under the name its file would have had.
class ScreenshotTaker {
  public:
    // Frames a new screen gets to settle before its shot: 1.5 s at 30 frames a second.
    static constexpr int kSettleFrames = 45;

    // An empty folder: shots for the screen check only, no pictures.
    explicit ScreenshotTaker(std::string folder);
    ~ScreenshotTaker();
    ScreenshotTaker(const ScreenshotTaker&) = delete;
    ScreenshotTaker& operator=(const ScreenshotTaker&) = delete;

    // A new screen is running (call it after the frame that switched, before afterFrame). The screen
    // before it, if not shot yet, is queued as it was last drawn.
    void screenChanged(const std::string& screenName);
    // Called after every frame: records the unsettled screen's latest look and queues it once
    // settled (its kSettleFrames-th frame).
    void afterFrame();
    // Draws and writes the queued shots, so the frame's own time leaves out the files; the files
    // written.
    std::vector<std::string> writeQueued();
    // Queues the screen still waiting for its shot (the end of a run) and writes everything queued.
    std::vector<std::string> finish();
    // Shoots the running scene now; the file written, or "".
    std::string take(const std::string& label);
    int taken() const { return counter_; }
    // Looks at the screen's nodes whenever its picture is kept, and files the look under the shot.
    void setCheck(const ScreenCheck* check, ScreenCheckLog* log);

  private:
    struct Queued {
        g2d::DrawList frame;
        std::string path;
        std::vector<ScreenCheck::Finding> findings;
    };

    void queueFinished();
    std::string numberedPath(const std::string& label);
    // Draws and saves the frame at the path; true without drawing when the run keeps no pictures.
    bool save(const g2d::DrawList& frame, const std::string& path);

    std::string folder_;
    std::unique_ptr<g2d::SceneRenderer> renderer_;
    std::string pendingName_;
    g2d::DrawList lastSeen_;
    int framesSeen_ = 0;
    int counter_ = 0;
    std::vector<Queued> queued_;
    const ScreenCheck* check_ = nullptr;
    ScreenCheckLog* checkLog_ = nullptr;
    std::vector<ScreenCheck::Finding> lastFindings_;
};

}  // namespace krvhost
