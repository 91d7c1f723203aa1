/*
 * Joins the C++ host to the page's JavaScript. The methods at the bottom keep no state: each
 * passes through to one of the EM_JS functions above, turning bools into ints and strings into C
 * pointers. Storage work does not finish within its call: mounting carries on through
 * _WebHost_storageReady() and saving ends by telling the page how it went.
 */
#include "host/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "host/common/ScreenDensity.h"

namespace {

// Every call goes through window.sudsyPage so the page decides how things look; a page without
// it (a bare test harness) still runs the game.
EM_JS(void, jsSurfaceSize, (int* width, int* height), {
    const size = globalThis.sudsyPage ? sudsyPage.surfaceSize() : [ 640, 960 ];
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});

// The browser's languages, most wanted first; ?lang= in the address puts one before them.
EM_JS(void, jsLanguages, (char* out, int size), {
    const asked = new URLSearchParams(location.search).get('lang');
    const tags = (asked ? [asked] : []).concat(navigator.languages || [navigator.language || "en"]);
    stringToUTF8(tags.join(','), out, size);
});

EM_JS(int, jsFixedStep, (), { return new URLSearchParams(location.search).has('fixed-step') ? 1 : 0; });

// The || is evaluated before the ?:, so without a page object the answer is 1 and the game counts
// as upright.
EM_JS(int, jsUpright, (), { return !globalThis.sudsyPage || sudsyPage.upright ? 1 : 0; });

EM_JS(int, jsLaterFetched, (), { return !globalThis.sudsyPage || sudsyPage.laterFetched ? 1 : 0; });

EM_JS(void, jsShowWait, (int shown), {
    if (globalThis.sudsyPage) sudsyPage.showWait(!!shown);
});

// Passing true copies from IndexedDB into the in-memory files. A failed read only logs a warning:
// storageReady still runs, since the start of the game hangs on it.
EM_JS(void, jsMountStorage, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(err) {
            if (err) console.warn('sudsy: stored settings could not be read', err);
            _WebHost_storageReady();
        });
});

// Passing false copies the other way, from memory to IndexedDB. The call returns before the write
// is done; the page hears true or false in storageSaved.
EM_JS(void, jsSaveStorage, (), {
    FS.syncfs(
        false, function(err) {
            if (err) console.warn('sudsy: settings could not be stored', err);
            if (globalThis.sudsyPage) sudsyPage.storageSaved(!err);
        });
});

// UTF8ToString copies the text during the call, so the c_str() pointers need not live any longer.
EM_JS(void, jsRecord, (const char* kind, const char* text, double time), {
    if (globalThis.sudsyPage) sudsyPage.record(UTF8ToString(kind), UTF8ToString(text), time);
});

EM_JS(void, jsFirstFrame, (), {
    if (globalThis.sudsyPage) sudsyPage.firstFrame();
});

EM_JS(void, jsTouchSeen, (), {
    if (globalThis.sudsyPage) sudsyPage.touches++;
});

EM_JS(void, jsOpenPage, (const char* url), {
    if (globalThis.sudsyPage) sudsyPage.openPage(UTF8ToString(url));
});

// The page gets the file's bytes, because a path in the in-memory file system means nothing to the
// device.
EM_JS(void, jsOfferPhoto, (const char* path, const char* name), {
    const bytes = FS.readFile(UTF8ToString(path));
    if (globalThis.sudsyPage) sudsyPage.offerPhoto(bytes, UTF8ToString(name));
});

}  // namespace

void WebPage::surfaceSize(int& width, int& height) {
    // The pointers are byte addresses in the module's memory; the script shifts them right by 2 to
    // index 32-bit HEAP32, so address 1024 is entry 256.
    jsSurfaceSize(&width, &height);
}

float WebPage::density(int canvasWidth) {
    double cssWidth = 0, cssHeight = 0;
    // A canvas 1280 pixels wide shown 640 CSS pixels wide gives 2; shrunk to 320 it gives 4. A
    // width of 0 would divide by zero, so it falls through to the device's ratio.
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS && cssWidth > 0)
        return screendensity::fromDpi(0, static_cast<float>(canvasWidth / cssWidth));
    return screendensity::fromDpi(0, static_cast<float>(emscripten_get_device_pixel_ratio()));
}

std::string WebPage::languages() {
    char tags[512] = {};
    // stringToUTF8 writes at most 512 bytes with the closing zero, so a longer list is cut short.
    jsLanguages(tags, sizeof tags);
    return tags;
}

bool WebPage::fixedStep() {
    return jsFixedStep() != 0;
}

bool WebPage::upright() {
    return jsUpright() != 0;
}

bool WebPage::laterFetched() {
    return jsLaterFetched() != 0;
}

void WebPage::showWait(bool shown) {
    jsShowWait(shown ? 1 : 0);
}

void WebPage::mountStorage(const std::string& dir) {
    jsMountStorage(dir.c_str());
}

void WebPage::saveStorage() {
    jsSaveStorage();
}

void WebPage::recordMessage(const std::string& json, double gameTime) {
    jsRecord("message", json.c_str(), gameTime);
}

void WebPage::recordAudio(const std::string& event, double gameTime) {
    jsRecord("audio", event.c_str(), gameTime);
}

void WebPage::firstFrameDrawn() {
    jsFirstFrame();
}

void WebPage::touchSeen() {
    jsTouchSeen();
}

void WebPage::recordDialog(const std::string& what) {
    jsRecord("dialog", what.c_str(), 0);
}

void WebPage::openPage(const std::string& url) {
    jsOpenPage(url.c_str());
}

void WebPage::offerPhoto(const std::string& path, const std::string& name) {
    jsOfferPhoto(path.c_str(), name.c_str());
}
