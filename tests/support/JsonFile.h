#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <json/json.h>

namespace krvtest {

// A JSON document from a file; null when the file is missing or not JSON.
inline Json::Value readJsonFile(const std::filesystem::path& path) {
    Json::Value root;
    std::ifstream in(path);
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors)) return Json::Value();
    return root;
}

// A JSON document from a text; null when the text is not JSON.
inline Json::Value parseJson(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value();
    return root;
}

}  // namespace krvtest
