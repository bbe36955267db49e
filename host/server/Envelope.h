#pragma once

#include <string>

#include <json/json.h>

namespace krvserver {

// The reply envelope of every game-server call: {"error": code, "data": {...}}.
class Envelope {
  public:
    static std::string ok(const Json::Value& data);
    static std::string error(const std::string& code,
                             const Json::Value& data = Json::Value(Json::objectValue));
    static std::string write(const Json::Value& value);
};

}  // namespace krvserver
