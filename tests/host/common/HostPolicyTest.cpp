/*
 * Plays the game's side against a HostPolicy: a test hands it JSON messages with onMessage, moves
 * time on with update and reads what came back. Callbacks to the game are checked after an update
 * and then a frame, when the Listener in the running scene has recorded them. Opened pages and
 * photo copies are checked right after onMessage, with no update between. Time is a plain number
 * given by the test, so nothing waits on a real clock. The HostUi is either ScriptedUi, which
 * answers on the spot, or OverlayUi, which answers when a dialog closes.
 */
#include "host/common/HostPolicy.h"

#include <gtest/gtest.h>

#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/PlatformBridge.h"
#include "engine/base/String.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/common/HostOverlay.h"
#include "support/FileSizeLimit.h"
#include "support/GameServicesTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Answers like a person would, and remembers what it was asked.
class ScriptedUi : public HostUi {
  public:
    // Answers before it returns, so the policy gets the reply while it is still asking. OverlayUi
    // below covers the other case, where the reply comes later.
    void askRestart(std::function<void(bool yes)> answered) override {
        ++asked;
        answered(answer);
    }
    void openPage(const std::string& url) override { opened.push_back(url); }
    bool answer = true;
    int asked = 0;
    std::vector<std::string> opened;
};

// A layer that records the callbacks the host sends back.
class Listener : public Layer {
  public:
    static RefPtr<Listener> create() { return makeRef<Listener>(); }
    // Writes down the "bundleid" text, or "-" when the callback came without params or without
    // that key. A test can so tell a banner's height from a bare callback.
    void heard(Node*, Dictionary* params) {
        String* id = params ? params->stringForKey("bundleid") : nullptr;
        got.push_back(id ? id->text() : "-");
    }
    std::vector<std::string> got;
};

class HostPolicyTest : public testing_support::GameServicesTest {
  protected:
    // All three callbacks lead to the same handler, so the Listener does not record which one
    // came. Tests tell them apart by the recorded text, the count and the messages they sent. The
    // base SetUp runs first because the scene is built on what it prepares.
    void SetUp() override {
        GameServicesTest::SetUp();
        scene = Scene::create();
        listener = Listener::create();
        scene->addChild(listener);
        Director::shared().runWithScene(scene);
        frames(1);
        for (const char* name : {"returnFromBanner", "returnFromAD", "restartAlertCallBack"}) {
            PlatformBridge::addCallback("test", name, &Listener::heard, listener.get());
        }
    }
    // The gallery is handed over with a slash at its end. Without a second argument it is
    // "gallery" inside the test's own folder, which is not created here.
    HostPolicy make(HostOptions options, const fs::path& gallery = {}) {
        return HostPolicy(options, ui, (gallery.empty() ? dir.path() / "gallery" : gallery).string() + "/");
    }
    // Looks for the text anywhere in a line, for log lines of which a test knows only a piece.
    bool loggedPart(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    ScriptedUi ui;
    RefPtr<Scene> scene;
    RefPtr<Listener> listener;
};

TEST_F(HostPolicyTest, BannerAndInterstitialAnswers) {
    HostOptions options;
    options.bannerHeight = 96;
    options.interstitialSeconds = 1.5;
    HostPolicy policy = make(options);
    policy.onMessage(R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})",
                     0);
    policy.onMessage(R"({"calling_method_name":"loadAdMobInterstitial"})", 0);
    // onMessage only takes the request in; the banner counts as shown after the next update.
    EXPECT_FALSE(policy.bannerShown());
    policy.update(0);
    frames(1);
    EXPECT_EQ(listener->got, (std::vector<std::string>{"96"}));
    EXPECT_TRUE(policy.bannerShown());
    // The request came at 0 with 1.5 seconds to show, so it is due at 1.5: nothing new at 1.4, the
    // answer at 1.5 exactly. The banner's "96" stays first in the list, and the interstitial adds
    // a "-".
    policy.update(1.4);
    frames(1);
    EXPECT_EQ(listener->got.size(), 1u) << "the interstitial is still showing";
    policy.update(1.5);
    frames(1);
    EXPECT_EQ(listener->got, (std::vector<std::string>{"96", "-"}));
}

