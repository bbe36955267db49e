/*
 * Exercises a JNI layer whose Java side is played by C++ lambdas: a method is registered under
 * class, name and signature, looked up as an id and then called through an Env. Signatures are
 * parsed into value kinds, which decide whether a call may run. Strings, arrays and object results
 * are local references counted by the Env that made them. The registry is shared by the whole
 * process, so the fixture empties it around each test, while each thread has an Env of its own.
 */
#include <thread>

#include <gtest/gtest.h>

#include "platform/jni/JavaVM.h"
#include "platform/jni/JniSupport.h"
#include "platform/jni/MethodRegistry.h"
#include "platform/jni/PlatformLog.h"

namespace {

using jni::Env;
using jni::MethodRegistry;
using jni::Signature;
using jni::Value;
using jni::ValueKind;

class JniLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MethodRegistry::getInstance().reset();
        jni::PlatformLog::setQuiet(true);
    }
    void TearDown() override {
        // Registered lambdas capture locals of the test body by reference, so they must not stay
        // callable after the test.
        MethodRegistry::getInstance().reset();
        jni::PlatformLog::reset();
    }
    // The returned pointer is dereferenced unchecked, so the calling thread must be able to get an
    // environment.
    Env& env() { return *jni::JavaVM::getInstance()->currentThreadEnv(); }
};

TEST(SignatureTest, ReadsTheSignaturesTheLibraryUsesAndRejectsOthers) {
    struct Case {
        const char* text;
        std::vector<ValueKind> arguments;
        ValueKind result;
    };
    const Case good[] = {
        {"()V", {}, ValueKind::Void},
        {"(Ljava/lang/String;Ljava/lang/String;II)V",
         {ValueKind::String, ValueKind::String, ValueKind::Int, ValueKind::Int},
         ValueKind::Void},
        {"()Ljava/lang/String;", {}, ValueKind::String},
        {"(Z)V", {ValueKind::Boolean}, ValueKind::Void},
        {"([I)V", {ValueKind::IntArray}, ValueKind::Void},
        {"()I", {}, ValueKind::Int},
        {"(J[BLjava/lang/Object;)Z",
         {ValueKind::Long, ValueKind::ByteArray, ValueKind::Object},
         ValueKind::Boolean},
    };
    for (const Case& c : good) {
        // For example, "(J[BLjava/lang/Object;)Z" splits into J for long, [B for a byte array and
        // a class name ended by its semicolon, then Z for a boolean result.
        const auto parsed = Signature::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->arguments, c.arguments) << c.text;
        EXPECT_EQ(parsed->result, c.result) << c.text;
    }
    // The bad texts cover missing parentheses, void as an argument, a class name that is
    // unterminated or empty, a missing or doubled result, and type letters that are not supported.
    for (const char* bad :
         {"", "V", "(V)V", "(I", "(Ljava/lang/String)V", "(L;)V", "()", "()VV", "([D)V", "(Q)V"}) {
        EXPECT_FALSE(Signature::parse(bad)) << bad;
    }
}

TEST_F(JniLayerTest, TextAndArraysCrossBothWaysWithBoundsChecks) {
    jni::jstring text = env().newStringUTF("h\xC3\xA9llo");
    const char* chars = env().getStringUTFChars(text);
    EXPECT_STREQ(chars, "h\xC3\xA9llo");
    // The length counts bytes, not letters: the accented letter takes two in UTF-8, so five
    // letters give 6.
    EXPECT_EQ(env().getStringUTFLength(text), 6);
    // Each chars pointer handed out counts as outstanding until it is released with its string.
    EXPECT_EQ(env().outstandingChars(), 1u);
    env().releaseStringUTFChars(text, chars);
    EXPECT_EQ(env().outstandingChars(), 0u);
    EXPECT_EQ(env().newStringUTF(nullptr), nullptr);
    EXPECT_EQ(env().getStringUTFChars(nullptr), nullptr);

    jni::jintArray array = env().newIntArray(4);
    const jni::jint values[] = {7, 8, 9};
    // Start 1 plus length 3 just fits the 4 elements; start 2 would reach 5 and is refused. A
    // refused write changes nothing, so the array reads 0, 7, 8, 9 afterwards.
    EXPECT_TRUE(env().setIntArrayRegion(array, 1, 3, values));
    EXPECT_FALSE(env().setIntArrayRegion(array, 2, 3, values));
    EXPECT_FALSE(env().setIntArrayRegion(array, -1, 1, values));
    jni::jint out[4] = {};
    EXPECT_TRUE(env().getIntArrayRegion(array, 0, 4, out));
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{0, 7, 8, 9}));
    EXPECT_FALSE(env().getIntArrayRegion(array, 4, 1, out));
    EXPECT_EQ(env().newIntArray(-1), nullptr);

    jni::jbyteArray bytes = env().newByteArray(2);
    const jni::jbyte raw[] = {'o', 'k'};
    EXPECT_TRUE(env().setByteArrayRegion(bytes, 0, 2, raw));
    EXPECT_EQ(env().getArrayLength(bytes), 2);

    // Taken while all three references are live and compared as a difference, so other references
    // held by this thread's Env do not matter.
    const size_t before = env().localRefCount();
    env().deleteLocalRef(text);
    env().deleteLocalRef(array);
    env().deleteLocalRef(bytes);
    env().deleteLocalRef(text);  // twice: ignored
    EXPECT_EQ(env().localRefCount(), before - 3);
}

