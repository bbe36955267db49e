// What a player would notice about the sample art on a rendered screen: pictures the code asked for
// and the content lacks, a third of the screen left as one flat fill, and picture text under the
// screens' own labels.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/PngFile.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/SystemLog.h"
#include "ui/ZRLog.h"

namespace krvtest::art {

// The picture names of the engine's and the game's "no such picture" log lines, while it lives.
class MissingPictureLog {
  public:
    MissingPictureLog() {
        g2d::setLogSink([this](const std::string& line) { note(line); });
        g2d::SystemLog::setSink([this](std::string_view line) { note(line); });
        ZRLog::setSink([this](std::string_view line) { note(line); });
    }
    ~MissingPictureLog() {
        g2d::resetLogSink();
        g2d::SystemLog::resetSink();
        ZRLog::resetSink();
    }
    MissingPictureLog(const MissingPictureLog&) = delete;
    MissingPictureLog& operator=(const MissingPictureLog&) = delete;

    std::set<std::string> names() const {
        std::lock_guard<std::mutex> hold(lock_);
        return names_;
    }

  private:
    void note(std::string_view line) {
        static constexpr std::string_view kReports[] = {"Sprite: no picture \"",
                                                        "SpriteFrameCache: frame \"",
                                                        "BattleSprite: no frame \"",
                                                        "Scale9Sprite: no picture \"",
                                                        "MenuItemImage: no normal image \"",
                                                        "Animation: no picture \"",
                                                        "TextureCache: cannot read picture \"",
                                                        "SpriteBatchNode: no picture \"",
                                                        "LabelAtlas: no picture \"",
                                                        "MotionStreak: no picture \""};
        std::lock_guard<std::mutex> hold(lock_);
        for (std::string_view report : kReports) {
            const std::size_t at = line.find(report);
            if (at == std::string_view::npos) continue;
            const std::string_view rest = line.substr(at + report.size());
            names_.insert(std::string(rest.substr(0, rest.find('"'))));
            return;
        }
    }

