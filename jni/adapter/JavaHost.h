#pragma once

#include <jni.h>

#include <string>

// The host's Java side of the game's outgoing messages and log lines: the static receive(String)
// and log(String) methods of the host class, looked up once and called on the calling thread.
class JavaHost {
  public:
    explicit JavaHost(JavaVM* vm) : vm_(vm) {}

    // Looks up className (dotted, e.g. "org.sudsy.Host") and its static void receive(String)
    // through env, keeping the class as a global reference. On failure returns false with the
    // lookup's exception cleared, and the first message dropped later logs why.
    bool bind(JNIEnv* env, const std::string& className);
    // Drops the global reference (library unload).
    void unbind(JNIEnv* env);

    // Hands one message (UTF-8 JSON) to the host's receive. Refused with a log line on a thread
    // the VM does not know; dropped when bind failed (one log line for all); an exception the
    // method throws is cleared and logged.
    void send(const char* json);
    // Hands one log line to the host class's static void log(String) when it has one; else, built
    // for Android, to the system log. Dropped on a thread the VM does not know.
    void log(const std::string& line);
    // The game's host-receive callback (SudsyHostReceive): user is a JavaHost.
    static void receive(const char* json, void* user);

  private:
    // Clears the exception receive left pending and logs it.
    void logException(JNIEnv* env);

    JavaVM* vm_;
    std::string name_;
    std::string missing_;     // why bind failed, until the first dropped message says so
    jclass class_ = nullptr;  // global reference
    jmethodID receive_ = nullptr;
    jmethodID log_ = nullptr;       // the host's static void log(String), if any
    jmethodID toString_ = nullptr;  // Object.toString, for logging exceptions
};
