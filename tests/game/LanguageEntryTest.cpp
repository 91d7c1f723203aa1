// The language a host names through its entry (the phone's Native.setLanguage, the desktop's
// locale, the browser's languages) is the one the game's own words are shown in from the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "jni/NativeEntries.h"

namespace {

TEST(LanguageEntryTest, TheNamedLanguageWordsTheGamesMessagesFromTheStart) {
    struct Case {
        const char* tags;
        const char* chosen;
        const char* saved;  // the save box's words
    };
    const Case cases[] = {
        {"de-AT", "de", "Das Babyfoto wurde in der Galerie gespeichert!"},
        {"pt-PT,en", "pt_BR", "A foto do bebê foi salva na galeria!"},
        {"ja-JP, uk-UA", "uk", "Фото малюка збережено в галереї!"},
        {"tr_TR.UTF-8", "tr", "Bebeğin fotoğrafı galeriye kaydedildi!"},
        {"ja", "en", "Your baby photo saved to Gallery!"},
        {"", "en", "Your baby photo saved to Gallery!"},
    };
    for (const Case& c : cases) {
        engine::FileUtils::setResourceRoot(SUDSY_TEST_RESOURCES);
        std::vector<std::string> shown;
        engine::MessageBox::setHandler([&](const std::string& text, const std::string&) { shown.push_back(text); });
        // Named before the folders, as a phone app may: the words are read as the game starts.
        Sudsy_setLanguage(c.tags);
        ASSERT_EQ(Sudsy_makeHeadlessContext(64, 96), 1);
        Sudsy_surfaceCreated(64, 96);
        EXPECT_EQ(engine::Language::current(), c.chosen) << c.tags;
        engine::MessageBox::show("Your baby photo saved to Gallery!", "");
        Sudsy_setLanguage("ru");  // after the start: what opens next
        Sudsy_frame(1.0f / 60);
        engine::MessageBox::show("Your baby photo saved to Gallery!", "");
        Sudsy_shutdown();
        engine::MessageBox::setHandler(nullptr);
        EXPECT_EQ(shown, (std::vector<std::string>{c.saved, "Фото малыша сохранено в галерее!"})) << c.tags;
        Sudsy_setLanguage("");
        engine::Language::use("en");
    }
}

}  // namespace
