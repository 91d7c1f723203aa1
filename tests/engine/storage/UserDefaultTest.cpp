/*
 * Checks the settings store against real files: values are set in memory, flushIfDirty writes them
 * out, and a second store or a plain JSON parser reads back what reached the disk. Beyond the
 * round trip, the tests feed it damaged, oversized, deeply nested and non-regular files, kill a
 * writer part way, and make single write steps fail. The log sink and the write fault hook are
 * process-wide, so a test that installs one has to put things back before its captured locals go
 * out of scope. The last fixture runs the engine's frame loop to show that a frame flushes the
 * shared store by itself.
 */
#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, so a test can count the entries in it to prove that no stray
// file was left.
class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep test processes running at the same time
        // out of each other's folders.
        dir = fs::temp_directory_path() / ("sudsy-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id may have left if it ended before TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // store is built on it.
    void writeFile(const std::string& text) { std::ofstream(path) << text; }

    fs::path dir;
    std::string path;
};

TEST_F(UserDefaultTest, DefaultsThenValuesSurviveANewStore) {
    {
        UserDefault store(path);
        EXPECT_FALSE(store.getBoolForKey("scaleY"));
        EXPECT_EQ(store.getIntegerForKey("adData"), 0);
        // For a missing key the caller's own default is returned, not the built-in false.
        EXPECT_TRUE(store.getBoolForKey("never", true));
        store.setBoolForKey("scaleY", true);
        store.setIntegerForKey("adData", 100);
        EXPECT_TRUE(store.getBoolForKey("scaleY")) << "reads see sets at once";
        EXPECT_FALSE(fs::exists(path)) << "nothing written before the end of the frame";
        EXPECT_TRUE(store.flushIfDirty());
    }
    // Built after the first store is gone, so the values can only have come from the file.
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
    // Parsed with jansson directly rather than through the store, so a mistake shared by its
    // reader and writer would still show.
    json_t* root = json_load_file(path.c_str(), 0, &err);
    ASSERT_TRUE(root) << err.text;
    EXPECT_TRUE(json_is_true(json_object_get(root, "first_character")));
    EXPECT_EQ(json_integer_value(json_object_get(root, "adData")), -7);
    // Exactly the three keys that were set: the store adds no entries of its own.
    EXPECT_EQ(json_object_size(root), 3u);
    // Releases the whole tree. json_object_get only lends its result, so the members need no
    // release of their own.
    json_decref(root);
}

TEST_F(UserDefaultTest, WritesOnlyWhenSomethingChanged) {
    UserDefault store(path);
    store.setBoolForKey("a", true);
    store.flushIfDirty();
    auto stamp = fs::last_write_time(path);
    // Moving the time stamp back an hour makes any rewrite visible, even where file times are too
    // coarse to tell two quick writes apart.
    fs::last_write_time(path, stamp - std::chrono::hours(1));
    store.setBoolForKey("a", true);  // same value
    EXPECT_FALSE(store.isDirty());
    store.flushIfDirty();
    EXPECT_EQ(fs::last_write_time(path), stamp - std::chrono::hours(1));
}

