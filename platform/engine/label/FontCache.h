#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/label/FontFace.h"

namespace g2d {

// Process-wide faces by (font file, size). A font is a file name (".ttf", ".otf", ".ttc"), found
// through the file search path, or a system font name; a missing or unreadable file and any
// system name fall back to the bundled default font, with one log line per name.
class FontCache {
  public:
    static FontCache* getInstance();
    // Drops every face and the instance (tests). Labels keep the faces they hold.
    static void purge();

    // Null only when even the default font cannot be opened.
    std::shared_ptr<FontFace> face(const std::string& fontName, float size);
    // The file a font name ends up using.
    std::string resolveFontFile(const std::string& fontName);

    static constexpr float kMinSize = 1;
    static constexpr float kMaxSize = 512;

  private:
    FontCache() = default;
    static bool looksLikeFontFile(const std::string& name);
    void reportFallback(const std::string& fontName, const std::string& why);
    std::shared_ptr<FontFace> openFace(const std::string& file, float size);

    std::map<std::pair<std::string, float>, std::shared_ptr<FontFace>> faces_;
    std::map<std::string, std::string> resolved_;
    std::set<std::string> reported_;
};

}  // namespace g2d
