// Every picture and sound the game can load exists in the built resources and decodes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "PictureSizes.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "support/TempDir.h"

namespace {

// Both ends are included, so 1 to 12 gives twelve names, and a range that ends before it starts
// gives none. The format must hold exactly one integer conversion; a name longer than 127
// characters would be cut by snprintf.
std::vector<std::string> numbered(const char* format, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        char buf[128];
        std::snprintf(buf, sizeof buf, format, i);
        out.push_back(buf);
    }
    return out;
}

// The one list that the picture tests share, written out by hand: 77 single names here, then the
// numbered series. A picture added to the game is covered once its name is here and its SVG source
// exists. Names are relative to the resource directory and case counts.
std::vector<std::string> pictures() {
    std::vector<std::string> files = {"policy/modal_land.png",
                                      "policy/modal_port.png",
                                      "policy/link_land.png",
                                      "policy/link_port.png",
                                      "policy/btnOk.png",
                                      "MainMenu/menu_bg.png",
                                      "MainMenu/close-eye.png",
                                      "MainMenu/char.png",
                                      "MainMenu/text.png",
                                      "MainMenu/btn_play.png",
                                      "MainMenu/btn_moregames.png",
                                      "Selection/sc1_bg.png",
                                      "Selection/text.png",
                                      "Selection/char1.png",
                                      "Selection/char2.png",
                                      "Selection/btn_bck.png",
                                      "Selection/btn_nxt.png",
                                      "Selection/tick.png",
                                      "CharacterLayer/char1/body1.png",
                                      "CharacterLayer/char1/lips1.png",
                                      "CharacterLayer/char1/eyes-close.png",
                                      "CharacterLayer/char2/body.png",
                                      "CharacterLayer/char2/lips.png",
                                      "CharacterLayer/char2/eyes-close.png",
                                      "CharacterLayer/char3/1/body.png",
                                      "CharacterLayer/char3/1/lips.png",
                                      "CharacterLayer/char3/1/eyes-close.png",
                                      "CharacterLayer/char3/2/body1.png",
                                      "CharacterLayer/char3/2/lips.png",
                                      "CharacterLayer/char3/2/eyes-close1.png",
                                      "CharacterLayer/afterShower.png",
                                      "CharacterLayer/afterCut.png",
                                      "CharacterLayer/beforecomb.png",
                                      "CharacterLayer/lefthair.png",
                                      "CharacterLayer/righthair.png",
                                      "CharacterLayer/upphair.png",
                                      "Spa/bubbles_shap.png",
                                      "Spa/dust.png",
                                      "Spa/pimple_spot.png",
                                      "Spa/pimple_remover_copy.png",
                                      "Spa/Soap.png",
                                      "Spa/shower.png",
                                      "Spa/towal.png",
                                      "Spa/button/soapBtn.png",
                                      "Spa/button/showerBtn.png",
                                      "Spa/button/towelBtn.png",
                                      "Spa/button/pimpalsBtn.png",
                                      "AdLoad.png",
                                      "Bath/sc_bg.png",
                                      "Bath/btn_nxt.png",
                                      "Bath/btn_bck.png",
                                      "Bath/table.png",
                                      "Bath/button/shampooBtn.png",
                                      "Bath/button/showerBtn.png",
                                      "Bath/button/towelBtn.png",
                                      "Bath/shampoo.png",
                                      "Bath/shower copy.png",
                                      "Bath/towel.png",
                                      "Bath/bubbles.png",
                                      "Bath/hand.png",
                                      "Bath/drops.png",
                                      "Bath/shampoo drop copy.png",
                                      "Bath/waterDrop.png",
                                      "Dress/bg.png",
                                      "Dress/dialogue.png",
                                      "Dress/cross.png",
                                      "Care/cross.png",
                                      "Dress/button/dressBtn.png",
                                      "Dress/button/capBtn.png",
                                      "Dress/button/shoseBtn.png",
                                      "Dress/button/dlassesBtn.png",
                                      "PhotoCapture/btn_save.png",
                                      "PhotoCapture/btn_replay.png",
                                      "PhotoCapture/btn_home.png",
                                      "transparentImagForLine.png",
                                      "CustomAddImage/addCrossbtn.png",
                                      "starsAnimation.png"};
    // Eight series of twelve, 96 names: the pieces as worn and their small pictures.
    for (const char* pattern : {"Dress/dress/%i.png", "Dress/cap/%i.png", "Dress/shose/%i.png", "Dress/glass/%i.png",
                                "Dress/dress/dress_small/%i.png", "Dress/cap/cap_small/%i.png",
                                "Dress/shose/shose_small/%i.png", "Dress/glass/glass_small/%i.png"}) {
        for (auto& f : numbered(pattern, 1, 12))
            files.push_back(f);
    }
    // Five series of three, 15 names.
    for (const char* pattern : {"Dress/bags/%i.png", "makeUp/items/chiks/%i.png", "makeUp/items/eyes/%i.png",
                                "makeUp/items/lips/%i.png", "makeUp/items/lens/%i.png"}) {
        for (auto& f : numbered(pattern, 1, 3))
            files.push_back(f);
    }
    // The only JPEG files in the list; the row filter test passes over them.
    for (auto& f : numbered("CustomAddImage/addImage%i.jpg", 1, 11))
        files.push_back(f);
    return files;
}

