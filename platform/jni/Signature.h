#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/jni/JniValue.h"

namespace jni {

// A method signature text such as "(Ljava/lang/String;I)V", read into argument and result kinds.
struct Signature {
    std::vector<ValueKind> arguments;
    ValueKind result = ValueKind::Void;

    // Nothing for a text this layer does not understand (unknown letters, unclosed class names).
    static std::optional<Signature> parse(const std::string& text);
};

}  // namespace jni
