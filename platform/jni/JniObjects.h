#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jni {

using jint = int32_t;
using jlong = int64_t;
using jboolean = uint8_t;
using jbyte = int8_t;
using jsize = int32_t;

constexpr jboolean JNI_TRUE = 1;
constexpr jboolean JNI_FALSE = 0;

// The objects that cross the host boundary. They are owned by the local-reference table of the
// environment that made them and freed by Env::deleteLocalRef (or when that thread's environment goes).
struct Object {
    virtual ~Object() = default;
};

struct String : Object {
    explicit String(std::string text) : utf8(std::move(text)) {}
    std::string utf8;
};

struct IntArray : Object {
    explicit IntArray(jsize length) : values(static_cast<size_t>(length < 0 ? 0 : length), 0) {}
    std::vector<jint> values;
};

struct ByteArray : Object {
    explicit ByteArray(jsize length) : bytes(static_cast<size_t>(length < 0 ? 0 : length), 0) {}
    std::vector<jbyte> bytes;
};

using jobject = Object*;
using jstring = String*;
using jintArray = IntArray*;
using jbyteArray = ByteArray*;
using jclass = Object*;

}  // namespace jni
