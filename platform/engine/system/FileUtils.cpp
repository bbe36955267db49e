/*
 * Turns file names into paths and does the disk work behind them. A relative name is normalised by
 * resolve(), looked up in the path cache, then tried by searchRoots() under each search path and
 * resolution folder; reads and existence checks take that route, while writes, removal and folder
 * creation use the path as given. The writable folder is not searched unless it is listed as a
 * search path. The settings behind a lookup share one mutex with the cache, and changing the
 * roots, search paths or resolution order empties the cache, since its answers may no longer hold.
 */
#include "platform/engine/system/FileUtils.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>

#include "platform/engine/system/SystemLog.h"

namespace g2d {

namespace fs = std::filesystem;

namespace {

// A whole-file read larger than this is refused rather than exhausting memory.
constexpr std::uintmax_t kMaxReadBytes = 256u * 1024u * 1024u;

std::mutex instanceMutex;
std::unique_ptr<FileUtils> instance;  // guarded by instanceMutex

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// With a temp folder of "/tmp", user id 1000 and leaf "app" this gives "/tmp/g2d-1000/app/". The
// user id keeps accounts that share a temp folder on separate roots.
std::string defaultRoot(const char* leaf) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    base /= "g2d-" + std::to_string(static_cast<unsigned long>(::getuid()));
    return withTrailingSlash((base / leaf).string());
}

bool isAbsolute(const std::string& name) {
    return !name.empty() && name.front() == '/';
}

// Removes "." and empty components and folds "..". Fails when a ".." would climb above the start.
std::optional<std::string> normaliseRelative(const std::string& name) {
    // A stack of the components kept so far: "a/./b//../c" pushes a and b, pops b at "..", pushes
    // c and gives "a/c". "a/../../b" fails at the second "..", where the stack is already empty. A
    // name such as "a/.." succeeds with an empty result.
    std::vector<std::string> parts;
    size_t start = 0;
    // Setting start to end + 1 after the last component makes it size + 1, which ends the loop;
    // start equal to size is still valid for substr and yields an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) joined.push_back('/');
        joined += part;
    }
    return joined;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxReadBytes) {
        if (!ec) SystemLog::write("FileUtils: file too large to read: " + path);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    out.resize(static_cast<size_t>(size));
    // The size was measured before the open, so a file that has grown since is read only up to
    // that size. An empty file skips fread, as the vector may then have no buffer to pass.
    const size_t read = size ? std::fread(out.data(), 1, out.size(), file) : 0;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A file that shrank under us is returned as far as it was read.
    out.resize(read);
    return !failed;
}

// Opening with "wb" empties an existing file at once, so a failed write does not bring the old
// content back. The result of fclose counts too: buffered bytes may reach the disk only there, and
// a full disk can first show up at that point.
bool writeBytes(const void* data, size_t size, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        SystemLog::write("FileUtils: cannot open for writing: " + path);
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) SystemLog::write("FileUtils: write failed: " + path);
    return written && closed;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance) instance.reset(new FileUtils());
    return instance.get();
}

// The instance is owned here, so pointers handed out by getInstance() must not be used after this
// call.
void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    instance.reset();
}

FileUtils::FileUtils()
    : writablePath_(defaultRoot("writable")), appRoot_(defaultRoot("app")), resolutionsOrder_{""} {}

void FileUtils::setWritablePath(const std::string& path) {
    const std::string normalised = withTrailingSlash(path);
    // Runs before the lock is taken, which keeps disk work out of the locked section. The path is
    // adopted even if the folder could not be created.
    createDirectory(normalised);
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = normalised;
    fullPathCache_.clear();
}

std::string FileUtils::getWritablePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

void FileUtils::setAppRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    appRoot_ = withTrailingSlash(path);
    fullPathCache_.clear();
}