// The design size a picture is drawn at: its SVG source's width and height.
bool designSize(const std::string& file, int& w, int& h) {
    // The source keeps the picture's own extension, as in "Bath/towel.png.svg", so a JPEG and a
    // PNG with the same stem have separate sources.
    std::ifstream in(std::string(SUDSY_SOURCE_DIR) + "/assets/art/" + file + ".svg");
    // The first 2048 bytes have to hold the whole opening tag. A shorter file leaves zero bytes at
    // the end, which the searches below pass over; a missing file leaves nothing but zeros, and
    // the function returns false.
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The attributes of the opening <svg ...> tag.
    size_t open = head.find("<svg");
    // When "<svg" is not found, open is npos and this search gives npos too, so both can be tested
    // together afterwards.
    size_t close = head.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return false;
    std::string tag = head.substr(open, close - open);
    auto attribute = [&tag](const char* name) {
        // The leading space makes the key match a whole attribute name: "width" must not be found
        // inside "stroke-width".
        std::string key = std::string(" ") + name + "=\"";
        size_t at = tag.find(key);
        // atof stops at the first character that is no part of a number, so "640px" reads as 640.
        // A missing attribute gives -1, which the check for sizes of zero or less turns into a
        // failure.
        return at == std::string::npos ? -1.0 : std::atof(tag.c_str() + at + key.size());
    };
    double sw = attribute("width"), sh = attribute("height");
    if (sw <= 0 || sh <= 0) return false;
    // Rounded to the nearest whole pixel, where a bare cast would cut: 127.6 becomes 128, not 127.
    w = static_cast<int>(std::lround(sw));
    h = static_cast<int>(std::lround(sh));
    return true;
}

TEST(AssetsTest, EveryPictureDecodesAtItsDesignSizeAndTwiceThatInHighDetail) {
    for (const std::string& file : pictures()) {
        int w = 0, h = 0;
        // ASSERT ends the test at the first picture without a source, since w and h would say
        // nothing about it.
        ASSERT_TRUE(designSize(file, w, h)) << "no SVG source with a size for " << file;
        engine::Image normal, hd;
        ASSERT_TRUE(normal.loadFile(std::string(SUDSY_TEST_RESOURCES) + "/" + file)) << file;
        EXPECT_EQ(normal.width, w) << file;
        EXPECT_EQ(normal.height, h) << file;
        // The same relative name under the second root; the two builds differ in directory, not in
        // file name.
        ASSERT_TRUE(hd.loadFile(std::string(SUDSY_TEST_RESOURCES_HD) + "/" + file)) << file;
        EXPECT_EQ(hd.width, 2 * w) << file;
        EXPECT_EQ(hd.height, 2 * h) << file;
    }
}

