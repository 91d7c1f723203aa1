/*
 * Switches the window in and out of fullscreen by one of two ways. Normally SDL is asked and its
 * window flag holds the state; on X11 without a window manager the window is stripped of its
 * border and stretched over the display, and byHand_ and windowed_ remember that and the way back.
 */
#include "host/desktop/Fullscreen.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

#include "engine/base/Log.h"

using engine::Log;

bool Fullscreen::hasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know the struct's layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A window manager that follows the freedesktop hints names its own window on the root window.
    Display* display = info.info.x11.display;
    // True means look up only: None says no client has ever named this atom, so no window manager
    // has announced itself.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &count, &after, &data);
    bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

bool Fullscreen::on(SDL_Window* window) const {
    return byHand_ || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Fullscreen::toggle(SDL_Window* window) {
    bool full = on(window);
    // SDL's flag was never set on this way in, so it is undone by hand too, even if a window
    // manager has started since.
    if (byHand_) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        byHand_ = false;
        return true;
    }
    if (!full && !hasWindowManager(window)) {
        SDL_Rect screen;
        int display = SDL_GetWindowDisplayIndex(window);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) != 0) {
            Log::tagged("host", "cannot change to fullscreen: %s", SDL_GetError());
            return false;
        }
        // Saved before the border, place and size change; later these calls would return the
        // fullscreen values.
        SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
        byHand_ = true;
        return true;
    }
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::tagged("host", "cannot change to %s: %s", full ? "a window" : "fullscreen", SDL_GetError());
        return false;
    }
    return true;
}