// No host has an advert to show: by default the game hears back in the next frame.
TEST_F(HostPolicyTest, TheAdvertRequestIsAnsweredAtOnceByDefault) {
    HostPolicy policy = make(HostOptions{});
    policy.onMessage(R"({"calling_method_name":"loadAdMobInterstitial"})", 10);
    // The same time as the request, so this passes only if the default delay is zero.
    policy.update(10);
    frames(1);
    EXPECT_EQ(listener->got, (std::vector<std::string>{"-"}));
}

TEST_F(HostPolicyTest, WithoutABannerOrWithANeverClosingInterstitialNothingComesBack) {
    HostOptions options;
    // An empty value means the interstitial never closes, which is not the same as 0, where it
    // closes at once. The banner gets no answer because the options keep their default height.
    options.interstitialSeconds.reset();
    HostPolicy policy = make(options);
    policy.onMessage(R"({"calling_method_name":"loadAdMobBanner"})", 0);
    policy.onMessage(R"({"calling_method_name":"loadAdMobInterstitial"})", 0);
    policy.update(1000);
    frames(1);
    EXPECT_TRUE(listener->got.empty());
}

TEST_F(HostPolicyTest, TheRestartCallbackComesOnlyWhenThePlayerSaysYes) {
    for (bool yes : {false, true}) {
        ui.answer = yes;
        listener->got.clear();
        HostPolicy policy = make(HostOptions{});
        policy.onMessage(R"({"calling_method_name":"restartAlert"})", 0);
        policy.update(0);
        frames(1);
        EXPECT_EQ(listener->got.size(), yes ? 1u : 0u);
    }
    // One question for each pass of the loop. The "no" pass must have asked too, or its missing
    // callback would prove nothing.
    EXPECT_EQ(ui.asked, 2);
}

// The restart question as the desktop and the browser ask it: in the host's overlay, answered by
// its buttons or closed with Escape. Every way it closes answers once; only Yes calls the game back.
class OverlayUi : public HostUi {
  public:
    // Wraps the callback to note each answer before passing it on. The inner lambda keeps its own
    // copy of `answered`, since it is called after this function has returned, when the dialog
    // closes.
    void askRestart(std::function<void(bool yes)> answered) override {
        overlay.askRestart([this, answered](bool yes) {
            answers.push_back(yes);
            answered(yes);
        });
    }
    void openPage(const std::string&) override {}
    // Gives the frame coordinates of the box straight to pointer(), with no letterbox step. That
    // works because this overlay is never given a window size of its own; after a setWindowSize
    // the points would need toWindow, as in HostOverlayTest. It returns right after the tap, which
    // may change the list of buttons.
    void tap(const std::string& label) {
        for (const auto& b : overlay.dialog().buttons()) {
            if (b.label != label) continue;
            float x = b.box.x + b.box.width / 2, y = b.box.y + b.box.height / 2;
            overlay.pointer(HostOverlay::Phase::Down, x, y);
            overlay.pointer(HostOverlay::Phase::Up, x, y);
            return;
        }
        ADD_FAILURE() << "no button " << label;
    }
    HostOverlay overlay{640,
                        960,
                        {[](float, float) {}, [](float, float) {}, [](float, float) {}, [] {}},
                        {[](const std::string&) {}, [] { return true; }, [] { return true; }, [](bool) {}, [](bool) {},
                         [] { return std::string(); }, [] { return 0.0; }},
                        1};
    std::vector<bool> answers;
};

