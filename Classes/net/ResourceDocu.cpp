/*
 * Carries one resource check from the version comparison to the saved version number. update()
 * resets the state and either declares the resources current or asks for the server's document,
 * which setServerDocu stores. After the player's consent getServerDocu works out a plan,
 * checkRemainSpace turns it into a ResourceRun once the storage suffices, and writeServerDocu
 * records the new version after a clean end. The run reports through progress_, so the entries
 * that would change the plan or documents first check isRunActive().
 */
#include "net/ResourceDocu.h"

#include <filesystem>

#include "frame/GameData.h"
#include "net/JNIController.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/ZRLog.h"

namespace HttpRequest {

ResourceDocu::ResourceDocu() = default;

ResourceDocu::~ResourceDocu() {
    run_.reset();
}

bool ResourceDocu::setResourceHost(const std::string& host, int port) {
    if (host.empty() || port < 1 || port > 65535) {
        ZRLog::log("ResourceDocu: refusing content host " + host + ":" + std::to_string(port));
        return false;
    }
    std::lock_guard<std::mutex> lock(hostMutex_);
    resHost_ = host;
    resPort_ = port;
    return true;
}

std::string ResourceDocu::getResourceHost() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return resHost_;
}

int ResourceDocu::getResourcePort() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return resPort_;
}

void ResourceDocu::update(g2d::Ref* receiver, g2d::SEL_CallFuncO method) {
    if (isRunActive()) {
        ZRLog::log("ResourceDocu::update - a run is already going");
        return;
    }
    // A finished run is dropped here; otherwise runCompletedCleanly() would answer for the
    // previous run instead of this check.
    run_.reset();
    receiver_ = receiver;
    method_ = method;
    progress_.zero();
    progress_.state = kStateChecking;
    downloadList_.clear();
    zipQueue_.clear();
    planReady_ = false;
    nothingToFetch_ = false;
    g2d::FileUtils::getInstance()->purgeCachedEntries();
    KRV::GameData* game = KRV::GameData::getInstance();
    writableFolder_ = game->getWriteablePath();
    doubleResolution_ = game->getRetina() != 0;
    documents_.setFolder(game->getAppPath());
    readLocalDocu();
    checkServerVer();
}

void ResourceDocu::readLocalDocu() {
    localVer_ = g2d::UserDefault::getInstance()->getIntegerForKey(kVersionKey, 0);
    // A version number without its document is not trusted: it falls to 0, which later sends
    // getServerDocu down the first-download path.
    if (!documents_.loadLocal()) localVer_ = 0;
}

void ResourceDocu::checkServerVer() {
    // setServerVer must have run before update(). Local 7 against server 8 asks for the document;
    // local 8 against server 8 or 7 counts as current.
    if (getLocalVer() < getServerVer()) {
        if (options_.requestVersionDocu) {
            options_.requestVersionDocu();
        } else {
            ZRLog::log("ResourceDocu::checkServerVer - no version request is wired");
        }
        return;
    }
    documents_.loadServer();
    // Zero totals would read as 0 percent, so 1 of 1 stands for a finished check.
    progress_.totalCount = 1;
    progress_.doneCount = 1;
    progress_.fileTotal = 1;
    progress_.fileDone = 1;
    progress_.state = kStateUpToDate;
    markNothingToFetch();
}

// Stands in for a run that is never created: isDone releases the polling screen, and
// nothingToFetch_ lets writeServerDocu pass.
void ResourceDocu::markNothingToFetch() {
    nothingToFetch_ = true;
    progress_.isDone = true;
}

bool ResourceDocu::checkStateDiskSpaceWaiting() const {
    return getState() == kStateDiskSpaceWaiting && documents_.serverHasMembers();
}

void ResourceDocu::setServerDocu(const Json::Value& data) {
    if (isRunActive()) return;
    if (!data.isObject()) {
        ZRLog::log("[ResourceDocu::setServerDocu] the reply holds no document");
        return;
    }
    documents_.setServer(data);
    progress_.state = kStateWaiting;
    ZRLog::log("[ResourceDocu::setServerDocu] Done!");
}

// Relies on setServerDocu having stored the document already; the data passed here is ignored.
void ResourceDocu::getServerDocu(const std::string& error, const Json::Value&) {
    if (!error.empty() || isRunActive()) return;
    if (getLocalVer() != 0) {
        ZRLog::log("getServerDocu() - Update");
        updateLocalImages();
    } else {
        ZRLog::log("getServerDocu() - First Download");
        firstUpdateLocalImages();
    }
}

