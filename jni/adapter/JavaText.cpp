#include "jni/adapter/JavaText.h"

#include "jni/adapter/Utf16.h"

std::string JavaText::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return "";
    // GetStringRegion copies into our own buffer: nothing to release, and no length limit of
    // a pinned array to mind.
    std::u16string chars(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, static_cast<jsize>(chars.size()), reinterpret_cast<jchar*>(chars.data()));
    return Utf16::toUtf8(chars);
}

jstring JavaText::fromUtf8(JNIEnv* env, std::string_view utf8) {
    std::u16string chars = Utf16::fromUtf8(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(chars.data()), static_cast<jsize>(chars.size()));
}
