// Every title and button label of the host's dialogs fits its box in every language, on the
// desktop at 640x960 and 1080x1920 and on a phone's canvas in the browser, measured with the
// dialogs' own font at the sizes the painter draws them. Body text wraps (a word too long for a
// line breaks) and scrolls, so only single-line texts can overflow; those are set smaller to fit,
// never below the smallest a grown-up reads, and what still does not fit fails here.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "host/common/HostDialog.h"

namespace {

class DialogTextFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::setResourceRoot(SUDSY_TEST_RESOURCES);
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    void TearDown() override {
        for (auto& [size, font] : fonts_)
            TTF_CloseFont(font);
        TTF_Quit();
        engine::Language::use("en");
    }

    // The width in pixels of one line of `text` at the painter's type size for `frameSize`.
    int widthOf(const std::string& text, float frameSize) {
        int px = HostDialog::pixelSize(frameSize, 1);
        TTF_Font*& font = fonts_[px];
        if (!font) font = TTF_OpenFont(SUDSY_TEST_RESOURCES "/host/dialog-font.ttf", px);
        EXPECT_NE(font, nullptr) << TTF_GetError();
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }

  private:
    std::map<int, TTF_Font*> fonts_;
};

TEST_F(DialogTextFitTest, EveryTitleAndButtonFitsInEveryLanguageAndSize) {
    const struct {
        const char* what;
        int width, height;
        float cssPixel;
    } displays[] = {
        {"desktop 640x960", 640, 960, 1},
        {"desktop 1080x1920", 1080, 1920, 1},
        {"phone 390x844 at 3x in the browser", 1170, 1755, 3},
        {"small phone 360x640 at 2x in the browser", 720, 1080, 2},
    };
    for (const std::string& language : engine::Language::available()) {
        engine::Language::use(language);
        ASSERT_EQ(engine::Language::current(), language);
        for (const auto& display : displays) {
            std::vector<HostDialog> dialogs(7, HostDialog(display.width, display.height));
            for (auto& d : dialogs) {
                d.setCssPixel(display.cssPixel);
                // As the window hosts measure a line: the dialogs' font at the painter's size.
                d.setMeasure(nullptr, [this](const std::string& text, float size) {
                    return static_cast<float>(widthOf(text, size));
                });
            }
            dialogs[0].showRestart();
            dialogs[1].showNotice(engine::tr("Your baby photo saved to Gallery!"));
            dialogs[2].showGate(7);
            dialogs[3].showParents(true, true);
            dialogs[4].showParents(false, false);
            dialogs[5].showGateWait();
            dialogs[6].showPrivacy(engine::tr("Sudsy collects nothing and sends nothing anywhere."));
            for (const HostDialog& d : dialogs) {
                const auto& panel = d.panel();
                EXPECT_LE(widthOf(d.title(), d.titleSize()), panel.width * 0.92f)
                    << language << ", " << display.what << ": the title \"" << d.title() << "\"";
                for (const auto& b : d.buttons()) {
                    // Inside the rounded ends, not on them.
                    float room = b.box.width - std::min(b.box.width, b.box.height) * 0.45f;
                    EXPECT_LE(widthOf(b.label, b.textSize), room)
                        << language << ", " << display.what << ": the button \"" << b.label << "\" of \"" << d.title()
                        << "\"";
                }
            }
        }
    }
}

}  // namespace
