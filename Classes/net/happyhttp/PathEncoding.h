#pragma once

#include <string>

namespace happyhttp {

// Percent-encodes every byte but the unreserved ones (letters, digits, "-", ".", "_", "~"), "/"
// included, so outside text can never add spaces, line breaks or folders to a request line.
std::string encodePathSegment(const std::string& segment);
// Encodes each "/"-separated segment of a relative path and keeps the separators.
std::string encodePath(const std::string& path);

}  // namespace happyhttp
