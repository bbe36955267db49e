/*
 * Carries the library's calls over JNI to static methods of one host class, kHostClass. Each
 * wrapper pairs a host method name with its JNI signature and passes both to the helper for its
 * return type: callVoid, callString, callInt or callBoolean. The helper fetches the environment,
 * looks the method up by that pair and makes the call. Only callVoid takes arguments, which arrive
 * as tagged Argument values and are turned into JNI values in list order. Without an environment
 * nothing is sent, and the caller gets an empty optional, 0 or false.
 */
#include "net/JNISend.h"

#include "platform/jni/JniSupport.h"

namespace {

// The host objects made for one call, released when the call returns.
class CallArguments {
  public:
    explicit CallArguments(jni::Env& env) : env_(env) {}
    // A copy would hold the same references and release them a second time in its destructor.
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;
    ~CallArguments() {
        for (jni::jobject object : made_) env_.deleteLocalRef(object);
    }

    // The string is recorded twice: in made_ so that it is released, and in values_ so that it is
    // passed.
    void addText(const std::string& value) {
        jni::jstring string = env_.newString(value);
        made_.push_back(string);
        values_.push_back(jni::Value::ofString(string));
    }
    // Integers and booleans travel by value, so they leave nothing in made_ to release.
    void addInt(int value) { values_.push_back(jni::Value::ofInt(value)); }
    void addBoolean(bool value) { values_.push_back(jni::Value::ofBoolean(value)); }
    // The elements are copied into a new host array, so the host never sees the vector's own
    // memory. An empty list becomes an array of length 0, not null.
    void addIntList(const std::vector<int>& list) {
        const auto length = static_cast<jni::jsize>(list.size());
        jni::jintArray array = env_.newIntArray(length);
        env_.setIntArrayRegion(array, 0, length, list.data());
        made_.push_back(array);
        values_.push_back(jni::Value::ofIntArray(array));
    }
    const std::vector<jni::Value>& values() const { return values_; }

  private:
    jni::Env& env_;
    std::vector<jni::jobject> made_;
    // Kept in the order of the add calls, which has to be the parameter order of the signature.
    std::vector<jni::Value> values_;
};

}  // namespace

// Nothing checks the arguments against the signature: their number, kinds and order must agree
// with it. Returns silently when there is no environment or the method isn't found.
void JNISend::callVoid(const char* name, const char* signature, const std::vector<Argument>& arguments) {
    // A JNI environment belongs to one thread, so it is fetched for every call and not kept.
    jni::Env* env = jni::JniSupport::getEnv();
    if (!env) return;
    const jni::MethodId method = env->getStaticMethodID(kHostClass, name, signature);
    if (!method) return;
    CallArguments call(*env);
    for (const Argument& argument : arguments) {
        switch (argument.kind) {
            case Argument::Kind::Text:
                call.addText(argument.text);
                break;
            case Argument::Kind::Int:
                call.addInt(argument.number);
                break;
            case Argument::Kind::Boolean:
                // Booleans share the number field with integers; any non-zero value counts as
                // true.
                call.addBoolean(argument.number != 0);
                break;
            case Argument::Kind::IntList:
                call.addIntList(argument.list);
                break;
        }
    }
    // The values refer to objects owned by call, which lives until this function returns, so the
    // references stay valid throughout the host method.
    env->callStaticVoidMethod(method, call.values());
}

// An empty optional means no environment, no such method or no string result. A host string of
// length 0 comes back as an engaged optional holding empty text.
std::optional<std::string> JNISend::callString(const char* name, const char* signature) {
    jni::Env* env = jni::JniSupport::getEnv();
    if (!env) return std::nullopt;
    const jni::MethodId method = env->getStaticMethodID(kHostClass, name, signature);
    if (!method) return std::nullopt;
    jni::jobject result = env->callStaticObjectMethod(method, {});
    // A null result stays null through the cast, so it takes the same path as an object that isn't
    // a string.
    auto* string = dynamic_cast<jni::jstring>(result);
    std::optional<std::string> copy;
    if (string) {
        const char* chars = env->getStringUTFChars(string);
        // The characters are valid only until they are released, hence the copy first; the string
        // reference itself is dropped last.
        copy = std::string(chars);
        env->releaseStringUTFChars(string, chars);
    }
    env->deleteLocalRef(result);
    return copy;
}

// A 0 can be the host's own answer or the lack of an environment; callers can't tell the two
// apart.
int JNISend::callInt(const char* name, const char* signature) {
    jni::Env* env = jni::JniSupport::getEnv();
    if (!env) return 0;
    return env->callStaticIntMethod(env->getStaticMethodID(kHostClass, name, signature), {});
}

