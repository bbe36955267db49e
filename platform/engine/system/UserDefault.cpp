/*
 * Keeps settings as text in a map and moves them to and from an XML file. The typed setters format
 * a value into text and the typed getters parse it back, falling back to the caller's default when
 * the key is missing or the text does not fit the type. Construction loads the file once; after
 * that, changes stay in memory until flush() takes a snapshot, serialises it and swaps it in for
 * the old file. The file path is fixed when the instance is built, so the writable folder has to
 * be set before the first getInstance(), or reset() called after changing it.
 */
#include "platform/engine/system/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/SystemLog.h"

namespace g2d {

namespace {

constexpr const char* kRootName = "userDefaultRoot";
constexpr const char* kEntryName = "entry";
constexpr const char* kTempSuffix = ".tmp";

std::mutex instanceMutex;
std::unique_ptr<UserDefault> instance;  // guarded by instanceMutex

// Control bytes and '%' are written as %XX: XML cannot carry most control bytes (NUL least of all),
// and this keeps any key or value intact through the file.
std::string encodeText(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Without the unsigned cast, bytes of 0x80 and up would be negative where char is signed
        // and pass the < 0x20 test; as it is, UTF-8 text goes through unchanged. "50%" followed by
        // a newline becomes "50%25%0A".
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || byte == '%') {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A '%' not followed by two hex digits is kept as it stands.
std::string decodeText(const char* text) {
    std::string out;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        // Decoding is a single pass, so a decoded '%' is not read again: "%2541" gives "%41", not
        // "A". This is what makes it the exact inverse of encodeText().
        if (text[i] == '%' && i + 2 < length && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be consumed: "12abc" and "1.5" both fail as an int, although
    // from_chars reads a leading number from each. A number out of range for T fails through ec.
    return ec == std::errc() && ptr == end;
}

// to_chars ignores the locale and writes the shortest text that reads back as the same value, so
// the float 0.1f is stored as "0.1".
template <typename T>
std::string formatNumber(T value) {
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

std::string serialise(const std::map<std::string, std::string>& values) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto root = document.append_child(kRootName);
    // The map iterates in key order, so equal contents give identical files. Percent-encoding
    // happens first; pugixml then escapes markup characters such as '&' itself.
    for (const auto& [key, value] : values) {
        auto entry = root.append_child(kEntryName);
        entry.append_attribute("key") = encodeText(key).c_str();
        entry.append_attribute("value") = encodeText(value).c_str();
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        // A signal may interrupt the call before anything is written; that is retried. A short
        // write just moves the offset on: if 6 of 10 bytes go out, the next round sends the last
        // 4. A return of 0 counts as failure, as it could otherwise loop forever.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The rename is recorded in the folder, so the folder needs its own fsync for the new name to
// survive a power loss. This is best effort: the new file is already in place, and a failure here
// is not reported.
void syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temp file, fsync, rename: the old file stays whole until the new one is complete on disk.
bool replaceFileAtomically(const std::string& path, const std::string& text) {
    // The temp file sits beside the target because rename is atomic only within one file system.
    // Its name is fixed, so two calls for the same path must not overlap; flush() ensures that by
    // holding fileMutex_.
    const std::string tempPath = path + kTempSuffix;
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // Closed in a statement of its own so that the descriptor is released even when the write or
    // fsync failed.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(tempPath.c_str(), path.c_str()) != 0) {
        std::remove(tempPath.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance) {
        // The constructor runs load() with instanceMutex held, so nothing reached from load() may
        // call getInstance() or reset().
        instance.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName));
    }
    return instance.get();
}

// Pointers from an earlier getInstance() are invalid after this.
void UserDefault::reset() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    instance.reset();
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) {
    load();
}

// Called only from the constructor, before another thread can see the object, so values_ is filled
// without taking mutex_.
void UserDefault::load() {
    // A temp file left by a flush that never reached its rename is not the store.
    const std::string tempPath = filePath_ + kTempSuffix;
    if (std::remove(tempPath.c_str()) == 0) SystemLog::write("UserDefault: dropped unfinished " + tempPath);

    auto* files = FileUtils::getInstance();
    // A missing file is the normal first run and is not reported.
    if (!files->isFileExist(filePath_)) return;
    const auto data = files->getDataFromFile(filePath_);
    pugi::xml_document document;
    const auto result =
        document.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
    const auto root = document.child(kRootName);
    if (!result || !root) {
        SystemLog::write("UserDefault: corrupt settings file " + filePath_ + " (" +
                         (result ? std::string("no settings root") : std::string(result.description())) +
                         "); starting empty");
        return;
    }
    for (const auto& entry : root.children(kEntryName)) {
        const auto key = entry.attribute("key");
        // An entry without a key is skipped; one without a value attribute is kept with an empty
        // string.
        if (!key) continue;
        // The first of a repeated key wins.
        values_.emplace(decodeText(key.value()), decodeText(entry.attribute("value").value()));
    }
}

// Copies the text out under the lock, so callers parse it without holding mutex_. When the key is
// missing, out is left untouched.
bool UserDefault::lookup(const std::string& key, std::string& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    out = found->second;
    return true;
}

void UserDefault::store(const std::string& key, std::string value) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string text;
    if (!lookup(key, text)) return defaultValue;
    // Only the exact words written by setBoolForKey() count; a stored "1" or "True" yields the
    // default.
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string text;
    int value = 0;
    // The && binds tighter than the ?:, so the parsed value is used only if the key exists and its
    // whole text is an int.
    return lookup(key, text) && parseNumber(text, value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::string text;
    float value = 0;
    return lookup(key, text) && parseNumber(text, value) ? value : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::string text;
    double value = 0;
    return lookup(key, text) && parseNumber(text, value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string text;
    // Works for a key of any type, since each is held as text: after setBoolForKey(key, true) this
    // returns "true".
    return lookup(key, text) ? text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    store(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, formatNumber(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    store(key, formatNumber(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, formatNumber(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, value);
}

bool UserDefault::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

// The key stays in the file until the next flush(), so a reset() before that brings it back.
void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.erase(key);
}

bool UserDefault::flush() {
    // Held from the snapshot to the rename, so that a slower flush cannot put an older snapshot
    // over a newer one.
    std::lock_guard<std::mutex> fileLock(fileMutex_);
    std::string text;
    {
        // mutex_ covers only the snapshot, leaving getters and setters free during the disk work.
        // A change made after it waits for the next flush().
        std::lock_guard<std::mutex> lock(mutex_);
        text = serialise(values_);
    }
    const size_t slash = filePath_.rfind('/');
    if (slash != std::string::npos) FileUtils::getInstance()->createDirectory(filePath_.substr(0, slash + 1));
    if (replaceFileAtomically(filePath_, text)) return true;
    SystemLog::write("UserDefault: could not write " + filePath_ + "; the previous file is kept");
    return false;
}

// The values in memory are gone even when this returns false because the file could not be
// removed.
bool UserDefault::wipe() {
    std::lock_guard<std::mutex> fileLock(fileMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        values_.clear();
    }
    std::remove((filePath_ + kTempSuffix).c_str());
    // A file that was never written or is already gone counts as removed.
    if (std::remove(filePath_.c_str()) == 0 || errno == ENOENT) return true;
    SystemLog::write("UserDefault: could not remove " + filePath_);
    return false;
}

}  // namespace g2d
