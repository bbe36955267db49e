/*
 * Serves one process-wide machine object and one thread_local environment per thread; the caller
 * frees neither pointer.
 */
#include "platform/jni/JavaVM.h"

namespace jni {

JavaVM* JavaVM::getInstance() {
    static JavaVM vm;
    return &vm;
}

Env* JavaVM::currentThreadEnv() {
    thread_local Env env;
    return &env;
}

jint JavaVM::getEnv(Env** env, jint) {
    if (!env) return JNI_EDETACHED;
    *env = currentThreadEnv();
    return JNI_OK;
}

}  // namespace jni
