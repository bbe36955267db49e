#pragma once

#include <json/json.h>

#include <string>

// Reply data for the debug log with the credentials taken out. A server may echo the login key,
// the account key or the push token; the log must never show them, so every member whose name
// holds "key" or "token" (any letter case, at any depth) keeps only the length of its text.
class ReplyLog {
  public:
    ReplyLog() = delete;

    static bool isSecretName(const std::string& name);
    // A copy of the value with every secret member's value replaced: a text by "<masked:N>" (N its
    // length in bytes), anything else by "<masked>"; an empty text and a null stay as they are.
    static Json::Value masked(const Json::Value& value);
    // Writes the label followed by the masked value, styled, as one log entry.
    static void log(const std::string& label, const Json::Value& data);

  private:
    static Json::Value maskedMember(const Json::Value& value);
};
