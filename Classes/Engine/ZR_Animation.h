#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/ZR_Node.h"
#include "Engine/ZR_Tickable.h"

namespace ZR_ENGINE {

class ZR_Frame;

// A sheet animation: frame nodes shown one after another, each for a number of ticks of its update
// group. It registers itself in group 0 when built and moves only while that group is ticked.
class ZR_Animation : public ZR_Node, public ZR_Tickable {
  public:
    using EndCallback = std::function<void(ZR_Animation*)>;

    // Start modes: bit 0 loops; the high byte chooses what happens at the end of a single pass.
    static constexpr int kModeLoop = 0x1;
    static constexpr int kEndActionMask = 0xFF00;
    static constexpr int kEndHide = 0x100;
    static constexpr int kEndRewind = 0x200;
    static constexpr int kEndRemove = 0x400;
    static constexpr int kEndCallback = 0x800;

    enum State : int { kPlaying = 0, kPlayingBackwards = 1, kStopped = 2, kStoppedBackwards = 3 };

    struct FrameEntry {
        ZR_Frame* frame = nullptr;  // owned
        std::int16_t ticks = 0;
        g2d::Point offset;  // from the animation's position, unscaled
    };

    explicit ZR_Animation(std::vector<FrameEntry> frames);
    // Leaves its group and destroys its frames.
    ~ZR_Animation() override;

    void play(int mode);
    void play(EndCallback callback);
    void update() override;
    void pause();
    void stop() { pause(); }
    void resume();
    bool getIsPlay() const { return state_ == kPlaying || state_ == kPlayingBackwards; }

    ZR_Frame* getCurrentFrame() const { return getFrame(currentFrame_); }
    ZR_Frame* getFrame(int index) const;
    int getCurrentFrameIndex() const { return currentFrame_; }
    int getTotalFrame() const { return static_cast<int>(frames_.size()); }
    int getTotalTicks() const { return totalTicks_; }
    int getState() const { return state_; }
    int getEndAction() const { return endAction_; }

    virtual void setBlendFunc(const g2d::BlendFunc& blend);

    void setPosition(const g2d::Point& position) override;
    void reorder(int depth) override;
    // Also what the registry calls for end action 0x400.
    void remove() override;
    void setFlipX(bool flip) override;
    void setFlipY(bool flip) override;
    void setScale(float scale) override;
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setRotation(float degrees) override;
    void setVisible(bool visible) override;
    void setOpacity(std::uint8_t opacity) override;
    using ZR_Node::setColor;
    void setColor(int packed) override;
    bool getIsCollision(const g2d::Point& point) const override;
    bool getIsCollision(const g2d::Rect& rect) const override;
    bool getIsCollision(const ZR_Node* other) const override;

  private:
    void showOnly(int index);
    void switchFrame(int from, int to);
    void finishPass();
    void runEndAction();
    void placeFrames();
    void scaleOffsets();

    std::vector<FrameEntry> frames_;
    std::vector<g2d::Point> currentOffsets_;
    int totalTicks_ = 0;
    bool loop_ = false;
    int endAction_ = 0;
    int state_ = kStopped;
    int currentFrame_ = 0;
    int ticksInFrame_ = 0;
    int tickCounter_ = 0;
    bool started_ = false;
    bool positioned_ = false;
    EndCallback endCallback_;
};

}  // namespace ZR_ENGINE
