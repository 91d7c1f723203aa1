#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sudsy-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    void writeFile(const std::string& text) { std::ofstream(path) << text; }

    fs::path dir;
    std::string path;
};

TEST_F(UserDefaultTest, DefaultsThenValuesSurviveANewStore) {
    {
        UserDefault store(path);
        EXPECT_FALSE(store.getBoolForKey("scaleY"));
        EXPECT_EQ(store.getIntegerForKey("adData"), 0);
        EXPECT_TRUE(store.getBoolForKey("never", true));
        store.setBoolForKey("scaleY", true);
        store.setIntegerForKey("adData", 100);
        EXPECT_TRUE(store.getBoolForKey("scaleY")) << "reads see sets at once";
        EXPECT_FALSE(fs::exists(path)) << "nothing written before the end of the frame";
        EXPECT_TRUE(store.flushIfDirty());
    }
    UserDefault again(path);
    EXPECT_TRUE(again.getBoolForKey("scaleY"));
    EXPECT_EQ(again.getIntegerForKey("adData"), 100);
}

TEST_F(UserDefaultTest, TheFileIsAFlatObjectOfBoolsAndIntegers) {
    UserDefault store(path);
    store.setBoolForKey("first_character", true);
    store.setIntegerForKey("eating_scene", 0);
    store.setIntegerForKey("adData", -7);
    store.flushIfDirty();
    json_error_t err;
    json_t* root = json_load_file(path.c_str(), 0, &err);
    ASSERT_TRUE(root) << err.text;
    EXPECT_TRUE(json_is_true(json_object_get(root, "first_character")));
    EXPECT_EQ(json_integer_value(json_object_get(root, "adData")), -7);
    EXPECT_EQ(json_object_size(root), 3u);
    json_decref(root);
}

TEST_F(UserDefaultTest, WritesOnlyWhenSomethingChanged) {
    UserDefault store(path);
    store.setBoolForKey("a", true);
    store.flushIfDirty();
    auto stamp = fs::last_write_time(path);
    fs::last_write_time(path, stamp - std::chrono::hours(1));
    store.setBoolForKey("a", true);  // same value
    EXPECT_FALSE(store.isDirty());
    store.flushIfDirty();
    EXPECT_EQ(fs::last_write_time(path), stamp - std::chrono::hours(1));
}

TEST_F(UserDefaultTest, ACorruptFileGivesDefaultsAndIsKeptAside) {
    const char* bad[] = {"{\"scaleY\": tru", "[1, 2]", "", "\x89PNG garbage"};
    for (const char* text : bad) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(text);
        std::vector<std::string> lines;
        auto old = engine::Log::setSink([&](const std::string& l) { lines.push_back(l); });
        {
            UserDefault store(path);
            EXPECT_FALSE(store.getBoolForKey("scaleY"));
            EXPECT_EQ(store.getIntegerForKey("adData"), 0);
            store.getBoolForKey("again");
        }
        engine::Log::setSink(old);
        EXPECT_EQ(lines.size(), 1u) << "logged once for '" << text << "'";
        int aside = 0;
        for (auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().starts_with("settings.json.corrupt-")) {
                ++aside;
                std::ifstream in(e.path());
                std::string kept((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(kept, text);
            }
        }
        EXPECT_EQ(aside, 1) << "kept aside: '" << text << "'";
    }
}

TEST_F(UserDefaultTest, OtherValuesInTheFileAreKept) {
    writeFile(R"({"isSoundMute": true, "note": "from an older version"})");
    {
        UserDefault store(path);
        EXPECT_EQ(store.getIntegerForKey("note", 5), 5) << "a string is no integer";
        store.setIntegerForKey("adData", 3);
        store.flushIfDirty();
    }
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("from an older version"), std::string::npos);
}

TEST_F(UserDefaultTest, AWriterKilledMidWriteLeavesTheOldOrTheNewValue) {
    {
        UserDefault seed(path);
        seed.setIntegerForKey("counter", 0);
        seed.flushIfDirty();
    }
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault store(path);
            for (int i = 1;; ++i) {
                store.setIntegerForKey("counter", i);
                for (int k = 0; k < 50; ++k)
                    store.setIntegerForKey("pad" + std::to_string(k), i);
                store.flushIfDirty();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        json_error_t err;
        json_t* root = json_load_file(path.c_str(), 0, &err);
        ASSERT_TRUE(root) << "round " << round << ": " << err.text;
        json_t* counter = json_object_get(root, "counter");
        ASSERT_TRUE(json_is_integer(counter)) << "round " << round;
        EXPECT_GE(json_integer_value(counter), 0);
        json_decref(root);
    }
}

}  // namespace
