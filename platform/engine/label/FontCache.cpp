/*
 * Turns font names and sizes into shared faces. A request clamps the size, resolves the name to a
 * file, then opens that file or takes it from the cache; a name that fails at either step is
 * redirected to the default font. Resolved names, opened faces and reported names are remembered
 * separately, so one name serves many sizes with a single log line.
 */
#include "platform/engine/label/FontCache.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/base/Log.h"
#include "platform/engine/system/FileUtils.h"

namespace g2d {

namespace {
std::unique_ptr<FontCache>& instanceSlot() {
    static std::unique_ptr<FontCache> instance;
    return instance;
}

// The ending must be given in lower case, since only the text is lowered: "Title.TTF" matches
// ".ttf". The length check keeps the backward comparison within the text.
bool endsWith(const std::string& text, const std::string& ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.rbegin(), ending.rend(), text.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

FontCache* FontCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new FontCache());
    return slot.get();
}

void FontCache::purge() {
    instanceSlot().reset();
}

bool FontCache::looksLikeFontFile(const std::string& name) {
    return endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc");
}

void FontCache::reportFallback(const std::string& fontName, const std::string& why) {
    // The insert succeeds only for a name not yet in the set, which limits the log to one line per
    // name.
    if (reported_.insert(fontName).second)
        log("Font \"" + fontName + "\" " + why + "; using the default font");
}

std::string FontCache::resolveFontFile(const std::string& fontName) {
    auto known = resolved_.find(fontName);
    if (known != resolved_.end()) return known->second;
    std::string file = G2D_DEFAULT_FONT;
    if (!looksLikeFontFile(fontName)) {
        // An empty name is taken as a plain request for the default font and is not reported.
        if (!fontName.empty()) reportFallback(fontName, "is not an available system font");
    } else {
        std::string path = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (FileUtils::getInstance()->isFileExist(path))
            file = path;
        else
            reportFallback(fontName, "is missing");
    }
    // Fallbacks are remembered as well, so a file that appears later is not picked up until purge.
    resolved_[fontName] = file;
    return file;
}

std::shared_ptr<FontFace> FontCache::openFace(const std::string& file, float size) {
    auto key = std::make_pair(file, size);
    auto cached = faces_.find(key);
    if (cached != faces_.end()) return cached->second;
    std::shared_ptr<FontFace> face = FontFace::open(file, size);
    // Failures are not stored, so a later request for the same file and size tries to open it
    // again.
    if (face) faces_[key] = face;
    return face;
}

std::shared_ptr<FontFace> FontCache::face(const std::string& fontName, float size) {
    // The size becomes part of a map key, and a NaN there would break the map's ordering.
    size = size >= kMinSize ? std::min(size, kMaxSize) : kMinSize;  // also catches NaN
    std::string file = resolveFontFile(fontName);
    std::shared_ptr<FontFace> face = openFace(file, size);
    // With the default font there is nothing further to fall back to, so its result is returned
    // even when null.
    if (face || file == G2D_DEFAULT_FONT) {
        if (!face) log("Font: the default font cannot be opened");
        return face;
    }
    reportFallback(fontName, "cannot be read as a font");
    // Replaces the resolved file, so later requests for this name at other sizes go straight to
    // the default font.
    resolved_[fontName] = G2D_DEFAULT_FONT;
    return openFace(G2D_DEFAULT_FONT, size);
}

}  // namespace g2d