TEST_F(UserDefaultTest, ACorruptFileGivesDefaultsAndIsKeptAside) {
    // Includes JSON cut off in the middle, valid JSON whose root is an array, and bytes that are
    // no JSON at all. Each must lead to the same result.
    const char* bad[] = {"{\"scaleY\": tru", "[1, 2]", "", "\x89PNG garbage"};
    for (const char* text : bad) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(text);
        std::vector<std::string> lines;
        // setSink returns the sink it replaces. The new one refers to the local lines, so the old
        // one has to be back before this pass of the loop ends.
        auto old = engine::Log::setSink([&](const std::string& l) { lines.push_back(l); });
        {
            UserDefault store(path);
            EXPECT_FALSE(store.getBoolForKey("scaleY"));
            EXPECT_EQ(store.getIntegerForKey("adData"), 0);
            // A further read after the failed load must not log a second line.
            store.getBoolForKey("again");
        }
        engine::Log::setSink(old);
        EXPECT_EQ(lines.size(), 1u) << "logged once for '" << text << "'";
        int aside = 0;
        for (auto& e : fs::directory_iterator(dir)) {
            // Only the prefix is checked, because the store chooses the rest of the name.
            if (e.path().filename().string().starts_with("settings.json.corrupt-")) {
                ++aside;
                std::ifstream in(e.path());
                std::string kept((std::istreambuf_iterator<char>(in)), {});
                // The file kept aside must hold the bad text unchanged, byte for byte.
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
        // A key that exists with the wrong type counts as missing, so the caller's 5 comes back.
        EXPECT_EQ(store.getIntegerForKey("note", 5), 5) << "a string is no integer";
        store.setIntegerForKey("adData", 3);
        store.flushIfDirty();
    }
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The store never hands this string out, yet it must carry it through its own rewrite of the
    // file.
    EXPECT_NE(text.find("from an older version"), std::string::npos);
}

// A writer killed at any moment leaves the old or the new file. The child reports each finished
// write on a pipe; the parent kills it after a random number of them, so the kill lands at a
// random point of the next write.
TEST_F(UserDefaultTest, AWriterKilledMidWriteLeavesTheOldOrTheNewValue) {
    {
        UserDefault seed(path);
        seed.setIntegerForKey("counter", 0);
        seed.flushIfDirty();
    }
    // A fixed seed repeats the same wait counts on each run; the exact moment of the kill still
    // varies with scheduling.
    std::srand(7);
    // The highest counter seen on disk so far. A round whose child dies before its first rename
    // leaves it unchanged, which is why the check below allows equality.
    long last = 0;
    for (int round = 0; round < 1000; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            UserDefault store(path);
            for (int i = 1;; ++i) {
                // Round 3 writes 3001, 3002 and so on, so values keep rising from round to round
                // as long as a child makes no more than 1000 writes.
                store.setIntegerForKey("counter", round * 1000 + i);
                // Twenty extra keys make each file longer, and their values change with i as well,
                // so each write has more to put down.
                for (int k = 0; k < 20; ++k)
                    store.setIntegerForKey("pad" + std::to_string(k), i);
                store.flushIfDirty();
                char done = 1;
                // The byte goes out only after the flush has returned. If it cannot be sent the
                // child leaves through _exit, which skips destructors and exit handlers inherited
                // from the parent, and it never runs on into the parent's half of the test.
                if (::write(pipeFds[1], &done, 1) != 1) ::_exit(0);
            }
        }
        ::close(pipeFds[1]);
        // Waits for 0, 1 or 2 finished writes. With 0 the kill may come before the child has even
        // opened its store.
        for (int waits = std::rand() % 3; waits > 0; --waits) {
            char done = 0;
            // The parent has closed its own write end, so if the child died early this read
            // returns 0 and the test fails instead of hanging.
            ASSERT_EQ(::read(pipeFds[0], &done, 1), 1);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(pipeFds[0]);
        // The child has been reaped by now, so nothing is still writing while the file is checked.
        json_error_t err;
        json_t* root = json_load_file(path.c_str(), 0, &err);
        // A half-written file would fail to parse here.
        ASSERT_TRUE(root) << "round " << round << ": " << err.text;
        json_t* counter = json_object_get(root, "counter");
        ASSERT_TRUE(json_is_integer(counter)) << "round " << round;
        EXPECT_GE(json_integer_value(counter), last) << "round " << round << ": never older than before";
        last = json_integer_value(counter);
        json_decref(root);
    }
    // What killed writers left beside the file goes when the settings are next read.
    EXPECT_EQ(UserDefault(path).getIntegerForKey("counter"), last);
    // The one entry left is settings.json itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Every step of a write failing as a full disk would: the old values stay, nothing is left
// beside the file, the failure is logged once however often it is tried, and the next good
// write lands. Short writes are no failure.
TEST_F(UserDefaultTest, AFailingWriteKeepsTheOldValuesAndIsLoggedOnce) {
    using Step = engine::AtomicFile::Step;
    struct Case {
        const char* name;
        // Called before each step of a write. Returning false makes that step fail, and for a
        // write the hook may also lower the byte count to force a short one.
        engine::AtomicFile::FaultHook hook;
        bool fails;
    };
    // Counts the bytes let through by the full-disk hook, which holds it by reference; it is set
    // back to 0 for each case.
    size_t written = 0;
    const std::vector<Case> cases = {
        {"create", [](Step s, size_t&) { return s != Step::Create; }, true},
        {"write", [](Step s, size_t&) { return s != Step::Write; }, true},
        {"sync", [](Step s, size_t&) { return s != Step::Sync; }, true},
        {"close", [](Step s, size_t&) { return s != Step::Close; }, true},
        {"verify", [](Step s, size_t&) { return s != Step::Verify; }, true},
        {"rename", [](Step s, size_t&) { return s != Step::Rename; }, true},
        {"disk full after 8 bytes",
         [&written](Step s, size_t& bytes) {
             if (s != Step::Write) return true;
             if (written >= 8) return false;
             // A first write of 12 bytes is cut to 8, which brings written to 8. The next call
             // finds no room and fails, and so do all later flushes of that case, because the
             // count is not reset between them.
             bytes = std::min(bytes, 8 - written);
             written += bytes;
             return true;
         },
         true},
        {"short writes",
         [](Step s, size_t& bytes) {
             // One byte per call, so the writer has to keep going until the whole text is out.
             if (s == Step::Write) bytes = 1;
             return true;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            // Puts the value 1 on disk before the hook is installed, so there is an old file to
            // preserve.
            UserDefault seed(path);
            seed.setIntegerForKey("adData", 1);
            seed.flushIfDirty();
        }
        std::vector<std::string> lines;
        auto old = engine::Log::setSink([&](const std::string& l) { lines.push_back(l); });
        written = 0;
        engine::AtomicFile::setFaultHook(c.hook);
        {
            UserDefault store(path);
            store.setIntegerForKey("adData", 2);
            // When the step fails, the store stays dirty and each of the five flushes tries again.
            // When it succeeds, the first flush writes and the other four have nothing to do,
            // which also counts as true.
            for (int frame = 0; frame < 5; ++frame)
                EXPECT_EQ(store.flushIfDirty(), !c.fails);
            // A separate store reads the disk, since the first one would answer 2 from memory
            // either way.
            EXPECT_EQ(UserDefault(path).getIntegerForKey("adData"), c.fails ? 1 : 2);
            // The same store must now write the value it has been holding since the failures,
            // without it being set again.
            engine::AtomicFile::setFaultHook({});
            EXPECT_TRUE(store.flushIfDirty()) << "written once the disk is well again";
        }
        engine::Log::setSink(old);
        EXPECT_EQ(UserDefault(path).getIntegerForKey("adData"), 2);
        // Five failed tries give one line, and the first good write after them gives the second.
        // Short writes give none.
        EXPECT_EQ(lines.size(), c.fails ? 2u : 0u) << "the failure, then its end";
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
    }
}

// A link planted where a temporary file might go is never written through.
TEST_F(UserDefaultTest, APlantedLinkIsNotFollowed) {
    std::string victim = (dir / "victim").string();
    std::ofstream(victim) << "precious";
    // Puts links at a fixed temporary name and at a literal mkstemp-style pattern, both leading to
    // the victim. Had either been opened for writing, the check on "precious" would fail.
    for (const char* name : {"settings.json.tmp", "settings.json.XXXXXX"})
        fs::create_symlink(victim, dir / name);
    {
        UserDefault store(path);
        store.setBoolForKey("scaleY", true);
        EXPECT_TRUE(store.flushIfDirty());
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "precious");
    // The settings name itself must end up as a file of its own, not as one of the planted links
    // moved into place.
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_TRUE(UserDefault(path).getBoolForKey("scaleY"));
}

// Two corrupt files in the same second are both kept; a huge file is not read as settings.
TEST_F(UserDefaultTest, CorruptFilesKeptAsideNeverReplaceEachOther) {
    // Well-formed JSON with a real adData of 5, over 70 KiB long. Only its size can get it
    // refused, and reading 0 instead of 5 proves that it was.
    const std::string huge = "{\"adData\": 5, \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}";
    // Each pass can write to the same path because the store before it has moved the bad file
    // away. Nothing is set or flushed, so the folder ends up holding just the three kept files.
    for (const std::string& text : {std::string("{broken"), std::string("[also broken]"), huge}) {
        writeFile(text);
        UserDefault store(path);
        EXPECT_EQ(store.getIntegerForKey("adData"), 0);
    }
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path());
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Directory order is unspecified, so the texts are sorted before comparing. In byte order '['
    // comes before '{', and the huge text precedes "{broken" because a quote sorts before 'b'.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"[also broken]", huge, "{broken"}));
}

// Something other than a file under the settings' name is never read (a link would bring in
// another file's keys, a FIFO would hang the start): kept aside like a corrupt file, one line.
TEST_F(UserDefaultTest, ANameThatIsNoRegularFileIsKeptAsideUnread) {
    struct Case {
        // Doubles as the text looked for in the log line, so changing a label here means changing
        // the store's message too.
        const char* what;
        // Must return void, because a failing ASSERT_EQ inside it leaves with a bare return.
        std::function<void(const std::string&)> plant;
    };
    // Lies outside the test's folder, which is wiped for each case, so this test has to remove it
    // at the end.
    const std::string target = (fs::temp_directory_path() / ("sudsy-foreign-" + std::to_string(::getpid()))).string();
    const Case cases[] = {
        {"a symbolic link", [&](const std::string& p) { fs::create_symlink(target, p); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(target) << R"({"adData": 42, "scaleY": true})";
        c.plant(path);
        std::vector<std::string> lines;
        auto old = engine::Log::setSink([&](const std::string& l) { lines.push_back(l); });
        {
            UserDefault store(path);
            // The linked file says 42 and true, so the defaults show that the link was not
            // followed. For the FIFO, getting here at all shows that no blocking open was waiting
            // for a writer.
            EXPECT_EQ(store.getIntegerForKey("adData"), 0) << c.what;
            EXPECT_FALSE(store.getBoolForKey("scaleY")) << c.what;
            store.setBoolForKey("first", true);
            EXPECT_TRUE(store.flushIfDirty()) << c.what;
        }
        engine::Log::setSink(old);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.what), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("kept as " + path + ".corrupt-"), std::string::npos) << lines[0];
        // symlink_status looks at the name itself. Plain status would follow a link and report the
        // target as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << c.what << ": written anew as a file";
        EXPECT_TRUE(UserDefault(path).getBoolForKey("first")) << c.what;
        // The flush must not have gone through the link, so the foreign file still holds its
        // original text.
        std::ifstream in(target);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), R"({"adData": 42, "scaleY": true})");
    }
    fs::remove(target);
}

