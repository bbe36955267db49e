/*
 * Serves texts from one JSON table laid out as group, key, language code and string. The first
 * instance() builds the shared object and loads the default file; a load replaces the whole table,
 * and getValue reads it in the current language with kEnglish as the fallback. instanceMutex
 * guards the shared pointer, while the object's own mutex_ guards its table and language.
 */
#include "ui/Localization.h"

#include <map>

#include "platform/engine/system/FileUtils.h"
#include "ui/ZRLog.h"

namespace vu {

namespace {

std::mutex instanceMutex;
std::unique_ptr<Localization> sharedInstance;  // guarded by instanceMutex

// The returned pointer leads into the object passed in, so for table_ the caller must hold mutex_
// as long as it uses the result.
const Json::Value* findMember(const Json::Value& object, const std::string& name) {
    if (!object.isObject()) return nullptr;
    return object.find(name.data(), name.data() + name.size());
}

const Json::Value* findText(const Json::Value& entry, const std::string& language) {
    const Json::Value* text = findMember(entry, language);
    return (text != nullptr && text->isString()) ? text : nullptr;
}

}  // namespace

Localization* Localization::instance() {
    // Held through the first load, so other threads wait until it ends. std::mutex is not
    // recursive: nothing called during that load may come back to instance() or text().
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!sharedInstance) {
        sharedInstance.reset(new Localization());
        sharedInstance->loadLocalizationFile(kDefaultFile);
    }
    return sharedInstance.get();
}

void Localization::resetInstance() {
    // Pointers handed out earlier by instance() dangle after this.
    std::lock_guard<std::mutex> lock(instanceMutex);
    sharedInstance.reset();
}

bool Localization::loadLocalizationFile(const std::string& fileName) {
    const std::string text = g2d::FileUtils::getInstance()->getStringFromFile(fileName);
    if (text.empty()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // An unreadable or empty file also drops the texts loaded before.
            table_ = Json::Value();
        }
        ZRLog::log("Fail to read json file. %s", ("cannot read " + fileName).c_str());
        return false;
    }
    return loadLocalizationText(text);
}

bool Localization::loadLocalizationText(const std::string& text) {
    // Parsing works on locals before mutex_ is taken, so lookups wait just for the swap below. A
    // failed parse empties the table instead of keeping the old one.
    const std::string json = withoutByteOrderMark(text);
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    bool ok = reader->parse(json.data(), json.data() + json.size(), &parsed, &errors);
    if (ok && !parsed.isObject()) {
        // Lookups need groups by name; anything else is no table.
        ok = false;
        errors = "the root is not an object";
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        table_ = ok ? std::move(parsed) : Json::Value();
    }
    if (ok) {
        ZRLog::log("success to parse localization json file");
    } else {
        ZRLog::log("Fail to read json file. %s", errors.c_str());
    }
    return ok;
}

std::string Localization::withoutByteOrderMark(const std::string& text) {
    static const std::string kMark = "\xEF\xBB\xBF";
    if (text.compare(0, kMark.size(), kMark) == 0) return text.substr(kMark.size());
    return text;
}

std::string Localization::languageCodeFor(int engineLanguage) {
    static const std::map<int, std::string> kCodes = {
        {1, "S_CN"}, {2, "FR"},    {4, "DE"},  {5, "SPN"}, {6, "RU"},  {7, "KR"},  {8, "JA"},
        {10, "PT"},  {12, "T_CN"}, {13, "ID"}, {14, "MY"}, {15, "TH"}, {16, "VN"},
    };
    const auto found = kCodes.find(engineLanguage);
    return found != kCodes.end() ? found->second : kEnglish;
}

void Localization::setLocale(int engineLanguage) {
    std::string code = languageCodeFor(engineLanguage);
    std::lock_guard<std::mutex> lock(mutex_);
    // The number is kept even when it has no code in the map: after setLocale(9), getLocale
    // returns 9 while the code is kEnglish.
    language_ = engineLanguage;
    languageCode_ = std::move(code);
}

int Localization::getLocale() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return language_;
}

std::string Localization::getLanguageCode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return languageCode_;
}

std::string Localization::getValue(const std::string& group, const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Json::Value* groupValue = findMember(table_, group);
    const Json::Value* entry = groupValue != nullptr ? findMember(*groupValue, key) : nullptr;
    if (entry == nullptr) return std::string();
    // A language that is absent or not a string falls back to kEnglish, but an empty string counts
    // as found.
    const Json::Value* text = findText(*entry, languageCode_);
    if (text == nullptr) text = findText(*entry, kEnglish);
    return text != nullptr ? text->asString() : std::string();
}

std::string text(const std::string& group, const std::string& key) {
    return Localization::instance()->getValue(group, key);
}

}  // namespace vu
