/*
 * Reads numbers and truth values out of the stored text on each call, giving the caller's fallback
 * where the text does not fit, and looks up dictionary members.
 */
#include "platform/engine/texture/PlistValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace g2d {

double PlistValue::asDouble(double fallback) const {
    if (type_ == Type::Bool) return text_ == "true" ? 1 : 0;
    if (text_.empty()) return fallback;
    const char* begin = text_.c_str();
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    // The number must reach the end of the text: "12 " reads as 12, "12px" as the fallback.
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return fallback;
    return value;
}

bool PlistValue::asBool(bool fallback) const {
    if (type_ == Type::Bool) return text_ == "true";
    if (isNumber() || type_ == Type::String) {
        if (text_ == "true" || text_ == "YES") return true;
        if (text_ == "false" || text_ == "NO") return false;
        // asDouble refuses non-finite numbers, so NaN can only be the fallback coming back.
        double value = asDouble(std::nan(""));
        if (!std::isnan(value)) return value != 0;
    }
    return fallback;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    auto it = members_.find(key);
    return it == members_.end() ? nullptr : &it->second;
}

}  // namespace g2d
