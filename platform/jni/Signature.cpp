/*
 * Reads a signature text from left to right with one shared position: readType consumes a type and
 * moves the position on, and parse handles the brackets and collects the kinds. A failure anywhere
 * gives nothing, not a partly filled result.
 */
#include "platform/jni/Signature.h"

namespace jni {

namespace {

// Reads one type at text[pos]; advances pos past it.
std::optional<ValueKind> readType(const std::string& text, size_t& pos, bool allowVoid) {
    if (pos >= text.size()) return std::nullopt;
    const char letter = text[pos++];
    switch (letter) {
        case 'V':
            return allowVoid ? std::optional(ValueKind::Void) : std::nullopt;
        case 'Z':
            return ValueKind::Boolean;
        case 'I':
            return ValueKind::Int;
        case 'J':
            return ValueKind::Long;
        case 'L': {
            const size_t end = text.find(';', pos);
            // Refuses a name with no closing semicolon and the empty name in "L;".
            if (end == std::string::npos || end == pos) return std::nullopt;
            const std::string className = text.substr(pos, end - pos);
            pos = end + 1;
            return className == "java/lang/String" ? ValueKind::String : ValueKind::Object;
        }
        case '[': {
            if (pos >= text.size()) return std::nullopt;
            // Int and byte arrays are the ones with a kind here, so "[J" and nested arrays are
            // refused.
            const char element = text[pos++];
            if (element == 'I') return ValueKind::IntArray;
            if (element == 'B') return ValueKind::ByteArray;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Signature> Signature::parse(const std::string& text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    Signature signature;
    size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        // Void is barred among arguments, so "(V)V" fails.
        const auto kind = readType(text, pos, false);
        if (!kind) return std::nullopt;
        signature.arguments.push_back(*kind);
    }
    if (pos >= text.size()) return std::nullopt;
    ++pos;  // ')'
    const auto result = readType(text, pos, true);
    // The result must end the text. For "(Ljava/lang/String;I)V" the position goes 1, 19, 20, then
    // 21 past the bracket and 22, the text's size.
    if (!result || pos != text.size()) return std::nullopt;
    signature.result = *result;
    return signature;
}

}  // namespace jni
