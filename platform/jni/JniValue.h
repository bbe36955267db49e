#pragma once

#include <variant>

#include "platform/jni/JniObjects.h"

namespace jni {

// The kinds a signature text can name; arrays are kept apart from plain objects so a call can be
// checked against its signature before anything runs.
enum class ValueKind { Void, Boolean, Int, Long, String, IntArray, ByteArray, Object };

// One argument or result of a host call, tagged with its kind.
class Value {
  public:
    Value() = default;
    static Value ofBoolean(bool b) { return Value(ValueKind::Boolean, Payload(b ? JNI_TRUE : JNI_FALSE)); }
    static Value ofInt(jint i) { return Value(ValueKind::Int, Payload(i)); }
    static Value ofLong(jlong l) { return Value(ValueKind::Long, Payload(l)); }
    static Value ofString(jstring s) { return Value(ValueKind::String, Payload(static_cast<jobject>(s))); }
    static Value ofIntArray(jintArray a) {
        return Value(ValueKind::IntArray, Payload(static_cast<jobject>(a)));
    }
    static Value ofByteArray(jbyteArray a) {
        return Value(ValueKind::ByteArray, Payload(static_cast<jobject>(a)));
    }
    static Value ofObject(jobject o) { return Value(ValueKind::Object, Payload(o)); }

    ValueKind kind() const { return kind_; }
    bool asBoolean() const { return kind_ == ValueKind::Boolean && std::get<jboolean>(payload_) != 0; }
    jint asInt() const { return kind_ == ValueKind::Int ? std::get<jint>(payload_) : 0; }
    jlong asLong() const { return kind_ == ValueKind::Long ? std::get<jlong>(payload_) : 0; }
    jobject asObject() const {
        return std::holds_alternative<jobject>(payload_) ? std::get<jobject>(payload_) : nullptr;
    }
    // Null when the value is of another kind or the object is of another type.
    jstring asString() const {
        return kind_ == ValueKind::String ? dynamic_cast<jstring>(asObject()) : nullptr;
    }
    jintArray asIntArray() const {
        return kind_ == ValueKind::IntArray ? dynamic_cast<jintArray>(asObject()) : nullptr;
    }
    jbyteArray asByteArray() const {
        return kind_ == ValueKind::ByteArray ? dynamic_cast<jbyteArray>(asObject()) : nullptr;
    }

  private:
    using Payload = std::variant<std::monostate, jboolean, jint, jlong, jobject>;
    Value(ValueKind kind, Payload payload) : kind_(kind), payload_(payload) {}

    ValueKind kind_ = ValueKind::Void;
    Payload payload_;
};

}  // namespace jni