std::string FileUtils::getAppRoot() {
    std::lock_guard<std::mutex> lock(mutex_);
    return appRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = paths;
    fullPathCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    fullPathCache_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> resolved;
    if (searchPaths_.empty()) resolved.push_back(appRoot_);
    for (const auto& entry : searchPaths_) resolved.push_back(resolveSearchEntry(entry));
    return resolved;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolutionsOrder_.clear();
    bool hasRoot = false;
    for (const auto& folder : order) {
        resolutionsOrder_.push_back(withTrailingSlash(folder));
        // An empty folder name stays "" through withTrailingSlash and stands for the search path
        // itself. An order of {"hd"} becomes {"hd/", ""}, and an empty order becomes {""}, so the
        // list always has an entry for searchRoots() to try.
        hasRoot = hasRoot || folder.empty();
    }
    if (!hasRoot) resolutionsOrder_.push_back("");
    fullPathCache_.clear();
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() {
    std::lock_guard<std::mutex> lock(mutex_);
    return resolutionsOrder_;
}

std::string FileUtils::resolveSearchEntry(const std::string& entry) const {
    if (isAbsolute(entry)) return withTrailingSlash(entry);
    return withTrailingSlash(appRoot_ + entry);
}

// The caller must hold mutex_. The root is the outer loop, so an earlier search path wins over a
// better resolution folder in a later one: with roots "/w/" and "/app/" and folders "hd/" and "",
// the order is /w/hd/x, /w/x, /app/hd/x, /app/x.
std::optional<std::string> FileUtils::searchRoots(const std::string& relativeName) {
    std::vector<std::string> roots;
    if (searchPaths_.empty()) roots.push_back(appRoot_);
    for (const auto& entry : searchPaths_) roots.push_back(resolveSearchEntry(entry));
    for (const auto& root : roots) {
        for (const auto& folder : resolutionsOrder_) {
            std::string candidate = root + folder + relativeName;
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FileUtils::resolve(const std::string& filename) {
    // A NUL inside the name would end it early once it is passed on as a C string, so the file
    // opened would not be the one named.
    if (filename.empty() || filename.find('\0') != std::string::npos) return std::nullopt;
    // Absolute names skip normalisation, the cache and any check that the file exists.
    if (isAbsolute(filename)) return filename;
    const auto relative = normaliseRelative(filename);
    if (!relative) {
        SystemLog::write("FileUtils: refused a name that leaves the search path: " + filename);
        return std::nullopt;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // A hit is returned without looking at the disk, so a path stays in use until the cache is
    // emptied. Keys are names as the caller spelled them: "a/b" and "a/./b" get separate entries.
    if (auto cached = fullPathCache_.find(filename); cached != fullPathCache_.end()) return cached->second;
    auto found = relative->empty() ? std::nullopt : searchRoots(*relative);
    if (found) {
        // Only successes are remembered, so a file that appears after a miss is found by the next
        // call.
        fullPathCache_[filename] = *found;
        return found;
    }
    const bool notify = popupNotify_;
    // The log call comes after the unlock because mutex_ is not recursive: a log sink that called
    // back into this class would otherwise deadlock.
    lock.unlock();
    if (notify) SystemLog::write("FileUtils: file not found: " + filename);
    return std::nullopt;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    return resolve(filename).value_or(filename);
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(mutex_);
    fullPathCache_.clear();
}

void FileUtils::setPopupNotify(bool notify) {
    std::lock_guard<std::mutex> lock(mutex_);
    popupNotify_ = notify;
}

bool FileUtils::isPopupNotify() {
    std::lock_guard<std::mutex> lock(mutex_);
    return popupNotify_;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) {
    std::vector<std::uint8_t> data;
    const auto path = resolve(filename);
    // An empty result can mean an empty file as well as a failure; bytes read before an error are
    // dropped.
    if (!path || !readWholeFile(*path, data)) return {};
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    const auto data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

bool FileUtils::isFileExist(const std::string& filename) {
    const auto path = resolve(filename);
    // resolve() may answer with a cached path or an unchecked absolute one, so the file itself is
    // tested again here.
    return path && isRegularFile(*path);
}

bool FileUtils::isDirectoryExist(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) {
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are turned away first.
    if (path.empty() || fs::is_directory(path, ec)) return false;
    const bool removed = fs::remove(path, ec);
    // The cache is keyed by name, not by path, and several names may lead to the removed file, so
    // all of it goes.
    if (removed) purgeCachedEntries();
    return removed && !ec;
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories reports false when the folder was already there, so success is judged by
    // whether a folder exists afterwards.
    return fs::is_directory(path, ec);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return writeBytes(text.data(), text.size(), path);
}

std::int64_t FileUtils::getFreeStorageMB(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) return -1;
    unsigned long long bytes = 0;
    // Blocks available to ordinary users times the block size: 2,621,440 blocks of 4096 bytes are
    // 10,737,418,240 bytes, or 10240 MB. A product too large for 64 bits is reported as the
    // largest result instead of wrapping round to a small one.
    if (__builtin_mul_overflow(static_cast<unsigned long long>(info.f_bavail),
                               static_cast<unsigned long long>(info.f_frsize), &bytes)) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(bytes / (1024ull * 1024ull));
}

}  // namespace g2d
