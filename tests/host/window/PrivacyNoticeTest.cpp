// The privacy notice a windowed host shows is the one shipped for that host: the desktop's speaks
// of this computer and the Pictures folder, the browser's of the browser's storage and the offered
// download (the browser test reads the browser's on its canvas).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "host/window/WindowOverlay.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

using engine::FileUtils;

namespace {

// What the privacy button of the parents' corner shows with `root` as the resources.
std::string shownNotice(const std::string& root) {
    std::string old = FileUtils::resourceRoot();
    FileUtils::setResourceRoot(root);
    auto overlay = WindowOverlay::make(640, 960, [](const std::string&) {});
    overlay->showPrivacy();
    FileUtils::setResourceRoot(old);
    return overlay->dialog().body();
}

TEST(PrivacyNoticeTest, TheDesktopShowsTheNoticeBuiltForIt) {
    std::string desktop = testing_support::fileBytes(std::string(SUDSY_SOURCE_DIR) + "/host/desktop/privacy.txt");
    ASSERT_FALSE(desktop.empty());
    desktop.erase(desktop.find_last_not_of('\n') + 1);
    EXPECT_EQ(shownNotice(std::string(SUDSY_TEST_RESOURCES) + "/"), desktop);

    // In a parent's own language, the whole of it.
    engine::Language::use("de");
    std::string german = shownNotice(std::string(SUDSY_TEST_RESOURCES) + "/");
    engine::Language::use("en");
    EXPECT_EQ(german.rfind("Sudsy sammelt nichts", 0), 0u) << german;
    EXPECT_NE(german.find("Elternecke."), std::string::npos) << german;

    // Without the file: its gist, and a line saying so.
    testing_support::TempDir empty("no-notice");
    std::vector<std::string> log;
    auto old = engine::Log::setSink([&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(shownNotice(empty.dir()), "Sudsy collects nothing and sends nothing anywhere.");
    engine::Log::setSink(old);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot read " + empty.dir() + "host/privacy.txt"), std::string::npos) << log[0];
}

TEST(PrivacyNoticeTest, EachHostsNoticeSaysWhatIsTrueForIt) {
    struct Case {
        const char* file;
        std::vector<std::string> says, never;
    };
    const Case cases[] = {
        {"host/desktop/privacy.txt", {"this computer", "Pictures folder", "web browser"}, {"download"}},
        {"host/web/privacy.txt",
         {"this browser's storage", "download", "share", "new tab"},
         {"this computer", "Pictures folder", "web browser"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text = testing_support::fileBytes(std::string(SUDSY_SOURCE_DIR) + "/" + c.file);
        EXPECT_EQ(text.rfind("Sudsy collects nothing and sends nothing anywhere.", 0), 0u);
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << part;
        for (const std::string& part : c.never)
            EXPECT_EQ(text.find(part), std::string::npos) << part;
    }
}

}  // namespace
