#!/usr/bin/env python3
"""The browser build played in headless Chromium, by touch, against the native build.

The native headless host plays moments.txt and draws its pictures; the page is played through the
same moments with touch events over the DevTools protocol, and each of its pictures must match the
native one within a tolerance. It also checks the host messages and audio calls the page recorded,
that a second finger is ignored, that the grown-up gate drawn in the canvas stands before the
parents' corner (a wrong number opens nothing and keeps it shut a while) and that its music switch
pauses the music, that the privacy notice is the browser's own, that a Russian-speaking browser gets
the grown-up check in Russian, that pages open over https only (a
plain-http link opens nothing, neither through the host nor the page), that
hiding the page pauses the music and the game and showing it resumes both, that the stored
settings survive a reload, that a play-through to the photo offers the saved picture as a download
and that Yes to the restart question brings the selection back; that a new version of the site
is taken at the next start, not mid-play, and that the play-through then plays offline, each
later screen's package fetched only once a touch waits for it (no picture may be missing, no held
tap lost); a phone's first visit on throttled links (site_checks.py), and its whole play-through
on 10 Mbit/s, printing its figures and each screen's wait against the goals."""

import argparse
import base64
import io
import json
import os
import shutil
import subprocess
import sys
import time

import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import site_checks  # noqa: E402

W, H = 640, 960
FRAME = 1 / 60
# The tolerance of the native reference pictures: a pixel differs beyond 24 levels, at most 0.02 %
# of the pixels may differ and the mean difference may reach one level. With its frames held to
# the native run's moments, the browser's rasteriser (SwiftShader) stays within 6 levels of
# llvmpipe, mean 0.03 levels at most; the backdrop drawn at 92 % opacity moves the mean to 9-10.
PIXEL_TOLERANCE = 24
MAX_DIFFERING = 0.0002
MAX_MEAN = 1.0
HERE = os.path.dirname(os.path.abspath(__file__))
PLAY_THROUGH = os.path.join(HERE, "to-photo.txt")


def read_png(path_or_bytes):
    """The RGB pixels of a picture, as rows of a numpy array."""
    source = io.BytesIO(path_or_bytes) if isinstance(path_or_bytes, bytes) else path_or_bytes
    with Image.open(source) as picture:
        return numpy.asarray(picture.convert("RGB"), dtype=numpy.int16)


def crop(picture, area):
    """The part of a picture inside (left, top, right, bottom) pixels."""
    left, top, right, bottom = (int(v) for v in area)
    return picture[top:bottom, left:right]


WORDS = {w: n for n, w in enumerate(["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                                      "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                                      "eighteen", "nineteen"]) if w}
WORDS.update({w: 10 * n for n, w in enumerate(["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
                                                 "eighty", "ninety"]) if w})


def number_in_words(text):
    """The number a grown-up reads in the gate's question ("Enter: seven hundred eighty-three")."""
    n = 0
    for w in text.split(":")[-1].replace("-", " ").split():
        w = w.rstrip("?.")
        n = n * 100 if w == "hundred" else n + WORDS[w]
    return n


def difference(a, b):
    """Per pixel, the largest channel difference of two pictures of one size."""
    assert a.shape == b.shape, "sizes %dx%d and %dx%d" % (a.shape[1], a.shape[0], b.shape[1], b.shape[0])
    return numpy.abs(a - b).max(axis=2)


def differing(a, b):
    """The share of pixels of two pictures of one size that differ by more than the tolerance."""
    return float((difference(a, b) > PIXEL_TOLERANCE).mean())


def read_script(path):
    steps = []
    for line in open(path):
        words = line.split()
        if words and not words[0].startswith("#"):
            steps.append(words)
    return steps


# One frame of the page's own main loop, which is held between calls: resumeMainLoop asks for
# the next animation frame first, so the game steps once before this holds it again.
STEP = ("new Promise(r => { Module.resumeMainLoop(); requestAnimationFrame(() => {"
        " Module.pauseMainLoop(); r(Module._Sudsy_gameTime()); }); })")


