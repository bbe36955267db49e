/*
 * Formats each supported field type as one log line, after the heading that the constructor
 * writes.
 */
#include "data/model/ModelDump.h"

#include "ui/ZRLog.h"

ModelDump::ModelDump(const char* title) {
    ZRLog::log("----%s----", title);
}

void ModelDump::field(const char* name, int value) const {
    ZRLog::log("%s: %d", name, value);
}

void ModelDump::field(const char* name, std::int64_t value) const {
    // The cast makes the argument match %lld on platforms where std::int64_t is long.
    ZRLog::log("%s: %lld", name, static_cast<long long>(value));
}

void ModelDump::field(const char* name, bool value) const {
    ZRLog::log("%s: %s", name, value ? "true" : "false");
}

void ModelDump::field(const char* name, const std::string& value) const {
    ZRLog::log("%s: %s", name, value.c_str());
}

void ModelDump::secret(const char* name, const std::string& value) const {
    // The mask has a fixed length, so the log does not show how long the value is.
    ZRLog::log("%s: %s", name, value.empty() ? "" : "***");
}
