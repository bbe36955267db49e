#include "host/desktop/ScreenshotTaker.h"

#include <cstdio>
#include <filesystem>

#include "platform/engine/render/PngFile.h"
#include "platform/engine/render/SceneRenderer.h"

namespace krvhost {

namespace {

// Screen names come from class names; keep only characters that are safe in a file name.
std::string fileSafe(const std::string& name) {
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
    std::filesystem::create_directories(folder_, ignored);
}

ScreenshotTaker::~ScreenshotTaker() = default;

std::string ScreenshotTaker::screenChanged(const std::string& screenName) {
    const std::string written = finish();
    pendingName_ = screenName;
    framesSeen_ = 0;
    lastSeen_ = g2d::FrameImage();
    return written;
}

std::string ScreenshotTaker::afterFrame() {
    if (pendingName_.empty()) return "";
    lastSeen_ = renderer_->renderRunningScene();
    if (++framesSeen_ < kSettleFrames) return "";
    return finish();
}

std::string ScreenshotTaker::finish() {
    if (pendingName_.empty() || framesSeen_ == 0) return "";
    std::string label;
    label.swap(pendingName_);
    return save(lastSeen_, label);
}

std::string ScreenshotTaker::take(const std::string& label) {
    return save(renderer_->renderRunningScene(), label);
}

std::string ScreenshotTaker::save(const g2d::FrameImage& frame, const std::string& label) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", ++counter_);
    const std::string path =
        (std::filesystem::path(folder_) / (std::string(number) + "-" + fileSafe(label) + ".png")).string();
    return g2d::savePng(frame, path) ? path : "";
}

}  // namespace krvhost
