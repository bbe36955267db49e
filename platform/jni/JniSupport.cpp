/*
 * Keeps the machine pointer in one atomic that starts out null.
 */
#include "platform/jni/JniSupport.h"

namespace jni {

std::atomic<JavaVM*>& JniSupport::vm() {
    static std::atomic<JavaVM*> current{nullptr};
    return current;
}

void JniSupport::setJavaVM(JavaVM* javaVM) {
    vm().store(javaVM);
}

JavaVM* JniSupport::getJavaVM() {
    return vm().load();
}

Env* JniSupport::getEnv() {
    // Loaded once, so a reset on another thread cannot null it between the check and the call.
    JavaVM* javaVM = vm().load();
    if (!javaVM) return nullptr;
    Env* env = nullptr;
    return javaVM->getEnv(&env, JNI_VERSION_1_4) == JNI_OK ? env : nullptr;
}

void JniSupport::reset() {
    vm().store(nullptr);
}

}  // namespace jni
