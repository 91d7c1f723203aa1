#pragma once

#include <string>
#include <string_view>

// Text between the game (UTF-8) and Java (UTF-16). Java's own "modified UTF-8" writes characters
// beyond U+FFFF as two 3-byte surrogates and NUL as two bytes, which the game's JSON reader
// rejects; these convert real UTF-8 instead.
class Utf16 {
  public:
    // UTF-8 to UTF-16; each byte that starts no well-formed character becomes one U+FFFD.
    static std::u16string fromUtf8(std::string_view utf8);
    // UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD. U+0000 stays a 0 byte.
    static std::string toUtf8(std::u16string_view utf16);
};
