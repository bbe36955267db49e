/*
 * Holds two JSON documents in memory and moves them to and from files whose paths start with
 * folder_, so setFolder() has to come before a load or a write. Public methods take the lock and
 * the helpers ending in Locked rely on it, since a std::mutex can't be locked twice by one thread.
 * During a run, entries pass from the server document to the local one singly; adoptServer() then
 * replaces the local one whole.
 */
#include "net/resource/DocumentStore.h"

#include <cstdio>

#include "net/resource/VersionDocument.h"
#include "ui/ZRLog.h"

namespace HttpRequest {

DocumentStore::DocumentStore() : local_(Json::objectValue), server_(Json::objectValue) {}

void DocumentStore::setFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    folder_ = folder;
}

bool DocumentStore::loadLocal() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::optional<Json::Value> document = VersionDocument::readFile(localPathLocked())) {
        local_ = *document;
        return true;
    }
    local_ = Json::Value(Json::objectValue);
    return writeLocalLocked();
}

void DocumentStore::loadServer() {
    std::lock_guard<std::mutex> lock(mutex_);
    server_ = VersionDocument::readFile(serverPathLocked()).value_or(Json::Value(Json::objectValue));
}

void DocumentStore::setServer(const Json::Value& document) {
    std::lock_guard<std::mutex> lock(mutex_);
    server_ = document;
}

bool DocumentStore::writeServer() {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool written = VersionDocument::writeFile(server_, serverPathLocked());
    ZRLog::log(written ? "Success to write server resource document."
                       : "Fail to write server resource document.");
    return written;
}

// Returns a copy, so the caller can read it without the lock while the worker goes on changing the
// original.
Json::Value DocumentStore::local() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return local_;
}

Json::Value DocumentStore::server() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return server_;
}

bool DocumentStore::serverHasMembers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return server_.isObject() && !server_.empty();
}

void DocumentStore::recordDownloaded(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Without this test, operator[] on the next line would add a null member to the server
    // document.
    if (!server_.isMember(name)) return;
    local_[name] = server_[name];
    writeLocalLocked();
}

void DocumentStore::markUnpacked(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!local_.isMember(name) || !local_[name].isArray()) return;
    // An entry of three elements grows to four; a longer one stays as it is, so a repeated call
    // only writes the file again.
    Json::Value& entry = local_[name];
    while (entry.size() < 4) entry.append(false);
    writeLocalLocked();
}

void DocumentStore::forget(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!local_.isMember(name)) return;
    local_.removeMember(name);
    writeLocalLocked();
}

void DocumentStore::adoptServer(const std::set<std::string>& unpackedNow) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The marks are added to a copy: server_ stays as it came, and local_ is still needed below
    // for its earlier marks.
    Json::Value adopted = server_;
    for (const std::string& name : adopted.getMemberNames()) {
        const std::optional<ResourceEntry> entry = VersionDocument::entryOf(adopted, name);
        // Plain files and malformed entries are taken over unchanged.
        if (!entry || !VersionDocument::isPack(entry->type)) continue;
        const std::optional<ResourceEntry> before = VersionDocument::entryOf(local_, name);
        if (unpackedNow.count(name) || (before && before->unpacked)) {
            while (adopted[name].size() < 4) adopted[name].append(false);
        }
    }
    local_ = adopted;
    writeLocalLocked();
}

void DocumentStore::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    local_ = Json::Value(Json::objectValue);
    server_ = Json::Value(Json::objectValue);
    // The results are ignored, so clearing twice, or before a file exists, does no harm.
    std::remove(localPathLocked().c_str());
    std::remove(serverPathLocked().c_str());
}

// The caller must hold mutex_.
bool DocumentStore::writeLocalLocked() {
    const bool written = VersionDocument::writeFile(local_, localPathLocked());
    ZRLog::log(written ? "Success to write local resource document."
                       : "Fail to write local resource document.");
    return written;
}

std::string DocumentStore::localPathLocked() const {
    return folder_ + VersionDocument::kLocalFileName;
}

std::string DocumentStore::serverPathLocked() const {
    return folder_ + VersionDocument::kServerFileName;
}

}  // namespace HttpRequest
