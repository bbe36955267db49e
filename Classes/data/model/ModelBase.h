#pragma once

#include <json/json.h>

// Root of every server data model. A model fills itself from one JSON value of a reply and can dump
// itself to the debug log. Models are plain values, never deleted through this base, so the destructor
// is protected; it is virtual only so that holders such as std::optional destroy them warning-free.
class ModelBase {
  public:
    virtual void parse(const Json::Value& value) = 0;
    // Debug dump only; nothing depends on it.
    virtual void print() const {}

  protected:
    ModelBase() = default;
    ModelBase(const ModelBase&) = default;
    ModelBase& operator=(const ModelBase&) = default;
    virtual ~ModelBase() = default;
};