// The true/false and whole-number values of a JSON object, as text per key.
std::map<std::string, std::string> boolsAndIntegers(const std::string& file) {
    std::map<std::string, std::string> out;
    json_error_t err;
    json_t* root = json_load_file(file.c_str(), 0, &err);
    const char* key = nullptr;
    json_t* value = nullptr;
    json_object_foreach(root, key, value) {
        if (json_is_boolean(value)) out[key] = json_is_true(value) ? "true" : "false";
        if (json_is_integer(value)) out[key] = std::to_string(json_integer_value(value));
    }
    json_decref(root);
    return out;
}

// The reader and the writer keep to the same limits: whatever the reader accepts is written back
// within them and reads back the same; what is nested too deep is refused before it is read.
TEST_F(UserDefaultTest, WhatTheReaderAcceptsIsWrittenBackWithinItsLimits) {
    std::string flat = "{";
    // Yields "k0":0,"k1":1,"k2":2,"k3":0 and so on, stopping within 100 bytes of the limit. That
    // leaves room for the added adData key, but not for white space around so many entries.
    for (int i = 0; flat.size() < UserDefault::kMaxFileBytes - 100; ++i)
        flat += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i % 3);
    flat += "}";
    // Each 1e9 takes three characters here but twelve when spelled out as 1000000000.0, so a file
    // just under the limit could outgrow it when rewritten.
    std::string reals = "{\"adData\":4,\"r\":[";
    while (reals.size() < UserDefault::kMaxFileBytes - 100)
        reals += "1e9,";
    reals += "1e9]}";
    // The outer object is one level and the arrays are kMaxDepth - 1 more, which reaches the limit
    // exactly.
    std::string deep = "{\"d\":" + std::string(UserDefault::kMaxDepth - 1, '[') + "1" +
                       std::string(UserDefault::kMaxDepth - 1, ']') + ",\"adData\":2}";
    std::string tooDeep = "{\"d\":" + std::string(300, '[') + std::string(300, ']') + ",\"adData\":2}";
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {"many keys, too many to indent", flat, true},
        {"numbers that grow when written", reals, true},
        {"nested as deep as allowed", deep, true},
        {"nested 300 deep", tooDeep, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(c.text);
        // Taken before the store touches the file, to serve as the base for the expected content.
        auto before = boolsAndIntegers(path);
        {
            UserDefault store(path);
            // Changes one value so that the flush really rewrites the file. A refused file reads
            // as 0 and so ends with 1, in spite of the 2 in its text.
            store.setIntegerForKey("adData", store.getIntegerForKey("adData") + 1);
            EXPECT_TRUE(store.flushIfDirty()) << c.what;
        }
        // Holds for the refused case too, where the new file contains little more than adData.
        EXPECT_LE(fs::file_size(path), UserDefault::kMaxFileBytes) << c.what;
        bool keptAside = false;
        for (auto& e : fs::directory_iterator(dir))
            keptAside = keptAside || e.path().filename().string().starts_with("settings.json.corrupt-");
        EXPECT_EQ(keptAside, !c.accepted) << c.what;
        // A refused file starts again from nothing, so its old keys are not expected in the new
        // one.
        if (!c.accepted) continue;
        // Turns the snapshot into the expected result: 4 becomes 5, and a missing key becomes 1.
        // The count check comes first because std::stoi throws on the empty text that operator[]
        // would insert.
        before["adData"] = std::to_string((before.count("adData") ? std::stoi(before["adData"]) : 0) + 1);
        EXPECT_EQ(boolsAndIntegers(path), before) << c.what;
        UserDefault again(path);
        // The default of -1 tells a value that was really read from a file that was turned down.
        EXPECT_EQ(again.getIntegerForKey("adData", -1), std::stoi(before["adData"])) << c.what << ": read back";
        for (auto& e : fs::directory_iterator(dir))
            EXPECT_FALSE(e.path().filename().string().starts_with("settings.json.corrupt-")) << c.what;
    }
}