class Page:
    """The game's page, played the way the native headless host plays a script: events at the
    game times the native run has them. Held, the page's frames are stepped one at a time, so
    each touch lands in the very frame it does in the native run and each picture is taken at
    the very same moment; else the page runs on its own and this waits for it."""

    def __init__(self, conn, held=False, to_css=lambda x, y: (x, H - y), canvas_at=(0, 0)):
        self.c = conn
        self.to_css = to_css  # script coordinates (640x960, bottom-left origin) to the page's CSS pixels
        self.canvas_at = canvas_at  # the canvas's top-left corner in CSS pixels
        self.t = 0.0  # the game time the native run is at
        self.fingers = {}  # id -> (x, y) in CSS pixels, top-left origin
        self.last_points = []
        self.unseen = None  # held: the touch count before a touch the next frame must take in
        self.held = held
        if held:
            self.c.evaluate("Module.pauseMainLoop()")

    def release(self):
        """Lets the page run on its own again."""
        if self.held:
            self.c.evaluate("Module.resumeMainLoop()")
            self.held = False

    def pixel(self, point):
        """The whole CSS pixel of the canvas a touch at this point is given in."""
        return int(point[0] - self.canvas_at[0]), int(point[1] - self.canvas_at[1])

    def game_time(self):
        return self.c.evaluate("Module._Sudsy_gameTime()")

    def reach(self, t):
        if self.held:
            now = self.game_time()
            while now < t - 1e-6:
                now = self.c.evaluate(STEP)
            return
        deadline = time.monotonic() + 30 + t
        while self.game_time() < t - 1e-6:
            if time.monotonic() > deadline:
                raise AssertionError("the game did not reach %.3f s" % t)
            time.sleep(0.004)

    def frame(self):
        self.t += FRAME
        self.reach(self.t)

    def touch(self, kind):
        """Sends one touch event and waits until the game's host has taken it in: the browser
        delivers input with the frames and merges moves that meet in one frame."""
        seen = self.c.evaluate("sudsyPage.touches")
        points = [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                  for i, (x, y) in sorted(self.fingers.items())]
        self.c.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        if kind == "touchMove" and points == self.last_points:
            return  # a finger that stays where it is makes no event
        last, self.last_points = self.last_points, points
        if self.held:
            self.unseen = seen  # taken in by the frame that follows
            return
        taken = ("new Promise(r => { const end = performance.now() + 10000; const f = () => sudsyPage.touches > %d ||"
                 " performance.now() > end ? r(sudsyPage.touches > %d) : requestAnimationFrame(f); f(); })" % (seen, seen))
        if not self.c.evaluate(taken):
            raise AssertionError("the %s at %s (after %s) did not reach the game (is a page dialog in the way?)"
                                 % (kind, points, last))
        # The host hands a touch to the game in the frame that takes it in.
        self.t = max(self.t, self.game_time() - FRAME)

    def finger(self, phase, x, y, finger=0):
        """A touch at script coordinates (bottom-left origin), then one frame, like the native host."""
        if phase == "up":
            # The protocol's touch end lifts every finger at once.
            self.fingers.clear()
            self.touch("touchEnd")
        else:
            point = self.to_css(x, y)
            last = self.fingers.get(finger)
            if phase == "move" and last and self.pixel(point) == self.pixel(last):
                # The page's touch events give whole CSS pixels of the canvas and SDL drops a move
                # that stays in the same one, but the game counts moves (the foam grows by each):
                # on a small screen such a step goes a pixel aside.
                point = (point[0], point[1] + 1)
            self.fingers[finger] = point
            self.touch("touchStart" if phase == "down" else "touchMove")
        if finger == 0:
            self.frame()
            if self.held and self.unseen is not None:
                if self.c.evaluate("sudsyPage.touches") <= self.unseen:
                    raise AssertionError("the %s at %.0f, %.0f was not taken in by its frame" % (phase, x, y))
                self.unseen = None

    def shot(self):
        r = self.c.send("Page.captureScreenshot", format="png",
                        clip={"x": 0, "y": 0, "width": W, "height": H, "scale": 1})
        return base64.b64decode(r["data"])

    def shot_now(self):
        """The picture at the native run's moment: held, stepped up to it; else as soon as the
        page has got there."""
        self.reach(self.t)
        if self.held and abs(self.game_time() - self.t) > 1e-6:
            raise AssertionError("the picture is at %.4f s, not at %.4f s" % (self.game_time(), self.t))
        return self.shot()

    def play_to_photo(self):
        """The play-through from the privacy notice up to the photo's first picture, from now on."""
        self.t = self.game_time()
        for words in read_script(PLAY_THROUGH):
            if words[0] == "shot" and words[1] == "09-photo.png":
                return
            if words[0] != "shot":
                self.play(words, None)

    def play(self, words, on_shot, during_drag=None):
        cmd = words[0]
        if cmd == "wait":
            self.t += round(float(words[1]) * 60) * FRAME
            self.reach(self.t)
        elif cmd == "tap":
            self.finger("down", float(words[1]), float(words[2]))
            self.finger("up", float(words[1]), float(words[2]))
        elif cmd == "drag":
            x1, y1, x2, y2, steps = float(words[1]), float(words[2]), float(words[3]), float(words[4]), int(words[5])
            self.finger("down", x1, y1)
            for i in range(1, steps + 1):
                f = i / steps
                self.finger("move", x1 + (x2 - x1) * f, y1 + (y2 - y1) * f)
                if during_drag:
                    during_drag(self, i)
            self.finger("up", x2, y2)
        elif cmd == "shot":
            on_shot(words[1], self.shot_now())
        elif cmd != "wait":
            raise AssertionError("the browser test does not play '%s'" % cmd)


