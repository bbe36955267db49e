#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/jni/JniValue.h"
#include "platform/jni/MethodRegistry.h"

namespace jni {

// The environment of one thread: makes and frees the objects that cross the boundary and calls the
// host's static methods. Not shared between threads (JavaVM::getEnv gives each thread its own).
class Env {
  public:
    Env() = default;
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;
    ~Env();

    // --- text ------------------------------------------------------------
    // Null for a null text.
    jstring newStringUTF(const char* utf8);
    jstring newString(const std::string& utf8);
    // A copy of the text, ending in a zero byte, valid until released; null for a null string.
    const char* getStringUTFChars(jstring string, jboolean* isCopy = nullptr);
    void releaseStringUTFChars(jstring string, const char* chars);
    jsize getStringUTFLength(jstring string) const;

    // --- arrays ----------------------------------------------------------
    // Null for a negative length.
    jintArray newIntArray(jsize length);
    jbyteArray newByteArray(jsize length);
    jsize getArrayLength(jobject array) const;
    // Region copies fail (false, nothing copied) when any part of the region lies outside the array.
    bool setIntArrayRegion(jintArray array, jsize start, jsize length, const jint* values);
    bool getIntArrayRegion(jintArray array, jsize start, jsize length, jint* out) const;
    bool setByteArrayRegion(jbyteArray array, jsize start, jsize length, const jbyte* values);
    bool getByteArrayRegion(jbyteArray array, jsize start, jsize length, jbyte* out) const;

    // --- references -------------------------------------------------------
    // Frees an object this environment made; an unknown or null object is ignored.
    void deleteLocalRef(jobject object);
    size_t localRefCount() const { return localRefs_.size(); }
    size_t outstandingChars() const { return chars_.size(); }

    // --- static methods ----------------------------------------------------
    // Null when the host has no such method.
    MethodId getStaticMethodID(const std::string& className, const std::string& name,
                               const std::string& signature) const;
    // Each call runs the method only when the method exists, returns the asked kind and the arguments
    // match its signature; otherwise nothing runs and the result is false, 0 or null.
    void callStaticVoidMethod(const MethodId& method, const std::vector<Value>& arguments);
    bool callStaticBooleanMethod(const MethodId& method, const std::vector<Value>& arguments);
    jint callStaticIntMethod(const MethodId& method, const std::vector<Value>& arguments);
    jlong callStaticLongMethod(const MethodId& method, const std::vector<Value>& arguments);
    jobject callStaticObjectMethod(const MethodId& method, const std::vector<Value>& arguments);
    // Counts the calls refused for a missing method or a mismatch (for tests and diagnostics).
    int refusedCalls() const { return refusedCalls_; }

  private:
    template <typename T>
    T* adopt(std::unique_ptr<T> object);
    bool owns(jobject object) const;
    Value invoke(const MethodId& method, ValueKind wantedResult, const std::vector<Value>& arguments);
    bool argumentsMatch(const Signature& signature, const std::vector<Value>& arguments) const;

    std::unordered_map<Object*, std::unique_ptr<Object>> localRefs_;
    std::set<const char*> chars_;
    int refusedCalls_ = 0;
};

}  // namespace jni
