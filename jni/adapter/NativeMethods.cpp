// The library's load entry and the natives of org.sudsy.Native, by their standard JNI names.
// Every one of them forwards to the C entries in jni/NativeEntries.h.
#include <jni.h>

#include <memory>
#include <string>

#include "bridge/PlatformBridge.h"
#include "engine/base/Log.h"
#include "jni/NativeEntries.h"
#include "jni/adapter/Guarded.h"
#include "jni/adapter/JavaHost.h"
#include "jni/adapter/JavaText.h"

#ifndef SUDSY_JNI_HOST_CLASS
#define SUDSY_JNI_HOST_CLASS "org.sudsy.Host"
#endif

namespace {
std::unique_ptr<JavaHost> host;
}

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    return guarded("JNI_OnLoad", JNI_ERR, [&] {
        Sudsy_onLoad(vm);
        host = std::make_unique<JavaHost>(vm);
        // Looked up here, once: on a phone, FindClass on a later thread may not see the app's
        // classes, and a missing host is not worth a lookup per message.
        host->bind(env, SUDSY_JNI_HOST_CLASS);
        // The phone's log shows the game's warnings and errors: stderr goes nowhere there.
        engine::Log::setHostLog([](const std::string& line) { host->log(line); });
        return JNI_VERSION_1_4;
    });
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (!host || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return;
    guarded("JNI_OnUnload", [&] {
        Sudsy_setHostReceive(nullptr, nullptr);
        engine::Log::setHostLog({});
        host->unbind(env);
        host.reset();
    });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_setFolders(JNIEnv* env, jclass, jstring resources, jstring writable) {
    guarded("setFolders", [&] {
        std::string r = resources ? JavaText::toUtf8(env, resources) : "";
        std::string w = writable ? JavaText::toUtf8(env, writable) : "";
        Sudsy_setFolders(r.c_str(), w.c_str());
    });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_setLanguage(JNIEnv* env, jclass, jstring tags) {
    guarded("setLanguage", [&] {
        std::string t = tags ? JavaText::toUtf8(env, tags) : "";
        Sudsy_setLanguage(t.c_str());
    });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_surfaceCreated(JNIEnv*, jclass, jint width, jint height) {
    guarded("surfaceCreated", [&] {
        // Again with every surface: a shutdown forgets the host's receive.
        Sudsy_setHostReceive(JavaHost::receive, host.get());
        Sudsy_surfaceCreated(width, height);
    });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_frame(JNIEnv*, jclass, jfloat seconds) {
    guarded("frame", [&] { Sudsy_frame(seconds); });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_touchDown(JNIEnv*, jclass, jfloat x, jfloat y) {
    guarded("touchDown", [&] { Sudsy_touchDown(x, y); });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_touchMove(JNIEnv*, jclass, jfloat x, jfloat y) {
    guarded("touchMove", [&] { Sudsy_touchMove(x, y); });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_touchUp(JNIEnv*, jclass, jfloat x, jfloat y) {
    guarded("touchUp", [&] { Sudsy_touchUp(x, y); });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_touchCancel(JNIEnv*, jclass) {
    guarded("touchCancel", [] { Sudsy_touchCancel(); });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_receive(JNIEnv* env, jclass, jstring json) {
    if (!json) return;
    guarded("receive", [&] {
        // Every UTF-16 unit is at least one byte of UTF-8: a text too long is refused unconverted.
        jsize length = env->GetStringLength(json);
        if (static_cast<size_t>(length) > PlatformBridge::kMaxMessageBytes) {
            engine::Log::tagged("jni", "dropped a host message of %ld characters, more than %zu bytes",
                                static_cast<long>(length), PlatformBridge::kMaxMessageBytes);
            return;
        }
        // The C entry reads up to the first NUL: an embedded NUL character cuts the message there.
        Sudsy_receiveMessage(JavaText::toUtf8(env, json).c_str());
    });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_enterBackground(JNIEnv*, jclass) {
    guarded("enterBackground", [] { Sudsy_enterBackground(); });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_enterForeground(JNIEnv*, jclass) {
    guarded("enterForeground", [] { Sudsy_enterForeground(); });
}

JNIEXPORT void JNICALL Java_org_sudsy_Native_shutdown(JNIEnv*, jclass) {
    guarded("shutdown", [] { Sudsy_shutdown(); });
}
}