    mutable std::mutex lock_;
    std::set<std::string> names_;
};

inline std::uint32_t packed(const g2d::Color4B& c) {
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// The share (0..1) of a horizontal third of the frame taken by its most common colour.
inline double flatShareOfThird(const g2d::FrameImage& image, int third) {
    const int top = image.getHeight() * third / 3;
    const int bottom = image.getHeight() * (third + 1) / 3;
    std::map<std::uint32_t, int> counts;
    int samples = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = 0; x < image.getWidth(); x += 2, ++samples) ++counts[packed(image.getPixel(x, y))];
    int most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    return samples ? static_cast<double>(most) / samples : 1.0;
}

// A visible text label and the frame pixels it covers (top-left origin).
struct LabelBox {
    g2d::Node* node = nullptr;
    std::string text;
    int left = 0, top = 0, right = 0, bottom = 0;
};

inline bool shown(const g2d::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

inline void collectLabels(g2d::Node* node, std::vector<LabelBox>& out) {
    if (!node || !node->isVisible()) return;
    auto* label = dynamic_cast<g2d::LabelTTF*>(node);
    // A one-figure label covers too few pixels to tell text under it from a border.
    if (label && label->getString().size() >= 2 && label->getDisplayedOpacity() > 0) {
        const g2d::Size size = label->getContentSize();
        const g2d::Director* director = g2d::Director::getInstance();
        const g2d::Vec2 a = director->convertToUI(label->convertToWorldSpace(g2d::Vec2(0, 0)));
        const g2d::Vec2 b =
            director->convertToUI(label->convertToWorldSpace(g2d::Vec2(size.width, size.height)));
        out.push_back({label, label->getString(), static_cast<int>(std::min(a.x, b.x)),
                       static_cast<int>(std::min(a.y, b.y)), static_cast<int>(std::max(a.x, b.x)),
                       static_cast<int>(std::max(a.y, b.y))});
        return;
    }
    for (g2d::Node* child : node->getChildren()) collectLabels(child, out);
}

inline int luminance(const g2d::Color4B& c) {
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// Share of neighbouring pixel pairs inside the box with a sharp step in brightness: printed text
// is full of them, gradients, panels and soft glows have few.
inline double sharpStepShare(const g2d::FrameImage& image, const LabelBox& box) {
    int pairs = 0, sharp = 0;
    for (int y = std::max(0, box.top); y < std::min(image.getHeight(), box.bottom); ++y)
        for (int x = std::max(0, box.left); x + 1 < std::min(image.getWidth(), box.right); ++x, ++pairs)
            sharp += std::abs(luminance(image.getPixel(x, y)) - luminance(image.getPixel(x + 1, y))) > 64;
    return pairs ? static_cast<double>(sharp) / pairs : 0.0;
}

// The labels whose box, drawn without any label, shows text-like detail in the pictures under it.
inline std::vector<std::string> labelsOverPictureText(g2d::Node* scene, double limit = 0.04) {
    std::vector<LabelBox> labels;
    collectLabels(scene, labels);
    std::vector<LabelBox> visible;
    for (const LabelBox& box : labels)
        if (shown(box.node)) visible.push_back(box);
    for (const LabelBox& box : visible) box.node->setVisible(false);
    const g2d::FrameImage bare = g2d::SceneRenderer().renderRunningScene();
    for (const LabelBox& box : visible) box.node->setVisible(true);
    std::vector<std::string> crowded;
    for (const LabelBox& box : visible)
        if (sharpStepShare(bare, box) > limit) crowded.push_back(box.text);
    return crowded;
}

// Which pixels (on a grid of kCoverStep) the visible pictures of the subtree cover; labels do not count.
class PictureCover {
  public:
    static constexpr int kCoverStep = 4;

    PictureCover(g2d::Node* scene, int width, int height)
        : columns_(width / kCoverStep),
          rows_(height / kCoverStep),
          covered_(static_cast<std::size_t>(columns_ * rows_), false) {
        mark(scene);
    }

    // The share (0..1) of a horizontal third of the frame under some picture.
    double shareOfThird(int third) const {
        const int top = rows_ * third / 3, bottom = rows_ * (third + 1) / 3;
        int under = 0, all = 0;
        for (int row = top; row < bottom; ++row)
            for (int column = 0; column < columns_; ++column, ++all)
                under += covered_[static_cast<std::size_t>(row * columns_ + column)] ? 1 : 0;
        return all ? static_cast<double>(under) / all : 0.0;
    }

  private:
    void mark(g2d::Node* node) {
        if (!node || !node->isVisible()) return;
        const auto* sprite = dynamic_cast<const g2d::Sprite*>(node);
        if (sprite && sprite->getTexture() && !dynamic_cast<const g2d::LabelTTF*>(node)) markBox(*node);
        for (g2d::Node* child : node->getChildren()) mark(child);
    }
    void markBox(const g2d::Node& node) {
        const g2d::Size size = node.getContentSize();
        const g2d::Director* director = g2d::Director::getInstance();
        const g2d::Vec2 a = director->convertToUI(node.convertToWorldSpace(g2d::Vec2(0, 0)));
        const g2d::Vec2 b =
            director->convertToUI(node.convertToWorldSpace(g2d::Vec2(size.width, size.height)));
        const int left = std::max(0, static_cast<int>(std::min(a.x, b.x)) / kCoverStep);
        const int right = std::min(columns_, static_cast<int>(std::max(a.x, b.x)) / kCoverStep);
        const int top = std::max(0, static_cast<int>(std::min(a.y, b.y)) / kCoverStep);
        const int bottom = std::min(rows_, static_cast<int>(std::max(a.y, b.y)) / kCoverStep);
        for (int row = top; row < bottom; ++row)
            for (int column = left; column < right; ++column)
                covered_[static_cast<std::size_t>(row * columns_ + column)] = true;
    }

    int columns_, rows_;
    std::vector<bool> covered_;
};

// Saves the frame under $KRV_ART_SHOTS/<name>.png when that variable is set, to look at by eye.
inline void keepShot(const g2d::FrameImage& image, const std::string& name) {
    const char* folder = std::getenv("KRV_ART_SHOTS");
    if (folder && *folder) g2d::savePng(image, std::string(folder) + "/" + name + ".png");
}

}  // namespace krvtest::art
