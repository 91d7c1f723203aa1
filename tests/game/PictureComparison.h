#pragma once

#include <string>

#include "engine/platform/Image.h"

// A drawn picture against its reference. A pixel differs when one of its colour channels is more
// than `channel` levels away from the reference's; the pictures match when they have the same size
// and at most `fraction` of their pixels differ. Alpha is not compared: the window is opaque.
class PictureComparison {
  public:
    struct Tolerance {
        int channel = 0;
        double fraction = 0;
    };

    // Keeps references to both pictures, which must outlive it.
    PictureComparison(const engine::Image& actual, const engine::Image& expected, Tolerance tolerance);

    bool sameSize() const { return sameSize_; }
    bool matches() const;
    int differing() const { return differing_; }
    double differingFraction() const;
    // The largest channel difference over the whole picture.
    int largest() const { return largest_; }
    // The reference dimmed to grey, differing pixels in red, pixels off by less than the
    // tolerance in yellow: where to look, at a glance.
    engine::Image diffPicture() const;
    // "1234 of 614400 pixels (0.20 %) differ by more than 24 levels (largest 180)".
    std::string summary() const;

    // Every 2 x 2 block averaged into one pixel (odd edges dropped): a big window at a size
    // that keeps the checked-in pictures small.
    static engine::Image halved(const engine::Image& image);

  private:
    const engine::Image& actual_;
    const engine::Image& expected_;
    Tolerance tolerance_;
    bool sameSize_ = false;
    int differing_ = 0;
    int largest_ = 0;
};
