#pragma once

#include <map>
#include <mutex>
#include <string>

namespace g2d {

// The key-value settings store. Values live in memory and reach the file "UserDefault.xml" in the
// writable folder on flush(). The file is replaced atomically (temp file, fsync, rename), so a crash
// mid-flush leaves the previous file whole; a leftover temp file is ignored. A file that cannot be
// parsed is reported and the store starts empty. Keys and values are any text.
class UserDefault {
  public:
    static constexpr const char* kFileName = "UserDefault.xml";

    static UserDefault* getInstance();
    // Drops the instance without flushing, so the next getInstance() reads the file again.
    static void reset();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes the store to its file; false (and the old file kept) when that fails.
    bool flush();
    // Removes every key and the file itself.
    bool wipe();
    std::string getFilePath() const { return filePath_; }

  private:
    explicit UserDefault(std::string filePath);

    void load();
    bool lookup(const std::string& key, std::string& out);
    void store(const std::string& key, std::string value);

    const std::string filePath_;
    std::mutex fileMutex_;  // serialises flush and wipe on the file; taken before mutex_
    std::mutex mutex_;      // guards values_
    std::map<std::string, std::string> values_;
};

}  // namespace g2d
