#pragma once

#include <json/json.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace HttpRequest {

// One file of a run, as the server's document lists it.
struct ResourceData {
    std::string name;
    int type = 0;
    std::int64_t size = 0;
};

// What a run has to do, worked out from the two documents before anything starts.
struct ResourcePlan {
    // Spare room asked for on top of the files themselves, in megabytes.
    static constexpr std::int64_t kFirstDownloadMarginMB = 50;
    static constexpr std::int64_t kUpdateMarginMB = 5;

    std::vector<ResourceData> downloads;
    // Packs fetched by an earlier run but not unpacked yet.
    std::deque<std::string> packsToUnpack;
    std::int64_t totalBytes = 0;
    std::int64_t neededBytes = 0;
    std::int64_t neededMegabytes = 0;

    // The first download fetches the packs of this device's kind; the plain files of its kind arrive
    // inside them and count only towards the space. packOnDisk tells whether a pack file is still there.
    static ResourcePlan firstDownload(const Json::Value& server, const Json::Value& local,
                                      bool doubleResolution,
                                      const std::function<bool(const std::string&)>& packOnDisk);
    // An update fetches the plain files of this device's kind that are missing or older locally.
    static ResourcePlan update(const Json::Value& server, const Json::Value& local, bool doubleResolution);

    // Whole megabytes, rounded down, plus the margin.
    static std::int64_t toMegabytes(std::int64_t bytes, std::int64_t marginMB);
};

}  // namespace HttpRequest
