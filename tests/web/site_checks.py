"""How the site reaches a device: the first visit of a phone on a throttled network (which picture
set it fetches, how much crosses the network and how long before the first frame), the screen's
shapes and the device held sideways, and a new version taken at the next start, never mid-play."""

import base64
import functools
import http.server
import json
import os
import re
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
import cdp  # noqa: E402
import serve  # noqa: E402

PHONE = (390, 844, 3)
# (name, bits per second, round trip in ms, goal for the first frame in s)
LINKS = [("10 Mbit/s, 40 ms", 10e6, 40, 3.0), ("1.6 Mbit/s, 150 ms", 1.6e6, 150, 12.0)]
FIRST_FRAME_BYTES_GOAL = 2e6
WHOLE_GAME_GOAL = 6e6
# The page's frame for a screen (CSS width, height, device pixels): the screen's own shape between
# 2:3 and 9:16, letterboxed beyond, measured upright when held sideways.
SHAPES = [
    ((640, 960, 1), [640, 960]),     # 2:3
    ((360, 640, 2), [720, 1280]),    # 9:16
    ((400, 640, 2), [800, 1280]),    # in between: the screen's own shape
    ((390, 844, 3), [1170, 2080]),   # taller than 9:16: 9:16, bars above and below
    ((768, 1024, 2), [1365, 2048]),  # wider than 2:3: 2:3, bars beside
    ((844, 390, 3), [1170, 2080]),   # sideways: as if upright
]


def serve_site(site):
    """The site served as a static host does: precompressed twins, wasm as application/wasm."""
    handler = functools.partial(serve.QuietSiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def throttle(c, bits, rtt, offline=False):
    c.send("Network.enable")
    c.send("Network.emulateNetworkConditions", offline=offline, latency=rtt,
           downloadThroughput=bits / 8, uploadThroughput=bits / 8)


def phone_page(chromium, url, width, height, scale, bits=None, rtt=0):
    c = chromium.page()
    c.send("Page.enable")
    c.send("Runtime.enable")
    c.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale, mobile=True)
    c.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    if bits:
        throttle(c, bits, rtt)
    c.send("Page.navigate", url=url)
    return c


def network_bytes(c):
    """Bytes that crossed the network so far: every request of the page, headers included."""
    return c.evaluate("performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
                      ".reduce((n, e) => n + e.transferSize, 0)")


def fetched(c):
    return c.evaluate("performance.getEntriesByType('resource').map(e => e.name.split('/').pop())")


def served_size(site, name):
    """What a file costs a browser that takes brotli: its smallest twin."""
    path = os.path.join(site, name)
    return min(os.path.getsize(p) for p in (path, path + ".br", path + ".gz") if os.path.exists(p))


def shot(c, path):
    png = base64.b64decode(c.send("Page.captureScreenshot", format="png")["data"])
    open(path, "wb").write(png)


