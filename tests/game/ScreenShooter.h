#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "engine/platform/Image.h"

// Saves screenshots of a harness that draws: into its temp folder, or with SUDSY_WRITE_SCREENS=1
// (make screens) into docs/screens/. Each picture is checked for showing more than one colour.
class ScreenShooter {
  public:
    explicit ScreenShooter(GameHarness& game) : game_(game) {}

    std::string path(const std::string& name) const {
        if (const char* w = std::getenv("SUDSY_WRITE_SCREENS"); w && std::string(w) == "1") {
            std::filesystem::path dir = std::filesystem::path(SUDSY_SOURCE_DIR) / "docs" / "screens";
            std::filesystem::create_directories(dir);
            return (dir / name).string();
        }
        return (game_.writableDir().path() / name).string();
    }

    void shoot(const std::string& name) const {
        std::string file = path(name);
        ASSERT_TRUE(game_.screenshot(file)) << name;
        engine::Image img;
        ASSERT_TRUE(img.loadFile(file));
        int distinct = 0;
        for (size_t i = 4; i < img.pixels.size() && distinct < 50; i += 4 * 97) {
            distinct += std::memcmp(&img.pixels[i], &img.pixels[0], 3) != 0;
        }
        EXPECT_GE(distinct, 50) << name << " looks blank";
    }

  private:
    GameHarness& game_;
};
