/*
 * Walks a node tree and feeds it to a DrawContext, turning design points with y up into image
 * pixels with y down. The entry points size a frame from the director and go through drawTree,
 * which sets the viewport clip and root transform before visit recurses. The context carries the
 * current transforms, blend and clip from node to node, so visit and drawSelf set what a node
 * needs just before it draws. Recording takes the same walk but keeps the prepared primitives for
 * later, and glyphs are released only after the context has finished or handed over its
 * primitives.
 */
#include "platform/engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Director.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/render/BandWorkers.h"
#include "platform/engine/render/BuiltinDrawers.h"
#include "platform/engine/render/DrawContext.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/scene/TransitionScene.h"

namespace g2d {

namespace {

// Rounds to the nearest whole pixel, so 1023.5 gives 1024, and caps at the largest image side. The
// negated test also sends NaN to 0.
int toPixelCount(float v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::fmin(std::floor(v + 0.5f), static_cast<float>(FrameImage::kMaxSide)));
}

// A frame-pixel edge (y up) as an image row or column, bounded so it fits an int.
int edgeToInt(float v) {
    // Converting a float that does not fit an int is undefined, so far edges stop at twice the
    // largest side, still well outside any image. The negated comparisons below send NaN to the
    // lower limit.
    constexpr float kLimit = static_cast<float>(FrameImage::kMaxSide) * 2;
    if (!(v > -kLimit)) return -static_cast<int>(kLimit);
    if (!(v < kLimit)) return static_cast<int>(kLimit);
    return static_cast<int>(std::floor(v + 0.5f));
}

// A rectangle in frame pixels from the bottom-left to image pixels from the top-left.
PixelRect framePixelsToImage(const Rect& r, int imageHeight) {
    // The flip swaps top and bottom: in an image 100 high, a rectangle from y 10 to 30 covers rows
    // 70 to 90.
    return PixelRect{edgeToInt(r.getMinX()), edgeToInt(static_cast<float>(imageHeight) - r.getMaxY()),
                     edgeToInt(r.getMaxX()), edgeToInt(static_cast<float>(imageHeight) - r.getMinY())};
}

// Design points (y up) to image pixels (y down).
AffineTransform designToPixels(const Director& director, int imageHeight) {
    // With a vertical scale of 2, a viewport starting at y 10 and an image 100 high, design y 5
    // lands on row 100 - 10 - 2 * 5 = 80.
    const Vec2& viewport = director.getViewportRect().origin;
    return AffineTransform{
        director.getFrameScaleX(),  0,          0,
        -director.getFrameScaleY(), viewport.x, static_cast<float>(imageHeight) - viewport.y};
}

bool isFadeOverlay(const Node& node) {
    const auto* fade = dynamic_cast<const TransitionFade*>(node.getParent());
    return fade && fade->getOverlay() == &node;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    registerBuiltinDrawers(drawers_);
}

// Defined here because the header merely declares BandWorkers, and the unique_ptr needs the full
// type to delete it.
SceneRenderer::~SceneRenderer() = default;

std::pair<int, int> SceneRenderer::framePixels() {
    const Size& frame = Director::getInstance()->getFrameSize();
    return {toPixelCount(frame.width), toPixelCount(frame.height)};
}

FrameImage SceneRenderer::blankFrame() {
    const auto [width, height] = framePixels();
    return FrameImage(width, height);
}

FrameImage SceneRenderer::renderRunningScene() {
    FrameImage image = blankFrame();
    if (Scene* scene = Director::getInstance()->getRunningScene()) renderInto(scene, image);
    return image;
}

FrameImage SceneRenderer::render(Node* node) {
    FrameImage image = blankFrame();
    renderInto(node, image);
    return image;
}

// A null node or an empty image leaves the image as it was. The context is told its raster paths
// and workers before the walk starts; the worker pointer is null when one thread draws.
void SceneRenderer::renderInto(Node* node, FrameImage& image) {
    if (!node || image.isEmpty()) return;
    DrawContext context(image, glyphs_);
    context.setRasterPaths(paths_);
    context.setBandWorkers(workers_.get());
    drawTree(*node, context);
    context.finish();
    glyphs_.releaseRetired();  // queued glyphs are drawn now
}

// Walks the scene as a normal render does, but collects prepared primitives instead of pixels.
// Without a running scene the list comes back with its size and no primitives.
DrawList SceneRenderer::recordRunningScene() {
    DrawList list;
    // Recorded every frame a shot may be taken: the target is made again only when the frame's size changes.
    const auto [width, height] = framePixels();
    if (recordTarget_.getWidth() != width || recordTarget_.getHeight() != height) recordTarget_ = FrameImage(width, height);
    list.width_ = recordTarget_.getWidth();
    list.height_ = recordTarget_.getHeight();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || list.isEmpty()) return list;
    DrawContext context(recordTarget_, glyphs_);
    // No workers are handed over, because this walk records and does not shade.
    context.setRasterPaths(paths_);
    context.startRecording();
    drawTree(*scene, context);
    list.primitives_ = context.takeRecorded();
    glyphs_.releaseRetired();  // the recorded glyphs own their pixels
    for (const PreparedPrimitive& primitive : list.primitives_) {
        if (!primitive.samplesUnownedPixels()) continue;
        // One primitive whose pixels may vanish forces the whole list to be drawn now, since
        // blending depends on the order of its primitives. The finished image then stands in for
        // them.
        list.drawn_ = draw(list);
        list.primitives_.clear();
        // Needed for more than speed: the vector being looped over has just been cleared.
        break;
    }
    return list;
}

