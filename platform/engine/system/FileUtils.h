#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace g2d {

// File access for the whole library: the writable folder, the app folder, and the search path that
// lets downloaded files in the writable folder shadow the app's own. Every method is thread-safe;
// the resource updater calls it from its worker threads.
class FileUtils {
  public:
    static FileUtils* getInstance();
    // Drops the instance (roots, search paths and cache return to their defaults on next use).
    static void destroyInstance();

    // Both roots are kept with a trailing '/'. Setting the writable folder creates it.
    void setWritablePath(const std::string& path);
    std::string getWritablePath();
    void setAppRoot(const std::string& path);
    std::string getAppRoot();

    // Relative entries resolve against the app root; an empty list means the app root alone.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths();
    // Folder names tried inside each search path, in order; "" (the search path itself) is always
    // tried last when the list does not name it.
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    std::vector<std::string> getSearchResolutionsOrder();

    // The first existing file over search paths x resolution folders; an absolute name as it is.
    // A name not found (or one whose ".." would leave the search root) comes back unchanged.
    std::string fullPathForFilename(const std::string& filename);
    void purgeCachedEntries();
    // Whether a missing file is reported in the log.
    void setPopupNotify(bool notify);
    bool isPopupNotify();

    // Whole-file reads through fullPathForFilename; empty on any failure.
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename);
    std::string getStringFromFile(const std::string& filename);
    bool isFileExist(const std::string& filename);
    bool isDirectoryExist(const std::string& path);

    // These take the path as given (no search), as the caller built it.
    bool removeFile(const std::string& path);
    bool createDirectory(const std::string& path);
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path);
    bool writeStringToFile(const std::string& text, const std::string& path);
    // Free space of the file system holding path, in whole megabytes; -1 when it cannot be read.
    std::int64_t getFreeStorageMB(const std::string& path);

  private:
    FileUtils();

    std::optional<std::string> resolve(const std::string& filename);
    std::optional<std::string> searchRoots(const std::string& relativeName);
    std::string resolveSearchEntry(const std::string& entry) const;
    void reportMissing(const std::string& filename, const char* why);

    std::mutex mutex_;  // guards every member below
    std::string writablePath_;
    std::string appRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionsOrder_;
    std::map<std::string, std::string> fullPathCache_;
    bool popupNotify_ = true;
};

}  // namespace g2d