bool JNISend::callBoolean(const char* name, const char* signature) {
    jni::Env* env = jni::JniSupport::getEnv();
    if (!env) return false;
    return env->callStaticBooleanMethod(env->getStaticMethodID(kHostClass, name, signature), {});
}

// The signature reads as two strings, two ints (II) and a void return (V). Swapping requestId and
// replyTag would still match it, so their order must be kept by hand.
void JNISend::sendHttps(const std::string& path, const std::string& body, int requestId, int replyTag) {
    callVoid("sendHttps", "(Ljava/lang/String;Ljava/lang/String;II)V",
             {text(path), text(body), integer(requestId), integer(replyTag)});
}

void JNISend::setServer(const std::string& host, int port) {
    callVoid("setServer", "(Ljava/lang/String;I)V", {text(host), integer(port)});
}

void JNISend::facebookConnect() {
    callVoid("facebookConnect", "()V", {});
}

// All six parameters are strings, so a mix-up in their order would pass both the compiler and the
// method lookup.
void JNISend::facebookFeed(const std::string& first, const std::string& name, const std::string& description,
                           const std::string& caption, const std::string& link, const std::string& picture) {
    callVoid("facebookFeed",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
             "Ljava/lang/String;)V",
             {text(first), text(name), text(description), text(caption), text(link), text(picture)});
}

void JNISend::facebookRequest(const std::string& message) {
    // The host's request dialog refuses an empty message.
    callVoid("facebookRequest", "(Ljava/lang/String;)V", {text(message.empty() ? " " : message)});
}

void JNISend::facebookLogout() {
    callVoid("facebookLogout", "()V", {});
}

void JNISend::showWeb(const std::string& url) {
    callVoid("showWeb", "(Ljava/lang/String;)V", {text(url)});
}

std::optional<std::string> JNISend::getCountryCode() {
    return callString("getCountryCode", "()Ljava/lang/String;");
}

std::optional<std::string> JNISend::getVersion() {
    return callString("getVersion", "()Ljava/lang/String;");
}

std::optional<std::string> JNISend::getUUID() {
    return callString("getUUID", "()Ljava/lang/String;");
}

void JNISend::showNewsBanner(int kind, int value) {
    callVoid("showNewsBanner", "(II)V", {integer(kind), integer(value)});
}

void JNISend::hideNewsBanner(int kind, int value) {
    callVoid("hideNewsBanner", "(II)V", {integer(kind), integer(value)});
}

void JNISend::showMarketReview() {
    callVoid("showMarketReview", "()V", {});
}

void JNISend::copyClipboard(const std::string& value) {
    callVoid("copyClipboard", "(Ljava/lang/String;)V", {text(value)});
}

// Returns no text; the host delivers what was typed through JNIController::editboxReceive.
void JNISend::showEditbox(const std::string& prefill) {
    callVoid("showEditbox", "(Ljava/lang/String;)V", {text(prefill)});
}

void JNISend::setPushAccept(bool on) {
    callVoid("setPushAccept", "(Z)V", {boolean(on)});
}

void JNISend::startCheckFreeGem(const std::string& value) {
    callVoid("startCheckFreeGem", "(Ljava/lang/String;)V", {text(value)});
}

// The outcome isn't returned here but arrives through JNIController::storeResult.
void JNISend::storeBuy(const std::string& productId) {
    callVoid("storeBuy", "(Ljava/lang/String;)V", {text(productId)});
}

void JNISend::storeFinishOrder(const std::string& orderId) {
    callVoid("storeFinishOrder", "(Ljava/lang/String;)V", {text(orderId)});
}

void JNISend::freeGemCall() {
    callVoid("freeGemCall", "()V", {});
}

// Also false when there is no environment, which looks the same as a host that has the wall
// switched off.
bool JNISend::isOfferWallEnabled() {
    return callBoolean("isOfferWallEnabled", "()Z");
}

void JNISend::ndkFinish() {
    callVoid("ndkFinish", "()V", {});
}

void JNISend::userDefaultRemove() {
    callVoid("userDefaultRemove", "()V", {});
}

void JNISend::showTarnpixLiveBtn(bool shown) {
    callVoid("showTarnpixLiveBtn", "(Z)V", {boolean(shown)});
}

// The host method is found by this exact spelling, so the string can change only together with the
// host class. Without an environment the result is 0, which is also one of the store build
// numbers.
int JNISend::getMarketNumver() {
    return callInt("getMarketNumver", "()I");
}

// The signature ([I)V stands for one int array and no return value, so the whole list goes over as
// a single argument.
void JNISend::showAchievement(const std::vector<int>& values) {
    callVoid("showAchievement", "([I)V", {intList(values)});
}

void JNISend::setAchievement(const std::vector<int>& values) {
    callVoid("setAchievement", "([I)V", {intList(values)});
}
