#include "app/AppEntry.h"

#include <memory>

#include "app/AppDelegate.h"
#include "net/JNIController.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneNewGame.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

std::unique_ptr<AppDelegate>& application() {
    static auto* app = new std::unique_ptr<AppDelegate>();  // lives until the process ends
    return *app;
}

void resumeApplication() {
    if (AppDelegate* app = AppDelegate::sharedAppDelegate()) app->resumeMusic();
}

}  // namespace

void AppEntry::install() {
    JNIController* bridge = JNIController::sharedJNIcontroller();
    JNIController::Hooks hooks = bridge->hooks();
    hooks.rendererStart = &AppEntry::startApplication;
    hooks.resume = &resumeApplication;
    hooks.freeGemEnd = &SceneShop::freeGemDialogEnd;
    hooks.confirmText = &SceneNewGame::confirmText;
    bridge->setHooks(std::move(hooks));
}

void AppEntry::startApplication(int width, int height) {
    if (application()) return;
    ZRLog::log("AppEntry::startApplication() %dx%d", width, height);
    application() = std::make_unique<AppDelegate>();
    application()->run();
}

void AppEntry::destroyApplication() {
    application().reset();
}

}  // namespace KRV
