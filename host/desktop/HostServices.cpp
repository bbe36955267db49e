/*
 * Stands in for the Java half of the game on a desktop: each method the library may call is a
 * lambda in the method registry that logs the call and then stores its arguments, returns a
 * setting or starts an answer. Answers wait in events_ as closures until deliverHostEvents runs
 * them on the driver thread, where they enter the library through its native entries; HTTPS
 * requests go to HttpsWorker instead, which answers from its own thread. State that calls,
 * closures and accessors share sits behind stateMutex_, while settings_ is fixed at construction
 * and read without it. registerMethods has to run before the library calls in.
 */
#include "host/desktop/HostServices.h"

#include <iostream>

#include "host/desktop/NativeEntries.h"
#include "host/desktop/SecretMask.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/jni/MethodRegistry.h"

namespace krvhost {

namespace {

jni::Value none() {
    return jni::Value();
}

// The comma goes in front of each value but the first, which is told by out still being empty: {3,
// 7, 12} gives "3,7,12" and an empty list gives "".
std::string joinInts(const std::vector<int>& values) {
    std::string out;
    for (int value : values) {
        if (!out.empty()) out += ',';
        out += std::to_string(value);
    }
    return out;
}

}  // namespace

// Only references to the log and the worker are kept, so both must outlive this object.
HostServices::HostServices(HostLog& log, HttpsWorker& https, Settings settings)
    : log_(log), https_(https), settings_(std::move(settings)) {
    // The parameter has been moved from by now, so the words are read from settings_. An unknown
    // word is replaced and not reported: a storeAnswer of "later" becomes "success", an unknown
    // socialAnswer becomes "cancel".
    storeAnswer_ = isStoreAnswer(settings_.storeAnswer) ? settings_.storeAnswer : "success";
    socialAnswer_ = isSocialAnswer(settings_.socialAnswer) ? settings_.socialAnswer : "cancel";
}

HostServices::~HostServices() {
    // The registered lambdas capture this, so they have to leave the registry before the object is
    // gone.
    unregisterMethods();
}

// Returns a copy that stays valid after the JNI characters are released, which is why the release
// comes last. Null characters turn into an empty string.
std::string HostServices::text(jni::Env& env, const jni::Value& value) {
    jni::jstring string = value.asString();
    const char* chars = env.getStringUTFChars(string);
    std::string copy = chars ? chars : "";
    env.releaseStringUTFChars(string, chars);
    return copy;
}

void HostServices::add(const char* name, const char* signature, Body body) {
    // Only a registration that the registry reports as done is remembered, so unregisterMethods
    // never removes an entry this object did not put in.
    if (jni::MethodRegistry::getInstance().registerStatic(kClass, name, signature, std::move(body))) {
        registered_.emplace_back(name, signature);
    }
}

void HostServices::record(const std::string& name, const std::string& detail) {
    log_.add("call", name, detail);
}

// Takes stateMutex_, which is not recursive, so callers must have let go of it. Events run in the
// order they were queued.
void HostServices::queueEvent(std::function<void(jni::Env&)> event) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    events_.push_back(std::move(event));
}

void HostServices::registerMethods() {
    // Emptying registered_ first keeps a second call from listing the same methods twice.
    unregisterMethods();
    registerNetwork();
    registerSocial();
    registerDevice();
    registerPages();
    // This also loads the saved ledger and queues an answer for each charge still undelivered, so
    // registering can leave events waiting.
    registerStore();
}

void HostServices::unregisterMethods() {
    for (const auto& [name, signature] : registered_) {
        jni::MethodRegistry::getInstance().unregisterStatic(kClass, name, signature);
    }
    registered_.clear();
}

void HostServices::deliverHostEvents() {
    // The queue is swapped out under the lock but run without it, because an event may lock
    // stateMutex_ itself, as a store charge does, or make the library call a host method that
    // does. Events queued meanwhile land in the emptied events_ and wait for the next call, so
    // this loop always works on a fixed batch.
    std::deque<std::function<void(jni::Env&)>> due;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        due.swap(events_);
    }
    // A JNI Env belongs to one thread, so it is fetched at delivery and passed in, not captured
    // when the event is queued.
    jni::Env* env = jni::JavaVM::getInstance()->currentThreadEnv();
    for (auto& event : due) event(*env);
}

size_t HostServices::typedTextsWaiting() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return typedTexts_.size();
}

// Each text answers one showEditbox, oldest first, so two texts queued ahead serve the next two
// boxes.
void HostServices::queueTypedText(const std::string& typed) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    typedTexts_.push_back(typed);
}

// --- network -------------------------------------------------------------------------------

