/*
 * Measures how far a drawn picture is from its reference and judges the result against a
 * tolerance. The constructor goes over the pixels once and keeps a count, a maximum and a sum,
 * from which the verdict and the summary are worked out on request; only diffPicture reads the
 * pixels again, so the pictures are still needed then.
 */
#include "PictureComparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using engine::Image;

namespace {

int channelDifference(const uint8_t* a, const uint8_t* b) {
    int most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(a[c] - b[c]));
    return most;
}

}  // namespace

PictureComparison::PictureComparison(const Image& actual, const Image& expected, Tolerance tolerance)
    : actual_(actual), expected_(expected), tolerance_(tolerance) {
    // Two empty pictures count as unequal, so a drawing that came out empty never matches.
    sameSize_ = !actual.empty() && actual.width == expected.width && actual.height == expected.height;
    if (!sameSize_) return;
    for (size_t at = 0; at < actual.pixels.size(); at += 4) {
        int d = channelDifference(&actual.pixels[at], &expected.pixels[at]);
        largest_ = std::max(largest_, d);
        total_ += d;
        // Strictly more: with a tolerance of 24, a difference of 24 passes and 25 counts.
        differing_ += d > tolerance.channel;
    }
}

double PictureComparison::differingFraction() const {
    // The worst value possible, as in meanDifference, since nothing was counted.
    if (!sameSize_) return 1;
    return static_cast<double>(differing_) / (static_cast<double>(actual_.width) * actual_.height);
}

double PictureComparison::meanDifference() const {
    if (!sameSize_) return 255;
    return total_ / (static_cast<double>(actual_.width) * actual_.height);
}

bool PictureComparison::matches() const {
    return sameSize_ && differingFraction() <= tolerance_.fraction && meanDifference() <= tolerance_.mean;
}

Image PictureComparison::diffPicture() const {
    Image out;
    if (!sameSize_) return out;
    out.width = actual_.width;
    out.height = actual_.height;
    out.pixels.resize(actual_.pixels.size());
    for (size_t at = 0; at < actual_.pixels.size(); at += 4) {
        const uint8_t* e = &expected_.pixels[at];
        uint8_t* o = &out.pixels[at];
        int d = channelDifference(&actual_.pixels[at], e);
        // Dividing the sum of three channels by 9 gives a third of their average. White becomes
        // 85, dark enough for the marks to stand out.
        auto grey = static_cast<uint8_t>((e[0] + e[1] + e[2]) / 9);
        o[0] = d > tolerance_.channel ? 255 : d > 0 ? 230 : grey;
        o[1] = d > tolerance_.channel ? 0 : d > 0 ? 200 : grey;
        o[2] = d > tolerance_.channel ? 0 : d > 0 ? 40 : grey;
        o[3] = 255;
    }
    return out;
}

std::string PictureComparison::summary() const {
    char text[160];
    if (!sameSize_) {
        std::snprintf(text, sizeof text, "the pictures differ in size: %d x %d drawn, %d x %d expected", actual_.width,
                      actual_.height, expected_.width, expected_.height);
    } else {
        std::snprintf(text, sizeof text,
                      "%d of %d pixels (%.4f %%) differ by more than %d levels (largest %d), mean %.3f levels",
                      differing_, actual_.width * actual_.height, 100 * differingFraction(), tolerance_.channel,
                      largest_, meanDifference());
    }
    return text;
}
