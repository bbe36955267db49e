#pragma once

#include <utility>

#include <memory>

#include "platform/engine/base/Types.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/DrawerRegistry.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/GlyphCache.h"
#include "platform/engine/render/Rasterizer.h"

namespace g2d {

class BandWorkers;
class DrawContext;
class Node;
class TransitionScene;

// Draws a node tree into a frame-sized image, as the director's resolution settings place it:
// design points to frame pixels by the frame scale and viewport, nothing outside the viewport.
// Children with negative z go before their parent, the rest after; hidden subtrees are skipped;
// clipping nodes narrow the clip for their subtree; a transition shows its outgoing and incoming
// scenes in the order it gives, then its own children.
//
// Node types are drawn by the registry's drawers (getDrawers().add<MyNode>(...)), or else by their
// own Node::draw(DrawContext&). Drawing must not change the tree.
class SceneRenderer {
  public:
    // Deeper subtrees are not drawn (a cycle-proof bound on the recursion).
    static constexpr int kMaxDepth = 256;

    SceneRenderer();
    ~SceneRenderer();

    // The director's running scene on a frame of the director's frame size; black when none runs.
    FrameImage renderRunningScene();
    // A node and its subtree at its place in the world, on a frame of the director's frame size.
    FrameImage render(Node* node);
    // The same onto an existing image (which keeps what the node does not cover).
    void renderInto(Node* node, FrameImage& image);
    // The running scene's frame as primitives, drawn only when draw(list) is called; the same
    // bytes as renderRunningScene() at the time of recording.
    DrawList recordRunningScene();
    FrameImage draw(const DrawList& list);

    DrawerRegistry& getDrawers() { return drawers_; }
    // Which span loops draw (the general ones only for comparing against the fast ones).
    void setRasterPaths(RasterPaths paths) { paths_ = paths; }
    // Threads that draw a frame's rows (1, the default, draws on the calling thread as it goes).
    // The image does not depend on the count.
    void setThreads(int threads);
    int getThreads() const;
    GlyphCache& getGlyphCache() { return glyphs_; }

    // The director's frame size in whole pixels, bounded.
    static std::pair<int, int> framePixels();
    static FrameImage blankFrame();

  private:
    void drawTree(Node& node, DrawContext& context);
    void visit(Node& node, const AffineTransform& parentToPixels, DrawContext& context, int depth);
    void visitChildren(Node& node, bool negativeZ, size_t& next, const AffineTransform& toPixels,
                       DrawContext& context, int depth);
    void drawSelf(Node& node, DrawContext& context);
    void drawTransitionScenes(TransitionScene& transition, const AffineTransform& toPixels,
                              DrawContext& context, int depth);
    static bool pushClipOf(Node& node, DrawContext& context);

    GlyphCache glyphs_;
    DrawerRegistry drawers_;
    RasterPaths paths_ = RasterPaths::Fast;
    std::unique_ptr<BandWorkers> workers_;
    FrameImage recordTarget_;  // only its size is used while recording
};

}  // namespace g2d
