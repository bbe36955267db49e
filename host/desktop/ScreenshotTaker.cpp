/*
 * Turns the stream of frames into one numbered shot per screen. screenChanged() names the pending
 * screen, afterFrame() keeps replacing its recorded frame and findings, and queueFinished() moves
 * both into the queue, which writeQueued() later draws and logs. An empty pendingName_ means no
 * screen is waiting. take() bypasses the queue, so its findings can reach the log before those of
 * lower-numbered shots.
 */
#include "host/desktop/ScreenshotTaker.h"

#include <cstdio>
#include <filesystem>

#include "host/desktop/ScreenCheckLog.h"
#include "platform/engine/render/PngFile.h"
#include "platform/engine/render/SceneRenderer.h"

namespace krvhost {

namespace {

// Screen names come from class names; keep only characters that are safe in a file name.
std::string fileSafe(const std::string& name) {
    // "KRV::SceneHome" becomes "KRV__SceneHome". Dashes are replaced too, which leaves the one
    // after the number as the name's only dash.
    std::string safe;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        safe += plain ? c : '_';
    }
    return safe.empty() ? "screen" : safe;
}

}  // namespace

ScreenshotTaker::ScreenshotTaker(std::string folder)
    : folder_(std::move(folder)), renderer_(std::make_unique<g2d::SceneRenderer>()) {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::create_directories(folder_, ignored);
}

// Defined here because unique_ptr needs the complete SceneRenderer to delete it, and the header
// only declares that class.
ScreenshotTaker::~ScreenshotTaker() = default;

void ScreenshotTaker::screenChanged(const std::string& screenName) {
    // Must run before the fields below are reset, as it files the old screen under its old name.
    queueFinished();
    pendingName_ = screenName;
    framesSeen_ = 0;
    lastSeen_ = g2d::DrawList();
    lastFindings_.clear();
}

// Neither pointer is owned, so both objects must stay alive while shots are taken.
void ScreenshotTaker::setCheck(const ScreenCheck* check, ScreenCheckLog* log) {
    check_ = check;
    checkLog_ = log;
}

void ScreenshotTaker::afterFrame() {
    if (pendingName_.empty()) return;
    if (!folder_.empty()) lastSeen_ = renderer_->recordRunningScene();
    // The screen may be gone by the time its shot is filed, so its nodes are looked at now.
    if (check_) lastFindings_ = check_->inspectRunning();
    if (++framesSeen_ >= kSettleFrames) queueFinished();
}

std::vector<std::string> ScreenshotTaker::writeQueued() {
    std::vector<std::string> written;
    for (Queued& shot : queued_) {
        // A shot that cannot be saved is dropped for good: its findings are not logged, and its
        // number stays used.
        if (!save(shot.frame, shot.path)) continue;
        written.push_back(shot.path);
        if (checkLog_) checkLog_->record(shot.path, std::move(shot.findings));
    }
    queued_.clear();
    return written;
}

std::vector<std::string> ScreenshotTaker::finish() {
    queueFinished();
    return writeQueued();
}

std::string ScreenshotTaker::take(const std::string& label) {
    const std::string path = numberedPath(label);
    if (!save(folder_.empty() ? g2d::DrawList() : renderer_->recordRunningScene(), path)) return "";
    if (check_ && checkLog_) checkLog_->record(path, check_->inspectRunning());
    return path;
}

bool ScreenshotTaker::save(const g2d::DrawList& frame, const std::string& path) {
    return folder_.empty() || g2d::savePng(renderer_->draw(frame), path);
}

void ScreenshotTaker::queueFinished() {
    // A screen left before any frame was recorded gets no shot and uses up no number.
    if (pendingName_.empty() || framesSeen_ == 0) return;
    std::string label;
    // The swap empties pendingName_, which stops afterFrame() from recording this screen again.
    label.swap(pendingName_);
    queued_.push_back({std::move(lastSeen_), numberedPath(label), std::move(lastFindings_)});
    lastSeen_ = g2d::DrawList();
    lastFindings_.clear();
}

std::string ScreenshotTaker::numberedPath(const std::string& label) {
    char number[16];
    // Counts from 0001; past 9999 the number simply grows wider.
    std::snprintf(number, sizeof number, "%04d", ++counter_);
    return (std::filesystem::path(folder_) / (std::string(number) + "-" + fileSafe(label) + ".png")).string();
}

}  // namespace krvhost
