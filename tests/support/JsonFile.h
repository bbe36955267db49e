#pragma once

#include <filesystem>
#include <fstream>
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

}  // namespace krvtest
