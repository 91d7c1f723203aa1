/*
 * Turns SDL mouse and finger events into a single stream of down, move and up calls in drawable
 * pixels. `source_` is the shared state: a press claims it, later events count only if they come
 * from the claimant, and the matching release frees it. Accepted events go through `pass`, where
 * the hold callback may take them before the overlay does.
 */
#include "host/window/TouchRouter.h"

#include <SDL2/SDL.h>

#include <algorithm>

bool TouchRouter::handle(const SDL_Event& e, int unitWidth, int unitHeight, int pixelWidth, int pixelHeight) {
    using P = HostOverlay::Phase;
    // Mouse positions come in window units, so they are scaled: 800 units over 1600 pixels turns x
    // = 100 into 200. The `max` keeps a zero-sized window from dividing by zero.
    auto mouseAt = [&](int x, int y, P phase) {
        float sx = static_cast<float>(pixelWidth) / static_cast<float>(std::max(unitWidth, 1));
        float sy = static_cast<float>(pixelHeight) / static_cast<float>(std::max(unitHeight, 1));
        pass(phase, static_cast<float>(x) * sx, static_cast<float>(y) * sy);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (source_ != Source::None) return false;
            source_ = Source::Mouse;
            mouseAt(e.button.x, e.button.y, P::Down);
            return false;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse)
                mouseAt(e.motion.x, e.motion.y, P::Move);
            return false;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // The release of a press that was ignored, such as one made during a finger's touch,
            // must not end that touch.
            if (source_ != Source::Mouse) return false;
            source_ = Source::None;
            mouseAt(e.button.x, e.button.y, P::Up);
            return false;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come as fractions of the window.
            float x = e.tfinger.x * static_cast<float>(pixelWidth), y = e.tfinger.y * static_cast<float>(pixelHeight);
            if (e.type == SDL_FINGERDOWN) {
                // A second finger still returns true, since the result tells the event's kind, not
                // its use.
                if (source_ != Source::None) return true;
                source_ = Source::Finger;
                finger_ = e.tfinger.fingerId;
                pass(P::Down, x, y);
            } else if (source_ == Source::Finger && e.tfinger.fingerId == finger_) {
                // Freed before `pass`, so the next press can claim the touch even when the hold
                // keeps this release.
                if (e.type == SDL_FINGERUP) source_ = Source::None;
                pass(e.type == SDL_FINGERUP ? P::Up : P::Move, x, y);
            }
            return true;
        }
        default:
            return false;
    }
}

void TouchRouter::pass(HostOverlay::Phase phase, float x, float y) {
    // The first test matters: calling an empty `std::function` throws.
    if (hold_ && hold_(phase, x, y)) return;
    overlay_.pointer(phase, x, y);
}

void TouchRouter::cancel() {
    source_ = Source::None;
    overlay_.cancelTouch();
}
