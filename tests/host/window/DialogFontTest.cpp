/*
 * Checks the dialogs' font against the translated texts. For each available language the test
 * loads its catalogue, codePoints() decodes every translated entry from UTF-8, and the set of
 * distinct code points is looked up in the font. SDL_ttf must be started before the font is
 * opened, and the font closed before it is shut down.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/Catalogue.h"
#include "engine/platform/Language.h"
#include "support/FileBytes.h"

namespace {

// The code points of UTF-8 text; a broken sequence counts as U+FFFD, which the font lacks.
std::set<uint32_t> codePoints(const std::string& s) {
    std::set<uint32_t> found;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A byte that cannot lead a sequence, or a sequence cut off by the end of the text, skips
        // one byte only, so decoding resumes at the next.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            found.insert(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for C3 A9, C3 & 1F gives 3, then 3 << 6 |
        // 29 gives U+00E9.
        uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        found.insert(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return found;
}

// Every letter of every language is drawn by the dialogs' own font, not as an empty box.
TEST(DialogFontTest, HasEveryLetterOfEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(SUDSY_TEST_RESOURCES "/host/dialog-font.ttf", 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (const std::string& name : engine::Language::available()) {
        engine::Catalogue words;
        std::string file =
            name == "en" ? SUDSY_BINARY_DIR "/generated/english.mo" : SUDSY_TEST_RESOURCES "/locale/" + name + ".mo";
        ASSERT_TRUE(words.load(testing_support::fileBytes(file))) << file;
        std::set<uint32_t> letters;
        for (const engine::Catalogue::Entry& entry : words.entries()) {
            for (uint32_t cp : codePoints(entry.translated))
                letters.insert(cp);
        }
        for (uint32_t cp : letters) {
            if (cp == '\n') continue;
            // An expectation, not an assertion, so one run lists every missing letter.
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << name << ": U+" << std::hex << cp;
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