def first_visit(site, out, check):
    """A phone's first visit on each link: the first frame's time and bytes, against the goals."""
    server = serve_site(site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    w, h, scale = PHONE
    try:
        for n, (name, bits, rtt, goal) in enumerate(LINKS):
            chromium = cdp.Chromium(w, h)
            try:
                c = phone_page(chromium, url, w, h, scale, bits, rtt)
                at = c.wait_for("globalThis.sudsyPage && sudsyPage.firstFrameAt", 120, "the phone's first frame") / 1000
                sent = network_bytes(c)
                print("first visit, phone %dx%d x%d on %s: first frame after %.1f s (goal %.0f s: %s), %.2f MB over "
                      "the network before it (goal %.0f MB: %s)" % (w, h, scale, name, at, goal,
                                                                   "met" if at <= goal else "MISSED", sent / 1e6,
                                                                   FIRST_FRAME_BYTES_GOAL / 1e6,
                                                                   "met" if sent <= FIRST_FRAME_BYTES_GOAL else "MISSED"))
                if n:
                    continue
                # The privacy notice's OK, 3 s after the first frame.
                waited = tap_after(c, 320, 80, 3, c.evaluate("sudsyPage.firstFrameAt"), "MainMenu")
                print("first visit on %s: the privacy notice's OK tapped 3 s after the first frame waited %.1f s for "
                      "the menu's pictures (goal: no wait: %s)" % (name, waited, "met" if not waited else "MISSED"))
                check(c.evaluate("document.body.classList.contains('waiting')") is False and
                      not c.evaluate("sudsyPage.warnings.filter(w => w.includes('placeholder'))"),
                      "the menu shows no wait and no placeholder picture")
                c.wait_for("sudsyPage.stagesIn == sudsyPage.laterPackages.length", 60, "the rest of the pictures")
                names = [n for n in fetched(c) if n.endswith(".data")]
                check(all(n.endswith("-hd.data") for n in names if n not in ("sudsy-start.data", "sudsy-later.data"))
                      and len(names) == 3 + len(screen_packages(site)),
                      "the phone's canvas fetches the 2x picture set only, a package per screen: %s" % sorted(names))
                size = c.evaluate("[Module.canvas.width, Module.canvas.height]")
                check(size == [1170, 2080], "the phone's canvas is the 9:16 frame of its screen: %s" % size)
                shot(c, os.path.join(out, "phone.png"))
                sideways(c, out, check)
            finally:
                chromium.close()
    finally:
        server.shutdown()
        server.server_close()
    for suffix, who in (("", "a device with 1x pictures"), ("-hd", "a phone or tablet with 2x pictures")):
        names = COMMON + ["sudsy-%s%s.%s" % (p, suffix, kind) for p in ["first"] + screen_packages(site)
                          for kind in ("js", "data")]
        whole = sum(served_size(site, f) for f in names)
        print("the whole game for %s: %.2f MB over the network (goal %.0f MB: %s)"
              % (who, whole / 1e6, WHOLE_GAME_GOAL / 1e6, "met" if whole <= WHOLE_GAME_GOAL else "MISSED"))


# What every device fetches, whichever picture set it draws.
COMMON = ["index.html", "page.css", "page.js", "sudsy.js", "sudsy.wasm", "sudsy-start.js", "sudsy-start.data",
          "sudsy-later.js", "sudsy-later.data", "manifest.webmanifest", "sw.js"]


def screen_packages(site):
    """The later screens' packages in play order, as the build wrote them into the page."""
    text = open(os.path.join(site, "page.js")).read()
    return [name for _, name in json.loads(re.search(r"sudsyPage.screens = (\[.*\]);", text).group(1))]


def phone_point(x, y):
    """Script coordinates (640x960, bottom-left origin) in the phone's CSS pixels: its 9:16 frame
    has bars above and below, and the game lays out by fractions of its frame."""
    w, h, _ = PHONE
    frame_h = w * 16 / 9
    return x / 640 * w, (h - frame_h) / 2 + frame_h * (1 - y / 960)


def tap_after(c, x, y, seconds, since, screen):
    """Taps the phone at script coordinates (640x960, bottom-left origin) that many seconds after
    the page time `since`; how long the touch waited for pictures before `screen` came."""
    px, py = phone_point(x, y)
    c.evaluate("new Promise(r => setTimeout(r, Math.max(0, %f + %d - performance.now())))" % (since, seconds * 1000))
    waits = c.evaluate("sudsyPage.waits.length")
    c.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py, "id": 0}])
    c.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    c.wait_for("Module.UTF8ToString(Module._Sudsy_runningScreen()) == '%s'" % screen, 120, screen + " after the tap")
    return c.evaluate("sudsyPage.waits.slice(%d).reduce((s, w) => s + ((w.to || performance.now()) - w.from), 0)"
                      % waits) / 1000


