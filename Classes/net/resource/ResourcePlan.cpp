/*
 * Compares the server's document with the local one and lists the work of a run without touching
 * network or disk itself, apart from asking packOnDisk. Both planners filter members through
 * usableEntry() and then by device. firstDownload() sorts packs into those to fetch and those to
 * unpack, while update() fetches plain files by version. totalBytes covers the downloads alone;
 * neededBytes feeds the storage figure.
 */
#include "net/resource/ResourcePlan.h"

#include <optional>

#include "net/resource/ResourceNames.h"
#include "net/resource/VersionDocument.h"
#include "ui/ZRLog.h"

namespace HttpRequest {

namespace {

constexpr std::int64_t kBytesPerMegabyte = 1048576;

// A member of the server's document we can act on; malformed entries and unsafe names are left out.
std::optional<ResourceEntry> usableEntry(const Json::Value& server, const std::string& name) {
    const std::optional<ResourceEntry> entry = VersionDocument::entryOf(server, name);
    if (!entry) {
        ZRLog::log("ResourceDocu: ignoring malformed entry " + name);
        return std::nullopt;
    }
    // The type picks the rule: a pack may not carry a resolution folder, a plain file may.
    const bool safe = VersionDocument::isPack(entry->type) ? ResourceNames::isAcceptablePackName(name)
                                                           : ResourceNames::isAcceptableResourceName(name);
    if (!safe) {
        ZRLog::log("ResourceDocu: refusing resource name " + name);
        return std::nullopt;
    }
    return entry;
}

void addDownload(ResourcePlan& plan, const std::string& name, const ResourceEntry& entry) {
    plan.downloads.push_back({name, entry.type, entry.size});
    plan.totalBytes += entry.size;
}

}  // namespace

ResourcePlan ResourcePlan::firstDownload(const Json::Value& server, const Json::Value& local,
                                         bool doubleResolution,
                                         const std::function<bool(const std::string&)>& packOnDisk) {
    ResourcePlan plan;
    // This early return leaves the whole plan at zero, without even the margin.
    if (!server.isObject()) return plan;
    for (const std::string& name : server.getMemberNames()) {
        const std::optional<ResourceEntry> entry = usableEntry(server, name);
        if (!entry || !VersionDocument::suitsDevice(entry->type, doubleResolution)) continue;
        // Counted before the pack test, so plain files and packs already unpacked add to the space
        // too.
        plan.neededBytes += entry->size;
        if (!VersionDocument::isPack(entry->type)) continue;
        const std::optional<ResourceEntry> held = VersionDocument::entryOf(local, name);
        if (held && held->unpacked) continue;
        // A local entry shows that the pack once arrived, but its file may be gone since; then it
        // is fetched again.
        if (held && packOnDisk(name)) {
            plan.packsToUnpack.push_back(name);
        } else {
            addDownload(plan, name, *entry);
        }
    }
    plan.neededMegabytes = toMegabytes(plan.neededBytes, kFirstDownloadMarginMB);
    return plan;
}

ResourcePlan ResourcePlan::update(const Json::Value& server, const Json::Value& local,
                                  bool doubleResolution) {
    ResourcePlan plan;
    if (!server.isObject()) return plan;
    for (const std::string& name : server.getMemberNames()) {
        const std::optional<ResourceEntry> entry = usableEntry(server, name);
        if (!entry || VersionDocument::isPack(entry->type) ||
            !VersionDocument::suitsDevice(entry->type, doubleResolution))
            continue;
        const std::optional<ResourceEntry> held = VersionDocument::entryOf(local, name);
        // Held version 3 against 4 is fetched, 4 against 4 is skipped; a file with no usable local
        // entry is fetched whatever its version.
        if (held && held->version >= entry->version) continue;
        addDownload(plan, name, *entry);
        plan.neededBytes += entry->size;
    }
    plan.neededMegabytes = toMegabytes(plan.neededBytes, kUpdateMarginMB);
    return plan;
}

std::int64_t ResourcePlan::toMegabytes(std::int64_t bytes, std::int64_t marginMB) {
    // 10000000 bytes are 9 whole megabytes; with a margin of 5 the result is 14.
    return bytes / kBytesPerMegabyte + marginMB;
}

}  // namespace HttpRequest
