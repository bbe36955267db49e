/*
 * Carries out a plan on a worker thread: work() downloads the files in order, adds each pack that
 * arrives to the queue, then unpacks the queue. Progress goes out through the shared atomics, and
 * finished files and packs are recorded in the document store as they come. Giving up on a file or
 * being cancelled ends the run without isDone; a pack that can't be unpacked only makes it
 * unclean. The destructor cancels and joins, so the progress and the store must outlive this
 * object.
 */
#include "net/resource/ResourceRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "net/resource/DocumentStore.h"
#include "net/resource/FileDownload.h"
#include "net/resource/ResourceNames.h"
#include "net/resource/ResourceProgress.h"
#include "net/resource/VersionDocument.h"
#include "platform/engine/system/Clock.h"
#include "ui/ZRLog.h"

namespace HttpRequest {

ResourceRun::ResourceRun(Settings settings, ResourceProgress& progress, DocumentStore& documents)
    : settings_(std::move(settings)), progress_(progress), documents_(documents) {}

ResourceRun::~ResourceRun() {
    {
        // Setting the flag under pauseMutex_ keeps it from falling between the check and the sleep
        // in pauseBeforeRetry(), where the wake-up would be lost and the join would wait out the
        // delay.
        std::lock_guard<std::mutex> lock(pauseMutex_);
        cancelled_ = true;
    }
    wake_.notify_all();
    // A joinable std::thread ends the program when destroyed, and the worker still uses this
    // object; a run never started has nothing to join.
    if (thread_.joinable()) thread_.join();
}

void ResourceRun::start(std::vector<ResourceData> downloads, std::deque<std::string> packs) {
    downloads_ = std::move(downloads);
    packs_ = std::move(packs);
    // Started last, as the worker reads both lists without a lock.
    thread_ = std::thread(&ResourceRun::work, this);
}

void ResourceRun::work() {
    if (!downloadAll()) {
        finished_ = true;
        return;
    }
    // Without packs adoptServer() is not reached, and the local document keeps the entries
    // recorded file by file.
    const bool unpacked = packs_.empty() || unpackAll();
    if (cancelled()) {
        finished_ = true;
        return;
    }
    // Stored before isDone, so a reader that sees the run done also sees this result.
    clean_ = unpacked;
    progress_.isDone = true;  // last of the run's results, see ResourceProgress
    finished_ = true;
}

bool ResourceRun::downloadAll() {
    for (const ResourceData& data : downloads_) {
        if (!downloadWithRetries(data)) return false;
        if (VersionDocument::isPack(data.type)) packs_.push_back(data.name);
    }
    return true;
}

bool ResourceRun::downloadWithRetries(const ResourceData& data) {
    progress_.fileIndex += 1;
    progress_.state = kResourceChecking;
    progress_.fileTotal = data.size;
    progress_.fileDone = 0;
    ZRLog::log("Try to download file : %s", data.name.c_str());
    for (int attempt = 1;; ++attempt) {
        if (cancelled()) return false;
        const double started = g2d::Clock::monotonicSeconds();
        if (downloadOnce(data)) {
            // Recorded right after each file, so a run that stops later keeps what has already
            // arrived.
            documents_.recordDownloaded(data.name);
            ZRLog::log("elapsed Time - %d sec", static_cast<int>(g2d::Clock::monotonicSeconds() - started));
            return true;
        }
        undoFileProgress();
        // With maxAttempts 3, the third failure gives up at once, without another pause.
        if (attempt >= settings_.maxAttempts) {
            ZRLog::log("Giving up on file - %s", data.name.c_str());
            progress_.state = kResourceFailed;
            return false;
        }
        ZRLog::log("Retry download file - %s", data.name.c_str());
        if (!pauseBeforeRetry(attempt)) return false;
    }
}

bool ResourceRun::downloadOnce(const ResourceData& data) {
    FileDownload::Request request;
    request.host = settings_.host;
    request.port = settings_.port;
    request.name = data.name;
    // The request keeps the resolution folder, the target drops it.
    request.targetPath = settings_.writableFolder + ResourceNames::storedName(data.name);
    // One temporary name is enough because the files of a run arrive one after another.
    request.tempPath = settings_.writableFolder + kDownloadTempName;
    request.expectedSize = data.size;
    request.timeoutMs = settings_.timeoutMs;
    request.cancel = &cancelled_;
    FileDownload download(std::move(request), [this](std::int64_t bytes) {
        progress_.fileDone += bytes;
        progress_.doneCount += bytes;
    });
    if (download.run()) return true;
    ZRLog::log("Download of " + data.name + " failed: " + download.error());
    return false;
}

void ResourceRun::undoFileProgress() {
    // With 1300 bytes done in all, 300 of them from the failed file, the total returns to 1000 and
    // the file's count to 0, so a retry isn't counted twice.
    progress_.doneCount -= progress_.fileDone.exchange(0);
}

bool ResourceRun::pauseBeforeRetry(int failedAttempts) {
    // A first delay of 1000 ms and a maximum of 30000 give 1000, 2000 and 4000 ms, and after the
    // sixth failure 30000 instead of 32000. Limiting the doublings to 20 keeps the shift within 64
    // bits.
    const int doublings = std::min(failedAttempts - 1, 20);
    const std::int64_t delay = std::min<std::int64_t>(std::int64_t{settings_.firstRetryDelayMs} << doublings,
                                                      settings_.maxRetryDelayMs);
    std::unique_lock<std::mutex> lock(pauseMutex_);
    // wait_for() returns the predicate's value, so the result is true when the delay ran out and
    // false on a cancel.
    return !wake_.wait_for(lock, std::chrono::milliseconds(delay), [this] { return cancelled(); });
}

bool ResourceRun::unpackAll() {
    progress_.state = kResourceUnpacking;
    // The counters change from bytes to zip entries here, so they start again from zero.
    progress_.totalCount = 0;
    progress_.doneCount = 0;
    const ZipUnpacker unpacker(settings_.writableFolder, settings_.zipLimits);
    std::vector<std::int64_t> entryCounts;
    for (const std::string& name : packs_) {
        const std::optional<std::int64_t> count = unpacker.countEntries(settings_.writableFolder + name);
        if (!count) ZRLog::log("can not open downloaded zip file %s", name.c_str());
        // A pack that can't be opened still gets a 0, which keeps entryCounts in step with packs_.
        entryCounts.push_back(count.value_or(0));
        progress_.totalCount += count.value_or(0);
    }
    progress_.fileCount = static_cast<int>(packs_.size());
    progress_.fileIndex = 0;
    bool clean = true;
    std::set<std::string> unpacked;
    for (std::size_t index = 0; !packs_.empty() && !cancelled(); ++index) {
        const std::string name = packs_.front();
        packs_.pop_front();
        // unpackOne() stands on the left of &&, so the remaining packs are still unpacked after
        // one has failed.
        clean = unpackOne(name, entryCounts[index], unpacked) && clean;
    }
    // Skipped after a failure, because adopting the server document would bring back the entry
    // that forget() has just removed.
    if (clean && !cancelled()) documents_.adoptServer(unpacked);
    return clean;
}

bool ResourceRun::unpackOne(const std::string& name, std::int64_t entryCount,
                            std::set<std::string>& unpacked) {
    progress_.fileIndex += 1;
    progress_.fileTotal = entryCount;
    progress_.fileDone = 0;
    const std::string path = settings_.writableFolder + name;
    const ZipUnpacker unpacker(settings_.writableFolder, settings_.zipLimits);
    const ZipUnpacker::Result result = unpacker.unpack(path, [this] {
        progress_.fileDone += 1;
        progress_.doneCount += 1;
    });
    // If the run breaks off before markUnpacked(), the pack has neither mark nor file, and the
    // first-download plan fetches it again.
    std::remove(path.c_str());
    if (!result.ok) {
        // Forgotten and removed, so the next run fetches the pack again.
        documents_.forget(name);
        return false;
    }
    documents_.markUnpacked(name);
    unpacked.insert(name);
    ZRLog::log("end uncompressing");
    return true;
}

}  // namespace HttpRequest
