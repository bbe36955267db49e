#include "host/desktop/DesktopHost.h"

#include <algorithm>
#include <iostream>

#include "app/AppEntry.h"
#include "app/LibraryReset.h"
#include "platform/engine/app/EngineReset.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <json/json.h>

#include "host/desktop/CurlTransport.h"
#include "host/desktop/DemoTransport.h"
#include "host/desktop/MonkeySoak.h"
#include "host/desktop/NativeEntries.h"
#include "host/desktop/RunConsole.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptPlayer.h"
#include "net/JNIController.h"
#include "net/ResourceDocu.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/touch/KeypadDispatcher.h"
#include "platform/engine/touch/TouchDispatcher.h"
#include "platform/jni/JniSupport.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"

namespace krvhost {

namespace fs = std::filesystem;

namespace {

constexpr int kReplyWaitMillis = 10000;
constexpr int kResourceRunWaitMillis = 60000;
constexpr const char* kInstalledMark = ".installed";
constexpr int kTouchId = 0;
constexpr const char* kWorldFile = "demo_world.json";

std::string freshTemporaryFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// Copies the app folder once; the mark, written last, tells a finished copy from a broken one.
bool installAppFolder(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code failed;
    if (fs::is_regular_file(to / kInstalledMark, failed)) return true;
    fs::create_directories(to, failed);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, failed);
    if (failed) {
        error = "cannot install the app folder into " + to.string() + ": " + failed.message();
        return false;
    }
    std::ofstream(to / kInstalledMark) << from.string() << "\n";
    return true;
}

jni::Env* hostEnv() {
    return jni::JavaVM::getInstance()->currentThreadEnv();
}

// Missing or unreadable files give a null value; the demo world then keeps its built-in seed.
Json::Value readJsonFile(const fs::path& path) {
    std::error_code failed;
    if (!fs::is_regular_file(path, failed)) return Json::Value();
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::ifstream in(path, std::ios::binary);
    return Json::parseFromStream(builder, in, &root, &errors) ? root : Json::Value();
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options)
    : options_(std::move(options)), checkLog_(std::make_unique<ScreenCheckLog>("")) {
    if (options_.echo) {
        // A host made without runDesktopMain echoes to the process console.
        static RunConsole console(std::cout);
        log_.setEcho([](const HostLog::Entry& entry) { console.hostEntry(entry); });
    }
    gameServer_ = std::make_unique<krvserver::GameServer>(true);
    if (options_.serverUrl.empty()) {
        transport_ = std::make_unique<DemoTransport>(*gameServer_);
    } else {
        transport_ = std::make_unique<CurlTransport>(options_.serverUrl);
    }
    https_ = std::make_unique<HttpsWorker>(*transport_, log_);
    https_->setHoldJobs(options_.headless);
    HostServices::Settings settings;
    settings.interactiveText = !options_.headless;
    settings.storeAnswer = options_.storeAnswer;
    settings.offerWall = options_.offerWallGems >= 0;
    settings.offerWallGems = std::max(0, options_.offerWallGems);
    services_ = std::make_unique<HostServices>(log_, *https_, settings);
}

DesktopHost::~DesktopHost() {
    shutdown();
}

void DesktopHost::resetProcessState() {
    KRV::resetLibraryState();
    g2d::resetEngine();
    jni::JniSupport::reset();
}

bool DesktopHost::prepareFolders() {
    writable_ = options_.writableDir;
    if (writable_.empty()) {
        writable_ = freshTemporaryFolder("krv_writable_");
        if (writable_.empty()) {
            error_ = "cannot make a writable folder";
            return false;
        }
        ownsWritable_ = true;
    }
    std::error_code failed;
    freshWritable_ = !fs::exists(writable_, failed) || fs::is_empty(writable_, failed);
    fs::create_directories(writable_, failed);
    // The engine resolves relative search paths against the app folder, so the host hands it
    // absolute ones.
    writable_ = fs::absolute(writable_, failed).lexically_normal().string();
    if (!options_.contentDir.empty() && !fs::is_directory(options_.contentDir)) {
        error_ = "content folder not found: " + options_.contentDir;
        return false;
    }
    if (!options_.contentDir.empty() && !prepareInstall()) return false;
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    files->setWritablePath(writable_);
    files->setAppRoot(options_.contentDir.empty() ? writable_ : install_);
    return true;
}

// The game writes its version documents into its app folder, so it runs on an installed copy of the
// content's app folder and the bundled content stays as generated.
bool DesktopHost::prepareInstall() {
    install_ = options_.installDir;
    if (install_.empty() && !ownsWritable_) {
        install_ = fs::path(writable_).lexically_normal().string() + "_app";
        // The app folder next to a writable folder belongs to that device: left from a device whose
        // data was wiped, its version documents would claim downloads the new folder does not hold.
        std::error_code ignored;
        if (freshWritable_) fs::remove_all(install_, ignored);
    }
    if (install_.empty()) {
        install_ = freshTemporaryFolder("krv_app_");
        if (install_.empty()) {
            error_ = "cannot make an install folder";
            return false;
        }
        ownsInstall_ = true;
    }
    std::error_code failed;
    install_ = fs::absolute(install_, failed).lexically_normal().string();
    return installAppFolder(contentPart("app"), install_, error_);
}

// A demo run plays the demo world's player, so it starts on the title road.
void DesktopHost::storeDemoAccount() {
    if (!options_.storeDemoAccount || !options_.serverUrl.empty()) return;
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    if (!settings->getStringForKey("accountkey", "").empty()) return;
    std::string key;
    gameServer_->withWorld([&key](krvserver::DemoWorld& world) { key = world.primaryAccountKey(); });
    // A world whose player withdrew has none: the device starts as a new player's.
    if (key.empty()) return;
    settings->setStringForKey("accountkey", key);
    settings->flush();
    log_.add("note", "demo account", "stored");
}

// Headless runs let the resource download finish between two frames, so the frame it lands on
// never varies.
void DesktopHost::waitForResourceRun() {
    HttpRequest::ResourceDocu& resources = HttpRequest::ResourceDocu::inst();
    const double until = g2d::Clock::monotonicSeconds() + kResourceRunWaitMillis / 1000.0;
    while (resources.isRunActive()) {
        if (g2d::Clock::monotonicSeconds() > until) {
            log_.add("note", "resources", "download wait timed out");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The sample content holds the app's folder in "app", the content host's in "cdn" and the demo
// server's seed in "server"; a folder without them is all three at once.
std::string DesktopHost::contentPart(const char* part) const {
    std::error_code failed;
    const fs::path candidate = fs::path(options_.contentDir) / part;
    return fs::is_directory(candidate, failed) ? candidate.string() : options_.contentDir;
}

void DesktopHost::seedDemoWorld() {
    if (options_.contentDir.empty()) return;
    const fs::path seedFolder = contentPart("server");
    const Json::Value world = readJsonFile(seedFolder / "world.json");
    const Json::Value versions = readJsonFile(seedFolder / "versiondocu.json");
    gameServer_->withWorld([&](krvserver::DemoWorld& demo) {
        if (demo.seed(world))
            log_.add("note", "demo world", "seeded from " + (seedFolder / "world.json").string());
        if (versions.isObject()) demo.setVersionDocument(versions);
    });
}

// The world the player made in earlier runs lives next to the game's own files.
void DesktopHost::restoreDemoWorld() {
    if (!options_.serverUrl.empty()) return;
    const std::string file = (fs::path(writable_) / kWorldFile).string();
    std::string note;
    gameServer_->withWorld([&](krvserver::DemoWorld& demo) { note = demo.useSaveFile(file); });
    log_.add("note", "demo world", note);
}

bool DesktopHost::startContentServer() {
    if (options_.contentDir.empty()) return true;
    contentServer_ = std::make_unique<krvserver::ContentServer>(contentPart("cdn"));
    if (!contentServer_->start()) {
        error_ = "cannot start the content server";
        return false;
    }
    const int port = contentServer_->port();
    gameServer_->withWorld(
        [port](krvserver::DemoWorld& world) { world.setContentAddress("127.0.0.1", port); });
    log_.add("note", "content server", "127.0.0.1:" + std::to_string(port));
    return true;
}

bool DesktopHost::boot() {
    if (booted_) return true;
    resetProcessState();
    if (options_.headless) g2d::Clock::setFixedTime(options_.startTime);
    if (!prepareFolders() || !startContentServer()) return false;
    seedDemoWorld();
    restoreDemoWorld();
    storeDemoAccount();
    if (!options_.scriptFile.empty()) {
        std::optional<InputScript> script = InputScript::load(options_.scriptFile, error_);
        if (!script) return false;
        player_ = std::make_unique<ScriptPlayer>(std::move(*script), *this);
    }
    if (options_.monkeySeed)
        monkey_ = std::make_unique<MonkeySoak>(static_cast<std::uint64_t>(*options_.monkeySeed), *this);
    gameServer_->withWorld(
        [](krvserver::DemoWorld& world) { world.setClock([] { return g2d::Clock::nowSeconds(); }); });
    services_->registerMethods();
    JNI_OnLoad(jni::JavaVM::getInstance(), nullptr);
    KRV::AppEntry::install();
    Java_com_g2d_lib_G2DRenderer_nativeInit(hostEnv(), nullptr, options_.width, options_.height);
    if (options_.window && !openWindow()) return false;
    booted_ = true;
    // An enforced check without a shots folder still looks at every shot the run would take.
    if (!options_.shotsDir.empty() || options_.enforceScreenCheck)
        shots_ = std::make_unique<ScreenshotTaker>(options_.shotsDir);
    if (!prepareScreenCheck()) return false;
    if (noteSceneSwitch()) frameTimes_.screenChanged(ScreenQuery::runningScreenName());
    return true;
}

// The check reads the text table's keys from the content the host serves, as the game gets it.
bool DesktopHost::prepareScreenCheck() {
    std::string problem;
    if (!options_.contentDir.empty() &&
        !check_.loadKeys((fs::path(contentPart("cdn")) / "localization.json").string(), problem))
        log_.add("note", "screen check", problem + "; key names are not looked for");
    if (shots_) {
        checkLog_ = std::make_unique<ScreenCheckLog>(
            options_.shotsDir.empty() ? "" : ScreenCheckLog::findingsFileFor(options_.shotsDir));
        shots_->setCheck(&check_, checkLog_.get());
    }
    // Only a run that enforces the check needs to know which findings are right.
    return !options_.enforceScreenCheck || checkLog_->loadAllowList(options_.screenCheckAllow, error_);
}

void DesktopHost::runFrame() {
    if (!booted_) return;
    const double frameStart = g2d::Clock::monotonicSeconds();
    if (player_) player_->beforeFrame();
    const bool monkeyPlays = monkey_ && scriptFinished() && scriptFailure().empty();
    if (monkeyPlays) monkey_->beforeFrame();
    takeWindowInput();
    services_->deliverHostEvents();
    // Headless runs take every reply before the frame, so the frame a reply lands on never varies.
    if (options_.headless && !https_->waitIdle(kReplyWaitMillis))
        log_.add("note", "https", "reply wait timed out");
    if (options_.headless) waitForResourceRun();
    if (options_.headless) g2d::Clock::advance(kFrameSeconds);
    // The frame's wall time, whatever clock the game runs on: the engine's frame and its drawing.
    const auto workStart = std::chrono::steady_clock::now();
    g2d::Director::getInstance()->mainLoop(kFrameSeconds);
    ++frames_;
    presentToWindow();
    // A switch applied in this frame is noted before the shot, so the picture just drawn is filed
    // under the screen it shows.
    const bool switched = noteSceneSwitch();
    if (shots_) shots_->afterFrame();
    // The frame counts for the screen whose timers ran in it; the next frame is the new screen's.
    const double workMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - workStart).count();
    frameTimes_.record(frames_, workMs);
    if (monkeyPlays) monkey_->afterFrame(workMs, switched);
    if (switched) frameTimes_.screenChanged(ScreenQuery::runningScreenName());
    if (shots_)
        for (const std::string& file : shots_->writeQueued()) noteShot(file);
    if (!options_.headless) pace(frameStart);
}

void DesktopHost::pace(double frameStart) {
    const double left = kFrameSeconds - (g2d::Clock::monotonicSeconds() - frameStart);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

bool DesktopHost::noteSceneSwitch() {
    g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene();
    if (!scene || scene == lastScene_) return false;
    lastScene_ = scene;
    ++sceneSwitches_;
    const std::string name = ScreenQuery::screenName(scene);
    log_.add("scene", name, "frame " + std::to_string(frames_));
    // A transition's shot shows the screen coming in.
    if (shots_) shots_->screenChanged(ScreenQuery::shownScreenName(scene));
    return true;
}

void DesktopHost::noteShot(const std::string& file) {
    // Without a shots folder the check's shots leave no file to name.
    if (!file.empty() && !options_.shotsDir.empty()) log_.add("shot", file);
}

DesktopHost::Summary DesktopHost::run() {
    while (frames_ < options_.frames && !finished() && scriptFailure().empty() &&
           !(options_.endWithScript && scriptFinished()) && !(monkey_ && !monkey_->fault().empty()))
        runFrame();
    if (monkey_) monkey_->finish();
    if (shots_)
        for (const std::string& file : shots_->finish()) noteShot(file);
    if (options_.headless) https_->waitIdle(kReplyWaitMillis);
    return summary();
}

bool DesktopHost::finished() const {
    return windowClosed_ || services_->finishRequested();
}

const std::string& DesktopHost::scriptFailure() const {
    static const std::string none;
    return player_ ? player_->failure() : none;
}

bool DesktopHost::scriptFinished() const {
    return !player_ || player_->finished();
}

std::string DesktopHost::takeShot(const std::string& name) {
    if (!shots_) {
        log_.add("note", "shot", name + " not saved: the run has no --shots folder");
        return "";
    }
    const std::string file = shots_->take(name);
    noteShot(file);
    return file;
}

bool DesktopHost::openWindow() {
    window_ = SdlWindow::open(options_.width, options_.height, error_);
    if (!window_) return false;
    windowRenderer_ = std::make_unique<g2d::SceneRenderer>();
    windowRenderer_->setThreads(SdlWindow::kRenderThreads);
    return true;
}

void DesktopHost::takeWindowInput() {
    if (!window_) return;
    using Kind = WindowInput::Kind;
    for (WindowInput input = window_->poll(); input.kind != Kind::None; input = window_->poll()) {
        switch (input.kind) {
            case Kind::TouchDown:
                touchDown(input.x, input.y);
                break;
            case Kind::TouchMove:
                touchMove(input.x, input.y);
                break;
            case Kind::TouchUp:
                touchUp(input.x, input.y);
                break;
            case Kind::Back:
                pressBack();
                break;
            case Kind::Quit:
                windowClosed_ = true;
                break;
            case Kind::None:
                break;
        }
    }
}

void DesktopHost::presentToWindow() {
    if (window_) window_->present(windowRenderer_->renderRunningScene());
}

DesktopHost::Summary DesktopHost::summary() const {
    Summary summary;
    summary.frames = frames_;
    summary.sceneSwitches = sceneSwitches_;
    summary.hostCalls = log_.count("call");
    summary.requests = services_->requestsSent();
    summary.replies = https_->answered();
    summary.failedReplies = https_->failed();
    summary.finishedByHost = finished();
    return summary;
}

void DesktopHost::tap(float x, float y) {
    log_.add("input", "tap", std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    touchDown(x, y);
    touchUp(x, y);
}

void DesktopHost::touchDown(float x, float y) {
    const int ids[] = {kTouchId};
    g2d::TouchDispatcher::getInstance().handleTouchesBegin(1, ids, &x, &y);
}

void DesktopHost::touchMove(float x, float y) {
    const int ids[] = {kTouchId};
    g2d::TouchDispatcher::getInstance().handleTouchesMove(1, ids, &x, &y);
}

void DesktopHost::touchUp(float x, float y) {
    const int ids[] = {kTouchId};
    g2d::TouchDispatcher::getInstance().handleTouchesEnd(1, ids, &x, &y);
}

void DesktopHost::tapNode(const g2d::Node* node) {
    if (!node) return;
    g2d::Vec2 world = node->convertToWorldSpace(
        g2d::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    // A button is a layer placed without its anchor, but it draws its pictures and takes touches in
    // the box its anchor gives it: that box's middle is where a finger lands.
    if (dynamic_cast<const vu::Button*>(node) && node->getParent()) {
        const g2d::Rect box = vu::getRect(node);
        world = node->getParent()->convertToWorldSpace(g2d::Vec2(box.getMidX(), box.getMidY()));
    }
    const g2d::Vec2 screen = g2d::Director::getInstance()->convertToUI(world);
    tap(screen.x, screen.y);
}

void DesktopHost::pressBack() {
    log_.add("input", "back");
    Java_com_jni_JNISend_nativeBackKey(hostEnv(), nullptr);
    g2d::KeypadDispatcher::getInstance().handleBackKey();
}

void DesktopHost::shutdown() {
    monkey_.reset();
    window_.reset();
    windowRenderer_.reset();
    if (https_) https_->stop();
    if (services_) services_->unregisterMethods();
    if (contentServer_) contentServer_->stop();
    if (booted_) {
        booted_ = false;
        g2d::Director::reset();
        g2d::UserDefault::reset();
        g2d::FileUtils::destroyInstance();
        g2d::Clock::useSystemTime();
    }
    std::error_code ignored;
    if (ownsWritable_) {
        fs::remove_all(writable_, ignored);
        ownsWritable_ = false;
    }
    if (ownsInstall_) {
        fs::remove_all(install_, ignored);
        ownsInstall_ = false;
    }
}

}  // namespace krvhost
