#include "net/ReplyEnvelope.h"

#include <utility>

#include "data/model/ReplyParser.h"

ReplyEnvelope ReplyEnvelope::unreadable(std::string why) {
    ReplyEnvelope envelope;
    envelope.kind_ = Kind::Unreadable;
    envelope.problem_ = std::move(why);
    return envelope;
}

ReplyEnvelope ReplyEnvelope::parse(const std::string& text) {
    Json::Value root;
    std::string why;
    if (!parseReplyText(text, root, why)) return unreadable("not JSON: " + why);
    // Without a text "error" nothing tells success from failure; treating it as success would let
    // the handlers empty their models on garbage.
    if (!root.isObject()) return unreadable("not a JSON object");
    if (!root.isMember("error")) return unreadable("no \"error\" member");
    const Json::Value& error = root["error"];
    if (!error.isString()) return unreadable("\"error\" is not a text");

    ReplyEnvelope envelope;
    envelope.error_ = error.asString();
    envelope.kind_ = envelope.error_ == kLostError ? Kind::Lost : Kind::Answer;
    if (root.isMember("data")) envelope.data_ = root["data"];
    return envelope;
}
