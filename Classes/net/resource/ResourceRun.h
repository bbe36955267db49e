#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "net/resource/ResourcePlan.h"
#include "net/resource/ZipUnpacker.h"

namespace HttpRequest {

class DocumentStore;
struct ResourceProgress;

// One run of the updater on a worker thread of its own: the files in order, each retried with a
// growing pause up to a bound, then the packs unpacked. The worker owns the list and the pack queue
// from start to end; it shares only the progress counters (atomics) and the documents (locked).
class ResourceRun {
  public:
    struct Settings {
        std::string host;
        int port = 80;
        std::string writableFolder;  // with its trailing '/'
        int timeoutMs = 20000;
        int maxAttempts = 5;
        int firstRetryDelayMs = 1000;
        int maxRetryDelayMs = 30000;
        ZipUnpacker::Limits zipLimits;
    };

    static constexpr const char* kDownloadTempName = ".download.part";

    ResourceRun(Settings settings, ResourceProgress& progress, DocumentStore& documents);
    // Stops a run still going (at the next piece or pause) and waits for the worker.
    ~ResourceRun();
    ResourceRun(const ResourceRun&) = delete;
    ResourceRun& operator=(const ResourceRun&) = delete;

    void start(std::vector<ResourceData> downloads, std::deque<std::string> packs);
    bool finished() const { return finished_.load(); }
    // Every file arrived and every pack unpacked; only then may the resource version advance.
    bool completedCleanly() const { return clean_.load(); }

  private:
    void work();
    bool downloadAll();
    bool downloadWithRetries(const ResourceData& data);
    bool downloadOnce(const ResourceData& data);
    void undoFileProgress();
    bool pauseBeforeRetry(int failedAttempts);
    bool unpackAll();
    bool unpackOne(const std::string& name, std::int64_t entryCount, std::set<std::string>& unpacked);
    bool cancelled() const { return cancelled_.load(); }

    const Settings settings_;
    ResourceProgress& progress_;
    DocumentStore& documents_;
    std::vector<ResourceData> downloads_;
    std::deque<std::string> packs_;
    std::thread thread_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> clean_{false};
    std::mutex pauseMutex_;  // with wake_: lets the destructor cut a retry pause short
    std::condition_variable wake_;
};

}  // namespace HttpRequest
