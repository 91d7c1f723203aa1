// Text between the game's UTF-8 and Java's UTF-16, both ways.
#include "jni/adapter/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Test, WellFormedTextGoesBothWaysUnchanged) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The explicit length 3 keeps the NUL and the "b" after it, which a bare literal would lose.
    // The literal with \xA9 is split because "b" is a hex digit and would be read as part of the
    // escape.
    const Case cases[] = {
        {"", u""},
        {"{\"a\":1}", u"{\"a\":1}"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"b\xC3\xA9"
         "b\xC3\xA9",
         u"b\u00e9b\u00e9"},
        {"\xE6\xB0\xB4", u"\u6c34"},
        {"\xF0\x9F\x91\xB6", u"\xD83D\xDC76"},  // a baby, beyond U+FFFF: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF, the last character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16::toUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

// Checked one way only, as the original bytes cannot be recovered from U+FFFD. Each rejected byte
// gives its own replacement: the cut-off F0 9F 91 gives three, while C3 before "a" gives one and
// the "a" survives.
TEST(Utf16Test, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\x80", u"\uFFFD"},
        {"\xF0\x9F\x91", u"\uFFFD\uFFFD\uFFFD"},            // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xED\xA0\xBD", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate, as modified UTF-8 writes it
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xC3"
         "a",
         u"\uFFFDa"},
    };
    // PrintToString escapes the bytes, so a failure message stays readable although the input is
    // not valid UTF-8.
    for (const Case& c : cases)
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16::toUtf8(u"\xD83D"), "\xEF\xBF\xBD");
    // Low before high is no pair, so each half is replaced on its own. EF BF BD is U+FFFD in
    // UTF-8.
    EXPECT_EQ(Utf16::toUtf8(u"\xDC76\xD83D"
                            "a"),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "a");
    // The unit after a lone high surrogate is not swallowed: "b" still comes out.
    EXPECT_EQ(Utf16::toUtf8(u"a\xD83D"
                            "b"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
