// The library's exported entry points: the load hook, the renderer start and the native methods of
// the host class com.jni.JNISend. Entries that change the game's state hand their work to the game
// thread through JNIController; queries answer on the caller's thread.

#include <algorithm>
#include <optional>
#include <string>

#include "net/JNIController.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/jni/JavaVM.h"
#include "platform/jni/JniSupport.h"
#include "ui/ZRLog.h"

using jni::Env;
using jni::jboolean;
using jni::jint;
using jni::jobject;
using jni::jstring;

namespace {

constexpr jni::jsize kPushTokenLimit = 511;
// One byte past the 63 the game keeps, so its cut can tell whether a letter runs on past them.
constexpr jni::jsize kConfirmTextRead = 64;

// Writes "JNI_<name> >>" on entry and "JNI_<name> <<" on exit.
class EntryTrace {
  public:
    explicit EntryTrace(const char* name) : name_(name) { ZRLog::log("JNI_" + name_ + " >>"); }
    ~EntryTrace() { ZRLog::log("JNI_" + name_ + " <<"); }
    EntryTrace(const EntryTrace&) = delete;
    EntryTrace& operator=(const EntryTrace&) = delete;

  private:
    std::string name_;
};

// A copy of the host's text, released before the entry returns; nothing for a null string.
std::optional<std::string> readText(Env* env, jstring string) {
    if (!env || !string) return std::nullopt;
    const char* chars = env->getStringUTFChars(string);
    if (!chars) return std::nullopt;
    std::string copy(chars);
    env->releaseStringUTFChars(string, chars);
    return copy;
}

JNIController* bridge() {
    return JNIController::sharedJNIcontroller();
}

// The host's bytes as text, at most limit bytes; empty for a null or unreadable array.
std::string readBytes(Env* env, jni::jbyteArray bytes, jni::jsize limit) {
    if (!env || !bytes) return {};
    const jni::jsize length = std::min(env->getArrayLength(bytes), limit);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    if (!env->getByteArrayRegion(bytes, 0, length, reinterpret_cast<jni::jbyte*>(text.data()))) return {};
    return text;
}

void startWithoutApplication(int width, int height);

}  // namespace

