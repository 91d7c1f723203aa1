#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A relative writable directory means one under the working directory, whichever way it is given;
// it must not be read back under the resource root, where relative names of pictures go.
TEST(FileUtilsTest, ARelativeWritableDirectoryIsTakenFromTheWorkingDirectory) {
    testing_support::TempDir dir("files");
    fs::path before = fs::current_path();
    fs::current_path(dir.path());
    std::string cwd = fs::current_path().string() + "/";
    const char* oldEnv = std::getenv("SUDSY_WRITABLE_DIR");
    std::string keptEnv = oldEnv ? oldEnv : "";

    struct Case {
        const char* what;
        std::string set;  // for setWritablePath, or empty
        const char* env;  // SUDSY_WRITABLE_DIR, or empty
        std::string expected;
    };
    const Case cases[] = {
        {"set by a host", "out/data", "", cwd + "out/data/"},
        {"set with a dot", "./out/more/", "", cwd + "out/more/"},
        {"from the environment", "", "env/data", cwd + "env/data/"},
        {"absolute stays", cwd + "abs", "", cwd + "abs/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("SUDSY_WRITABLE_DIR", c.env, 1);
        FileUtils::setWritablePath(c.set);
        std::string path = FileUtils::writablePath();
        EXPECT_EQ(path, c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(FileUtils::fullPathForResource(path + "picture1.png"), c.expected + "picture1.png");
    }

    FileUtils::setWritablePath("");
    if (oldEnv) {
        ::setenv("SUDSY_WRITABLE_DIR", keptEnv.c_str(), 1);
    } else {
        ::unsetenv("SUDSY_WRITABLE_DIR");
    }
    fs::current_path(before);
}

// Settings, photos and kept shaders all ask for the directory: one that cannot be made is said once.
TEST(FileUtilsTest, AWritableDirectoryThatCannotBeMadeIsReportedOnce) {
    testing_support::TempDir dir("files");
    std::ofstream(dir.path() / "plain") << "a file, not a folder";
    testing_support::LogCapture log;
    FileUtils::setWritablePath(dir.dir() + "plain/data");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FileUtils::writablePath(), dir.dir() + "plain/data/");
    FileUtils::setWritablePath(dir.dir() + "plain/other");
    FileUtils::writablePath();
    FileUtils::setWritablePath("");
    ASSERT_EQ(log.lines.size(), 2u) << "once for each directory";
    EXPECT_NE(log.lines[0].find("plain/data"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("plain/other"), std::string::npos) << log.lines[1];
}

}  // namespace
