#pragma once

#include <atomic>

#include "platform/jni/JavaVM.h"

namespace jni {

// The library's hold on the virtual machine: set by the load hook, read by every host call.
class JniSupport {
  public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // This thread's environment, or null before the load hook ran.
    static Env* getEnv();
    static void reset();

  private:
    static std::atomic<JavaVM*>& vm();
};

}  // namespace jni
