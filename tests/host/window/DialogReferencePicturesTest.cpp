// The grown-up check and the photo's box as a parent sees them in German (the longest words) and
// Russian (another script): the window hosts' painter draws them over the game's first screen, and
// the pictures are held against those checked in under tests/reference/dialogs/. SUDSY_WRITE_REFERENCES=1
// (make references) writes them anew.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Language.h"
#include "game/CompactPng.h"
#include "game/PictureComparison.h"
#include "host/common/HostOverlay.h"
#include "host/window/DialogPainter.h"
#include "jni/NativeEntries.h"

namespace fs = std::filesystem;

namespace {

// One picture to check. name() gives both the reference's file name and, altered, the test's name,
// such as "dialog-gate-de-640x960", so renaming it orphans the checked-in pictures.
struct Row {
    const char* language;
    const char* dialog;  // "gate" or "photo"
    int width, height;
    std::string name() const {
        return std::string("dialog-") + dialog + "-" + language + "-" + std::to_string(width) + "x" +
               std::to_string(height);
    }
};

class DialogReferencePictures : public ::testing::TestWithParam<Row> {};

// The window's picture, rows from the top, as a screenshot has them.
engine::Image readBack(int w, int h) {
    // Reads whichever framebuffer is bound, so the caller binds the right one first. RGBA rows are
    // a multiple of four bytes, so GL's default packing adds no padding between them.
    engine::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL hands rows over from the bottom. Swapping row 0 with row h - 1, and so on to the middle,
    // turns the picture over in place; with an odd height the middle row stays put.
    for (int y = 0; y < h / 2; ++y) {
        auto top = image.pixels.begin() + static_cast<long>(y) * w * 4;
        std::swap_ranges(top, top + w * 4, image.pixels.begin() + static_cast<long>(h - 1 - y) * w * 4);
    }
    // Alpha is made opaque, so what blending left in that channel cannot make two pictures differ.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

// The steps depend on each other: the game runs on a headless context, the overlay opens a dialog,
// the painter draws both into a framebuffer made here, and the pixels are copied to memory before
// the game shuts down. Only then are they written or compared.
TEST_P(DialogReferencePictures, MatchTheReference) {
    const Row& row = GetParam();
    int w = row.width, h = row.height;
    engine::FileUtils::setResourceRoot(SUDSY_TEST_RESOURCES);
    engine::FileUtils::setHdResourceRoot(SUDSY_TEST_RESOURCES_HD);
    Sudsy_setLanguage(row.language);
    ASSERT_EQ(Sudsy_makeHeadlessContext(w, h), 1);
    Sudsy_setOffscreenFrame(1);
    Sudsy_setDrawEveryNthFrame(1);
    Sudsy_surfaceCreated(w, h);
    // Thirty fixed steps make half a second of game time, whatever the machine's speed. The
    // assertion after them pins down which screen lies behind the dialog.
    for (int i = 0; i < 30; ++i)
        Sudsy_frame(1.0f / 60);
    ASSERT_STREQ(Sudsy_runningScreen(), "Policy");

    DialogPainter painter;
    ASSERT_TRUE(painter.init(engine::FileUtils::fullPathForResource("host/dialog-font.ttf")));
    // The callbacks do nothing or answer with constants, so the taps below cannot change the
    // game's screen under the dialog.
    HostOverlay overlay{w,
                        h,
                        {[](float, float) {}, [](float, float) {}, [](float, float) {}, [] {}},
                        {[](const std::string&) {}, [] { return true; }, [] { return true; }, [](bool) {}, [](bool) {},
                         [] { return std::string(); }, [] { return 0.0; }},
                        5};
    overlay.setWindowSize(w, h, 1);
    // The painter that draws the text also measures it, so the layout is made for the widths that
    // are drawn. Both callbacks hold the painter by reference; it is declared before the overlay
    // and so outlives it.
    overlay.setTextMeasure(
        [&](const std::string& text, int size, float width) { return painter.wrappedHeight(text, size, width); },
        [&](const std::string& text, int size) { return painter.lineWidth(text, size); });
    // Compared as a std::string, since == on two char pointers would compare addresses.
    if (std::string(row.dialog) == "gate") {
        // The gate is opened as a user would open it, by a press and release in the middle of the
        // corner button.
        Letterbox::Rect corner = overlay.cornerButton();
        overlay.pointer(HostOverlay::Phase::Down, corner.x + corner.width / 2, corner.y + corner.height / 2);
        overlay.pointer(HostOverlay::Phase::Up, corner.x + corner.width / 2, corner.y + corner.height / 2);
        ASSERT_EQ(overlay.dialog().kind(), HostDialog::Kind::Gate);
    } else {
        // A fixed path keeps the picture independent of the home folder of whoever runs the test.
        overlay.showNotice(engine::trWith("Your baby photo is saved in\n%s", "~/Pictures/Sudsy/sudsy-photo-1.png"));
        ASSERT_EQ(overlay.dialog().kind(), HostDialog::Kind::Notice);
    }
    // In the asked language, not English.
    EXPECT_NE(overlay.dialog().title(), row.dialog == std::string("gate") ? "Grown-ups only" : "Photo");

    // A colour texture of the picture's exact size is the drawing target; passing no pixels only
    // allocates it, so its content is undefined until the painter draws.
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    painter.setTargetFramebuffer(framebuffer);
    painter.drawWindow(w, h, Sudsy_frameTexture(), overlay);
    // Bound again because readBack() reads the current binding, which drawing may have changed.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    engine::Image drawn = readBack(w, h);
    Sudsy_shutdown();

    fs::path reference = fs::path(SUDSY_SOURCE_DIR) / "tests" / "reference" / "dialogs" / (row.name() + ".png");
    const char* write = std::getenv("SUDSY_WRITE_REFERENCES");
    // Only the exact value "1" writes references. Such a run returns before the comparison, so its
    // pass says nothing about whether the pictures still match.
    if (write && std::string(write) == "1") {
        fs::create_directories(reference.parent_path());
        ASSERT_TRUE(CompactPng::save(drawn, reference.string())) << reference;
        return;
    }
    engine::Image expected;
    ASSERT_TRUE(expected.loadFile(reference.string())) << reference << " (make references writes it)";
    // The same tolerance as the screens' pictures: another machine's Mesa rasterises a little differently.
    PictureComparison compared(drawn, expected, {24, 0.0002, 1.0});
    // The pictures are stored before the expectation below reports the failure, under the build
    // directory, so the checked-in references stay untouched.
    if (!compared.matches()) {
        fs::path out = fs::path(SUDSY_BINARY_DIR) / "Testing" / "reference-failures";
        fs::create_directories(out);
        drawn.savePng((out / (row.name() + "-actual.png")).string(), false);
        compared.diffPicture().savePng((out / (row.name() + "-diff.png")).string(), false);
    }
    EXPECT_TRUE(compared.matches()) << row.name() << ": " << compared.summary();
}

// A selection, not every combination: both dialogs in both languages at 640x960, but at 1080x1920
// only the German gate and the Russian photo.
INSTANTIATE_TEST_SUITE_P(Languages, DialogReferencePictures,
                         ::testing::Values(Row{"de", "gate", 640, 960}, Row{"ru", "gate", 640, 960},
                                           Row{"de", "photo", 640, 960}, Row{"ru", "photo", 640, 960},
                                           Row{"de", "gate", 1080, 1920}, Row{"ru", "photo", 1080, 1920}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "dialog-gate-de-640x960" becomes "dialog_gate_de_640x960".
                             std::string name = info.param.name();
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
