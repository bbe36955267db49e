#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Forward.h"

namespace KRV {

// What the social screens' button handlers and reply methods read: the record a button carries in its
// tag or name, the login key their requests send, and a reply's error, logged.
namespace SocialCallbacks {

// The sender's tag; -1 for a sender that is not a node.
int tagOf(g2d::Ref* sender);
// The sender's name; empty for a sender that is not a node.
std::string nameOf(g2d::Ref* sender);
const std::string& loginKey();
// True when the reply carries an error, which is written to the debug log.
bool failed(const std::string& error);

// The record at an index a button or dialog kept, when the list still holds it.
template <typename Record>
const Record* recordAt(const std::vector<Record>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

}  // namespace SocialCallbacks
}  // namespace KRV