def open_page(chromium, url, c=None):
    c = c or chromium.page()
    c.send("Page.enable")
    c.send("Runtime.enable")
    c.send("Emulation.setDeviceMetricsOverride", width=W, height=H, deviceScaleFactor=1, mobile=True)
    c.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    c.send("Page.navigate", url=url)
    return c


def stored_settings(c):
    text = c.evaluate("(() => { try { return new TextDecoder().decode(Module.FS.readFile('/data/settings.json')); }"
                      " catch (e) { return '{}'; } })()")
    return json.loads(text)


# The screens the page has shown, with the page time each came: [screen, ms].
SCREEN_LOG = ("window.screensSeen = []; (function f() { const s = Module.UTF8ToString(Module._Sudsy_runningScreen());"
              " if (!screensSeen.length || screensSeen[screensSeen.length - 1][0] != s)"
              " screensSeen.push([s, performance.now()]); requestAnimationFrame(f); })(); true")


def phone_play_through(site, out, check):
    """A phone's first visit on 10 Mbit/s, 40 ms played through to the photo in the game's own
    time (the play-through's waits): how long each later screen's package kept a touch waiting,
    against the goal that no touch waits on a screen shown for 3 s or more."""
    server = site_checks.serve_site(site)
    w, h, scale = site_checks.PHONE
    link, bits, rtt, _ = site_checks.LINKS[0]
    chromium = cdp.Chromium(w, h)
    try:
        c = site_checks.phone_page(chromium, "http://127.0.0.1:%d/" % server.server_address[1], w, h, scale, bits, rtt)
        c.wait_for("globalThis.sudsyPage && sudsyPage.firstFrameAt", 120, "the phone's first frame")
        c.evaluate(SCREEN_LOG)
        page = Page(c, to_css=site_checks.phone_point,
                    canvas_at=c.evaluate("(r => [r.left, r.top])(Module.canvas.getBoundingClientRect())"))
        page.play_to_photo()
        page.play(["wait", "0.5"], None)
        site_checks.shot(c, os.path.join(out, "phone-photo.png"))
        seen, waits = c.evaluate("screensSeen"), c.evaluate("sudsyPage.waits")
        check(seen[-1][0] == "SavePhotoScene" and
              not c.evaluate("sudsyPage.warnings.filter(w => w.includes('placeholder'))"),
              "the phone's play-through reaches the photo with no missing picture: %s" % [s for s, _ in seen])
        order = ["Policy"] + [screen for screen, _ in c.evaluate("sudsyPage.screens")]
        met = True
        for n, (screen, began) in enumerate(seen[:-1]):
            ended = seen[n + 1][1]
            mine = [wt for wt in waits if wt["screen"] == screen and began <= wt["from"] < ended]
            waited = sum((wt["to"] or ended) - wt["from"] for wt in mine) / 1000
            after = (mine[0]["from"] - began) / 1000 if mine else None
            following = order[order.index(screen) + 1] if screen in order[:-1] else "-"
            late = after is not None and after >= 3
            met = met and not late
            print("phone play-through on %s: %s shown %.1f s; %s" % (
                link, screen, (ended - began) / 1000,
                "a touch %.1f s after it came waited %.1f s for the package of %s" % (after, waited, following)
                if mine else "no touch waited for the package of " + following))
        print("phone play-through: no touch waits on a screen shown for 3 s or more (goal: %s)"
              % ("met" if met else "MISSED"))
    finally:
        chromium.close()
        server.shutdown()
        server.server_close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", required=True)
    ap.add_argument("--native", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    moments = os.path.join(HERE, "moments.txt")
    native_out, web_out = os.path.join(args.out, "native"), os.path.join(args.out, "web")
    os.makedirs(web_out, exist_ok=True)
    subprocess.run([args.native, "--headless", "--script", moments, "--out", native_out, "--size", "%dx%d" % (W, H)],
                   check=True)
    native_messages = [json.loads(line)["text"] for line in open(os.path.join(native_out, "messages.jsonl"))]
    native_audio = [line.split(None, 1)[1].strip() for line in open(os.path.join(native_out, "sounds.log"))]

    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    # A copy of the site, which becomes a new version halfway.
    site = os.path.join(os.path.abspath(args.out), "site")
    shutil.rmtree(site, ignore_errors=True)
    shutil.copytree(os.path.abspath(args.site), site)
    server = site_checks.serve_site(site)
    # Frames of exactly 1/60 s, as in the native run: the same moments, whatever the machine's speed.
    address = url = "http://127.0.0.1:%d/?fixed-step" % server.server_address[1]
    chromium = cdp.Chromium(W, H)
    try:
        c = open_page(chromium, url)
        first = c.wait_for("globalThis.sudsyPage && sudsyPage.firstFrameMs", 60, "the first frame")
        print("start to first frame: %.0f ms" % first)
        check("first_character" not in stored_settings(c), "a new browser profile starts with no baby chosen")
        check(c.evaluate("WebGLRenderingContext && !!document.getElementById('canvas').getContext('webgl')"),
              "the canvas draws with WebGL 1")

        page = Page(c, held=True)
        c.evaluate("window.runningScreen = () => Module.UTF8ToString(Module._Sudsy_runningScreen())")

        def dialog():
            """What the host draws over the game, read from the host: it is drawn in the canvas."""
            return json.loads(c.evaluate("Module.UTF8ToString(Module._WebHost_dialog())"))

        def tap_at(x, y):
            """A tap at canvas pixels (top-left origin), which are CSS pixels here."""
            p = Page(c)
            p.t = p.game_time()
            p.play(["tap", str(x), str(H - y)], None)

        def click(label):
            box = next(b for b in dialog()["buttons"] if b["label"] == label)
            tap_at(box["x"] + box["width"] / 2, box["y"] + box["height"] / 2)

        def wait_dialog(kind, what):
            c.wait_for("JSON.parse(Module.UTF8ToString(Module._WebHost_dialog())).kind == %s" % json.dumps(kind), 10,
                       what)

        shots = []  # compared after the play: comparing takes a while, and the game runs on

        def on_shot(name, png):
            open(os.path.join(web_out, name), "wb").write(png)
            shots.append((name, png))

        # A second finger on the back button while the first one rubs, lifted with it: it must
        # change nothing (the back button would leave the bath).
        def second_finger(p, step):
            if step == 10:
                p.finger("down", 77, 788, finger=1)

        for words in read_script(moments):
            page.play(words, on_shot, second_finger if words[0] == "drag" else None)
        page.release()

        # The parents' corner button is the page's own, drawn over the game: not compared.
        corner = dialog()["corner"]
        game = numpy.ones((H, W), dtype=bool)
        game[max(0, int(corner["y"]) - 2):int(corner["y"] + corner["height"]) + 3,
             max(0, int(corner["x"]) - 2):int(corner["x"] + corner["width"]) + 3] = False
        for name, png in shots:
            diff = difference(read_png(png), read_png(os.path.join(native_out, name)))[game]
            share, mean = float((diff > PIXEL_TOLERANCE).mean()), float(diff.mean())
            check(share <= MAX_DIFFERING and mean <= MAX_MEAN,
                  "%s matches the native picture (%.3f%% of pixels differ by more than %d levels, mean %.2f levels)"
                  % (name, 100 * share, PIXEL_TOLERANCE, mean))

        web_messages = c.evaluate("sudsyPage.messages.map(m => m.text)")
        check(web_messages == native_messages, "the page's host messages are the native ones: %s" % web_messages)
        web_audio = c.evaluate("sudsyPage.audio.map(a => a.event)")
        music = [a for a in web_audio if a.startswith("music")]
        check(music == [a for a in native_audio if a.startswith("music")], "the music calls match: %s" % music)
        effects = sorted({a for a in web_audio if a.startswith("effect ")})
        check(effects == sorted({a for a in native_audio if a.startswith("effect ")}),
              "the same sound effects play: %s" % effects)

        # The grown-up gate, drawn in the canvas: the corner button asks for a number in words
        # before the parents' corner opens, and a wrong number opens nothing.
        before_gate = read_png(page.shot())
        corner = dialog()["corner"]
        tap_at(corner["x"] + corner["width"] / 2, corner["y"] + corner["height"] / 2)
        wait_dialog("gate", "the grown-up gate")
        gate = dialog()
        gate_shot = page.shot()
        open(os.path.join(web_out, "gate.png"), "wb").write(gate_shot)
        numbers = [b for b in gate["buttons"] if b["label"].isdigit()]
        area = (min(b["x"] for b in numbers), min(b["y"] for b in numbers),
                max(b["x"] + b["width"] for b in numbers), max(b["y"] + b["height"] for b in numbers))
        check(differing(crop(read_png(gate_shot), area), crop(before_gate, area)) > 0.2,
              "the gate's numbers are drawn in the canvas")
        check(sorted(b["label"] for b in numbers) == list("0123456789") and
              c.evaluate("sudsyPage.dialogs.slice(-1)[0]") == "gate",
              "the corner button opens the gate, with a keypad: %s" % [b["label"] for b in numbers])
        def enter(number):
            for digit in str(number):
                click(digit)
            click("OK")

        answer = number_in_words(gate["body"])
        check(100 <= answer <= 999, "the gate asks for a three-digit number: %s" % gate["body"])
        enter(answer)
        wait_dialog("parents", "the parents' corner after the right number")
        open(os.path.join(web_out, "parents.png"), "wb").write(page.shot())
        check(True, "the parents' corner opens behind the gate")
        heard = len(c.evaluate("sudsyPage.audio"))
        click("Music: on")
        c.wait_for("sudsyPage.audio.slice(%d).some(a => a.event == 'music-pause')" % heard, 10, "the music to pause")
        check(any(b["label"] == "Music: off" for b in dialog()["buttons"]), "the music switch pauses the music")
        heard = len(c.evaluate("sudsyPage.audio"))
        click("Music: off")
        c.wait_for("sudsyPage.audio.slice(%d).some(a => a.event.startsWith('music-resume') || a.event.startsWith('music '))"
                   % heard, 10, "the music to come back")
        # The privacy notice ships with the game and is drawn in the canvas too; no tab opens.
        click("Privacy")
        wait_dialog("privacy", "the privacy notice")
        check(c.evaluate("sudsyPage.pages.length == 0"), "the privacy notice opens in the canvas, no page")
        notice = dialog()["body"]
        with open(os.path.join(HERE, "..", "..", "host", "web", "privacy.txt")) as f:
            check(notice == f.read().rstrip("\n"), "the privacy notice is the browser's own: %r" % notice[:120])
        check("this browser's storage" in notice and not any(w in notice for w in ("this computer", "Pictures folder")),
              "the notice speaks of the browser's storage, not of a computer's Pictures folder")
        click("OK")
        c.wait_for("JSON.parse(Module.UTF8ToString(Module._WebHost_dialog())).kind != 'privacy'", 10,
                   "the privacy notice to close")
        if dialog()["kind"] == "parents":
            click("Close")
        wait_dialog("", "the parents' corner to close")

        # Ten of the browser's frames.
        frames = "new Promise(r => { let n = 0; const f = () => ++n == 10 ? r() : requestAnimationFrame(f); f(); })"

        # Pages open over https only. Every page the host asks the page for and every tab the page
        # would open is recorded (and none is opened: there is no network here).
        c.evaluate("window.tabs = []; window.open = url => { tabs.push(url); return null; };"
                   "window.asked = []; const openPage = sudsyPage.openPage.bind(sudsyPage);"
                   "sudsyPage.openPage = url => { asked.push(url); openPage(url); }; true")

        def game_links(url):
            message = {"calling_method_name": "loadMoreApp", "calling_method_params": {"bundleid": url}}
            c.evaluate("Module.ccall('WebHost_asIfFromGame', null, ['string'], [%s])" % json.dumps(json.dumps(message)))
            c.evaluate(frames)

        for url in ("http://apps.example.org/sudsy", "javascript:alert(1)"):
            game_links(url)
            check(dialog()["kind"] == "" and c.evaluate("asked.length == 0 && tabs.length == 0"),
                  "a link to %s shows no grown-up check and opens nothing" % url)
        c.evaluate("sudsyPage.openPage('http://apps.example.org/sudsy')")
        check(c.evaluate("tabs.length == 0 && sudsyPage.pages.length == 0"), "the page itself opens no http page")
        secure = "https://apps.example.org/sudsy"
        game_links(secure)
        wait_dialog("gate", "the grown-up check before an https page")
        enter(number_in_words(dialog()["body"]))
        c.wait_for("tabs.length > 0", 10, "the https page to open")
        check(c.evaluate("tabs") == [secure] and c.evaluate("sudsyPage.pages") == [secure],
              "an https page opens in a new tab after the grown-up check: %s" % c.evaluate("tabs"))

        # A wrong number opens nothing, and the gate stays shut a while, saying so.
        pages = c.evaluate("sudsyPage.pages.length")
        tap_at(corner["x"] + corner["width"] / 2, corner["y"] + corner["height"] / 2)
        wait_dialog("gate", "the grown-up gate again")
        right = number_in_words(dialog()["body"])
        enter(right % 10 * 100 + right // 10)  # the same digits, the wrong way round
        wait_dialog("gate-wait", "the calm line after a wrong number")
        click("OK")
        wait_dialog("", "the calm line to close")
        tap_at(corner["x"] + corner["width"] / 2, corner["y"] + corner["height"] / 2)
        wait_dialog("gate-wait", "the gate still shut")
        check(c.evaluate("sudsyPage.pages.length") == pages and
              c.evaluate("sudsyPage.dialogs.slice(-3)") == ["gate", "gate-wait", "gate-wait"],
              "a wrong number opens nothing and keeps the gate shut")
        click("OK")
        wait_dialog("", "the calm line to close again")
        # The corner button is a finger wide whatever the screen's density.
        ratio = c.evaluate("document.getElementById('canvas').width / "
                           "document.getElementById('canvas').getBoundingClientRect().width")
        check(corner["width"] / ratio >= 48, "the corner button is %.0f CSS px wide" % (corner["width"] / ratio))

        # Hidden page: the game goes to the background; shown again, it comes back.
        hide = ("(hidden => { Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});"
                "Object.defineProperty(document, 'visibilityState', {value: hidden ? 'hidden' : 'visible',"
                " configurable: true}); document.dispatchEvent(new Event('visibilitychange')); })")
        heard = len(c.evaluate("sudsyPage.audio"))
        c.evaluate(hide + "(true)")
        c.wait_for("sudsyPage.audio.slice(%d).some(a => a.event == 'effects-pause')" % heard, 10, "the pause")
        before = page.game_time()
        c.evaluate(frames)
        check(page.game_time() == before, "the game stands still while the page is hidden")
        paused = c.evaluate("sudsyPage.audio.slice(%d).map(a => a.event)" % heard)
        check(paused[:2] == ["music-pause", "effects-pause"], "hiding the page pauses the music and the effects: %s" % paused)
        c.evaluate(hide + "(false)")
        c.wait_for("sudsyPage.audio.slice(%d).some(a => a.event == 'effects-resume')" % heard, 10, "the resume")
        check(c.evaluate("sudsyPage.audio.slice(%d).map(a => a.event)" % heard)[2:4] == ["music-resume", "effects-resume"],
              "showing the page resumes the music and the effects")
        c.evaluate(frames)
        check(page.game_time() > before, "the game runs again once the page is shown")

        # Stored settings survive a reload.
        check(c.evaluate("sudsyPage.storageSaves") > 0, "the settings were written to the browser's storage")
        chosen = stored_settings(c)
        c.evaluate("window.oldDocument = true")
        c.send("Page.reload")
        c.wait_for("!window.oldDocument && globalThis.sudsyPage && sudsyPage.firstFrameMs", 60,
                   "the first frame after the reload")
        kept = stored_settings(c)
        c.evaluate("window.runningScreen = () => Module.UTF8ToString(Module._Sudsy_runningScreen())")
        c.send("Page.setDownloadBehavior", behavior="deny")
        check(kept.get("first_character") is True and kept.get("first_character") == chosen.get("first_character"),
              "the chosen baby is still stored after a reload: %s" % kept)

        # A new version while the game plays, then the network gone: the play-through below plays offline.
        site_checks.update_then_offline(c, site, server, check)
        # Each later screen's package fetched only once a touch waits for it, the latest the page
        # allows: a picture packed later than the screen that draws it is then missing when drawn.
        c.evaluate("window.oldDocument = true")
        c.send("Page.navigate", url=address + "&late-packages")
        c.wait_for("!window.oldDocument && globalThis.sudsyPage && sudsyPage.firstFrameMs", 60,
                   "the first frame with the packages fetched late")
        c.evaluate("window.runningScreen = () => Module.UTF8ToString(Module._Sudsy_runningScreen())")
        c.send("Page.setDownloadBehavior", behavior="deny")
        check(c.evaluate("sudsyPage.late && sudsyPage.stagesIn == 0"), "with late packages nothing is fetched unasked")

        # A whole play-through to the photo: saving offers the picture to the device, and the
        # restart question answered Yes brings the baby selection back.
        page = Page(c)
        page.play_to_photo()
        reached = c.evaluate("runningScreen()")
        if reached != "SavePhotoScene":
            open(os.path.join(web_out, "play-through-end.png"), "wb").write(page.shot())
        check(reached == "SavePhotoScene", "the play-through reaches the photo (it is at %s)" % reached)
        waited = c.evaluate("sudsyPage.waits.map(w => w.screen)")
        check(c.evaluate("sudsyPage.stagesIn") == len(c.evaluate("sudsyPage.laterPackages")) and
              not c.evaluate("sudsyPage.warnings.filter(w => w.includes('placeholder'))"),
              "each screen's package fetched only when a touch waited for it, on %s: no picture was missing" % waited)
        page.play(["tap", "520", "690"], None)  # closes the promotion tile
        page.play(["wait", "0.3"], None)
        page.play(["tap", "64", "816"], None)  # save
        c.wait_for("sudsyPage.photos.length > 0", 10, "the photo to be offered")
        check(c.evaluate("sudsyPage.photos") == [{"name": "sudsy-photo-1.png", "how": "download"}],
              "the saved photo is offered as a download named sudsy-photo-1.png: %s" % c.evaluate("sudsyPage.photos"))
        c.wait_for("sudsyPage.dialogs.includes('message Your baby photo saved to Gallery!')", 10, "the saved note")
        click("OK")
        page.t = page.game_time()
        page.play(["tap", "320", "115"], None)  # replay
        c.wait_for("sudsyPage.dialogs.includes('restart')", 10, "the restart question")
        click("Yes")
        c.wait_for("runningScreen() == 'SelectionScene'", 10, "the selection after Yes")
        check(True, "Yes to the restart question brings the baby selection")

        # A parent who reads Russian, in a tab of their own: the page asks for the browser's
        # languages, and ?lang= in the address comes first.
        tab = c.send("Target.createTarget", url="about:blank")["targetId"]
        ru = open_page(chromium, address + "&lang=ru",
                       cdp.Connection("ws://127.0.0.1:%d/devtools/page/%s" % (chromium.port, tab)))
        ru.wait_for("globalThis.sudsyPage && sudsyPage.firstFrameMs", 60, "the first frame in Russian")
        ru_dialog = lambda: json.loads(ru.evaluate("Module.UTF8ToString(Module._WebHost_dialog())"))
        corner = ru_dialog()["corner"]
        ru_page = Page(ru)
        ru_page.t = ru_page.game_time()
        ru_page.play(["tap", str(corner["x"] + corner["width"] / 2), str(H - corner["y"] - corner["height"] / 2)], None)
        ru.wait_for("JSON.parse(Module.UTF8ToString(Module._WebHost_dialog())).kind == 'gate'", 10,
                    "the grown-up check in Russian")
        gate = ru_dialog()
        check(gate["title"] == "Только для взрослых" and gate["body"].startswith("Введите число: ") and
              not any(ch.isdigit() for ch in gate["body"]),
              "the grown-up check asks in Russian: %s / %s" % (gate["title"], gate["body"]))
        c.send("Target.closeTarget", targetId=tab)

        placeholders = c.evaluate("sudsyPage.warnings.filter(w => w.includes('placeholder'))")
        check(not placeholders, "no picture was drawn as a placeholder: %s" % placeholders)
        if failures:
            shots = os.path.join(web_out, "after-failure.png")
            open(shots, "wb").write(Page(c).shot())
    finally:
        chromium.close()
        server.shutdown()
        server.server_close()
    site_checks.first_visit(os.path.abspath(args.site), web_out, check)
    phone_play_through(os.path.abspath(args.site), web_out, check)
    print("web: %d failed" % len(failures) if failures else "web: all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
