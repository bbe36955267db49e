/*
 * Declares the library's JNI functions so that native host code can call them directly, without a
 * Java class in between. The names follow JNI's Java_package_class_method pattern and have C
 * linkage, so they must match the definitions letter for letter. C linkage leaves the parameters
 * out of the symbol: if a signature here drifts from its definition, the program can still link
 * and then pass wrong arguments.
 */
#pragma once

// The library's exported entry points as the host sees them (the host's "native" declarations).

#include "platform/jni/JavaVM.h"

extern "C" {
// In JNI this is the load hook, run before the library's native methods are used; it returns the
// JNI version the library needs.
jni::jint JNI_OnLoad(jni::JavaVM* vm, void* reserved);
void Java_com_g2d_lib_G2DRenderer_nativeInit(jni::Env* env, jni::jobject thiz, jni::jint width,
                                             jni::jint height);
void Java_com_jni_JNISend_nativeReceiveHttps(jni::Env* env, jni::jobject thiz, jni::jstring data,
                                             jni::jint id, jni::jint flag);
void Java_com_jni_JNISend_nativeFacebookConnectReceive(jni::Env* env, jni::jobject thiz, jni::jstring id,
                                                       jni::jstring name);
void Java_com_jni_JNISend_nativeFacebookFeedReceive(jni::Env* env, jni::jobject thiz, jni::jboolean posted);
void Java_com_jni_JNISend_nativeIsFacebookLikeReceive(jni::Env* env, jni::jobject thiz, jni::jboolean liked);
void Java_com_jni_JNISend_nativeFacebookRequestReceive(jni::Env* env, jni::jobject thiz, jni::jstring ids);
void Java_com_jni_JNISend_nativeFacebookPermissionReceive(jni::Env* env, jni::jobject thiz,
                                                          jni::jboolean granted);
// Takes a jstring, whereas the activity's own text entry below takes a byte array and a kind.
void Java_com_jni_JNISend_nativeEditboxReceive(jni::Env* env, jni::jobject thiz, jni::jstring text);
void Java_com_jni_JNISend_nativeFreeGemEnd(jni::Env* env, jni::jobject thiz, jni::jint gems);
// The three strings share one type, so the compiler won't notice swapped arguments: keep the order
// product, order, receipt.
void Java_com_jni_JNISend_nativeStoreResult(jni::Env* env, jni::jobject thiz, jni::jint status,
                                            jni::jstring productId, jni::jstring orderId,
                                            jni::jstring receipt);
void Java_com_jni_JNISend_nativeOnResume(jni::Env* env, jni::jobject thiz);
// The token is a jstring here but a jbyteArray in nativePushToken, so the two entries are not
// interchangeable.
void Java_com_jni_JNISend_nativeConfirmGCM(jni::Env* env, jni::jobject thiz, jni::jstring token);
// The host activity's own entry for the push token it registered.
void Java_com_jni_GameActivity_nativePushToken(jni::Env* env, jni::jobject thiz, jni::jbyteArray token);
// The host activity's entry for text its own text field confirmed (kind 0 nickname, 1 friend code).
void Java_com_jni_GameActivity_nativeConfirmText(jni::Env* env, jni::jobject thiz, jni::jbyteArray text,
                                                 jni::jint kind);
// Hands back a jstring, which under JNI rules is a local reference belonging to the calling
// thread.
jni::jstring Java_com_jni_JNISend_nativeGetLocalization(jni::Env* env, jni::jobject thiz, jni::jstring group,
                                                        jni::jstring key);
jni::jint Java_com_jni_JNISend_nativeGetStaminaTime(jni::Env* env, jni::jobject thiz);
jni::jint Java_com_jni_JNISend_nativeGetHellbossTime(jni::Env* env, jni::jobject thiz);
void Java_com_jni_JNISend_nativeIsLowMemory(jni::Env* env, jni::jobject thiz, jni::jboolean low);
void Java_com_jni_JNISend_nativeBackKey(jni::Env* env, jni::jobject thiz);
void Java_com_jni_JNISend_nativeExit(jni::Env* env, jni::jobject thiz);
void Java_com_jni_JNISend_nativeGameServiceAchievementAllComplete(jni::Env* env, jni::jobject thiz);
}