def sideways(c, out, check):
    """Held sideways the game waits behind a picture asking to turn the device; upright it goes on."""
    frames = "new Promise(r => { let n = 0; const f = () => ++n == 10 ? r() : requestAnimationFrame(f); f(); })"
    w, h, scale = PHONE
    heard = len(c.evaluate("sudsyPage.audio"))
    c.send("Emulation.setDeviceMetricsOverride", width=h, height=w, deviceScaleFactor=scale, mobile=True,
           screenOrientation={"type": "landscapePrimary", "angle": 90})
    c.wait_for("sudsyPage.audio.slice(%d).some(a => a.event == 'effects-pause')" % heard, 10, "the pause sideways")
    before = c.evaluate("Module._Sudsy_gameTime()")
    c.evaluate(frames)
    check(c.evaluate("Module._Sudsy_gameTime()") == before and
          c.evaluate("getComputedStyle(document.getElementById('turn')).display") == "block" and
          c.evaluate("getComputedStyle(Module.canvas).visibility") == "hidden",
          "held sideways, the game stands still behind the picture asking to turn the device")
    c.evaluate("new Promise(r => setTimeout(r, 1500))")  # the picture's turn, for the screenshot
    shot(c, os.path.join(out, "phone-sideways.png"))
    c.send("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=scale, mobile=True,
           screenOrientation={"type": "portraitPrimary", "angle": 0})
    c.wait_for("sudsyPage.audio.slice(%d).some(a => a.event == 'effects-resume')" % heard, 10, "the resume upright")
    c.evaluate(frames)
    check(c.evaluate("Module._Sudsy_gameTime()") > before, "turned upright again, the game goes on")
    got = []
    for (width, height, scale), _ in SHAPES:
        c.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale, mobile=True)
        got.append(c.evaluate("sudsyPage.frameSize()"))
    want = [size for _, size in SHAPES]
    check(got == want, "the frame takes the screen's shape from 2:3 to 9:16, letterboxed beyond: %s" % got)
    c.send("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=scale, mobile=True)


def cached_names(c):
    return c.evaluate("caches.keys().then(ks => Promise.all(ks.map(k => caches.open(k).then(c => c.keys())"
                      ".then(rs => [k, rs.map(r => r.url.split('/').pop())]))))")


def make_version_2(site):
    """The same site as a new build: another version in the page and the service worker."""
    version = re.search(r"version: '([^']+)'", open(os.path.join(site, "page.js")).read()).group(1)
    for name in ("sw.js", "page.js"):
        path = os.path.join(site, name)
        for twin in (path + ".gz", path + ".br"):
            if os.path.exists(twin):
                os.remove(twin)
        text = open(path).read()
        open(path, "w").write(text.replace(version, "second-build"))


def update_then_offline(c, site, server, check):
    """Version 1 is cached; version 2 is served: the page plays on with version 1, the next start
    plays version 2, and with the network gone after that it starts from the copy."""
    c.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 60, "the service worker")
    c.wait_for("caches.keys().then(k => Promise.all(k.map(n => caches.open(n).then(c => c.match('sudsy-photo.data')))))"
               ".then(hits => hits.some(h => !!h))", 60, "this device's pictures in the service worker's cache")
    first = c.evaluate("sudsyPage.version")
    make_version_2(site)
    c.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())")
    c.wait_for("caches.has('sudsy-second-build').then(has => has && navigator.serviceWorker.getRegistration())"
               ".then(r => r && r.active && !r.installing && !r.waiting)", 60, "version 2 to be fetched")
    before = c.evaluate("Module._Sudsy_gameTime()")
    c.evaluate("new Promise(r => { let n = 0; const f = () => ++n == 10 ? r() : requestAnimationFrame(f); f(); })")
    same_copy = c.evaluate("fetch('page.js').then(r => r.text()).then(t => t.includes(%s))" % json.dumps(first))
    check(c.evaluate("sudsyPage.version") == first and c.evaluate("Module._Sudsy_gameTime()") > before and same_copy,
          "with version 2 fetched in the background the page plays on with version 1, and is served its files")
    c.evaluate("window.oldDocument = true")
    c.send("Page.reload")
    c.wait_for("!window.oldDocument && globalThis.sudsyPage && sudsyPage.firstFrameMs", 60, "the first frame of version 2")
    check(c.evaluate("sudsyPage.version") == "second-build", "the next start plays version 2")
    caches = dict((k, v) for k, v in cached_names(c) if k.startswith("sudsy-"))
    kept = caches.get("sudsy-second-build", [])
    check(list(caches) == ["sudsy-second-build"] and all("sudsy-%s.data" % p in kept for p in screen_packages(site)) and
          not any(n.endswith("-hd.data") for n in kept),
          "version 2's copy replaced version 1's, with this device's picture set only: %s" % list(caches))
    server.shutdown()
    server.server_close()
    throttle(c, 0, 0, offline=True)
    c.evaluate("window.oldDocument = true")
    c.send("Page.reload")
    offline = c.wait_for("!window.oldDocument && globalThis.sudsyPage && sudsyPage.firstFrameMs", 60,
                         "the first frame with no network")
    check(c.evaluate("sudsyPage.version") == "second-build",
          "with no network the page starts version 2 from the service worker's copy (%.0f ms)" % offline)
