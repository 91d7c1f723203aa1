#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/storage/UserDefault.h"
#include "support/TempDir.h"

using engine::AtomicFile;

namespace {

// A file that a power cut right after a write can take away, or bring back old, was not kept:
// each write of the settings and of a picture syncs its bytes and then the folder that holds the
// new name (after the rename, which it makes last), each once.
TEST(AtomicFileTest, TheSettingsAndPictureWritersSyncTheFileAndItsFolder) {
    testing_support::TempDir dir("atomic");
    struct Case {
        const char* writer;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"settings",
         [&dir] {
             engine::UserDefault store(dir.dir() + "settings.json");
             store.setIntegerForKey("adData", 5);
             return store.flushIfDirty();
         }},
        {"picture",
         [&dir] {
             engine::Image picture;
             picture.width = picture.height = 4;
             picture.pixels.assign(4 * 4 * 4, 200);
             return picture.savePng(dir.dir() + "photo.png", false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        using Step = AtomicFile::Step;
        std::vector<Step> seen;  // the steps that make a write last
        AtomicFile::setFaultHook([&seen](Step s, size_t&) {
            if (s == Step::Sync || s == Step::Rename || s == Step::SyncFolder) seen.push_back(s);
            return true;
        });
        EXPECT_TRUE(c.write());
        AtomicFile::setFaultHook({});
        EXPECT_EQ(seen, (std::vector<Step>{Step::Sync, Step::Rename, Step::SyncFolder}));
    }
}

}  // namespace
