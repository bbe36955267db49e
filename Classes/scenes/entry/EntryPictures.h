#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"

namespace KRV {

// The entry screens' pictures come either as frames of a loaded sheet or as image files, depending on
// how the build packed them: the cached frame wins, else the file. A missing picture gives the
// missing-picture check (a sprite of zero size), so the screens' timing never depends on their art.
g2d::Sprite* addEntryPicture(g2d::Node* parent, const std::string& name, const g2d::Point& point, int z,
                             int flags);
// A cached sprite frame not yet placed (a button's image); an empty sprite when it is missing.
g2d::Sprite* entryFrame(const std::string& name);

}  // namespace KRV
