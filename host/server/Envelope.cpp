/*
 * Wraps an error code and data in one JSON object and writes it as text; ok() goes through
 * error(), so both kinds of reply share one shape.
 */
#include "host/server/Envelope.h"

namespace krvserver {

std::string Envelope::write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

std::string Envelope::ok(const Json::Value& data) {
    return error("", data);
}

std::string Envelope::error(const std::string& code, const Json::Value& data) {
    Json::Value root(Json::objectValue);
    root["error"] = code;
    root["data"] = data;
    return write(root);
}

}  // namespace krvserver
