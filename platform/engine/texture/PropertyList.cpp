/*
 * Turns property list XML into a tree of PlistValue. parseFile loads the text and hands it to
 * parse, which lets pugixml build the document and gives the first element under plist to
 * PlistReader. The reader calls itself for nested dictionaries and arrays, and the first failure
 * ends the whole read, so no partial tree is returned. The reason travels in the reader's error to
 * the caller's string.
 */
#include "platform/engine/texture/PropertyList.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>

#include "platform/engine/system/FileUtils.h"

namespace g2d {

namespace {

class PlistReader {
  public:
    // The top value has depth 0 and each container adds 1. The limit is tested before any children
    // are read, which bounds the recursion on deeply nested input.
    std::optional<PlistValue> read(const pugi::xml_node& node, int depth) {
        if (depth > PropertyList::kMaxDepth) return fail("nesting too deep");
        std::string name = node.name();
        if (name == "dict") return readDict(node, depth);
        if (name == "array") return readArray(node, depth);
        if (name == "string") return PlistValue(PlistValue::Type::String, node.text().get());
        if (name == "data") return PlistValue(PlistValue::Type::Data, node.text().get());
        // Dates stay as their source text; there is no date type to tell them from strings later.
        if (name == "date") return PlistValue(PlistValue::Type::String, node.text().get());
        if (name == "true" || name == "false") return PlistValue(PlistValue::Type::Bool, name);
        if (name == "integer" || name == "real") return readNumber(node, name == "integer");
        return fail("unknown element <" + name + ">");
    }

    std::string error;

  private:
    // Returns an empty result so that callers can write return fail(...); the first reason is the
    // one kept.
    std::optional<PlistValue> fail(const std::string& why) {
        if (error.empty()) error = why;
        return std::nullopt;
    }

    std::optional<PlistValue> readNumber(const pugi::xml_node& node, bool integer) {
        PlistValue value(integer ? PlistValue::Type::Integer : PlistValue::Type::Real, node.text().get());
        // NaN is passed as the fallback because asDouble cannot return it otherwise. An empty
        // integer element or one holding "12px" is refused here rather than reading as 0 later.
        if (std::isnan(value.asDouble(std::nan("")))) return fail("bad number \"" + value.asString() + "\"");
        return value;
    }

    std::optional<PlistValue> readDict(const pugi::xml_node& node, int depth) {
        PlistValue dict(PlistValue::Type::Dict, "");
        // Each turn uses up a key and its value: child is moved on to the value at the end, and
        // the loop step then goes past it to the next key.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0) return fail("dictionary entry without a key");
            std::string key = child.text().get();
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            // Two keys in a row mean that the first has no value; without this test the second
            // would be read as an unknown element.
            if (!valueNode || std::strcmp(valueNode.name(), "key") == 0)
                return fail("key \"" + key + "\" has no value");
            std::optional<PlistValue> value = read(valueNode, depth + 1);
            if (!value) return std::nullopt;
            // When a key comes twice, the later value replaces the earlier one.
            dict.setMember(key, std::move(*value));
            child = valueNode;
        }
        return dict;
    }

    std::optional<PlistValue> readArray(const pugi::xml_node& node, int depth) {
        PlistValue array(PlistValue::Type::Array, "");
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Text lying between the elements is skipped and makes no item.
            if (child.type() != pugi::node_element) continue;
            std::optional<PlistValue> value = read(child, depth + 1);
            if (!value) return std::nullopt;
            array.addItem(std::move(*value));
        }
        return array;
    }
};

// Callers that do not want the reason pass null.
void setError(std::string* error, const std::string& why) {
    if (error) *error = why;
}

}  // namespace

std::optional<PlistValue> PropertyList::parse(const std::string& xml, std::string* error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        setError(error, std::string("not XML: ") + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = document.child("plist");
    if (!root) {
        setError(error, "no <plist> element");
        return std::nullopt;
    }
    // Steps over stray text to the first element, which is the value; elements after it are not
    // read.
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        setError(error, "empty property list");
        return std::nullopt;
    }
    PlistReader reader;
    std::optional<PlistValue> value = reader.read(top, 0);
    // On success the caller's string is left untouched, so the result, not the string, tells
    // whether parsing worked.
    if (!value) setError(error, reader.error);
    return value;
}

std::optional<PlistValue> PropertyList::parseFile(const std::string& path, std::string* error) {
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    // An empty file and an unreadable one look the same here, and both are reported as unreadable.
    if (text.empty()) {
        setError(error, "cannot read \"" + path + "\"");
        return std::nullopt;
    }
    return parse(text, error);
}

}  // namespace g2d