TEST_F(HostPolicyTest, TheRestartQuestionClosedAnyWayAnswersOnceAndOnlyYesRestarts) {
    struct Case {
        const char* how;
        std::function<void(OverlayUi&)> close;
        std::vector<bool> answers;
        size_t callbacks;  // restartAlertCallBack reaching the game
    };
    // The second Escape finds no dialog open and must not add another answer, so that row expects
    // the same single "no" as one Escape.
    const Case cases[] = {
        {"Yes", [](OverlayUi& ui) { ui.tap("Yes"); }, {true}, 1},
        {"No", [](OverlayUi& ui) { ui.tap("No"); }, {false}, 0},
        {"Escape", [](OverlayUi& ui) { ui.overlay.escape(); }, {false}, 0},
        {"Escape twice", [](OverlayUi& ui) { ui.overlay.escape(), ui.overlay.escape(); }, {false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Hides the fixture's ui, and is new for each case so that answers starts empty. It is
        // declared before the policy that uses it, and so is destroyed after it.
        OverlayUi ui;
        listener->got.clear();
        HostPolicy policy(HostOptions{}, ui, dir.path().string() + "/gallery/");
        policy.onMessage(R"({"calling_method_name":"restartAlert"})", 0);
        policy.update(0);
        ASSERT_EQ(ui.overlay.dialog().kind(), HostDialog::Kind::Restart);
        c.close(ui);
        EXPECT_FALSE(ui.overlay.dialog().isOpen()) << "the game is back";
        policy.update(0.1);
        frames(1);
        EXPECT_EQ(ui.answers, c.answers) << "answered once, with the player's answer";
        EXPECT_EQ(listener->got.size(), c.callbacks);
        // Asked again, the question is answered again: nothing of the first one is left waiting.
        policy.onMessage(R"({"calling_method_name":"restartAlert"})", 0.2);
        policy.update(0.2);
        // The second round is always answered with Yes, whatever closed the first. After "No" the
        // counts go from 1 answer and 0 callbacks to 2 and 1; after "Yes" from 1 and 1 to 2 and 2.
        ui.tap("Yes");
        policy.update(0.3);
        frames(1);
        EXPECT_EQ(ui.answers.size(), c.answers.size() + 1);
        EXPECT_EQ(listener->got.size(), c.callbacks + 1);
    }
}

TEST_F(HostPolicyTest, OnlyWebPagesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/app/123", true}, {"http://example.org/?q=a&b=c", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"https://example.org/a b", false},    {"--help", false},
        {"https://exa\nmple.org", false},      {"", false},
    };
    HostPolicy policy = make(HostOptions{});
    for (const Case& c : cases) {
        ui.opened.clear();
        RefPtr<Dictionary> params = Dictionary::create();
        params->setString("bundleid", c.url);
        // The address goes through the bridge's own JSON writer because a case holds a line break,
        // which has to be escaped inside a JSON string. Pasted in raw, it would make the message
        // unreadable and the address itself would not be tested.
        json_t* value = PlatformBridge::toJson(params);
        char* json = json_dumps(value, JSON_COMPACT);
        json_decref(value);
        policy.onMessage(std::string(R"({"calling_method_name":"loadMoreApp","calling_method_params":)") + json + "}",
                         0);
        // json_dumps returns memory that the caller must free. The message above already holds its
        // own copy of the text.
        std::free(json);
        EXPECT_EQ(ui.opened.size(), c.opened ? 1u : 0u) << c.url;
        // Checks the rule by itself as well, so that a page kept shut for some other reason does
        // not pass for a refused address.
        EXPECT_EQ(HostPolicy::isWebAddress(c.url), c.opened) << c.url;
    }
    // ui.opened is not cleared here. It is empty because the last case in the table opens nothing,
    // so the one page counted below is this message's; a new last row that opens a page would
    // upset that.
    policy.onMessage(R"({"calling_method_name":"loadPolicy"})", 0);
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_TRUE(HostPolicy::isWebAddress(ui.opened[0]));
}

TEST_F(HostPolicyTest, EverySavedPhotoGetsANewFileInTheGallery) {
    HostPolicy policy = make(HostOptions{});
    policy.onMessage(R"({"calling_method_name":"savePhoto"})", 0);  // nothing saved yet: nothing copied
    EXPECT_TRUE(policy.savedPhotos().empty());
    for (const char* picture : {"first", "second", "third"}) {
        // The stream is a temporary, closed at the end of this statement, so the picture is
        // complete on disk before savePhoto copies it. Each round overwrites the same source file.
        std::ofstream(FileUtils::writablePath() + "GalleryImageName.png") << picture;
        policy.onMessage(R"({"calling_method_name":"savePhoto"})", 0);
    }
    ASSERT_EQ(policy.savedPhotos().size(), 3u);
    const char* expected[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        std::ifstream in(policy.savedPhotos()[i]);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, expected[i]) << "earlier photos are never overwritten";
    }
    // A name already taken (say, by the person) is skipped, not replaced.
    std::ofstream(dir.path() / "gallery" / "sudsy-photo-4.png") << "mine";
    // The three copies took numbers 1 to 3, so 4 would be next. It is taken, and the picture must
    // go to 5 and leave the text "mine" as it was.
    policy.onMessage(R"({"calling_method_name":"savePhoto"})", 0);
    std::ifstream mine(dir.path() / "gallery" / "sudsy-photo-4.png");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(mine)), {}), "mine");
    EXPECT_EQ(fs::path(policy.savedPhotos().back()).filename(), "sudsy-photo-5.png");
}

