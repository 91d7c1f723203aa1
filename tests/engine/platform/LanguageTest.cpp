#include "engine/platform/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::FileUtils;
using engine::Language;

namespace {

class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { FileUtils::setResourceRoot(SUDSY_TEST_RESOURCES); }
    void TearDown() override {
        Language::use("en");
        FileUtils::setResourceRoot(SUDSY_TEST_RESOURCES);
    }
};

TEST_F(LanguageTest, ChoosesTheLanguageThenTheRegionThenEnglish) {
    struct Case {
        std::vector<std::string> preferred;
        const char* chosen;
    };
    const Case cases[] = {
        {{"de"}, "de"},           {{"de-AT"}, "de"},
        {{"de_CH.UTF-8"}, "de"},  {{"pt-BR"}, "pt_BR"},
        {{"pt-PT"}, "pt_BR"},     {{"pt_PT.UTF-8@euro"}, "pt_BR"},
        {{"PT"}, "pt_BR"},        {{"uk-UA"}, "uk"},
        {{"ru_RU.KOI8-R"}, "ru"}, {{"tr"}, "tr"},
        {{"en-GB", "de"}, "en"},  {{"ja-JP", "fr-CA", "de"}, "fr"},
        {{"zh-Hant-TW"}, "en"},   {{"C", "POSIX", "C.UTF-8", "it"}, "it"},
        {{"", "x"}, "en"},        {{}, "en"},
    };
    for (const Case& c : cases) {
        std::string list;
        for (const auto& p : c.preferred)
            list += p + " ";
        EXPECT_EQ(Language::choose(c.preferred), c.chosen) << list;
    }
}

TEST_F(LanguageTest, ReadsTheSystemsPreferencesAsGettextDoes) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    struct Case {
        const char* values[4];  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null unset
        std::vector<std::string> preferred;
    };
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, {"de_DE.UTF-8"}},
        {{nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8"}, {"fr_FR.UTF-8"}},
        {{nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}, {"it_IT.UTF-8"}},
        {{"pl:ru", nullptr, nullptr, "de_DE.UTF-8"}, {"pl", "ru", "de_DE.UTF-8"}},
        {{"pl::ru", "", "", "nl_NL"}, {"pl", "ru", "nl_NL"}},
        // A C locale means plain English, and then LANGUAGE counts for nothing.
        {{"pl", "C", nullptr, "de_DE.UTF-8"}, {}},
        {{"pl", nullptr, nullptr, nullptr}, {}},
        {{nullptr, nullptr, nullptr, nullptr}, {}},
    };
    std::vector<std::string> kept;
    for (const char* n : names)
        kept.push_back(std::getenv(n) ? std::getenv(n) : std::string("\x01"));
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            if (c.values[i])
                setenv(names[i], c.values[i], 1);
            else
                unsetenv(names[i]);
        }
        std::vector<std::string> got = Language::fromEnvironment();
        if (c.preferred.empty()) {
            // C, or nothing set: whatever is reported, it chooses English.
            EXPECT_EQ(Language::choose(got), "en") << (c.values[0] ? c.values[0] : "-");
        } else {
            EXPECT_EQ(got, c.preferred) << (c.values[3] ? c.values[3] : "-");
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (kept[i] == "\x01")
            unsetenv(names[i]);
        else
            setenv(names[i], kept[i].c_str(), 1);
    }
}

TEST_F(LanguageTest, TheChosenWordsReachTheMessageBoxesAndTheParentsCorner) {
    std::vector<std::string> shown;
    engine::MessageBox::setHandler(
        [&](const std::string& text, const std::string& title) { shown.push_back(title + "|" + text); });
    Language::use("de");
    EXPECT_EQ(Language::current(), "de");
    EXPECT_EQ(Language::currentName(), "Deutsch");
    EXPECT_EQ(engine::tr("Play again?"), "Noch einmal spielen?");
    EXPECT_EQ(engine::tr("A text no catalogue has"), "A text no catalogue has");
    engine::MessageBox::show("Your baby photo saved to Gallery!", "");
    Language::use("ru");
    EXPECT_EQ(Language::currentName(), "Русский");
    engine::MessageBox::show("Your baby photo saved to Gallery!", "Photo");
    Language::use("en");
    EXPECT_EQ(Language::currentName(), "English");
    engine::MessageBox::show("Your baby photo saved to Gallery!", "");
    engine::MessageBox::setHandler(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"|Das Babyfoto wurde in der Galerie gespeichert!",
                                               "Фото|Фото малыша сохранено в галерее!",
                                               "|Your baby photo saved to Gallery!"}));
}

TEST_F(LanguageTest, AMissingOrBrokenCatalogueLeavesEnglishWithOneLine) {
    testing_support::TempDir dir("language");
    std::filesystem::create_directories(dir.path() / "locale");
    std::ofstream(dir.path() / "locale" / "fr.mo") << "not a catalogue";
    FileUtils::setResourceRoot(dir.dir());
    for (const char* name : {"de", "fr", "xx-unknown"}) {
        Language::use("it");  // nothing there either: English already
        testing_support::LogCapture log;
        Language::use(name);
        EXPECT_EQ(Language::current(), "en") << name;
        EXPECT_EQ(engine::tr("Yes"), "Yes") << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_NE(log.lines[0].find("using English"), std::string::npos) << log.lines[0];
    }
}

}  // namespace
