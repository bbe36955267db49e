/*
 * Makes strings and arrays for one thread, keeps them in a table keyed by address, and runs the
 * host's registered methods behind a check of kinds. New objects enter the table through adopt;
 * text copies handed out as raw chars are tracked apart in chars_. A static call takes a method
 * found in MethodRegistry, passes through invoke, which compares the wanted result and the
 * arguments with the parsed signature, and ends in a Value accessor that turns a refused call's
 * empty Value into false, 0 or null.
 */
#include "platform/jni/JniEnv.h"

#include <cstring>

#include "platform/jni/PlatformLog.h"

namespace jni {

namespace {

// The length is compared with the room left after start, since start + length could overflow a
// jsize. With size 10 and start 8 the room is 2, so length 3 fails, while start 10 with length 0
// passes.
bool regionInside(size_t size, jsize start, jsize length) {
    if (start < 0 || length < 0) return false;
    return static_cast<size_t>(start) <= size &&
           static_cast<size_t>(length) <= size - static_cast<size_t>(start);
}

bool isObjectKind(ValueKind kind) {
    return kind == ValueKind::String || kind == ValueKind::IntArray || kind == ValueKind::ByteArray ||
           kind == ValueKind::Object;
}

// Equal kinds pass without a look at the object itself. Otherwise just a null can pass, from
// ofObject(nullptr) or an empty Value, and just for an object kind, so an empty Value does not
// pass for an Int.
bool kindAccepts(ValueKind wanted, const Value& value) {
    if (value.kind() == wanted) return true;
    // A null object may stand for any object kind, as in Java.
    return isObjectKind(wanted) && value.asObject() == nullptr &&
           (value.kind() == ValueKind::Object || value.kind() == ValueKind::Void);
}

}  // namespace

Env::~Env() {
    for (const char* chars : chars_) delete[] chars;
}

template <typename T>
T* Env::adopt(std::unique_ptr<T> object) {
    // Taken before the move, which leaves object empty; the raw pointer is both the table key and
    // the handle the caller gets.
    T* raw = object.get();
    localRefs_.emplace(raw, std::move(object));
    return raw;
}

// The pointer serves as a lookup key and is not dereferenced, so an object from another
// environment is simply not found.
bool Env::owns(jobject object) const {
    return object && localRefs_.count(object) != 0;
}

jstring Env::newStringUTF(const char* utf8) {
    if (!utf8) return nullptr;
    return adopt(std::make_unique<String>(std::string(utf8)));
}

jstring Env::newString(const std::string& utf8) {
    return adopt(std::make_unique<String>(utf8));
}

const char* Env::getStringUTFChars(jstring string, jboolean* isCopy) {
    // Set before the null check, so the flag is written even when the result is null.
    if (isCopy) *isCopy = JNI_TRUE;
    if (!string) return nullptr;
    char* copy = new char[string->utf8.size() + 1];
    // The extra byte is the closing zero that c_str() guarantees: "abc" copies 4 bytes.
    std::memcpy(copy, string->utf8.c_str(), string->utf8.size() + 1);
    chars_.insert(copy);
    return copy;
}

void Env::releaseStringUTFChars(jstring, const char* chars) {
    // A null, foreign or already released pointer is not in the set and is ignored, so a second
    // release does not free twice.
    const auto it = chars_.find(chars);
    if (it == chars_.end()) return;
    delete[] * it;
    chars_.erase(it);
}

jsize Env::getStringUTFLength(jstring string) const {
    // Counts UTF-8 bytes, not characters, without the closing zero.
    return string ? static_cast<jsize>(string->utf8.size()) : 0;
}

jintArray Env::newIntArray(jsize length) {
    if (length < 0) return nullptr;
    return adopt(std::make_unique<IntArray>(length));
}

jbyteArray Env::newByteArray(jsize length) {
    if (length < 0) return nullptr;
    return adopt(std::make_unique<ByteArray>(length));
}

jsize Env::getArrayLength(jobject array) const {
    // The type is found at run time; null, a string or a plain object fails both casts and gives
    // 0.
    if (auto* ints = dynamic_cast<IntArray*>(array)) return static_cast<jsize>(ints->values.size());
    if (auto* bytes = dynamic_cast<ByteArray*>(array)) return static_cast<jsize>(bytes->bytes.size());
    return 0;
}

bool Env::setIntArrayRegion(jintArray array, jsize start, jsize length, const jint* values) {
    // A null source is accepted for length 0, where nothing is read.
    if (!array || !regionInside(array->values.size(), start, length) || (length > 0 && !values)) return false;
    std::copy(values, values + length, array->values.begin() + start);
    return true;
}

bool Env::getIntArrayRegion(jintArray array, jsize start, jsize length, jint* out) const {
    if (!array || !regionInside(array->values.size(), start, length) || (length > 0 && !out)) return false;
    std::copy(array->values.begin() + start, array->values.begin() + start + length, out);
    return true;
}

bool Env::setByteArrayRegion(jbyteArray array, jsize start, jsize length, const jbyte* values) {
    if (!array || !regionInside(array->bytes.size(), start, length) || (length > 0 && !values)) return false;
    std::copy(values, values + length, array->bytes.begin() + start);
    return true;
}

bool Env::getByteArrayRegion(jbyteArray array, jsize start, jsize length, jbyte* out) const {
    if (!array || !regionInside(array->bytes.size(), start, length) || (length > 0 && !out)) return false;
    std::copy(array->bytes.begin() + start, array->bytes.begin() + start + length, out);
    return true;
}

void Env::deleteLocalRef(jobject object) {
    if (object) localRefs_.erase(object);
}

MethodId Env::getStaticMethodID(const std::string& className, const std::string& name,
                                const std::string& signature) const {
    return MethodRegistry::getInstance().find(className, name, signature);
}

bool Env::argumentsMatch(const Signature& signature, const std::vector<Value>& arguments) const {
    if (signature.arguments.size() != arguments.size()) return false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!kindAccepts(signature.arguments[i], arguments[i])) return false;
    }
    return true;
}

