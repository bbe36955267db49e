#pragma once

namespace g2d {

// Returns every engine singleton to its first-use state: scenes, timers, actions, touch and key
// handlers, caches, audio, settings (re-read from disk on next use) and file search state.
// Tests call it between cases; the order tears down users before what they use.
void resetEngine();

}  // namespace g2d
