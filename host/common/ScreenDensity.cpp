#include "host/common/ScreenDensity.h"

#include <algorithm>

namespace screendensity {

float fromDpi(float dpi, float drawablePerUnit) {
    // A projector or a virtual screen may report a made-up size, and so a made-up dpi.
    float fromScreen = dpi >= 48 && dpi <= 1000 ? dpi / 96 : 1;
    float fromWindow = drawablePerUnit > 0 && drawablePerUnit <= 8 ? drawablePerUnit : 1;
    return std::clamp(std::max(fromScreen, fromWindow), 1.f, 8.f);
}

}  // namespace screendensity