void ResourceDocu::firstUpdateLocalImages() {
    const std::string folder = writableFolder_;
    takePlan(ResourcePlan::firstDownload(documents_.server(), documents_.local(), doubleResolution_,
                                         [folder](const std::string& name) {
                                             std::error_code error;
                                             // The error_code overload does not throw: a path that
                                             // can't be examined counts as a missing file.
                                             return std::filesystem::is_regular_file(folder + name, error);
                                         }));
}

void ResourceDocu::updateLocalImages() {
    takePlan(ResourcePlan::update(documents_.server(), documents_.local(), doubleResolution_));
}

void ResourceDocu::takePlan(ResourcePlan plan) {
    progress_.state = kStateChecking;
    progress_.doneCount = 0;
    progress_.totalCount = plan.totalBytes;
    progress_.neededSpace = plan.neededMegabytes;
    // Counted before the move below empties plan.downloads.
    progress_.fileCount = static_cast<int>(plan.downloads.size());
    progress_.fileIndex = 0;
    downloadList_ = std::move(plan.downloads);
    zipQueue_ = std::move(plan.packsToUnpack);
    planReady_ = true;
    ZRLog::log("TargetCount = %d", static_cast<int>(downloadList_.size()));
    checkRemainSpace();
}

void ResourceDocu::checkRemainSpace(g2d::Ref*) {
    // Repeated calls are harmless: without a plan, or while a run works, nothing happens.
    if (!planReady_ || isRunActive()) return;
    const std::int64_t free = freeStorageMB();
    ZRLog::log("ResourceDocu::checkRemainSpace = RES_DOCU._neededSpace %lld, remainSpace %lld",
               static_cast<long long>(getNeededSpace()), static_cast<long long>(free));
    // With 120 MB needed and 100 free the plan is kept, so calling again after space was freed
    // starts it without a new request.
    if (free < getNeededSpace()) {
        progress_.state = kStateDiskSpaceWaiting;
        return;
    }
    getLocalImage();
}

void ResourceDocu::getLocalImage() {
    // The plan is used up from here on; a second checkRemainSpace can't start it again.
    planReady_ = false;
    if (downloadList_.empty() && zipQueue_.empty()) {
        markNothingToFetch();
        return;
    }
    run_ = std::make_unique<ResourceRun>(runSettings(), progress_, documents_);
    run_->start(std::move(downloadList_), std::move(zipQueue_));
    // Moved-from containers hold unspecified contents; clearing makes them reliably empty.
    downloadList_.clear();
    zipQueue_.clear();
}

ResourceRun::Settings ResourceDocu::runSettings() const {
    ResourceRun::Settings settings;
    settings.host = getResourceHost();
    settings.port = getResourcePort();
    settings.writableFolder = writableFolder_;
    settings.timeoutMs = options_.timeoutMs;
    settings.maxAttempts = options_.maxAttempts;
    settings.firstRetryDelayMs = options_.firstRetryDelayMs;
    settings.maxRetryDelayMs = options_.maxRetryDelayMs;
    settings.zipLimits = options_.zipLimits;
    return settings;
}

std::int64_t ResourceDocu::freeStorageMB() const {
    if (options_.freeStorageMB) return options_.freeStorageMB();
    return JNIController::sharedJNIcontroller()->getAvailableMemorySize();
}

// Once a run exists it alone decides; nothingToFetch_ counts only when none was created.
bool ResourceDocu::runCompletedCleanly() const {
    if (run_) return run_->finished() && run_->completedCleanly();
    return nothingToFetch_;
}

void ResourceDocu::writeServerDocu() {
    if (!runCompletedCleanly()) {
        ZRLog::log("ResourceDocu::writeServerDocu - the run is not complete; the resource version stays");
        return;
    }
    // The document goes before the number: if the process stops in between, the old number stays
    // and the next check still sees a newer server version.
    documents_.writeServer();
    localVer_ = getServerVer();
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setIntegerForKey(kVersionKey, getLocalVer());
    settings->flush();
}

void ResourceDocu::removeDoc() {
    // The run was given documents_, so it has to end before they are cleared.
    run_.reset();
    documents_.clear();
    localVer_ = 0;
    serverVer_ = 0;
    downloadList_.clear();
    zipQueue_.clear();
    planReady_ = false;
}

}  // namespace HttpRequest
