// Every screen's main moments (ScreenMoments), drawn by the real renderer on the headless context,
// against the pictures checked in under tests/reference/. After an intended change of art,
// SUDSY_WRITE_REFERENCES=1 (make references) writes them anew; SUDSY_WRITE_SCREENS=1
// (make screens) also writes the design-size ones, without banner, into docs/screens/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "CompactPng.h"
#include "GameHarness.h"
#include "MomentPlayer.h"
#include "PictureComparison.h"
#include "ScreenMoments.h"
#include "engine/platform/Image.h"

using engine::Image;
namespace fs = std::filesystem;

namespace {

// Run to run the software renderer draws the very same bytes, and every window is compared at its
// full size. The tolerance is for another machine's Mesa: drawn by its other rasteriser (softpipe),
// the worst moment has 0.0072 % of its pixels beyond 24 levels (along scaled edges, up to 41
// levels) and the worst mean difference is 0.23 levels. So a pixel counts as different beyond 24
// levels, up to 0.02 % of the pixels may differ, and the mean may reach 1 level. A pimple left
// off the face changes 0.04-0.08 % of the pixels, the backdrop drawn at 92 % opacity moves the
// mean to 8-10 levels with no pixel beyond 24.
constexpr PictureComparison::Tolerance kTolerance{24, 0.0002, 1.0};

bool envIsOn(const char* name) {
    const char* v = std::getenv(name);
    return v && std::string(v) == "1";
}

fs::path referenceDir() {
    return fs::path(SUDSY_SOURCE_DIR) / "tests" / "reference";
}

// Next to ctest's own logs.
fs::path failureDir() {
    return fs::path(SUDSY_BINARY_DIR) / "Testing" / "reference-failures";
}

class ReferencePictures : public ::testing::TestWithParam<ScreenMoments::Row> {};

TEST_P(ReferencePictures, MatchTheMoment) {
    const ScreenMoments::Row& row = GetParam();
    GameHarness game{{row.width, row.height, true, 0}};
    MomentPlayer player{game, row.banner};
    row.reach(player);
    Image drawn;
    if (player.pictureFile().empty()) {
        ASSERT_TRUE(game.drawFrame(drawn)) << "the harness draws";
    } else {
        ASSERT_TRUE(drawn.loadFile(player.pictureFile())) << player.pictureFile();
    }
    if (envIsOn("SUDSY_WRITE_SCREENS") && row.width == 640 && row.banner == 0) {
        fs::path docs = fs::path(SUDSY_SOURCE_DIR) / "docs" / "screens";
        fs::create_directories(docs);
        // The engine's own writer: an unchanged screen keeps its very bytes in the repository.
        ASSERT_TRUE(drawn.savePng((docs / (row.moment() + ".png")).string(), false));
    }
    const Image& actual = drawn;

    std::string missed;
    for (const std::string& what : player.missed())
        missed += "\n  on the way, not so: " + what;

    fs::path reference = referenceDir() / (row.name() + ".png");
    if (envIsOn("SUDSY_WRITE_REFERENCES")) {
        fs::create_directories(referenceDir());
        ASSERT_TRUE(CompactPng::save(actual, reference.string())) << reference;
        // Written all the same, so the table stays complete; but a picture of a moment the script
        // did not reach is no reference until the game or the script is put right.
        EXPECT_TRUE(missed.empty()) << reference.string() << " shows a moment not reached:" << missed;
        return;
    }
    Image expected;
    bool known = expected.loadFile(reference.string());
    PictureComparison comparison(actual, expected, kTolerance);
    // Every run says how near it came, so another machine's rasteriser noise can be read off the log.
    if (known) std::cout << row.name() << ": " << comparison.summary() << "\n";
    // Against its reference the picture is the test; a missed step only explains a difference.
    if (comparison.matches()) {
        if (!missed.empty())
            std::cout << row.name() << " matches a reference of a moment not reached:" << missed << "\n";
        return;
    }

    fs::create_directories(failureDir());
    fs::path drawnPath = failureDir() / (row.name() + "-actual.png");
    fs::path diffPath = failureDir() / (row.name() + "-diff.png");
    CompactPng::save(actual, drawnPath.string());
    std::string diff;
    if (known && comparison.sameSize() && CompactPng::save(comparison.diffPicture(), diffPath.string()))
        diff = "\n  differences: " + diffPath.string() + " (red: beyond the tolerance, yellow: within)";
    ADD_FAILURE() << row.name() << ": " << (known ? comparison.summary() : "no reference picture")
                  << "\n  reference:   " << reference.string() << "\n  drawn:       " << drawnPath.string() << diff
                  << missed << "\n  after an intended change of art: make references";
}

std::string testName(const ::testing::TestParamInfo<ScreenMoments::Row>& info) {
    std::string name = info.param.name();
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferencePictures, ::testing::ValuesIn(ScreenMoments::rows()), testName);

// A reference of a moment that left the table would never be looked at again.
TEST(ReferencePictureFiles, EachBelongsToAMomentOfTheTable) {
    std::set<std::string> names;
    for (const ScreenMoments::Row& row : ScreenMoments::rows())
        names.insert(row.name() + ".png");
    for (const auto& entry : fs::directory_iterator(referenceDir())) {
        // Folders hold other pictures (the host's dialogs), each checked by its own test.
        if (!entry.is_regular_file()) continue;
        std::string file = entry.path().filename().string();
        if (names.count(file)) continue;
        if (envIsOn("SUDSY_WRITE_REFERENCES")) {
            fs::remove(entry.path());
        } else {
            ADD_FAILURE() << entry.path().string() << " is no moment of ScreenMoments (make references removes it)";
        }
    }
}

}  // namespace