// The table compiled into the game, which gives broken pictures their placeholder sizes.
TEST(AssetsTest, TheCompiledSizeTableKnowsEveryPictureAtItsDesignSizeAndTwiceThat) {
    for (const std::string& file : pictures()) {
        int w = 0, h = 0, tw = 0, th = 0;
        ASSERT_TRUE(designSize(file, w, h)) << file;
        // The number after the name is the scale, 1 for the normal build and 2 for high detail,
        // and the size comes back through the last two arguments.
        ASSERT_TRUE(PictureSizes::find(file, 1, tw, th)) << file;
        EXPECT_EQ(tw, w) << file;
        EXPECT_EQ(th, h) << file;
        ASSERT_TRUE(PictureSizes::find(file, 2, tw, th)) << file;
        EXPECT_EQ(tw, 2 * w) << file;
        EXPECT_EQ(th, 2 * h) << file;
    }
    int w = 0, h = 0;
    // An unknown picture and a file that is no picture both give false, so a caller can tell them
    // from a picture with a known size.
    EXPECT_FALSE(PictureSizes::find("Bath/none.png", 1, w, h));
    EXPECT_FALSE(PictureSizes::find("Sounds/Click.mp3", 1, w, h));
}

// The filter bytes of a PNG file's rows, in order; empty when the file is not a whole 8-bit PNG.
std::vector<uint8_t> rowFilters(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // PNG stores its numbers with the highest byte first: 00 00 02 80 is 2 * 256 + 128 = 640. The
    // lambda does not check the range, so its callers make sure that four bytes are there.
    auto be32 = [&file](size_t at) {
        return static_cast<uint32_t>(file[at]) << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
    };
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together. Within
    // them the width is at 16, the height at 20, the bit depth at 24 and the colour type at 25.
    if (file.size() < 33 || file[24] != 8) return {};
    uint32_t width = be32(16), height = be32(20);
    // Samples per pixel by colour type: 6 is RGB with alpha, 2 is RGB, 4 is grey with alpha, and
    // the rest, grey or palette, have one. At 8 bits a sample is one byte, so this is also the
    // bytes per pixel.
    int channels = file[25] == 6 ? 4 : file[25] == 2 ? 3 : file[25] == 4 ? 2 : 1;
    std::vector<uint8_t> packed;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes
    // come on top of the length. The loop condition guarantees that the length and type can be
    // read.
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = be32(at);
        // A chunk that claims more data than the file holds marks a cut file, and the empty result
        // reports it.
        if (at + 12 + length > file.size()) return {};
        // The picture data may be spread over several IDAT chunks, which together form one zlib
        // stream, so they are joined before unpacking.
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
            packed.insert(packed.end(), file.begin() + static_cast<long>(at + 8),
                          file.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    // Each unpacked row starts with one filter byte: 640 pixels with four channels take 1 + 2560 =
    // 2561 bytes.
    size_t stride = 1 + static_cast<size_t>(width) * channels;
    std::vector<uint8_t> rows(stride * height);
    // Goes in as the room available and comes back as the bytes written. Too much data makes
    // uncompress fail, and too little is caught by comparing the size afterwards.
    uLongf size = rows.size();
    if (uncompress(rows.data(), &size, packed.data(), packed.size()) != Z_OK || size != rows.size()) return {};
    std::vector<uint8_t> filters;
    for (size_t y = 0; y < height; ++y)
        filters.push_back(rows[y * stride]);
    return filters;
}

// Unfiltered rows decode in about half the time of rsvg-convert's filtered ones (a row is copied,
// not rebuilt from its neighbours), which every screen's start waits for.
TEST(AssetsTest, EveryPngPictureHasUnfilteredRows) {
    // Counts files over both roots: 188 PNG names twice make 376. The lower bound at the end keeps
    // the test from passing when the loop has skipped most of the list.
    int checked = 0;
    for (const char* root : {SUDSY_TEST_RESOURCES, SUDSY_TEST_RESOURCES_HD}) {
        for (const std::string& file : pictures()) {
            if (file.ends_with(".jpg")) continue;
            std::vector<uint8_t> filters = rowFilters(std::string(root) + "/" + file);
            ASSERT_FALSE(filters.empty()) << root << "/" << file << " is not a whole 8-bit PNG";
            // Filter 0 is PNG's "none", so what remains after taking away the zeros is the number
            // of filtered rows, which the message reports.
            size_t filtered = filters.size() - static_cast<size_t>(std::count(filters.begin(), filters.end(), 0));
            EXPECT_EQ(filtered, 0u) << root << "/" << file << ": " << filtered << " of " << filters.size()
                                    << " rows filtered";
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

TEST(AssetsTest, EverySoundDecodesThroughTheAudioBackend) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL looks at the driver variable when audio is initialised, so it has to be set before open.
    // The dummy driver needs no sound device.
    auto audio = engine::SdlMixerAudioBackend::open();
    ASSERT_TRUE(audio) << "the dummy audio driver opens";
    // Click.mp3 and click.mp3 are both listed because they are two files wherever file names keep
    // case apart.
    std::vector<std::string> effects = {"Sounds/Selection.mp3",  "Sounds/Click.mp3",  "Sounds/click.mp3",
                                        "Sounds/Completion.mp3", "Sounds/rub.mp3",    "Sounds/rub1.mp3",
                                        "Sounds/shampoo.mp3",    "Sounds/shower.mp3", "Sounds/oouch.mp3",
                                        "Sounds/oyeahh.mp3"};
    for (auto& f : numbered("Sounds/compliments/sound%i.mp3", 1, 12))
        effects.push_back(f);
    for (const std::string& name : effects) {
        std::string path = std::string(SUDSY_TEST_RESOURCES) + "/" + name;
        // A playing effect has an id other than 0, so 0 here means that the sound could not be
        // played.
        EXPECT_NE(audio->playEffect(name, path, false), 0u) << name;
    }
    audio->stopAllEffects();
    audio->playMusic("Sounds/In_game_bg.mp3", std::string(SUDSY_TEST_RESOURCES) + "/Sounds/In_game_bg.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
}

// Cut or scrambled sound files give silence or noise from the real mixer, never a crash.
TEST(AssetsTest, MangledSoundsDoNotUpsetTheAudioBackend) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir("sounds");
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(SUDSY_TEST_RESOURCES) + "/Sounds")) {
        if (!entry.is_regular_file()) continue;
        auto size = static_cast<size_t>(entry.file_size());
        std::string stem = entry.path().stem().string();
        // The copies lie flat in one directory under their stems. copy_file throws when its target
        // exists, so two sounds with the same stem in different folders would end the test here.
        fs::copy_file(entry.path(), dir.path() / (stem + "-half.mp3"));
        // Halved in the copy, which keeps a proper beginning and breaks off in the middle of the
        // data; the random file below has no valid structure to start from.
        fs::resize_file(dir.path() / (stem + "-half.mp3"), size / 2);
        // Seeded with the file's size, so a sound gets the same random bytes in each run and a
        // failure can be repeated.
        std::mt19937 random(static_cast<unsigned>(size));
        std::string bytes(size, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        std::ofstream(dir.path() / (stem + "-random.mp3"), std::ios::binary) << bytes;
        files.push_back(stem + "-half.mp3");
        files.push_back(stem + "-random.mp3");
    }
    // Without this an empty sound directory would let the loops below pass with nothing played.
    ASSERT_FALSE(files.empty());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> log;
    auto old = engine::Log::setSink([&log](const std::string& line) { log.push_back(line); });
    {
        auto audio = engine::SdlMixerAudioBackend::open();
        ASSERT_TRUE(audio) << "the dummy audio driver opens";
        for (const std::string& name : files) {
            std::string path = dir.dir() + name;
            // The result is ignored on purpose of the test's claim: half a file may still play,
            // and what counts is that the mixer survives it.
            audio->playEffect(name, path, false);
            audio->playMusic(name, path, false);
        }
        audio->stopAllEffects();
        audio->stopMusic();
    }
    engine::Log::setSink(old);
    // rfind with position 0 can match only at the start, so this is a prefix test. A refusal to
    // decode is the one message allowed, and no message at all passes as well.
    for (const std::string& line : log)
        EXPECT_EQ(line.rfind("[audio] cannot decode ", 0), 0u) << line;
}

}  // namespace