TEST_F(JniLayerTest, CallsRunOnlyWhenMethodKindAndArgumentsFit) {
    int calls = 0;
    ASSERT_TRUE(MethodRegistry::getInstance().registerStatic(
        "com/x/Host", "sum", "(II)I", [&calls](Env&, const std::vector<Value>& args) {
            // Counts real runs of the body, which shows later that refused calls never reached it.
            ++calls;
            return Value::ofInt(args[0].asInt() + args[1].asInt());
        }));
    // The signature lacks its closing parenthesis and result, so registration fails and a later
    // lookup of this name finds nothing.
    EXPECT_FALSE(MethodRegistry::getInstance().registerStatic("com/x/Host", "bad", "(I",
                                                              [](Env&, auto&) { return Value(); }));

    const auto sum = env().getStaticMethodID("com/x/Host", "sum", "(II)I");
    ASSERT_TRUE(sum);
    EXPECT_EQ(env().callStaticIntMethod(sum, {Value::ofInt(2), Value::ofInt(3)}), 5);
    // Another signature, another class or a missing method: nothing found.
    EXPECT_FALSE(env().getStaticMethodID("com/x/Host", "sum", "(I)I"));
    EXPECT_FALSE(env().getStaticMethodID("com/x/Other", "sum", "(II)I"));
    EXPECT_FALSE(env().getStaticMethodID("com/x/Host", "bad", "(I"));

    // The five calls below are each refused: a null id, too few arguments, a boolean where an int
    // belongs, and two calls whose result kind differs from the method's int. Each returns 0,
    // false or null, and the count of runs stays at 1.
    const int refusedBefore = env().refusedCalls();
    EXPECT_EQ(env().callStaticIntMethod(nullptr, {}), 0);
    EXPECT_EQ(env().callStaticIntMethod(sum, {Value::ofInt(2)}), 0);
    EXPECT_EQ(env().callStaticIntMethod(sum, {Value::ofInt(2), Value::ofBoolean(true)}), 0);
    EXPECT_FALSE(env().callStaticBooleanMethod(sum, {Value::ofInt(2), Value::ofInt(3)}));
    EXPECT_EQ(env().callStaticObjectMethod(sum, {Value::ofInt(2), Value::ofInt(3)}), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(env().refusedCalls() - refusedBefore, 5);
}

TEST_F(JniLayerTest, ObjectResultsMadeInAnotherEnvironmentAreNotHandedOut) {
    // A second environment on the same thread; references it creates do not belong to the caller.
    Env foreign;
    MethodRegistry::getInstance().registerStatic(
        "com/x/Host", "own", "()Ljava/lang/String;",
        [](Env& caller, auto&) { return Value::ofString(caller.newString("a")); });
    MethodRegistry::getInstance().registerStatic(
        "com/x/Host", "stray", "()Ljava/lang/String;",
        [&foreign](Env&, auto&) { return Value::ofString(foreign.newString("b")); });
    jni::jobject own = env().callStaticObjectMethod(
        env().getStaticMethodID("com/x/Host", "own", "()Ljava/lang/String;"), {});
    ASSERT_NE(dynamic_cast<jni::jstring>(own), nullptr);
    EXPECT_EQ(dynamic_cast<jni::jstring>(own)->utf8, "a");
    env().deleteLocalRef(own);
    // The method itself is found and fits; only the origin of its result makes the call return
    // null.
    EXPECT_EQ(env().callStaticObjectMethod(
                  env().getStaticMethodID("com/x/Host", "stray", "()Ljava/lang/String;"), {}),
              nullptr);
}

TEST_F(JniLayerTest, EachThreadGetsItsOwnEnvironmentOnceTheLoadHookHandedTheVmOver) {
    // The fixture does not reset this holder, so the test does it to reach the state before a VM
    // was handed over, where no environment is available.
    jni::JniSupport::reset();
    EXPECT_EQ(jni::JniSupport::getEnv(), nullptr);
    jni::JniSupport::setJavaVM(jni::JavaVM::getInstance());
    Env* mine = jni::JniSupport::getEnv();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(jni::JniSupport::getEnv(), mine);
    Env* other = nullptr;
    // The join makes the write to other visible before it is read. That thread has ended by then,
    // so the pointer is only compared, never dereferenced.
    std::thread([&other] { other = jni::JniSupport::getEnv(); }).join();
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, mine);
    // With no place to store the environment the query reports JNI_EDETACHED, even though this
    // thread already has one.
    EXPECT_EQ(jni::JavaVM::getInstance()->getEnv(nullptr, jni::JNI_VERSION_1_4), jni::JNI_EDETACHED);
}

}  // namespace