void HostServices::registerNetwork() {
    add("sendHttps", "(Ljava/lang/String;Ljava/lang/String;II)V",
        [this](jni::Env& env, const std::vector<jni::Value>& args) {
            onSendHttps(env, args);
            return none();
        });
    add("setServer", "(Ljava/lang/String;I)V", [this](jni::Env& env, const std::vector<jni::Value>& args) {
        const std::string host = text(env, args[0]);
        {
            // Host and port change under one lock, so onSendHttps never pairs a new host with an
            // old port.
            std::lock_guard<std::mutex> lock(stateMutex_);
            serverHost_ = host;
            serverPort_ = args[1].asInt();
        }
        record("setServer", host + ":" + std::to_string(args[1].asInt()));
        return none();
    });
}

// Builds a job that owns copies of its strings, since the worker posts it after this call has
// returned. The job keeps the server known at this moment; a later setServer does not redirect it.
void HostServices::onSendHttps(jni::Env& env, const std::vector<jni::Value>& args) {
    HttpsWorker::Job job;
    job.path = text(env, args[0]);
    job.body = text(env, args[1]);
    job.requestId = args[2].asInt();
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        job.host = serverHost_;
        job.port = serverPort_;
    }
    ++requestsSent_;
    // The log gets the masked body while the job keeps the real one. This must come before submit,
    // which moves the job's strings away, and it also puts the call ahead of its reply in the log.
    record("sendHttps",
           job.path + " " + SecretMask::maskFormBody(job.body) + " id=" + std::to_string(job.requestId));
    https_.submit(std::move(job));
}

// --- device and store ---------------------------------------------------------------------

void HostServices::registerDevice() {
    add("getCountryCode", "()Ljava/lang/String;", [this](jni::Env& env, const std::vector<jni::Value>&) {
        record("getCountryCode", settings_.countryCode);
        return jni::Value::ofString(env.newString(settings_.countryCode));
    });
    add("getVersion", "()Ljava/lang/String;", [this](jni::Env& env, const std::vector<jni::Value>&) {
        record("getVersion", settings_.version);
        return jni::Value::ofString(env.newString(settings_.version));
    });
    add("getUUID", "()Ljava/lang/String;", [this](jni::Env& env, const std::vector<jni::Value>&) {
        // Masked in the log only; the library receives the full id.
        record("getUUID", SecretMask::maskValue(settings_.deviceId));
        return jni::Value::ofString(env.newString(settings_.deviceId));
    });
    add("getMarketNumver", "()I", [this](jni::Env&, const std::vector<jni::Value>&) {
        record("getMarketNumver", std::to_string(settings_.storeNumber));
        return jni::Value::ofInt(settings_.storeNumber);
    });
    add("setPushAccept", "(Z)V", [this](jni::Env&, const std::vector<jni::Value>& args) {
        std::lock_guard<std::mutex> lock(stateMutex_);
        // The optional stays empty until the first call, so pushAccept() can tell "never set" from
        // "off".
        pushAccept_ = args[0].asBoolean();
        log_.add("call", "setPushAccept", args[0].asBoolean() ? "on" : "off");
        return none();
    });
    // The names are string literals, so the lambdas may keep the bare pointer. Both methods write
    // achievements_, so lastAchievements() shows the latest array whichever of them sent it.
    for (const char* name : {"showAchievement", "setAchievement"}) {
        add(name, "([I)V", [this, name](jni::Env& env, const std::vector<jni::Value>& args) {
            // getIntArrayRegion writes into memory the caller provides, so the vector gets its
            // full size first.
            std::vector<int> values(static_cast<size_t>(env.getArrayLength(args[0].asIntArray())));
            env.getIntArrayRegion(args[0].asIntArray(), 0, static_cast<jni::jsize>(values.size()),
                                  values.data());
            record(name, joinInts(values));
            std::lock_guard<std::mutex> lock(stateMutex_);
            achievements_ = values;
            return none();
        });
    }
    add("ndkFinish", "()V", [this](jni::Env&, const std::vector<jni::Value>&) {
        record("ndkFinish");
        // Nothing stops here: the flag is atomic, and the driver can read it through
        // finishRequested() without the lock.
        finishRequested_ = true;
        return none();
    });
    add("userDefaultRemove", "()V", [this](jni::Env&, const std::vector<jni::Value>&) {
        record("userDefaultRemove");
        g2d::UserDefault::getInstance()->wipe();
        return none();
    });
    add("isOfferWallEnabled", "()Z", [this](jni::Env&, const std::vector<jni::Value>&) {
        record("isOfferWallEnabled", settings_.offerWall ? "true" : "false");
        return jni::Value::ofBoolean(settings_.offerWall);
    });
    add("startCheckFreeGem", "(Ljava/lang/String;)V",
        [this](jni::Env& env, const std::vector<jni::Value>& args) {
            record("startCheckFreeGem", SecretMask::maskValue(text(env, args[0])));
            return none();
        });
    add("freeGemCall", "()V", [this](jni::Env&, const std::vector<jni::Value>&) {
        record("freeGemCall");
        // The offer wall counts as closed at once, and its gems, 10 by default, are reported at
        // the next delivery. The count is copied so the closure needs no access to this object.
        const int gems = settings_.offerWallGems;
        queueEvent([gems](jni::Env& env) { Java_com_jni_JNISend_nativeFreeGemEnd(&env, nullptr, gems); });
        return none();
    });
}

