/*
 * Builds a blanked copy of a JSON value for the log, so the caller's value is never changed.
 * masked descends through arrays and objects, and maskedMember replaces a secret member whole,
 * without looking inside it.
 */
#include "net/ReplyLog.h"

#include <algorithm>
#include <cctype>

#include "ui/ZRLog.h"

bool ReplyLog::isSecretName(const std::string& name) {
    std::string lower(name);
    // std::tolower is undefined for a negative char, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A plain substring test, so "monkey" counts as secret too.
    return lower.find("key") != std::string::npos || lower.find("token") != std::string::npos;
}

Json::Value ReplyLog::masked(const Json::Value& value) {
    if (value.isArray()) {
        Json::Value copy(Json::arrayValue);
        for (const Json::Value& element : value) copy.append(masked(element));
        return copy;
    }
    if (!value.isObject()) return value;
    Json::Value copy(Json::objectValue);
    for (auto member = value.begin(); member != value.end(); ++member) {
        const std::string name = member.name();
        copy[name] = isSecretName(name) ? maskedMember(*member) : masked(*member);
    }
    return copy;
}

void ReplyLog::log(const std::string& label, const Json::Value& data) {
    ZRLog::log(label + masked(data).toStyledString());
}

Json::Value ReplyLog::maskedMember(const Json::Value& value) {
    // Left readable, so the log shows that a credential was absent or empty.
    if (value.isNull() || (value.isString() && value.asString().empty())) return value;
    if (value.isString()) return "<masked:" + std::to_string(value.asString().size()) + ">";
    return "<masked>";
}