// A photo that a power cut right after "saved" takes away was never saved: the copy is synced, and
// so is the gallery folder that holds its new name. A copy whose sync fails is no saved photo.
TEST_F(HostPolicyTest, AGalleryCopyIsSyncedWithItsFolder) {
    using Step = AtomicFile::Step;
    std::ofstream(FileUtils::writablePath() + "GalleryImageName.png") << "picture";
    for (bool syncFails : {false, true}) {
        SCOPED_TRACE(syncFails ? "the sync fails" : "the syncs pass");
        int fileSyncs = 0, folderSyncs = 0;
        // The hook is called at the steps of a file write, and returning false makes that step
        // fail. Here it counts both kinds of sync and, in the second pass, fails the file's own.
        AtomicFile::setFaultHook([&](Step s, size_t&) {
            fileSyncs += s == Step::Sync;
            folderSyncs += s == Step::SyncFolder;
            return !(syncFails && s == Step::Sync);
        });
        fs::path gallery = dir.path() / (syncFails ? "gallery-b" : "gallery-a");
        HostPolicy policy = make(HostOptions{}, gallery);
        policy.onMessage(R"({"calling_method_name":"savePhoto"})", 0);
        // Taken out before the checks and before the loop body ends: the hook refers to local
        // variables that are gone after this pass.
        AtomicFile::setFaultHook({});
        EXPECT_EQ(fileSyncs, 1);
        // After a failed file sync the folder is not synced, since there is no new name in it to
        // keep.
        EXPECT_EQ(folderSyncs, syncFails ? 0 : 1);
        EXPECT_EQ(policy.savedPhotos().size(), syncFails ? 0u : 1u);
        std::error_code ec;
        // is_empty gives false when the folder is missing, so the failing pass also requires that
        // the gallery was made and then left with nothing in it.
        EXPECT_EQ(fs::is_empty(gallery, ec), syncFails);
    }
}

