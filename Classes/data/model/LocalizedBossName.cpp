/*
 * Keeps one process-wide function pointer that supplies the language code, with English as the
 * answer while none is installed.
 */
#include "data/model/LocalizedBossName.h"

#include <atomic>

namespace {

// Any code outside the table picks English.
constexpr int kEnglishFallback = 0;

std::atomic<LocalizedBossName::LanguageSource>& languageSource() {
    static std::atomic<LocalizedBossName::LanguageSource> source{nullptr};
    return source;
}

}  // namespace

void LocalizedBossName::setLanguageSource(LanguageSource source) {
    languageSource().store(source);
}

void LocalizedBossName::resetLanguageSource() {
    languageSource().store(nullptr);
}

int LocalizedBossName::currentLanguage() {
    // Loaded once, so a reset on another thread between the test and the call cannot leave a null
    // pointer to call.
    const LanguageSource source = languageSource().load();
    return source ? source() : kEnglishFallback;
}
