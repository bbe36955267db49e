#pragma once

#include <optional>
#include <string>

#include "platform/engine/texture/PlistValue.h"

namespace g2d {

// Reader of XML property lists (atlases, particle files). Anything outside the format (an unknown
// element, a key without a value, a number that is not one, nesting too deep) rejects the whole
// document.
class PropertyList {
  public:
    static constexpr int kMaxDepth = 32;

    // The document's top value, or nothing with the reason in *error.
    static std::optional<PlistValue> parse(const std::string& xml, std::string* error);
    // The same for a file read through the search path.
    static std::optional<PlistValue> parseFile(const std::string& path, std::string* error);
};

}  // namespace g2d
