#pragma once

#include <map>
#include <string>
#include <vector>

namespace g2d {

// One value of a property list: text, number, truth value, dictionary or array. Numbers and
// truth values keep their source text as well, so every value can be read as a string.
class PlistValue {
  public:
    enum class Type { String, Integer, Real, Bool, Data, Dict, Array };

    PlistValue() = default;
    PlistValue(Type type, std::string text) : type_(type), text_(std::move(text)) {}

    Type getType() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Scalars; a text that is not a number reads as the fallback.
    const std::string& asString() const { return text_; }
    double asDouble(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

    // Dictionary members in key order; null when missing or not a dictionary.
    const PlistValue* find(const std::string& key) const;
    const std::map<std::string, PlistValue>& members() const { return members_; }
    void setMember(const std::string& key, PlistValue value) { members_[key] = std::move(value); }

    const std::vector<PlistValue>& items() const { return items_; }
    void addItem(PlistValue value) { items_.push_back(std::move(value)); }

  private:
    Type type_ = Type::String;
    std::string text_;
    std::map<std::string, PlistValue> members_;
    std::vector<PlistValue> items_;
};

}  // namespace g2d
