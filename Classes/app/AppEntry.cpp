/*
 * Connects the host bridge's hooks to the application object and to the pages waiting for an
 * answer. The start hook builds the AppDelegate in a process-long holder and runs it. The social
 * hooks look up static page pointers at the moment of the call, so an answer that arrives with no
 * page open is dropped.
 */
#include "app/AppEntry.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "net/JNIController.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneNewGame.h"
#include "scenes/events/SceneMissionCommon.h"
#include "scenes/social/SceneFacebook.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The holder itself is never deleted, so no static destructor takes the application down at exit;
// only destroyApplication() empties it.
std::unique_ptr<AppDelegate>& application() {
    static auto* app = new std::unique_ptr<AppDelegate>();  // lives until the process ends
    return *app;
}

void resumeApplication() {
    if (AppDelegate* app = AppDelegate::sharedAppDelegate()) app->resumeMusic();
}

// The social network's answers go to the pages waiting for them, only while they are live.
void facebookLiked(bool liked) {
    if (SceneMissionCommon* page = SceneMissionCommon::staticSceneMissionCommon)
        page->facebookLikeReceive(liked);
}

// The invited friends' ids, separated by commas; each is told on its own.
void facebookInvited(const std::string& ids) {
    // "12,34" is told as "12" and then "34". An empty list still makes one pass and tells one
    // empty id, and a trailing comma adds an empty id at the end.
    std::size_t start = 0;
    while (start <= ids.size()) {
        // Looked up again for every id, so the loop stops if the page goes away while it handles
        // one.
        SceneMissionCommon* page = SceneMissionCommon::staticSceneMissionCommon;
        if (page == nullptr) return;
        const std::size_t end = std::min(ids.find(',', start), ids.size());
        page->facebookFriendIdReceive(ids.substr(start, end - start).c_str());
        start = end + 1;
    }
}

void facebookPermitted(bool granted) {
    if (SceneMissionCommon* page = SceneMissionCommon::staticSceneMissionCommon)
        page->facebookPermission(granted);
    if (SceneFacebook::staticSceneFacebook == nullptr) return;
    SceneFacebook::facebookPermission(granted);
    // One answer per request: the pointer is cleared, so a later answer skips this page until the
    // pointer is set again.
    SceneFacebook::staticSceneFacebook = nullptr;
}

}  // namespace

void AppEntry::install() {
    JNIController* bridge = JNIController::sharedJNIcontroller();
    // Starts from the hooks already set, so those not named below stay as they are.
    JNIController::Hooks hooks = bridge->hooks();
    hooks.rendererStart = &AppEntry::startApplication;
    hooks.resume = &resumeApplication;
    hooks.freeGemEnd = &SceneShop::freeGemDialogEnd;
    hooks.confirmText = &SceneNewGame::confirmText;
    hooks.facebookLike = &facebookLiked;
    hooks.facebookRequest = &facebookInvited;
    hooks.facebookPermission = &facebookPermitted;
    bridge->setHooks(std::move(hooks));
}

void AppEntry::startApplication(int width, int height) {
    if (application()) return;
    ZRLog::log("AppEntry::startApplication() %dx%d", width, height);
    // Stored before run(), so a second start that arrives during the launch finds the holder
    // filled and returns.
    application() = std::make_unique<AppDelegate>();
    application()->run();
}

void AppEntry::destroyApplication() {
    application().reset();
}

}  // namespace KRV