// A setting changed anywhere in a frame (here by an action's call-back) is on disk when the frame
// ends: a game killed right after loses nothing.
class UserDefaultFrameTest : public testing_support::EngineTest {
  protected:
    // The writable path is switched before the shared store is dropped, so the store that is next
    // created picks up the temporary folder.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::setWritablePath(dir.dir());
        UserDefault::resetShared();
    }
    // Drops the shared store again, so a later test in the same process does not inherit this
    // test's values.
    void TearDown() override {
        UserDefault::resetShared();
        engine::FileUtils::setWritablePath("");
        EngineTest::TearDown();
    }
    // As a member it outlives TearDown, so the folder is still there while the shared store is
    // being reset.
    testing_support::TempDir dir{"settings-frame"};
};

TEST_F(UserDefaultFrameTest, WhatAFrameSetIsWrittenByTheEndOfThatFrame) {
    using namespace engine;
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    frames(1);
    const std::string path = dir.dir() + "settings.json";
    scene->runAction(Sequence::create(
        {DelayTime::create(0.5), CallFunc::create([] { UserDefault::shared().setIntegerForKey("eating_scene", 3); })}));
    // At 60 frames a second, 29 frames make about 0.483 s, just short of the delay; the 30th
    // brings it to 0.5 s and runs the call-back.
    frames(29);
    // Opens a separate store on the path, so this check and the last one see the disk and not the
    // shared store's memory.
    EXPECT_EQ(UserDefault(path).getIntegerForKey("eating_scene"), 0);
    frames(1);  // the call-back's frame
    // The test never calls flushIfDirty, so a clean store here means that the frame itself did the
    // writing, after the actions had run.
    EXPECT_FALSE(UserDefault::shared().isDirty());
    EXPECT_EQ(UserDefault(path).getIntegerForKey("eating_scene"), 3);
}

}  // namespace
