/*
 * Turns reply text into a JSON tree through a strict reader with a few relaxations, building the
 * tree aside so that root receives it only when the whole text has parsed.
 */
#include "data/model/ReplyParser.h"

#include <exception>
#include <memory>

namespace {

std::unique_ptr<Json::CharReader> makeReplyReader() {
    Json::CharReaderBuilder builder;
    // Has to come first, since strictMode writes these same settings and would undo the ones
    // below.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["strictRoot"] = false;
    // With repeated keys the last one wins: {"gem":1,"gem":2} reads as 2.
    builder["rejectDupKeys"] = false;
    builder["skipBom"] = true;
    builder["stackLimit"] = kReplyStackLimit;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

}  // namespace

bool parseReplyText(const std::string& text, Json::Value& root, std::string& err) {
    root = Json::Value();
    err.clear();
    try {
        const std::unique_ptr<Json::CharReader> reader = makeReplyReader();
        Json::Value parsed;
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &err)) {
            if (err.empty()) err = "invalid JSON";
            return false;
        }
        root = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        // The reader throws when the nesting limit is exceeded.
        err = e.what();
        return false;
    }
}
