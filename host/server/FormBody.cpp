/*
 * Splits a form body into pairs, decodes them into a map and reads values back as text or
 * integers, with a fallback for absent names.
 */
#include "host/server/FormBody.h"

#include <cstdlib>

namespace krvserver {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string FormBody::percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two more characters, so a "%4" at the end is copied as it stands. "%20"
        // gives 2 * 16 + 0 = 32, a space.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i] == '+' ? ' ' : text[i]);
    }
    return out;
}

FormBody FormBody::parse(const std::string& body) {
    FormBody form;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Splitting comes before decoding, so an escaped "&" or "=" stays part of its value.
            // Only the first "=" divides: "a=b=c" gives a the value "b=c".
            const size_t equals = pair.find('=');
            const std::string name = percentDecode(pair.substr(0, equals));
            const std::string value =
                equals == std::string::npos ? "" : percentDecode(pair.substr(equals + 1));
            form.members_[name] = value;
        }
        // After the last pair this passes body.size(), which ends the loop.
        start = end + 1;
    }
    return form;
}

std::string FormBody::get(const std::string& name, const std::string& fallback) const {
    const auto it = members_.find(name);
    return it == members_.end() ? fallback : it->second;
}

int FormBody::getInt(const std::string& name, int fallback) const {
    const auto it = members_.find(name);
    if (it == members_.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    // The whole value must be a number: "12x" stops at the x and gives the fallback.
    return *end == '\0' ? static_cast<int>(value) : fallback;
}

}  // namespace krvserver
