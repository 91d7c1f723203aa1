#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// Java strings to and from the game's UTF-8, through UTF-16 (see Utf16 for why not the VM's own
// modified UTF-8).
class JavaText {
  public:
    // The string's text as UTF-8; empty for null. An embedded NUL stays in the result.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // A new local reference to a string holding the UTF-8 text; null (with an exception pending)
    // only when the VM is out of memory.
    static jstring fromUtf8(JNIEnv* env, std::string_view utf8);
};
