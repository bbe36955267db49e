#pragma once

#include "platform/jni/JniEnv.h"

namespace jni {

constexpr jint JNI_VERSION_1_4 = 0x00010004;
constexpr jint JNI_OK = 0;
constexpr jint JNI_EDETACHED = -2;

// The virtual machine the host hands to the library's load hook. Every thread that asks gets an
// environment of its own, made on first use and freed when the thread ends.
class JavaVM {
  public:
    static JavaVM* getInstance();

    // Gives this thread's environment; JNI_OK, or JNI_EDETACHED when env is null.
    jint getEnv(Env** env, jint version);
    Env* currentThreadEnv();
};

}  // namespace jni
