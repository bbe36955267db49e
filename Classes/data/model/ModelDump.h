#pragma once

#include <cstdint>
#include <string>

// Writes a model's debug dump to the log: a heading line, then one "name: value" line per field.
// Field names are the caller's literals; values are always arguments, never part of a format.
class ModelDump {
  public:
    explicit ModelDump(const char* title);

    void field(const char* name, int value) const;
    void field(const char* name, std::int64_t value) const;
    void field(const char* name, bool value) const;
    void field(const char* name, const std::string& value) const;
    // Keys and tokens are never written in the clear; only whether one is set.
    void secret(const char* name, const std::string& value) const;
};
