/*
 * Converts design units to window pixels by proportion and scales nodes to match. The window size
 * is read from the director at every call, so no result is kept. The device checks compare either
 * side of the window, so orientation does not matter.
 */
#include "Utils.h"

#include "engine/app/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
bool sideIs(float value) {
    Size s = Utils::getWinSize();
    return s.width == value || s.height == value;
}
}  // namespace

Utils::Utils() {
    Log::debug("Utils Constructor");
    if (sideIs(1024)) {
        Log::debug("SELECTED DEVICE:   IPAD ");
    } else if (sideIs(480)) {
        Log::debug("SELECTED DEVICE:   IPHONE ");
    } else if (sideIs(1536)) {
        Log::debug("SELECTED DEVICE:   IPAD RETINA ");
    } else if (sideIs(960)) {
        Log::debug("SELECTED DEVICE:   IPHONE RETINA ");
    }
}

Utils::~Utils() = default;

// The steps and precisions below are kept as they are, so positions match to the pixel.
float Utils::getWidth(float x) {
    float p = x * 100;
    p = p / 640;
    float f = static_cast<float>(p / 100.0);
    return f * Director::shared().winSize().width;
}

float Utils::getHeight(float y) {
    float p = y * 100;
    p = p / 960;
    float f = static_cast<float>(p / 100.0);
    return f * Director::shared().winSize().height;
}

Point Utils::makeMultiresolutionPoints(Point p) {
    return {getWidth(p.x), getHeight(p.y)};
}

// The measured size cancels out: the scales are window width / 640 and height / 960, so 768 x 1024
// gives 1.2 and about 1.067. They replace any earlier scale, and a second call changes nothing.
void Utils::makeMultiResolution(Node* node) {
    if (!node) return;
    Rect box = node->boundingBox();
    float w = box.size.width;
    float h = box.size.height;
    if (w <= 0 || h <= 0) return;  // nothing to measure: an empty sprite keeps its scale
    node->setScaleX(getWidth(w) / w);
    node->setScaleY(getHeight(h) / h);
}

// Expects a node at scale 1, since the box includes the current scale: 320 x 480 in a 640 x 960
// window gets scale 2, but a second call would measure 640 x 960 and set it back to 1.
void Utils::makeFullSize(Node* node) {
    if (!node) return;
    Rect box = node->boundingBox();
    if (box.size.empty()) return;
    Size win = getWinSize();
    node->setScaleX(win.width / box.size.width);
    node->setScaleY(win.height / box.size.height);
}

Size Utils::getWinSize() {
    return Director::shared().winSize();
}

bool Utils::DEVICE_IPHONE5() {
    return sideIs(1136);
}
bool Utils::DEVICE_IPHONE() {
    return sideIs(480);
}
bool Utils::DEVICE_IPHONE_RETINA() {
    return sideIs(960);
}
bool Utils::DEVICE_IPAD() {
    return sideIs(1024);
}
bool Utils::DEVICE_IPAD_RETINA() {
    return sideIs(1536);
}

void Utils::customFlurrLogEvent(std::string) {
    Dictionary::create();
}
