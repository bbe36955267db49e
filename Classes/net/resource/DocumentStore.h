#pragma once

#include <json/json.h>

#include <mutex>
#include <set>
#include <string>

namespace HttpRequest {

// The local and server version documents and their files in the app folder. The game thread and the
// download worker both reach them, so every access takes the store's lock.
class DocumentStore {
  public:
    DocumentStore();

    // The folder holding "localDocu.json" and "serverDocu.json", with its trailing '/'.
    void setFolder(const std::string& folder);

    // Reads "localDocu.json"; a missing or broken file becomes an empty document written back.
    // False when that write failed (the device then holds nothing we can vouch for).
    bool loadLocal();
    // Reads "serverDocu.json"; an empty document when missing or broken.
    void loadServer();
    void setServer(const Json::Value& document);
    bool writeServer();

    Json::Value local() const;
    Json::Value server() const;
    bool serverHasMembers() const;

    // A file has arrived: its server entry becomes the local one (only when the server lists it).
    void recordDownloaded(const std::string& name);
    // A pack has been unpacked: index 3 of its local entry is set (only when the local document lists it).
    void markUnpacked(const std::string& name);
    // A pack that failed to unpack is forgotten, so the next run fetches it again.
    void forget(const std::string& name);
    // The run is complete: the server document becomes the local one, keeping the marks of packs
    // unpacked in this run or before it.
    void adoptServer(const std::set<std::string>& unpackedNow);
    // Both documents emptied and both files deleted.
    void clear();

  private:
    bool writeLocalLocked();
    std::string localPathLocked() const;
    std::string serverPathLocked() const;

    mutable std::mutex mutex_;  // guards every member below
    std::string folder_;
    Json::Value local_;
    Json::Value server_;
};

}  // namespace HttpRequest