FrameImage SceneRenderer::draw(const DrawList& list) {
    return list.draw(workers_.get());
}

void SceneRenderer::drawTree(Node& node, DrawContext& context) {
    const Director& director = *Director::getInstance();
    const int height = context.getTargetHeight();
    // Like a GL viewport, nothing is drawn outside the design area's place on the frame.
    context.pushClip(framePixelsToImage(director.getViewportRect(), height));
    AffineTransform parentToPixels = designToPixels(director, height);
    // A node rendered on its own still lands where its ancestors put it, although they are not
    // drawn themselves.
    if (const Node* parent = node.getParent())
        parentToPixels = parent->nodeToWorldTransform().concat(parentToPixels);
    visit(node, parentToPixels, context, 0);
}

// Counts outside the range are clamped. An unchanged count keeps the existing workers, and a count
// of 1 drops them.
void SceneRenderer::setThreads(int threads) {
    threads = std::clamp(threads, 1, BandWorkers::kMaxThreads);
    if (threads == getThreads()) return;
    workers_ = threads > 1 ? std::make_unique<BandWorkers>(threads) : nullptr;
}

int SceneRenderer::getThreads() const {
    return workers_ ? workers_->threadCount() : 1;
}

// The order sets what covers what: negative-z children, the node itself, a transition's scenes,
// then the remaining children. The index next is shared by both child passes, so the second
// resumes where the first stopped.
void SceneRenderer::visit(Node& node, const AffineTransform& parentToPixels, DrawContext& context,
                          int depth) {
    if (!node.isVisible() || depth >= kMaxDepth) return;
    AffineTransform toPixels = node.nodeToParentTransform().concat(parentToPixels);
    // Pushed before the first children so that the clip covers the whole subtree, and popped at
    // the end only if it was pushed.
    bool clipped = pushClipOf(node, context);
    size_t next = 0;
    visitChildren(node, true, next, toPixels, context, depth);
    // Set after the negative-z children, whose own visits leave their transforms in the context.
    context.setTransform(toPixels);
    context.setParentTransform(parentToPixels);
    drawSelf(node, context);
    if (auto* transition = dynamic_cast<TransitionScene*>(&node))
        drawTransitionScenes(*transition, toPixels, context, depth);
    visitChildren(node, false, next, toPixels, context, depth);
    if (clipped) context.popClip();
}

void SceneRenderer::visitChildren(Node& node, bool negativeZ, size_t& next, const AffineTransform& toPixels,
                                  DrawContext& context, int depth) {
    // Indexing afresh each time keeps this safe even if a node's draw adds children.
    for (; next < node.getChildren().size(); ++next) {
        Node* child = node.getChildren()[next];
        // Relies on children being sorted by z. With z values -2, -1, 0 and 3 the first pass stops
        // at index 2, and the second draws the last two.
        if (negativeZ && child->getZOrder() >= 0) return;
        visit(*child, toPixels, context, depth + 1);
    }
}

void SceneRenderer::drawSelf(Node& node, DrawContext& context) {
    // Resets what the previous node may have left behind; a drawer that wants another blend sets
    // its own.
    context.setBlendFunc(BlendFunc::normal());
    // The overlay of a fade is filled as a plain rectangle in its displayed colour, ahead of any
    // registered drawer.
    if (isFadeOverlay(node)) {
        const Size& size = node.getContentSize();
        context.fillRect(Rect(0, 0, size.width, size.height),
                         tintColor(node.getDisplayedColor(), node.getDisplayedOpacity(), false));
        return;
    }
    if (const DrawerRegistry::Drawer* drawer = drawers_.find(node)) {
        (*drawer)(node, context);
        return;
    }
    node.draw(context);
}

// The scenes are visited under the transition's own transform, the lower one first so that the
// upper one covers it.
void SceneRenderer::drawTransitionScenes(TransitionScene& transition, const AffineTransform& toPixels,
                                         DrawContext& context, int depth) {
    Scene* below = transition.isInSceneOnTop() ? transition.getOutScene() : transition.getInScene();
    Scene* above = transition.isInSceneOnTop() ? transition.getInScene() : transition.getOutScene();
    for (Scene* scene : {below, above})
        if (scene && scene != &transition) visit(*scene, toPixels, context, depth + 1);
}

// The result tells visit whether there is a clip to pop, so pushes and pops stay paired.
bool SceneRenderer::pushClipOf(Node& node, DrawContext& context) {
    auto* clipper = dynamic_cast<ClippingNode*>(&node);
    if (!clipper || !clipper->isClippingEnabled()) return false;
    context.pushClip(framePixelsToImage(clipper->getScissorRect(), context.getTargetHeight()));
    return true;
}

}  // namespace g2d