// A copy that cannot be made whole is not a saved photo: nothing of it stays in the gallery, the
// log says why, and the person is told - after the game's own box, at the host's next update.
TEST_F(HostPolicyTest, AGalleryCopyThatFailsIsLoggedAndThePersonIsTold) {
    const fs::path picture = fs::path(FileUtils::writablePath()) / "GalleryImageName.png";
    std::ofstream(dir.path() / "plain-file") << "not a folder";
    struct Case {
        const char* what;
        bool picture;        // a picture of 64 KB to copy
        bool pictureIsDir;   // the picture's name is taken by a folder, so reading it fails
        fs::path gallery;    // where the copies go
        bool diskFull;       // no file may grow past 4 KB
        const char* reason;  // in the log
    };
    const Case cases[] = {
        {"no picture", false, false, dir.path() / "gallery", false, "No such file or directory"},
        {"a picture that cannot be read", false, true, dir.path() / "gallery", false, "Is a directory"},
        {"a gallery inside a file", true, false, dir.path() / "plain-file" / "gallery", false,
         "cannot make the gallery folder"},
        {"a full disk", true, false, dir.path() / "gallery", true, "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all and not remove, because the case before may have left a folder with something
        // inside under this name.
        fs::remove_all(picture);
        // Written before the size limit below is set, or the source itself would be cut at 4096
        // bytes. With 65536 bytes to copy, the copy starts and then fails part of the way.
        if (c.picture) std::ofstream(picture) << std::string(65536, 'p');
        if (c.pictureIsDir) fs::create_directories(picture / "inside");
        // Each reason must come from its own case; a line left from an earlier one could satisfy
        // the checks below.
        log.clear();
        HostPolicy policy = make(HostOptions{}, c.gallery);
        {
            // Exists only inside this block and only for the full disk, so the limit is lifted
            // again before the checks and the next case.
            std::unique_ptr<testing_support::FileSizeLimit> full;
            if (c.diskFull) full = std::make_unique<testing_support::FileSizeLimit>(4096);
            policy.onMessage(R"({"calling_method_name":"savePhoto"})", 0);
        }
        EXPECT_TRUE(policy.savedPhotos().empty());
        std::error_code ec;
        // Either outcome will do, because a failure may come before the folder is made. A path
        // that leads through a plain file counts as not existing.
        EXPECT_TRUE(!fs::exists(c.gallery) || fs::is_empty(c.gallery, ec)) << "no part-copy is left";
        EXPECT_TRUE(loggedPart("[host] cannot save the photo")) << ::testing::PrintToString(log);
        EXPECT_TRUE(loggedPart(c.reason)) << ::testing::PrintToString(log);
        EXPECT_FALSE(loggedPart("could not be saved")) << "not yet: the game's own box comes first";
        policy.update(0);
        EXPECT_TRUE(logged("[message] |Your baby photo could not be saved to Gallery."))
            << ::testing::PrintToString(log);
    }
    fs::remove_all(picture);
}

TEST_F(HostPolicyTest, ThePhotoNoticeSaysWhereThePhotoWentOrThatItDidNot) {
    const char* saidByGame = "Your baby photo saved to Gallery!";
    const char* oldHome = std::getenv("HOME");
    // Copied before setenv, which may make the pointer from getenv invalid. Afterwards oldHome
    // serves only to tell whether HOME was set at all.
    std::string home = oldHome ? oldHome : "";
    // With HOME at the test's folder, the gallery lies inside it and the notice can shorten its
    // path to "~/gallery/".
    setenv("HOME", dir.path().c_str(), 1);
    HostPolicy policy = make(HostOptions{});
    std::ofstream(FileUtils::writablePath() + "GalleryImageName.png") << "picture";
    policy.onMessage(R"({"calling_method_name":"savePhoto"})", 0);
    // Asking for the notice uses up the success, so the next call with the same text reports a
    // failure. The checks here are EXPECT, so a failed one still goes on to put HOME back.
    EXPECT_EQ(policy.photoNotice(saidByGame), "Your baby photo is saved in\n~/gallery/sudsy-photo-1.png");
    // No copy since: the next notice about it is no success.
    EXPECT_EQ(policy.photoNotice(saidByGame), "Your baby photo could not be saved.");
    EXPECT_EQ(policy.photoNotice("Something else"), "Something else");
    if (oldHome) {
        setenv("HOME", home.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

TEST_F(HostPolicyTest, UnreadableMessagesAreLoggedAndIgnored) {
    HostPolicy policy = make(HostOptions{});
    policy.onMessage("{oops", 0);
    // Time and a frame pass before the check, so an answer that was merely late would show up too.
    policy.update(10);
    frames(1);
    EXPECT_TRUE(listener->got.empty());
    ASSERT_FALSE(log.empty());
    // rfind with position 0 tests only the start of the line. The ASSERT above it is needed
    // because back() must not be called on an empty log.
    EXPECT_EQ(log.back().rfind("[host] unreadable message from the game", 0), 0u);
}

}  // namespace
