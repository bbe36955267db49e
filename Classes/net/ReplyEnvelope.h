#pragma once

#include <json/json.h>

#include <string>

// One server reply: {"error": text, "data": value}. The empty error text is success, "0" marks a
// request the server lost, anything else is the call's error code.
class ReplyEnvelope {
  public:
    enum class Kind {
        Answer,      // dispatch to the receivers
        Lost,        // "error" is "0": the network alert
        Unreadable,  // not an object with a text "error": the network alert as well
    };

    static constexpr const char* kLostError = "0";

    // Never throws; an unreadable text gives Kind::Unreadable and says why in problem().
    static ReplyEnvelope parse(const std::string& text);

    Kind kind() const { return kind_; }
    bool isAnswer() const { return kind_ == Kind::Answer; }
    const std::string& error() const { return error_; }
    // Null when the reply has no "data".
    const Json::Value& data() const { return data_; }
    const std::string& problem() const { return problem_; }

  private:
    ReplyEnvelope() = default;
    static ReplyEnvelope unreadable(std::string why);

    Kind kind_ = Kind::Unreadable;
    std::string error_;
    Json::Value data_;
    std::string problem_;
};
