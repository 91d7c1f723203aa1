#pragma once

#include <string>

// The page around the canvas (host/web/site/page.js): opening pages, the browser's storage and the
// records a test reads (window.sudsyPage). Each call is a small piece of JavaScript.
class WebPage {
  public:
    // The canvas's drawing size in pixels: the portrait frame (2:3 to 9:16) that fits the page, at the
    // screen's pixel density.
    static void surfaceSize(int& width, int& height);
    // Canvas pixels per CSS pixel now, for a canvas `canvasWidth` pixels wide: the page's
    // devicePixelRatio, or more when the page has shrunk the canvas since (turned sideways).
    static float density(int canvasWidth);
    // True when the page asks for frames of exactly 1/60 s whatever the clock says (?fixed-step),
    // so a test sees the same moments as the native scripted runner.
    static bool fixedStep();
    // The languages the browser asks for, most wanted first, separated by commas (?lang=TAG in
    // the address comes first).
    static std::string languages();
    // False while a touch device is held sideways (the page shows a picture asking to turn it).
    static bool upright();
    // True once the pictures and sounds of the screens after the first are in the file system
    // (the page fetches them after the first frame).
    static bool laterFetched();
    // Shows or hides the page's calm wait over the canvas.
    static void showWait(bool shown);
    // Mounts the browser's storage (IndexedDB) at `dir` and reads it in; WebHost_storageReady()
    // is called when the files are there.
    static void mountStorage(const std::string& dir);
    // Writes the files under the mounted folder back to the browser's storage.
    static void saveStorage();

    // Records, for a person debugging and for the page's test.
    static void recordMessage(const std::string& json, double gameTime);
    static void recordAudio(const std::string& event, double gameTime);
    static void firstFrameDrawn();
    // One touch event reached the host (the game's finger or an ignored one).
    static void touchSeen();

    // What the host's overlay shows now: "restart", "gate", "gate-wait", "parents", "privacy", "message <text>".
    static void recordDialog(const std::string& what);
    // Opens an https page in a new tab; the grown-up check has been passed.
    static void openPage(const std::string& url);
    // Offers a picture file of the in-memory file system to the device: shared where the browser
    // can share files, else downloaded under `name`.
    static void offerPhoto(const std::string& path, const std::string& name);
};
