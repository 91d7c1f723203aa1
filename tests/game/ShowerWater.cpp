/*
 * Finds the water by comparing two drawings of the same scene, with and without the shower's
 * emitters. The constructor does all the drawing and keeps the changed pixels, so the counts and
 * the mean describe that moment even after the game has moved on. Pixels and onWindow's boxes
 * share one coordinate space, which lets a test ask how much water lies over a node.
 */
#include "ShowerWater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Image.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {

// Well above the renderer's rounding, well below a drop over any of the art.
constexpr int kWaterLevels = 40;

Image frame(GameHarness& game) {
    Image img;
    EXPECT_TRUE(game.drawFrame(img)) << "the harness draws";
    return img;
}

}  // namespace

ShowerWater::ShowerWater(GameHarness& game, Node* shower) {
    std::vector<Node*> emitters;
    for (const auto& child : shower->children()) {
        if (dynamic_cast<ParticleSystem*>(child.get())) emitters.push_back(child.get());
    }
    if (emitters.empty()) return;
    // The game must not advance between the two drawings, or whatever else moved would count as
    // water.
    Image with = frame(game);
    for (Node* e : emitters)
        e->setVisible(false);
    Image without = frame(game);
    for (Node* e : emitters)
        e->setVisible(true);
    if (with.empty() || with.pixels.size() != without.pixels.size()) return;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            size_t at = (static_cast<size_t>(y) * with.width + x) * 4;
            int most = 0;
            // The largest change among red, green and blue decides, and alpha is left out. A
            // change of 10, 41 and 0 counts as water; 40 in all three does not.
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(with.pixels[at + c] - without.pixels[at + c]));
            // Image rows run from the top, so y is flipped, and the half steps give the pixel's
            // centre: in a picture 960 high, row 0 becomes 959.5.
            if (most > kWaterLevels) pixels_.push_back({x + 0.5f, with.height - y - 0.5f});
        }
    }
}

int ShowerWater::countInside(const Rect& box) const {
    return static_cast<int>(
        std::count_if(pixels_.begin(), pixels_.end(), [&box](Point p) { return box.containsPoint(p); }));
}

float ShowerWater::meanY() const {
    if (pixels_.empty()) return 0;
    double sum = 0;
    for (Point p : pixels_)
        sum += p.y;
    return static_cast<float>(sum / pixels_.size());
}

Rect ShowerWater::onWindow(Node* node) {
    Rect box = node->boundingBox();
    Point a = node->parent()->convertToWorldSpace(box.origin);
    Point b = node->parent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
