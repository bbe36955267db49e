/*
 * Plays a list of frame nodes by showing one at a time and counting the ticks it has been up. The
 * constructor joins update group 0, play resets the counters and picks the mode, and each registry
 * tick then reaches update, which moves to the next frame, loops or ends the pass. Position,
 * scale, colour and the like go to all the frames, hidden ones included, because a frame switch
 * changes nothing but visibility.
 */
#include "Engine/ZR_Animation.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"

namespace ZR_ENGINE {

ZR_Animation::ZR_Animation(std::vector<FrameEntry> frames) : frames_(std::move(frames)) {
    // Gives every frame an offset entry at scale 1, so frames_ and currentOffsets_ can share one
    // index from here on.
    for (const FrameEntry& entry : frames_) {
        currentOffsets_.push_back(entry.offset);
        totalTicks_ += entry.ticks;
    }
    // Starts at 1 so that frame 0 stays visible as a still picture until play is called.
    for (std::size_t i = 1; i < frames_.size(); ++i) frames_[i].frame->setVisible(false);
    ZR_Engine::registerAnimation(this, 0);
}

ZR_Animation::~ZR_Animation() {
    // Leaves the registry before the frames go, so no later tick can reach a destroyed animation.
    ZR_Engine::deregisterAnimation(this);
    for (FrameEntry& entry : frames_) entry.frame->remove();
}

void ZR_Animation::remove() {
    delete this;
}

ZR_Frame* ZR_Animation::getFrame(int index) const {
    if (index < 0 || index >= getTotalFrame()) return nullptr;
    return frames_[static_cast<std::size_t>(index)].frame;
}

// ---- playback ---------------------------------------------------------------------------------

void ZR_Animation::play(int mode) {
    state_ = kPlaying;
    // Mode 0x1 loops and 0x200 plays once and rewinds. In 0x101 the loop bit wins, since a looping
    // pass never reaches its end action. Two end bits together, as in 0x300, match no case in
    // runEndAction and do nothing.
    loop_ = (mode & kModeLoop) != 0;
    endAction_ = mode & kEndActionMask;
    currentFrame_ = 0;
    ticksInFrame_ = 0;
    tickCounter_ = 0;
    started_ = true;
    showOnly(0);
}

void ZR_Animation::play(EndCallback callback) {
    endCallback_ = std::move(callback);
    play(kEndCallback);
}

void ZR_Animation::pause() {
    if (state_ == kPlaying) state_ = kStopped;
    if (state_ == kPlayingBackwards) state_ = kStoppedBackwards;
}

void ZR_Animation::resume() {
    if (state_ == kStopped) {
        state_ = kPlaying;
    } else if (state_ == kStoppedBackwards) {
        state_ = kPlayingBackwards;
    }
}

// One tick. The first tick after a start only marks it, so frame 0 stays one update longer.
void ZR_Animation::update() {
    if (state_ != kPlaying || frames_.empty()) return;
    if (tickCounter_ == 0) {
        tickCounter_ = 1;
        return;
    }
    ++tickCounter_;
    ++ticksInFrame_;
    // With frames of 3 and 2 ticks, update 1 only marks the start, update 4 shows frame 1 and
    // update 6 ends the pass. A loop clears tickCounter_ too, so each round takes 6 updates, one
    // more than the tick total. A frame of 0 ticks still lasts one.
    if (ticksInFrame_ < frames_[static_cast<std::size_t>(currentFrame_)].ticks) return;
    if (currentFrame_ + 1 < getTotalFrame()) {
        ticksInFrame_ = 0;
        switchFrame(currentFrame_, currentFrame_ + 1);
        return;
    }
    if (loop_) {
        tickCounter_ = 0;
        ticksInFrame_ = 0;
        switchFrame(currentFrame_, 0);
        return;
    }
    finishPass();
}

// A single pass ends on its last frame with the counters as they were before this tick.
void ZR_Animation::finishPass() {
    // Stepping back keeps the end within one tick: on a 3-tick last frame the count returns to 2,
    // so after a resume the next update reaches 3 and runs the end action again.
    --tickCounter_;
    --ticksInFrame_;
    state_ = kStopped;
    runEndAction();
}

// Runs last: the end callback may destroy the animation.
void ZR_Animation::runEndAction() {
    switch (endAction_) {
        case kEndHide:
            setVisible(false);
            break;
        case kEndRewind:
            // The state stays stopped; a later resume plays from frame 0, starting tick included.
            tickCounter_ = 0;
            ticksInFrame_ = 0;
            switchFrame(currentFrame_, 0);
            break;
        case kEndRemove:
            // Queued rather than removed here, because remove deletes the object whose update is
            // still running.
            ZR_Engine::postDeregisterAnimation(this);
            break;
        case kEndCallback:
            if (endCallback_) {
                // The local copy keeps the function alive while it runs, even if it destroys this
                // animation and endCallback_ with it.
                const EndCallback callback = endCallback_;
                callback(this);
            }
            break;
        default:
            break;
    }
}

// Frame changes show only once the animation has been started with play.
void ZR_Animation::switchFrame(int from, int to) {
    currentFrame_ = to;
    // resume can set an animation ticking that was never played; its index then advances while the
    // picture stays as it was.
    if (!started_) return;
    frames_[static_cast<std::size_t>(from)].frame->setVisible(false);
    frames_[static_cast<std::size_t>(to)].frame->setVisible(true);
}

void ZR_Animation::showOnly(int index) {
    for (FrameEntry& entry : frames_) entry.frame->setVisible(false);
    if (ZR_Frame* frame = getFrame(index)) frame->setVisible(true);
}

// ---- node operations --------------------------------------------------------------------------

void ZR_Animation::setBlendFunc(const g2d::BlendFunc& blend) {
    for (FrameEntry& entry : frames_) entry.frame->setBlendFunc(blend);
}

void ZR_Animation::placeFrames() {
    for (std::size_t i = 0; i < frames_.size(); ++i)
        frames_[i].frame->setPosition(position_ + currentOffsets_[i]);
}

void ZR_Animation::setPosition(const g2d::Point& position) {
    ZR_Node::setPosition(position);
    positioned_ = true;
    // The first placing also makes the frames' modules join the current parent, hidden frames
    // included.
    placeFrames();
}

void ZR_Animation::reorder(int depth) {
    ZR_Node::reorder(depth);
    for (FrameEntry& entry : frames_) entry.frame->reorder(depth);
}

void ZR_Animation::setFlipX(bool flip) {
    if (flip == flipX_) return;
    for (FrameEntry& entry : frames_) entry.frame->setFlipX(flip);
    flipX_ = flip;
}

void ZR_Animation::setFlipY(bool flip) {
    if (flip == flipY_) return;
    for (FrameEntry& entry : frames_) entry.frame->setFlipY(flip);
    flipY_ = flip;
}

void ZR_Animation::scaleOffsets() {
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        // Always computed from the unscaled offset, so repeated scaling does not add up: x = 10
        // gives 5 at scale 0.5, then 20 at scale 2.
        currentOffsets_[i] = g2d::Point(frames_[i].offset.x * scaleX_, frames_[i].offset.y * scaleY_);
    }
}

