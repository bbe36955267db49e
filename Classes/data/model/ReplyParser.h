#pragma once

#include <json/json.h>

#include <string>

// Nesting deeper than this is refused: replies are shallow, and the reader recurses per level.
constexpr int kReplyStackLimit = 256;

// Parses a server reply or any downloaded JSON text. On failure root is null, err says why and false is
// returned; it never throws. A root of any JSON type is accepted.
bool parseReplyText(const std::string& text, Json::Value& root, std::string& err);
