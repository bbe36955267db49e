#pragma once

#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>

namespace vu {

// The text table: "localization.json" maps group -> key -> language code -> text. Lookups fall back
// to English. Every method may be called from any thread (the host asks for texts on its own);
// texts come back by value, so two lookups never share a buffer.
class Localization {
  public:
    static constexpr const char* kDefaultFile = "localization.json";
    static constexpr const char* kEnglish = "EN";

    // Built on first use, loading kDefaultFile through the engine's search path.
    static Localization* instance();
    // Drops the table; the next instance() builds and loads it again.
    static void resetInstance();

    // Reads the file through the search path and replaces the table with it; false (logged) when
    // the file is missing or not valid JSON, which leaves the table empty.
    bool loadLocalizationFile(const std::string& fileName);
    // The same from text already in memory (a leading byte-order mark is dropped).
    bool loadLocalizationText(const std::string& text);

    // Engine language code (as the device reports it) -> table language code.
    static std::string languageCodeFor(int engineLanguage);
    void setLocale(int engineLanguage);
    int getLocale() const;
    std::string getLanguageCode() const;

    // The text in the current language, else the English one, else empty.
    std::string getValue(const std::string& group, const std::string& key) const;

  private:
    Localization() = default;

    static std::string withoutByteOrderMark(const std::string& text);

    mutable std::mutex mutex_;  // guards every member below
    int language_ = 0;
    std::string languageCode_;
    Json::Value table_;
};

// A visible text of the running language, by group and key.
std::string text(const std::string& group, const std::string& key);

}  // namespace vu
