#pragma once

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"

namespace KRV {

// The notice of a completed emblem set, which the screens that may follow a completion show.
namespace EmblemNotice {

// The notice's text key: the platinum set (or random boxes still to reveal) first, then the normal
// set; its analytics event is logged. Null when no set is complete.
const char* completedKey();
// The notice on the layer, its OK calling onOk; false, and nothing shown, when no set is complete.
bool offer(g2d::Node* layer, g2d::Ref* target, g2d::SEL_MenuHandler onOk);

}  // namespace EmblemNotice

}  // namespace KRV