extern "C" {

// The host activity's push token (a byte array): kept under "GCMPuchToken" on the game thread.
void Java_com_jni_GameActivity_nativePushToken(Env* env, jobject, jni::jbyteArray token) {
    EntryTrace trace("nativePushToken");
    std::string text = readBytes(env, token, kPushTokenLimit);
    bridge()->postToGameThread([text = std::move(text)] {
        g2d::UserDefault* settings = g2d::UserDefault::getInstance();
        settings->setStringForKey("GCMPuchToken", text);
        settings->flush();
    });
}

// The activity's own text field (a byte array) and what it was for, handed to the game thread, whose
// hook keeps at most 63 bytes of it; an empty text does nothing.
void Java_com_jni_GameActivity_nativeConfirmText(Env* env, jobject, jni::jbyteArray bytes, jint kind) {
    EntryTrace trace("nativeConfirmText");
    std::string text = readBytes(env, bytes, kConfirmTextRead);
    if (text.empty()) return;
    bridge()->postToGameThread([text = std::move(text), kind] {
        if (auto confirm = bridge()->hooks().confirmText) confirm(text, kind);
    });
}

jint JNI_OnLoad(jni::JavaVM* vm, void* /*reserved*/) {
    jni::JniSupport::setJavaVM(vm);
    return jni::JNI_VERSION_1_4;
}

void Java_com_g2d_lib_G2DRenderer_nativeInit(Env*, jobject, jint width, jint height) {
    // A surface made again after a pause reloads nothing.
    if (!bridge()->markRendererStarted()) return;
    g2d::Director* director = g2d::Director::getInstance();
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    bridge()->attachToFrameLoop();
    if (auto start = bridge()->hooks().rendererStart) {
        start(width, height);
    } else {
        startWithoutApplication(width, height);
    }
}

void Java_com_jni_JNISend_nativeReceiveHttps(Env* env, jobject, jstring data, jint id, jint flag) {
    EntryTrace trace("nativeReceiveHttps");
    const std::string text = readText(env, data).value_or("");
    bridge()->receiveHttps(text.c_str(), id, flag);
}

void Java_com_jni_JNISend_nativeFacebookConnectReceive(Env* env, jobject, jstring id, jstring name) {
    EntryTrace trace("nativeFacebookConnectReceive");
    bridge()->facebookConnectReceive(readText(env, id).value_or(""), readText(env, name).value_or(""));
}

void Java_com_jni_JNISend_nativeFacebookFeedReceive(Env*, jobject, jboolean posted) {
    EntryTrace trace("nativeFacebookFeedReceive");
    bridge()->facebookFeedReceive(posted != 0);
}

void Java_com_jni_JNISend_nativeIsFacebookLikeReceive(Env*, jobject, jboolean liked) {
    EntryTrace trace("nativeIsFacebookLikeReceive");
    bridge()->facebookLikeReceive(liked != 0);
}

void Java_com_jni_JNISend_nativeFacebookRequestReceive(Env* env, jobject, jstring ids) {
    EntryTrace trace("nativeFacebookRequestReceive");
    bridge()->facebookRequestReceive(readText(env, ids).value_or(""));
}

void Java_com_jni_JNISend_nativeFacebookPermissionReceive(Env*, jobject, jboolean granted) {
    EntryTrace trace("nativeFacebookPermissionReceive");
    bridge()->facebookPermissionReceive(granted != 0);
}

void Java_com_jni_JNISend_nativeEditboxReceive(Env* env, jobject, jstring text) {
    EntryTrace trace("nativeEditboxReceive");
    const std::optional<std::string> copy = readText(env, text);
    bridge()->editboxReceive(copy ? copy->c_str() : nullptr);
}

void Java_com_jni_JNISend_nativeFreeGemEnd(Env*, jobject, jint gems) {
    EntryTrace trace("nativeFreeGemEnd");
    bridge()->freeGemEnd(gems);
}

void Java_com_jni_JNISend_nativeStoreResult(Env* env, jobject, jint status, jstring productId,
                                            jstring orderId, jstring receipt) {
    EntryTrace trace("nativeStoreResult");
    bridge()->storeResult(status, readText(env, productId).value_or(""), readText(env, orderId).value_or(""),
                          readText(env, receipt).value_or(""));
}

void Java_com_jni_JNISend_nativeOnResume(Env*, jobject) {
    EntryTrace trace("nativeOnResume");
    bridge()->onResume();
}

void Java_com_jni_JNISend_nativeConfirmGCM(Env* env, jobject, jstring token) {
    EntryTrace trace("nativeConfirmGCM");
    bridge()->confirmPushToken(readText(env, token).value_or(""));
}

jstring Java_com_jni_JNISend_nativeGetLocalization(Env* env, jobject, jstring group, jstring key) {
    EntryTrace trace("nativeGetLocalization");
    if (!env) return nullptr;
    const std::string text =
        bridge()->getLocalization(readText(env, group).value_or(""), readText(env, key).value_or(""));
    return env->newString(text);
}

jint Java_com_jni_JNISend_nativeGetStaminaTime(Env*, jobject) {
    EntryTrace trace("nativeGetStaminaTime");
    return bridge()->getStaminaTime();
}

jint Java_com_jni_JNISend_nativeGetHellbossTime(Env*, jobject) {
    EntryTrace trace("nativeGetHellbossTime");
    return bridge()->getHellbossTime();
}

void Java_com_jni_JNISend_nativeIsLowMemory(Env*, jobject, jboolean low) {
    EntryTrace trace("nativeIsLowMemory");
    bridge()->isLowMemory(low != 0);
}

void Java_com_jni_JNISend_nativeBackKey(Env*, jobject) {
    EntryTrace trace("nativeBackKey");
    bridge()->backKey();
}

void Java_com_jni_JNISend_nativeExit(Env*, jobject) {
    EntryTrace trace("nativeExit");
    bridge()->gameExit();
}

void Java_com_jni_JNISend_nativeGameServiceAchievementAllComplete(Env*, jobject) {
    EntryTrace trace("nativeGameServiceAchievementAllComplete");
}

}  // extern "C"

namespace {

// Until the application object is plugged in: the engine runs an empty scene at 30 frames a second.
void startWithoutApplication(int width, int height) {
    ZRLog::log("renderer start %dx%d without an application", width, height);
    g2d::Director* director = g2d::Director::getInstance();
    director->setAnimationInterval(1.0 / 30);
    director->runWithScene(g2d::Scene::create());
}

}  // namespace
