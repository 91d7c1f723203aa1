/*
 * Tests the audio engine through its shared instance, swapping in one backend after another with
 * setBackend. The recording tests put WAV files in a temporary resource root, move a frame counter
 * by hand and compare the lines and live effects the backend keeps. The mixer tests run real
 * SDL_mixer on a dummy driver and check the engine's answers against SDL_mixer's own channel and
 * music counts. A last test clears the backend and lets the engine choose. Since the engine
 * outlives each test, every test ends by installing a silent backend, before its temporary files
 * and clock go away.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A short 22.05 kHz mono 16-bit tone, enough for SDL_mixer to decode as effect or music.
void writeWav(const fs::path& path, double seconds) {
    // For the two seconds that addWav asks for, this gives 44100 samples and 88200 data bytes, so
    // the RIFF size written below is 88236.
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory. WAV is little-endian, so the
    // header is only right on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after itself: 36 bytes of remaining headers plus the
    // samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample. All three follow from
    // mono 16-bit, so changing the channels or sample width means changing them together with
    // dataBytes.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        // The peak of 3000 stays well inside the 16-bit range. Going through int16_t first keeps
        // the sign of the negative half of the wave, and the unsigned cast then only carries its
        // bits to u16.
        u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 2 * std::numbers::pi * 440 / rate))));
    }
}

// Resource root in a fresh temp dir with a "Sounds/" folder; restores the old root afterwards.
class TempResources {
  public:
    // The old root is saved in the initializer list, before the body replaces it.
    TempResources() : oldRoot_(FileUtils::resourceRoot()) {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string of our
        // own rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "audio-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        fs::create_directories(dir_ / "Sounds");
        FileUtils::setResourceRoot(dir_.string());
    }
    // The root is put back before the folder is deleted, so it does not name a folder that is
    // gone.
    ~TempResources() {
        FileUtils::setResourceRoot(oldRoot_);
        fs::remove_all(dir_);
    }
    fs::path path(const std::string& name) const { return dir_ / name; }
    // The content is WAV whatever the extension says, so a name ending in .mp3 works too. The
    // parent folder must exist already; the constructor makes only "Sounds".
    void addWav(const std::string& name) { writeWav(path(name), 2.0); }

  private:
    std::string oldRoot_;
    fs::path dir_;
};

using testing_support::LogCapture;

// ---- Recording backend, driven through the engine's front door with a 1/60 s frame clock ----

class RecordingAudioTest : public testing::Test {
  protected:
    // The files must exist even though nothing is heard, because a missing file is recorded but
    // starts nothing, which would upset the state checks.
    void SetUp() override {
        for (const char* name : {"Sounds/In_game_bg.mp3", "Sounds/Click.mp3", "Sounds/rub.mp3"}) {
            resources.addWav(name);
        }
        // The clock reads the frame member at the time of each call, so a test moves game time
        // just by assigning it: frame 90 reads as 1.5 seconds.
        auto backend = std::make_unique<RecordingAudioBackend>([this] { return frame / 60.0; });
        // Taken before the move, which leaves the unique_ptr empty. The engine owns the backend
        // from then on.
        recording = backend.get();
        AudioEngine::shared().setBackend(std::move(backend));
    }
    // The recording backend's clock captures this fixture, so it must leave the shared engine
    // before the fixture is destroyed.
    void TearDown() override { AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>()); }

    TempResources resources;
    int frame = 0;
    // Not owned, and only good until the next setBackend call.
    RecordingAudioBackend* recording = nullptr;
    AudioEngine& audio = AudioEngine::shared();
};

// Runs one script of calls twice, first against a backend that keeps its lines in memory and then
// against one that writes them to a file, and expects the same text from both.
TEST_F(RecordingAudioTest, RecordsEachCallWithGameTimeAndTracksState) {
    struct Step {
        int frame;
        std::function<void()> call;
        std::string line;
        bool musicPlaying;
        size_t liveEffects;
    };
    // Frames are turned into seconds with three decimals, so frame 125 gives 2.083. Pausing
    // effects leaves both of them live, and only the stop at frame 200 brings the count to 0. The
    // looping flag shows in the line for music ("music" or "music-once") but not for effects.
    const std::vector<Step> steps = {
        {0, [&] { audio.playBackgroundMusic("Sounds/In_game_bg.mp3", true); }, "0.000 music Sounds/In_game_bg.mp3",
         true, 0},
        {1, [&] { audio.playEffect("Sounds/Click.mp3"); }, "0.017 effect Sounds/Click.mp3", true, 1},
        {2, [&] { audio.playEffect("Sounds/rub.mp3", true); }, "0.033 effect Sounds/rub.mp3", true, 2},
        {60, [&] { audio.pauseBackgroundMusic(); }, "1.000 music-pause", false, 2},
        {61, [&] { audio.pauseAllEffects(); }, "1.017 effects-pause", false, 2},
        {125, [&] { audio.resumeBackgroundMusic(); }, "2.083 music-resume", true, 2},
        {126, [&] { audio.resumeAllEffects(); }, "2.100 effects-resume", true, 2},
        {200, [&] { audio.stopAllEffects(); }, "3.333 effects-stop", true, 0},
        {203, [&] { audio.stopBackgroundMusic(); }, "3.383 music-stop", false, 0},
        {205, [&] { audio.playBackgroundMusic("Sounds/In_game_bg.mp3", true); }, "3.417 music Sounds/In_game_bg.mp3",
         true, 0},
        {206, [&] { audio.playBackgroundMusic("Sounds/In_game_bg.mp3", false); },
         "3.433 music-once Sounds/In_game_bg.mp3", true, 0},
    };
    std::string fileText;
    for (const Step& step : steps) {
        // Set before the call, since the backend stamps its line with the clock during the call.
        frame = step.frame;
        step.call();
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // recorded.
        ASSERT_FALSE(recording->lines().empty());
        EXPECT_EQ(recording->lines().back(), step.line);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.musicPlaying) << step.line;
        EXPECT_EQ(recording->liveEffects().size(), step.liveEffects) << step.line;
        fileText += step.line + "\n";
    }
    // Comparing only the last line each time would miss a call that records two lines; the total
    // catches that.
    EXPECT_EQ(recording->lines().size(), steps.size());
    EXPECT_FALSE(recording->musicLoops()) << "the last track was asked to play once";

    // With a file, the same lines go there and nothing stays in memory (long headless runs).
    std::string log = resources.path("sounds.log").string();
    // From here on the engine holds another backend, so the recording pointer must not be used
    // again in this test.
    auto streaming = std::make_unique<RecordingAudioBackend>([this] { return frame / 60.0; }, log);
    RecordingAudioBackend* toFile = streaming.get();
    audio.setBackend(std::move(streaming));
    for (const Step& step : steps) {
        frame = step.frame;
        step.call();
    }
    EXPECT_TRUE(toFile->lines().empty());
    // The backend is still installed while its file is read, so each line has to reach the file
    // without waiting for the backend to be destroyed.
    std::ifstream file(log);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), fileText);
}

// Plays the same looping file twice, so only the returned ids can tell the two effects apart.
TEST_F(RecordingAudioTest, StoppingOneEffectRecordsItsIdAndLeavesTheOthers) {
    unsigned first = audio.playEffect("Sounds/rub.mp3", true);
    unsigned second = audio.playEffect("Sounds/rub.mp3", true);
    // Zero is what a failed play returns, so a real effect must never get it.
    ASSERT_NE(first, 0u);
    ASSERT_NE(first, second);
    frame = 90;
    audio.stopEffect(first);
    EXPECT_EQ(recording->lines().back(), "1.500 effect-stop " + std::to_string(first));
    ASSERT_EQ(recording->liveEffects().size(), 1u);
    // The live effects are keyed by id, and the one left has to be the second.
    EXPECT_EQ(recording->liveEffects().begin()->first, second);
}

// Like a mixer's channels, live effects are bounded: a long session of short effects does not pile
// them up, and a looping effect stays until it is stopped.
TEST_F(RecordingAudioTest, LiveEffectsAreBoundedByTheChannelsAndLoopsStay) {
    // Started first, the loop is the oldest live effect, so a rule that simply dropped the oldest
    // would lose it during the clicks below.
    unsigned loop = audio.playEffect("Sounds/rub.mp3", true);
    for (int i = 0; i < 1000; ++i)
        audio.playEffect("Sounds/Click.mp3");
    EXPECT_EQ(recording->liveEffects().size(), RecordingAudioBackend::kChannels);
    EXPECT_EQ(recording->liveEffects().count(loop), 1u) << "the looping effect is still on";
}

// The frame stays at 0, so all four lines carry the time 0.000. Each request is recorded, repeats
// included, while the log gets one line for each missing name: four calls, two log lines.
TEST_F(RecordingAudioTest, MissingFileIsRecordedLoggedOnceAndStartsNothing) {
    LogCapture log;
    EXPECT_EQ(audio.playEffect("Sounds/none.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("Sounds/none.mp3"), 0u);
    audio.playBackgroundMusic("Sounds/nomusic.mp3", true);
    audio.playBackgroundMusic("Sounds/nomusic.mp3", true);

    EXPECT_EQ(recording->lines(),
              (std::vector<std::string>{"0.000 effect Sounds/none.mp3", "0.000 effect Sounds/none.mp3",
                                        "0.000 music Sounds/nomusic.mp3", "0.000 music Sounds/nomusic.mp3"}));
    EXPECT_TRUE(recording->liveEffects().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Sounds/none.mp3"), std::string::npos);
    EXPECT_NE(log.lines[1].find("Sounds/nomusic.mp3"), std::string::npos);
}

// ---- SDL_mixer backend on SDL's dummy driver: the real mixer, no sound card needed ----

class SdlAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        // SDL picks its driver when audio is opened, so the variable has to be set before open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        resources.addWav("Sounds/tone.wav");
        resources.addWav("Sounds/music.wav");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any test loads it.
        std::ofstream(resources.path("Sounds/garbage.wav")) << "not a sound at all";
        auto backend = SdlMixerAudioBackend::open();
        // A fatal failure here makes googletest skip the test body, so no test runs on a null
        // backend.
        ASSERT_TRUE(backend) << "the dummy audio driver should always open";
        audio.setBackend(std::move(backend));
    }
    void TearDown() override { audio.setBackend(std::make_unique<NullAudioBackend>()); }

    TempResources resources;
    AudioEngine& audio = AudioEngine::shared();
};

TEST_F(SdlAudioTest, MusicPlaysStopsReplaysFromCacheAndPauses) {
    struct Step {
        const char* what;
        std::function<void()> call;
        bool playing;
        // Kept apart from playing because the engine reports paused music as not playing, while
        // SDL_mixer still counts it as active.
        bool paused;
    };
    // The order matters: each step starts from the state the one before it left, and the file may
    // only be removed after the first play has loaded it.
    const std::vector<Step> steps = {
        {"play", [&] { audio.playBackgroundMusic("Sounds/music.wav", true); }, true, false},
        {"stop", [&] { audio.stopBackgroundMusic(); }, false, false},
        // Stopping keeps the decoded track, so replaying needs no file any more.
        {"replay without the file",
         [&] {
             fs::remove(resources.path("Sounds/music.wav"));
             audio.playBackgroundMusic("Sounds/music.wav", true);
         },
         true, false},
        {"pause", [&] { audio.pauseBackgroundMusic(); }, false, true},
        {"resume", [&] { audio.resumeBackgroundMusic(); }, true, false},
        {"pause again", [&] { audio.pauseBackgroundMusic(); }, false, true},
        {"play while paused starts over", [&] { audio.playBackgroundMusic("Sounds/music.wav", true); }, true, false},
    };
    LogCapture log;
    for (const Step& step : steps) {
        step.call();
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.playing) << step.what;
        // Mix_PlayingMusic ignores pausing, so it is expected to be nonzero in the paused steps as
        // well.
        EXPECT_EQ(Mix_PlayingMusic() != 0, step.playing || step.paused) << step.what;
        EXPECT_EQ(Mix_PausedMusic() != 0, step.paused) << step.what;
    }
    // Covers the replay without its file too: a second attempt to load it would have left a line
    // here.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SdlAudioTest, MissingOrUndecodableFileIsSilentAndLogsOncePerFile) {
    struct Case {
        const char* name;
        bool music;
    };
    // Each bad file is tried as an effect and again as music. Both uses must log, so having
    // reported a file for one does not silence the other.
    for (const Case& c : {Case{"Sounds/none.wav", false}, Case{"Sounds/garbage.wav", false},
                          Case{"Sounds/none.wav", true}, Case{"Sounds/garbage.wav", true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.music ? " as music" : " as effect"));
        // Good music runs before each case, so a failed music request is also shown to end the
        // track that was playing. Music has no mixer channel and does not disturb the Mix_Playing
        // count for effects.
        audio.playBackgroundMusic("Sounds/music.wav", true);
        // A new capture for each case, so the three attempts below must add up to exactly one
        // line.
        LogCapture log;
        for (int i = 0; i < 3; ++i) {
            if (c.music) {
                audio.playBackgroundMusic(c.name, true);
                EXPECT_FALSE(audio.isBackgroundMusicPlaying());
            } else {
                EXPECT_EQ(audio.playEffect(c.name), 0u);
                EXPECT_EQ(Mix_Playing(-1), 0);
            }
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.name), std::string::npos) << log.lines[0];
        // Searching backwards from position 0 can only match at the start, so this checks the
        // prefix.
        EXPECT_EQ(log.lines[0].rfind("[audio] ", 0), 0u) << log.lines[0];
    }
}

// The effects loop, so none can end during the test and free its channel. The final count is
// therefore exactly the number started.
TEST_F(SdlAudioTest, OverlappingEffectsGetDistinctIdsAndAllKeepPlaying) {
    const int count = 40;  // well past the mixer's initial channels
    std::set<unsigned> ids;
    for (int i = 0; i < count; ++i) {
        // Decoded on first play: later plays need no file.
        if (i == 1) fs::remove(resources.path("Sounds/tone.wav"));
        ids.insert(audio.playEffect("Sounds/tone.wav", true));
    }
    // The set drops duplicates, so 40 entries mean 40 different ids.
    EXPECT_EQ(ids.size(), static_cast<size_t>(count));
    EXPECT_EQ(ids.count(0u), 0u);
    EXPECT_EQ(Mix_Playing(-1), count);
}

// An id has to name one particular play and not its channel: the old and the new effect both use
// channel 0, yet stopping the old id must leave the new one running.
TEST_F(SdlAudioTest, StaleIdDoesNotStopTheNewEffectOnItsChannel) {
    struct Case {
        const char* howTheOldOneEnds;
        std::function<void(unsigned)> end;
    };
    const std::vector<Case> cases = {
        {"stopped by id", [&](unsigned id) { audio.stopEffect(id); }},
        {"all stopped", [&](unsigned) { audio.stopAllEffects(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.howTheOldOneEnds);
        unsigned old = audio.playEffect("Sounds/tone.wav", true);
        c.end(old);
        // The channel must really be free, or the next effect would land on another one and the
        // test would prove nothing.
        ASSERT_EQ(Mix_Playing(-1), 0);
        unsigned fresh = audio.playEffect("Sounds/tone.wav", true);
        ASSERT_NE(fresh, old);
        ASSERT_EQ(Mix_Playing(0), 1) << "the new effect should reuse the freed channel";
        audio.stopEffect(old);
        EXPECT_EQ(Mix_Playing(-1), 1);
        audio.stopEffect(fresh);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

// Mix_Playing counts paused channels as well, so Mix_Paused is needed to tell held effects from
// sounding ones. With 12 held and one new, the counts are 13 playing and 12 paused.
TEST_F(SdlAudioTest, PauseAndResumeAllEffects) {
    const int count = 12;
    for (int i = 0; i < count; ++i)
        audio.playEffect("Sounds/tone.wav", true);
    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), count);
    EXPECT_EQ(Mix_Playing(-1), count) << "held effects keep their channels";

    // A new effect while the others are held takes a channel of its own.
    audio.playEffect("Sounds/tone.wav", true);
    EXPECT_EQ(Mix_Playing(-1), count + 1);
    EXPECT_EQ(Mix_Paused(-1), count);

    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), count + 1);

    // Stopping must also clear channels that are paused, not only those that sound.
    audio.pauseAllEffects();
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// ---- The engine's own choice of backend ----

TEST(AudioEngineDefaultTest, OpensTheMixerOrFallsBackToSilenceWithOneLogLine) {
    struct Case {
        const char* driver;
        bool mixer;
        const char* logSays;  // the mixer reports the missing file; the fallback why it is silent
    };
    AudioEngine& audio = AudioEngine::shared();
    for (const Case& c : {Case{"dummy", true, "Sounds/none.wav"}, Case{"no-such-driver", false, "audio device"}}) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        // With no backend set, the engine opens one at its next use. The driver variable must be
        // set before that, and the capture below starts in time to see a failure to open.
        audio.setBackend(nullptr);
        LogCapture log;
        EXPECT_EQ(audio.playEffect("Sounds/none.wav"), 0u);
        // The pointer form of dynamic_cast gives null for another type, so these two checks
        // together pin down which backend was chosen.
        EXPECT_EQ(dynamic_cast<SdlMixerAudioBackend*>(&audio.backend()) != nullptr, c.mixer);
        EXPECT_EQ(dynamic_cast<NullAudioBackend*>(&audio.backend()) != nullptr, !c.mixer);
        // The silent fallback must not report the missing file as well, so one line is expected in
        // both cases.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.logSays), std::string::npos) << log.lines[0];
    }
    audio.setBackend(std::make_unique<NullAudioBackend>());
}

}  // namespace
}  // namespace engine
