/*
 * Lets C++ call two static Java methods of one class. bind resolves the class and its method IDs
 * once; send and log then reuse them, each asking the VM for the calling thread's own JNIEnv,
 * because an env is valid only on its thread. receive is the plain callback that leads to send
 * through the user pointer. bind has to run first; after unbind, send drops its message and log no
 * longer reaches Java.
 */
#include "jni/adapter/JavaHost.h"

#include <algorithm>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "engine/base/Log.h"
#include "jni/adapter/JavaText.h"

using engine::Log;

bool JavaHost::bind(JNIEnv* env, const std::string& className) {
    name_ = className;
    missing_.clear();
    std::string path = className;
    // FindClass takes slashes: "org.sudsy.Host" is looked up as "org/sudsy/Host".
    std::replace(path.begin(), path.end(), '.', '/');
    jclass object = env->FindClass("java/lang/Object");
    if (object) {
        toString_ = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
        env->DeleteLocalRef(object);
    }
    jclass found = env->FindClass(path.c_str());
    if (!found) {
        // A failed lookup leaves an exception pending, and most JNI calls are not allowed until it
        // is cleared.
        env->ExceptionClear();
        missing_ = "no host class " + name_;
        return false;
    }
    // Optional: where the game's warnings and errors go.
    log_ = env->GetStaticMethodID(found, "log", "(Ljava/lang/String;)V");
    if (!log_) env->ExceptionClear();
    receive_ = env->GetStaticMethodID(found, "receive", "(Ljava/lang/String;)V");
    if (!receive_) {
        env->ExceptionClear();
        missing_ = "no static void receive(String) in " + name_;
    }
    // Either method is enough to keep the class, so a host with only log still gets log lines
    // while bind returns false. The global reference keeps the method IDs valid once the local one
    // is gone.
    if (receive_ || log_) class_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return class_ != nullptr && receive_ != nullptr;
}

void JavaHost::log(const std::string& line) {
    JNIEnv* env = nullptr;
    // Not on a thread the VM does not know, nor over an exception the caller has still to see.
    if (log_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK && !env->ExceptionCheck()) {
        jstring text = JavaText::fromUtf8(env, line);
        if (text) {
            env->CallStaticVoidMethod(class_, log_, text);
            env->DeleteLocalRef(text);
        }
        // A log that throws is not logged: that would go round.
        if (env->ExceptionCheck()) env->ExceptionClear();
        return;
    }
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_WARN, "Sudsy", line.c_str());
#endif
}

void JavaHost::unbind(JNIEnv* env) {
    if (class_) env->DeleteGlobalRef(class_);
    class_ = nullptr;
    receive_ = nullptr;
    log_ = nullptr;
}

void JavaHost::send(const char* json) {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        Log::tagged("jni", "a message to the host came from a thread the Java VM does not know: dropped");
        return;
    }
    if (!receive_) {
        if (!missing_.empty()) Log::tagged("jni", "%s: messages to the host are dropped", missing_.c_str());
        missing_.clear();  // said once
        return;
    }
    if (!json) return;
    jstring text = JavaText::fromUtf8(env, json);
    if (!text) {
        env->ExceptionClear();
        Log::tagged("jni", "no memory for a message to the host: dropped");
        return;
    }
    env->CallStaticVoidMethod(class_, receive_, text);
    // Released by hand, since a caller that stays in native code for many messages would pile up
    // local references.
    env->DeleteLocalRef(text);
    if (env->ExceptionCheck()) logException(env);
}

void JavaHost::receive(const char* json, void* user) {
    static_cast<JavaHost*>(user)->send(json);
}

void JavaHost::logException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared only after the throwable is fetched, and before toString, which may not be called
    // with an exception pending.
    env->ExceptionClear();
    std::string what = "an exception";
    if (thrown && toString_) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString_));
        // toString is Java code and may throw too; the text then stays "an exception".
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            what = JavaText::toUtf8(env, text);
        }
        if (text) env->DeleteLocalRef(text);
    }
    if (thrown) env->DeleteLocalRef(thrown);
    Log::tagged("jni", "%s.receive threw %s; the message is dropped", name_.c_str(), what.c_str());
}
