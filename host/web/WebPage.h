#pragma once

#include <string>

// The page around the canvas (host/web/site/page.js): its dialogs, the browser's storage and the
// records a test reads (window.sudsyPage). Each call is a small piece of JavaScript.
class WebPage {
  public:
    // The canvas's drawing size in pixels: the 2:3 portrait frame that fits the page, at the
    // screen's pixel density.
    static void surfaceSize(int& width, int& height);
    // True when the page asks for frames of exactly 1/60 s whatever the clock says (?fixed-step),
    // so a test sees the same moments as the native scripted runner.
    static bool fixedStep();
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

    // The restart question, answered through WebHost_restartAnswered(0 or 1).
    static void askRestart();
    // The grown-up gate; the page opens the https page itself once it is passed.
    static void openAfterGrownUpGate(const std::string& url);
    // A note for the player (the game's message box), closed with a tap.
    static void showMessage(const std::string& text, const std::string& title);
    // Offers a picture file of the in-memory file system to the device: shared where the browser
    // can share files, else downloaded under `name`.
    static void offerPhoto(const std::string& path, const std::string& name);
};