// Scaling before the first position only records it, so nothing joins the stage early.
void ZR_Animation::setScale(float scale) {
    ZR_Node::setScale(scale);
    scaleOffsets();
    for (FrameEntry& entry : frames_) entry.frame->setScale(scale);
    if (positioned_) placeFrames();
}

void ZR_Animation::setScaleX(float scale) {
    ZR_Node::setScaleX(scale);
    scaleOffsets();
    for (FrameEntry& entry : frames_) entry.frame->setScaleX(scale);
    if (positioned_) placeFrames();
}

void ZR_Animation::setScaleY(float scale) {
    ZR_Node::setScaleY(scale);
    scaleOffsets();
    for (FrameEntry& entry : frames_) entry.frame->setScaleY(scale);
    if (positioned_) placeFrames();
}

void ZR_Animation::setRotation(float degrees) {
    ZR_Node::setRotation(degrees);
    for (FrameEntry& entry : frames_) entry.frame->setRotation(degrees);
}

void ZR_Animation::setVisible(bool visible) {
    ZR_Node::setVisible(visible);
    for (FrameEntry& entry : frames_) entry.frame->setVisible(visible);
}

void ZR_Animation::setOpacity(std::uint8_t opacity) {
    ZR_Node::setOpacity(opacity);
    for (FrameEntry& entry : frames_) entry.frame->setOpacity(opacity);
}

void ZR_Animation::setColor(int packed) {
    ZR_Node::setColor(packed);
    for (FrameEntry& entry : frames_) entry.frame->setColor(packed);
}

bool ZR_Animation::getIsCollision(const g2d::Point& point) const {
    // Only the current frame can be hit; an animation without frames hits nothing.
    const ZR_Frame* frame = getCurrentFrame();
    return frame != nullptr && frame->getIsCollision(point);
}

bool ZR_Animation::getIsCollision(const g2d::Rect& rect) const {
    const ZR_Frame* frame = getCurrentFrame();
    return frame != nullptr && frame->getIsCollision(rect);
}

bool ZR_Animation::getIsCollision(const ZR_Node* other) const {
    const ZR_Frame* frame = getCurrentFrame();
    return frame != nullptr && frame->getIsCollision(other);
}

}  // namespace ZR_ENGINE