Value Env::invoke(const MethodId& method, ValueKind wantedResult, const std::vector<Value>& arguments) {
    if (!method) {
        // Counted but not logged, as there is no method to take a name from.
        ++refusedCalls_;
        return Value();
    }
    // A caller asking for Object also accepts strings and arrays; other kinds must match exactly,
    // so an Int method called as Long is refused.
    const bool resultFits = method->signature.result == wantedResult ||
                            (wantedResult == ValueKind::Object && isObjectKind(method->signature.result));
    if (!resultFits || !argumentsMatch(method->signature, arguments)) {
        ++refusedCalls_;
        PlatformLog::write("jni: refused call of " + method->className + "." + method->name +
                           method->signatureText + " (arguments or result do not fit)");
        return Value();
    }
    // The body's own answer is not compared with the signature; the scalar accessors handle a
    // wrong kind, so an ofLong answer to an Int call reads as 0.
    return method->body(*this, arguments);
}

void Env::callStaticVoidMethod(const MethodId& method, const std::vector<Value>& arguments) {
    invoke(method, ValueKind::Void, arguments);
}

bool Env::callStaticBooleanMethod(const MethodId& method, const std::vector<Value>& arguments) {
    return invoke(method, ValueKind::Boolean, arguments).asBoolean();
}

jint Env::callStaticIntMethod(const MethodId& method, const std::vector<Value>& arguments) {
    return invoke(method, ValueKind::Int, arguments).asInt();
}

jlong Env::callStaticLongMethod(const MethodId& method, const std::vector<Value>& arguments) {
    return invoke(method, ValueKind::Long, arguments).asLong();
}

jobject Env::callStaticObjectMethod(const MethodId& method, const std::vector<Value>& arguments) {
    const Value result = invoke(method, ValueKind::Object, arguments);
    jobject object = result.asObject();
    // A host answer made in another environment is not ours to hand out.
    return owns(object) ? object : nullptr;
}

}  // namespace jni
