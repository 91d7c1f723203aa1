#pragma once

#include <string>

#include "engine/platform/Image.h"

// A drawn picture against its reference. A pixel differs when one of its colour channels is more
// than `channel` levels away from the reference's; the pictures match when they have the same size,
// at most `fraction` of their pixels differ, and the mean over all pixels of each one's largest
// channel difference is at most `mean` levels (a faint change over much of the picture, which no
// single pixel shows). Alpha is not compared: the window is opaque.
class PictureComparison {
  public:
    struct Tolerance {
        int channel = 0;
        double fraction = 0;
        double mean = 0;
    };

    // Keeps references to both pictures, which must outlive it.
    PictureComparison(const engine::Image& actual, const engine::Image& expected, Tolerance tolerance);

    bool sameSize() const { return sameSize_; }
    bool matches() const;
    int differing() const { return differing_; }
    double differingFraction() const;
    // The largest channel difference over the whole picture.
    int largest() const { return largest_; }
    // Each pixel's largest channel difference, averaged over the picture.
    double meanDifference() const;
    // The reference dimmed to grey, differing pixels in red, pixels off by less than the
    // tolerance in yellow: where to look, at a glance.
    engine::Image diffPicture() const;
    // "1234 of 614400 pixels (0.201 %) differ by more than 24 levels (largest 180), mean 0.31 levels".
    std::string summary() const;

  private:
    const engine::Image& actual_;
    const engine::Image& expected_;
    Tolerance tolerance_;
    bool sameSize_ = false;
    int differing_ = 0;
    int largest_ = 0;
    double total_ = 0;  // the sum of each pixel's largest channel difference
};
