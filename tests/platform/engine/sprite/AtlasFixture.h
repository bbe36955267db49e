/*
 * Builds sprite atlas property lists as text for the tests: frame entries and a metadata body are
 * made separately, and atlasPlist() wraps them. Values are pasted in without XML escaping, so
 * names must not contain characters such as & or <.
 */
#pragma once

#include <string>

namespace g2d::testing {

// A property list around a "frames" dictionary body and a metadata body.
inline std::string atlasPlist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames +
           "</dict>"
           "<key>metadata</key><dict>" +
           metadata + "</dict></dict></plist>";
}

// Entries can be joined with + to fill one frames dictionary. The source colour rectangle is fixed
// at {{0,0},{1,1}} and cannot be chosen by the caller.
inline std::string format2Frame(const std::string& name, const std::string& frame, const std::string& offset,
                                bool rotated, const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>" +
           sourceSize + "</string></dict>";
}

inline std::string metadata(int format, const std::string& textureFile) {
    return "<key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + textureFile + "</string>";
}

}  // namespace g2d::testing
