#pragma once

#include <string>

namespace g2d {

// One diagnostic line for the picture, text and effect nodes. The text is written as data, never
// interpreted as a format.
void logLine(const std::string& text);

}  // namespace g2d
