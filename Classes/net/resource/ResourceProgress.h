#pragma once

#include <atomic>
#include <cstdint>

namespace HttpRequest {

// The updater's state numbers; the screen sets 3, 5 and 6 itself.
enum ResourceState {
    kResourceChecking = 0,  // checking or downloading
    kResourceUnpacking = 1,
    kResourceWaiting = 2,  // the server's document has arrived; the player must confirm
    kResourceCautionShown = 3,
    kResourceDiskSpaceWaiting = 4,  // not enough free storage
    kResourceDiskCautionShown = 5,
    kResourceUpToDate = 6,
    kResourceFailed = 7,  // a file kept failing; the run has stopped
};

// The state number and counters the download screen polls while a worker writes them. Units are
// bytes while downloading and zip entries while unpacking. The done flag is stored last, so a reader
// that sees it also sees everything else of the run.
struct ResourceProgress {
    std::atomic<int> state{0};
    std::atomic<std::int64_t> totalCount{0};
    std::atomic<std::int64_t> doneCount{0};
    std::atomic<std::int64_t> fileTotal{0};
    std::atomic<std::int64_t> fileDone{0};
    std::atomic<int> fileCount{0};
    std::atomic<int> fileIndex{0};
    // Bytes while the plan is made, then megabytes.
    std::atomic<std::int64_t> neededSpace{0};
    std::atomic<bool> isDone{false};

    void zero() {
        totalCount = 0;
        doneCount = 0;
        fileTotal = 0;
        fileDone = 0;
        fileCount = 0;
        fileIndex = 0;
        neededSpace = 0;
        isDone = false;
    }

    // Whole percent of the run, 0 while nothing is counted, never above 100.
    std::int64_t percent() const {
        const std::int64_t total = totalCount.load();
        const std::int64_t done = doneCount.load();
        if (total <= 0 || done <= 0) return 0;
        if (done >= total) return 100;
        // done < total here, so done * 100 only overflows for totals beyond 2^56 bytes.
        return total > (INT64_MAX / 100) ? done / (total / 100) : done * 100 / total;
    }
};

}  // namespace HttpRequest
