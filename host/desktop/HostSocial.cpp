// The desktop host's social network: connect, feed posts, friend invitations and the page like are
// answered as the script or the settings chose: done, cancelled by the player, or refused.
#include "host/desktop/HostServices.h"
#include "host/desktop/NativeEntries.h"

namespace krvhost {

namespace {

constexpr const char* kSuccess = "success";
// These codes take the place of the player's name when connecting does not succeed: "-1" for
// "cancel", "-2" for "fail".
constexpr const char* kCancelledCode = "-1";
constexpr const char* kRefusedCode = "-2";
constexpr const char* kDesktopUser = "Desktop Player";

jni::Value none() {
    return jni::Value();
}

}  // namespace

// The constructor and setSocialAnswer both check against this, so socialAnswer_ holds one of these
// three words and the answer methods need no branch for others.
bool HostServices::isSocialAnswer(const std::string& answer) {
    return answer == kSuccess || answer == "cancel" || answer == "fail";
}

bool HostServices::setSocialAnswer(const std::string& answer) {
    // An unknown word leaves the earlier answer in force.
    if (!isSocialAnswer(answer)) return false;
    std::lock_guard<std::mutex> lock(stateMutex_);
    socialAnswer_ = answer;
    return true;
}

// Takes stateMutex_, so the answer methods call it before they lock anything themselves.
std::string HostServices::socialAnswer() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return socialAnswer_;
}

std::vector<std::string> HostServices::feedsPosted() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return feedsPosted_;
}

void HostServices::registerSocial() {
    add("facebookConnect", "()V", [this](jni::Env&, const std::vector<jni::Value>&) {
        record("facebookConnect", socialAnswer());
        answerConnect();
        return none();
    });
    add("facebookFeed",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
        "Ljava/lang/String;)V",
        [this](jni::Env& env, const std::vector<jni::Value>& args) {
            // Of the six strings, args[1] goes to the log and args[3] becomes the entry in
            // feedsPosted().
            record("facebookFeed", text(env, args[1]));
            answerFeed(text(env, args[3]));
            return none();
        });
    add("facebookRequest", "(Ljava/lang/String;)V",
        [this](jni::Env& env, const std::vector<jni::Value>& args) {
            record("facebookRequest", text(env, args[0]));
            answerInvite();
            return none();
        });
    add("facebookLogout", "()V", [this](jni::Env&, const std::vector<jni::Value>&) {
        // Logging out is only logged; no event follows.
        record("facebookLogout");
        return none();
    });
}

// Linked: an id of this device and the player's name; otherwise the failure code in the name.
void HostServices::answerConnect() {
    // Read once, so id and name agree even if setSocialAnswer runs meanwhile. With the default
    // device id, "success" gives "desk-fb-desktop-0001" and "Desktop Player", while "fail" gives
    // an empty id and "-2".
    const std::string answer = socialAnswer();
    const std::string id = answer == kSuccess ? "desk-fb-" + settings_.deviceId : "";
    const std::string name =
        answer == kSuccess ? kDesktopUser : (answer == "fail" ? kRefusedCode : kCancelledCode);
    // The outcome is captured by value and so fixed at the time of the call; changing the answer
    // before delivery does not affect it.
    queueEvent([id, name](jni::Env& env) {
        jni::jstring idText = env.newString(id);
        jni::jstring nameText = env.newString(name);
        Java_com_jni_JNISend_nativeFacebookConnectReceive(&env, nullptr, idText, nameText);
        env.deleteLocalRef(idText);
        env.deleteLocalRef(nameText);
    });
}

void HostServices::answerFeed(const std::string& description) {
    const bool posted = socialAnswer() == kSuccess;
    if (posted) {
        // The lock covers just the push, since queueEvent locks again. The post is listed at once,
        // before the library hears of it.
        std::lock_guard<std::mutex> lock(stateMutex_);
        feedsPosted_.push_back(description);
    }
    queueEvent([posted](jni::Env& env) {
        Java_com_jni_JNISend_nativeFacebookFeedReceive(&env, nullptr,
                                                       posted ? jni::JNI_TRUE : jni::JNI_FALSE);
    });
}

void HostServices::answerInvite() {
    // The ids travel as one comma-separated string. "cancel" and "fail" both send it empty, so the
    // library sees no difference between them.
    const std::string ids = socialAnswer() == kSuccess ? settings_.invitedFriends : "";
    queueEvent([ids](jni::Env& env) {
        jni::jstring idsText = env.newString(ids);
        Java_com_jni_JNISend_nativeFacebookRequestReceive(&env, nullptr, idsText);
        env.deleteLocalRef(idsText);
    });
}

// Reached from showWeb when the configured page is opened. Anything but "success" is reported as
// JNI_FALSE.
void HostServices::answerLike() {
    const bool liked = socialAnswer() == kSuccess;
    queueEvent([liked](jni::Env& env) {
        Java_com_jni_JNISend_nativeIsFacebookLikeReceive(&env, nullptr,
                                                         liked ? jni::JNI_TRUE : jni::JNI_FALSE);
    });
}

}  // namespace krvhost