// --- pages, banners, clipboard and text entry -----------------------------------------------------

void HostServices::registerPages() {
    add("showWeb", "(Ljava/lang/String;)V", [this](jni::Env& env, const std::vector<jni::Value>& args) {
        const std::string url = text(env, args[0]);
        record("showWeb", url);
        {
            // The lock ends with this block because answerLike takes stateMutex_ again and would
            // deadlock under it.
            std::lock_guard<std::mutex> lock(stateMutex_);
            webPages_.push_back(url);
        }
        // The match is exact: an address that differs by a trailing slash is recorded but brings
        // no like.
        if (url == settings_.socialNetworkPage) answerLike();
        return none();
    });
    for (const bool shown : {true, false}) {
        add(shown ? "showNewsBanner" : "hideNewsBanner", "(II)V",
            [this, shown](jni::Env&, const std::vector<jni::Value>& args) {
                record(shown ? "showNewsBanner" : "hideNewsBanner",
                       std::to_string(args[0].asInt()) + " " + std::to_string(args[1].asInt()));
                std::lock_guard<std::mutex> lock(stateMutex_);
                // Hiding appends too, so banners_ is a history of calls: showing and then hiding
                // (2, 5) leaves {2, 5, true} and {2, 5, false}.
                banners_.push_back({args[0].asInt(), args[1].asInt(), shown});
                return none();
            });
    }
    add("showMarketReview", "()V", [this](jni::Env&, const std::vector<jni::Value>&) {
        record("showMarketReview");
        return none();
    });
    add("copyClipboard", "(Ljava/lang/String;)V", [this](jni::Env& env, const std::vector<jni::Value>& args) {
        const std::string copied = text(env, args[0]);
        record("copyClipboard", copied);
        std::lock_guard<std::mutex> lock(stateMutex_);
        clipboard_ = copied;
        return none();
    });
    add("showEditbox", "(Ljava/lang/String;)V", [this](jni::Env& env, const std::vector<jni::Value>& args) {
        onShowEditbox(text(env, args[0]));
        return none();
    });
    add("showTarnpixLiveBtn", "(Z)V", [this](jni::Env&, const std::vector<jni::Value>& args) {
        record("showTarnpixLiveBtn", args[0].asBoolean() ? "shown" : "hidden");
        std::lock_guard<std::mutex> lock(stateMutex_);
        communityButton_ = args[0].asBoolean();
        return none();
    });
}

// A queued text wins, then a terminal line if interactiveText is set, then the prefill. With "Ann"
// prefilled and "Bob" queued, the library gets "Bob" and the terminal is not asked.
void HostServices::onShowEditbox(const std::string& prefill) {
    record("showEditbox", prefill);
    std::string answer = prefill;  // headless and unscripted: the player accepts what was there
    // A flag is needed because a scripted text may be empty or equal to the prefill and must still
    // keep the terminal out.
    bool scripted = false;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (!typedTexts_.empty()) {
            answer = typedTexts_.front();
            typedTexts_.pop_front();
            scripted = true;
        }
    }
    if (!scripted && settings_.interactiveText) {
        std::cout << "text entry [" << prefill << "]: " << std::flush;
        std::string line;
        // This blocks the calling thread, so it runs without the lock. End of input or an empty
        // line keeps the prefill.
        if (std::getline(std::cin, line) && !line.empty()) answer = line;
    }
    queueEvent([answer](jni::Env& env) {
        jni::jstring typed = env.newString(answer);
        Java_com_jni_JNISend_nativeEditboxReceive(&env, nullptr, typed);
        // JNI frees local references when a native method returns to Java; this runs from the
        // driver's loop, so it drops its own.
        env.deleteLocalRef(typed);
    });
}

// --- accessors ---------------------------------------------------------------------------------

std::string HostServices::serverHost() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return serverHost_;
}

int HostServices::serverPort() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return serverPort_;
}

std::string HostServices::clipboard() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return clipboard_;
}

std::vector<std::string> HostServices::webPages() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return webPages_;
}

std::vector<HostServices::Banner> HostServices::banners() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return banners_;
}

std::vector<int> HostServices::lastAchievements() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return achievements_;
}

std::optional<bool> HostServices::pushAccept() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return pushAccept_;
}

std::optional<bool> HostServices::communityButton() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return communityButton_;
}

}  // namespace krvhost
