#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// Layout for the 640 x 960 portrait design screen: design units to pixels, and art stretched
// so that it covers the same share of any window (horizontal and vertical factors independent).
class Utils : public engine::Node {
  public:
    Utils();
    ~Utils() override;

    // Design x (0..640) to window pixels.
    static float getWidth(float x);
    // Design y (0..960) to window pixels.
    static float getHeight(float y);
    static engine::Point makeMultiresolutionPoints(engine::Point designPoint);
    // Scales a node (with a non-empty bounding box) from design size to the window, on both axes.
    static void makeMultiResolution(engine::Node* node);
    // Scales a node to cover the whole window.
    static void makeFullSize(engine::Node* node);
    // The director's window size in points.
    static engine::Size getWinSize();

    static bool DEVICE_IPHONE5();
    static bool DEVICE_IPHONE();
    static bool DEVICE_IPHONE_RETINA();
    static bool DEVICE_IPAD();
    static bool DEVICE_IPAD_RETINA();

    // Analytics hook; records nothing.
    static void customFlurrLogEvent(std::string text);
};
