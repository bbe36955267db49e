#pragma once

#include <json/json.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/model/Singletone.h"
#include "net/HttpCallbackDelegate.h"
#include "net/resource/DocumentStore.h"
#include "net/resource/ResourcePlan.h"
#include "net/resource/ResourceProgress.h"
#include "net/resource/ResourceRun.h"
#include "net/resource/ZipUnpacker.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/scene/Node.h"

namespace HttpRequest {

// The resource updater: keeps the files in the writable folder at the server's resource version.
// It compares the local version document with the server's, fetches what is missing or stale from the
// content host one file at a time on a worker thread, unpacks the zip packs there too, and exposes a
// state number and progress counters that the download screen polls. Everything but the counters is
// called on the game thread.
class ResourceDocu : public g2d::Node, public HttpCallbackDelegate, public Singletone<ResourceDocu> {
  public:
    static constexpr int kStateChecking = kResourceChecking;
    static constexpr int kStateUnpacking = kResourceUnpacking;
    static constexpr int kStateWaiting = kResourceWaiting;
    static constexpr int kStateCautionShown = kResourceCautionShown;
    static constexpr int kStateDiskSpaceWaiting = kResourceDiskSpaceWaiting;
    static constexpr int kStateDiskCautionShown = kResourceDiskCautionShown;
    static constexpr int kStateUpToDate = kResourceUpToDate;
    static constexpr int kStateFailed = kResourceFailed;

    static constexpr const char* kVersionKey = "resource_version";
    static constexpr const char* kDefaultHost = "res.krv-game.example";
    static constexpr int kDefaultPort = 80;

    struct Options {
        int timeoutMs = 20000;  // connect and read time-out of each download
        int maxAttempts = 5;    // tries per file before the run stops in kStateFailed
        int firstRetryDelayMs = 1000;
        int maxRetryDelayMs = 30000;
        ZipUnpacker::Limits zipLimits;
        // Free storage in megabytes; empty: the host bridge's answer.
        std::function<std::int64_t()> freeStorageMB;
        // Shows the loading spinner and sends the version request ("/get_versiondocu"), whose handler
        // calls setServerDocu. Wired by the request catalogue.
        std::function<void()> requestVersionDocu;
    };

    ResourceDocu();
    ~ResourceDocu() override;

    void setOptions(Options options) { options_ = std::move(options); }
    const Options& options() const { return options_; }

    // The content host from the server's address and user-info replies ("resip", "resport"). An empty
    // host or a port outside 1..65535 is refused and the old address kept. Used from the next run.
    bool setResourceHost(const std::string& host, int port);
    std::string getResourceHost() const;
    int getResourcePort() const;

    using g2d::Node::update;  // the scheduler's per-frame update stays reachable
    // Starts a check, unless a run is already going. The receiver is kept but never called: the
    // screen learns of the end through isDone().
    void update(g2d::Ref* receiver = nullptr, g2d::SEL_CallFuncO method = nullptr);
    bool checkStateWaiting() const { return getState() == kStateWaiting; }
    bool checkStateDiskSpaceWaiting() const;
    // The version reply's "data": a JSON object of file entries.
    void setServerDocu(const Json::Value& data);
    // The player has confirmed: works out the run (first download or update) and checks the space.
    void getServerDocu(const std::string& error, const Json::Value& data);
    // Starts the worked-out run when the free storage holds the needed megabytes, else
    // kStateDiskSpaceWaiting.
    void checkRemainSpace(g2d::Ref* sender = nullptr);
    // After isDone(): saves the server's document and advances "resource_version", only when the run
    // fetched and unpacked everything.
    void writeServerDocu();
    // Forgets both documents and versions (the player cleared the user data).
    void removeDoc();

    int getLocalVer() const { return localVer_.load(); }
    void setLocalVer(int version) { localVer_ = version; }
    int getServerVer() const { return serverVer_.load(); }
    void setServerVer(int version) { serverVer_ = version; }

    // --- what the download screen reads (any thread) ---------------------------------------
    int getState() const { return progress_.state.load(); }
    void setState(int state) { progress_.state = state; }
    bool isUpToDate() const { return getState() == kStateUpToDate; }
    bool isDone() const { return progress_.isDone.load(); }
    std::int64_t getTotalCount() const { return progress_.totalCount.load(); }
    std::int64_t getDoneCount() const { return progress_.doneCount.load(); }
    std::int64_t getFileTotal() const { return progress_.fileTotal.load(); }
    std::int64_t getFileDone() const { return progress_.fileDone.load(); }
    int getFileCount() const { return progress_.fileCount.load(); }
    int getFileIndex() const { return progress_.fileIndex.load(); }
    std::int64_t getNeededSpace() const { return progress_.neededSpace.load(); }
    // Whole percent of the run, 0 while nothing is counted.
    std::int64_t getPercent() const { return progress_.percent(); }

    bool isRunActive() const { return run_ && !run_->finished(); }
    Json::Value localDocument() const { return documents_.local(); }
    Json::Value serverDocument() const { return documents_.server(); }

  private:
    void readLocalDocu();
    void checkServerVer();
    void markNothingToFetch();
    void firstUpdateLocalImages();
    void updateLocalImages();
    void takePlan(ResourcePlan plan);
    void getLocalImage();
    bool runCompletedCleanly() const;
    ResourceRun::Settings runSettings() const;
    std::int64_t freeStorageMB() const;

    Options options_;
    mutable std::mutex hostMutex_;  // guards resHost_ and resPort_
    std::string resHost_ = kDefaultHost;
    int resPort_ = kDefaultPort;
    std::string writableFolder_;
    bool doubleResolution_ = false;
    ResourceProgress progress_;
    DocumentStore documents_;
    // The worked-out run, until a worker takes it.
    std::vector<ResourceData> downloadList_;
    std::deque<std::string> zipQueue_;
    bool planReady_ = false;
    bool nothingToFetch_ = false;
    // Declared after what it refers to, so it is stopped first.
    std::unique_ptr<ResourceRun> run_;
    g2d::Ref* receiver_ = nullptr;
    g2d::SEL_CallFuncO method_ = nullptr;
    std::atomic<int> localVer_{0};
    std::atomic<int> serverVer_{0};
};

}  // namespace HttpRequest
