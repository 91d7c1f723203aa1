/*
 * Checks the reader of compiled translation files (.mo) and the translations themselves. The first
 * tests build small files in memory with moFile, in both byte orders and with deliberate damage,
 * and look at what load and translate make of them. The last test loads the generated English list
 * and each language's file, then compares their texts, placeholders and line breaks.
 */
#include "engine/platform/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Language.h"
#include "support/FileBytes.h"

using engine::Catalogue;

namespace {

// A failed load is reported with its path and reason but does not stop the test, so the caller
// goes on with whatever the catalogue holds then.
Catalogue compiled(const std::string& path) {
    Catalogue words;
    std::string why;
    EXPECT_TRUE(words.load(testing_support::fileBytes(path), &why)) << path << ": " << why;
    return words;
}

// A text's context and English words, which every language must have alike.
std::vector<std::pair<std::string, std::string>> textsOf(const Catalogue& words) {
    // Keeps the order of entries(). The set_difference calls below need that order to be sorted by
    // context and then by English text.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const Catalogue::Entry& e : words.entries())
        texts.push_back({e.context, e.english});
    return texts;
}

// The placeholders of a text, in order: printf's ("%s", "%d", "%%", ...) and named ones ("{number}").
std::vector<std::string> placeholders(const std::string& text) {
    // Matches flags, width, precision and one closing letter, so "%5.2f" is found whole. Named
    // placeholders count only in lower case with underscores. Being static, the pattern is
    // compiled once.
    static const std::regex format("%[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z%]|\\{[a-z_]+\\}");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), format); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// A .mo file written word by word, in either byte order, for the reader's own cases.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian) {
    std::string out;
    auto word = [&](uint32_t w) {
        for (int i = 0; i < 4; ++i) {
            // The first byte out is the highest one in big-endian order (shift 24) and the lowest
            // in little-endian order (shift 0).
            int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(static_cast<char>((w >> shift) & 0xff));
        }
    };
    auto n = static_cast<uint32_t>(entries.size());
    // The header is seven words, 28 bytes, and each table takes 8 bytes per entry. With one entry
    // the tables start at 28 and 36 and the strings at 44.
    uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(0);
    std::string text;
    std::vector<uint32_t> table;
    // All originals go first and then all translations, so the two tables come out one after the
    // other, as the offsets above promise.
    for (int side = 0; side < 2; ++side) {
        for (const auto& e : entries) {
            const std::string& s = side == 0 ? e.first : e.second;
            // The stored length leaves out the terminating NUL, which is still written after the
            // string.
            table.push_back(static_cast<uint32_t>(s.size()));
            // Taken before the string is appended, so it points at the string's first byte.
            table.push_back(strings + static_cast<uint32_t>(text.size()));
            text += s + '\0';
        }
    }
    for (uint32_t w : table)
        word(w);
    return out + text;
}

TEST(CatalogueTest, ReadsTextsAndContextsInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        Catalogue words;
        // The entries are deliberately usable out of sorted order ("Untranslated" comes last), so
        // lookup cannot rely on the order in the file. The byte \x04 separates a context from its
        // text.
        ASSERT_TRUE(words.load(moFile({{"", "Language: de\n"},
                                       {"Yes", "Ja"},
                                       {"language name\x04"
                                        "English",
                                        "Deutsch"},
                                       {"Untranslated", ""}},
                                      bigEndian)));
        EXPECT_EQ(words.translate("Yes"), "Ja") << bigEndian;
        EXPECT_EQ(words.translate("No"), "No");
        // An empty translation falls back to the English text instead of showing nothing, yet the
        // entry still counts in size().
        EXPECT_EQ(words.translate("Untranslated"), "Untranslated");
        // The only entry for this word has a context, so asking without one finds nothing and
        // returns the English.
        EXPECT_EQ(words.translate("English"), "English");
        EXPECT_EQ(words.translate("language name", "English"), "Deutsch");
        EXPECT_EQ(words.size(), 3u) << "the header is no text";
    }
}

TEST(CatalogueTest, RefusesWhatIsNoCatalogueAndStaysEnglish) {
    // One entry makes a file of 51 bytes: 44 of header and tables, then "Yes" and "Ja" with their
    // NULs. The byte positions changed below depend on this layout.
    std::string good = moFile({{"Yes", "Ja"}}, false);
    std::string pastTheEnd = good;
    pastTheEnd.back() = 'x';  // the last string loses its terminating NUL
    std::string offsetOut = good;
    // The translations table starts at 36 with the length, and the offset fills bytes 40 to 43. In
    // little-endian order byte 43 is the highest.
    offsetOut[43] = '\x7f';  // the translation's offset, far past the file
    std::string manyEntries = good;
    // Bytes 8 to 11 hold the entry count, which becomes 0x7f7f7f, over eight million.
    manyEntries[8] = manyEntries[9] = manyEntries[10] = '\x7f';
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"a text file", "msgid \"Yes\"\nmsgstr \"Ja\"\n"},
        {"cut in the header", good.substr(0, 14)},
        {"cut in the strings", good.substr(0, good.size() - 4)},
        {"a string without its end", pastTheEnd},
        {"an offset outside", offsetOut},
        {"more entries than bytes", manyEntries},
    };
    for (const auto& [what, bytes] : cases) {
        Catalogue words;
        // Good words are loaded first, so the checks below also show that a refused file clears
        // what was there before.
        ASSERT_TRUE(words.load(good));
        std::string why;
        EXPECT_FALSE(words.load(bytes, &why)) << what;
        EXPECT_FALSE(why.empty()) << what;
        EXPECT_EQ(words.size(), 0u) << what;
        EXPECT_EQ(words.translate("Yes"), "Yes") << what;
    }
}

// Every language has words for every English text, and no others, with the same placeholders:
// a text added to the English list but forgotten in one language fails here by name.
TEST(CatalogueTest, EveryLanguageHasEveryTextWithItsPlaceholders) {
    Catalogue englishTexts = compiled(SUDSY_BINARY_DIR "/generated/english.mo");
    auto all = textsOf(englishTexts);
    // Guards against a nearly empty English list, which would leave little to compare.
    ASSERT_GT(all.size(), 20u);
    for (const std::string& name : engine::Language::available()) {
        if (name == "en") continue;
        Catalogue words = compiled(SUDSY_TEST_RESOURCES "/locale/" + name + ".mo");
        auto has = textsOf(words);
        std::vector<std::pair<std::string, std::string>> missing, extra;
        // Context and English are compared as a pair, so the same word under another context is a
        // different text and needs its own entry.
        std::set_difference(all.begin(), all.end(), has.begin(), has.end(), std::back_inserter(missing));
        std::set_difference(has.begin(), has.end(), all.begin(), all.end(), std::back_inserter(extra));
        for (const auto& m : missing)
            ADD_FAILURE() << name << " has no words for \"" << m.second << "\"";
        for (const auto& e : extra)
            ADD_FAILURE() << name << " has words for \"" << e.second << "\", which English lacks";
        for (const Catalogue::Entry& entry : words.entries()) {
            const std::string& text = entry.english;
            const std::string& translated = entry.translated;
            // Order counts here: a translation that swaps "%s" and "%d" fails, because printf
            // takes its arguments by position.
            EXPECT_EQ(placeholders(translated), placeholders(text)) << name << ": \"" << text << "\"";
            EXPECT_EQ(std::count(translated.begin(), translated.end(), '\n'),
                      std::count(text.begin(), text.end(), '\n'))
                << name << " breaks the lines of \"" << text << "\" differently";
        }
    }
}

}  // namespace
