#pragma once

#include <functional>

#include "platform/engine/base/Forward.h"

namespace vu {

// Child tag shared by the loading spinner and the text-entry touch block.
constexpr int kLoadingBarTag = 1818;
constexpr int kLoadingBarDepth = 20000;
constexpr int kBlackLayerDepth = 200;
constexpr int kBlackLayerPriority = -228;
constexpr unsigned char kBlackLayerAlpha = 119;

// Builds the spinner overlay. The frame installs its spinner; before it does (the ui layer's own
// tests), a bare named layer is shown, which is all the show/hide bookkeeping needs.
using LoadingBarFactory = std::function<g2d::Node*()>;
void setLoadingBarFactory(LoadingBarFactory factory);

// Replaces any tagged child of the node with a new spinner at the spinner depth.
void showLoadingBar(g2d::Node* node);
// Removes the tagged child of the current layer, if any, and forgets the spinner either way.
void hideLoadingBar();
bool isVisibleLoadingBar();

// Swallows every touch below while the host's text entry is open.
void showblackLayer(g2d::Node* node);

// Forgets the spinner and restores the bare factory (tests).
void resetLoadingBar();

}  // namespace vu
