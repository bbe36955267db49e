/*
 * Replaces the values of sensitive form members with their length and passes the other members
 * through unchanged. maskFormBody splits the text at each &, asks isSecretName about the name and
 * hands a matching value to maskValue.
 */
#include "host/desktop/SecretMask.h"

#include <algorithm>
#include <cctype>

namespace krvhost {

std::string SecretMask::maskValue(const std::string& value) {
    // An empty value stays empty, so the log still shows that nothing was sent.
    return value.empty() ? value : "<masked:" + std::to_string(value.size()) + ">";
}

bool SecretMask::isSecretName(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("key") != std::string::npos || lower.find("token") != std::string::npos;
}

// For example, loginKey=abcd&x=1 becomes loginKey=<masked:4>&x=1, and a part without = is copied
// as it stands.
std::string SecretMask::maskFormBody(const std::string& body) {
    std::string out;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos && isSecretName(pair.substr(0, equals))) {
            out += pair.substr(0, equals + 1) + maskValue(pair.substr(equals + 1));
        } else {
            out += pair;
        }
        if (end < body.size()) out += '&';
        start = end + 1;
    }
    return out;
}

}  // namespace krvhost
