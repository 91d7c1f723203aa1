#!/usr/bin/env python3
"""The browser build played in headless Chromium, by touch, against the native build.

The native headless host plays moments.txt and draws its pictures; the page is played through the
same moments with touch events over the DevTools protocol, and each of its pictures must match the
native one within a tolerance. It also checks the host messages and audio calls the page recorded,
that a second finger is ignored, that the grown-up gate drawn in the canvas stands before the
parents' corner (a wrong number opens nothing) and that its music switch pauses the music, that
hiding the page pauses the music and the game and showing it resumes both, that the stored
settings survive a reload, that a play-through to the photo offers the saved picture as a download
and that Yes to the restart question brings the selection back; that a new version of the site
is taken at the next start, not mid-play, and that the play-through then plays offline; and a
phone's first visit on throttled links (site_checks.py), printing its figures against the goals."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time
import zlib
import base64

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import site_checks  # noqa: E402

W, H = 640, 960
FRAME = 1 / 60
# A pixel differs when a channel is off by more than this; a picture matches when few do. The
# browser's frames are not the fixed 1/60 s of the native run, so pulsing buttons and rising
# bubbles stand a little apart.
PIXEL_TOLERANCE = 48
MAX_DIFFERING = 0.04
HERE = os.path.dirname(os.path.abspath(__file__))
PLAY_THROUGH = os.path.join(HERE, "to-photo.txt")


def read_png(path_or_bytes):
    """RGB rows of an 8-bit RGB or RGBA PNG."""
    data = path_or_bytes if isinstance(path_or_bytes, bytes) else open(path_or_bytes, "rb").read()
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            assert body[8] == 8 and body[9] in (2, 6) and body[12] == 0, "unsupported PNG"
            kind = body[9]
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 3 if kind == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[j] for j in range(stride) if j % bpp < 3))
        prev = line
    return width, height, rows


def crop(picture, area):
    """The part of a picture inside (left, top, right, bottom) pixels."""
    w, h, rows = picture
    left, top, right, bottom = (int(v) for v in area)
    return right - left, bottom - top, [row[left * 3:right * 3] for row in rows[top:bottom]]


WORDS = {w: n for n, w in enumerate(["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"])}
WORDS.update({w: 10 * n for n, w in enumerate(["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
                                                 "eighty", "ninety"]) if w})


def number_in_words(text):
    """The number a grown-up reads in the gate's question ("Tap the number seventy-two")."""
    return sum(WORDS[w] for w in text.split()[-1].rstrip("?.").split("-"))


def differing(a, b):
    """The share of pixels of two pictures of one size that differ by more than the tolerance."""
    (wa, ha, ra), (wb, hb, rb) = a, b
    assert (wa, ha) == (wb, hb), "sizes %dx%d and %dx%d" % (wa, ha, wb, hb)
    bad = 0
    for la, lb in zip(ra, rb):
        for i in range(0, len(la), 3):
            if max(abs(la[i] - lb[i]), abs(la[i + 1] - lb[i + 1]), abs(la[i + 2] - lb[i + 2])) > PIXEL_TOLERANCE:
                bad += 1
    return bad / (wa * ha)


def read_script(path):
    steps = []
    for line in open(path):
        words = line.split()
        if words and not words[0].startswith("#"):
            steps.append(words)
    return steps


class Page:
    """The game's page, played the way the native headless host plays a script: events at the
    game times the native run has them (the page's frames are the browser's, so it waits)."""

    def __init__(self, conn):
        self.c = conn
        self.t = 0.0  # the game time the native run is at
        self.fingers = {}  # id -> (x, y) in CSS pixels, top-left origin
        self.last_points = []

    def game_time(self):
        return self.c.evaluate("Module._Sudsy_gameTime()")

    def reach(self, t):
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
        self.last_points = points
        self.c.wait_for("sudsyPage.touches > %d" % seen, 10, "the touch to reach the game (is a page dialog in the way?)")
        # The host hands a touch to the game in the frame that takes it in.
        self.t = max(self.t, self.game_time() - FRAME)

    def finger(self, phase, x, y, finger=0):
        """A touch at script coordinates (bottom-left origin), then one frame, like the native host."""
        if phase == "up":
            # The protocol's touch end lifts every finger at once.
            self.fingers.clear()
            self.touch("touchEnd")
        else:
            self.fingers[finger] = (x, H - y)
            self.touch("touchStart" if phase == "down" else "touchMove")
        if finger == 0:
            self.frame()

    def shot(self):
        r = self.c.send("Page.captureScreenshot", format="png",
                        clip={"x": 0, "y": 0, "width": W, "height": H, "scale": 1})
        return base64.b64decode(r["data"])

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
            on_shot(words[1], self.shot())
        else:
            raise AssertionError("the browser test does not play '%s'" % cmd)


def open_page(chromium, url):
    c = chromium.page()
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
    url = "http://127.0.0.1:%d/?fixed-step" % server.server_address[1]
    chromium = cdp.Chromium(W, H)
    try:
        c = open_page(chromium, url)
        first = c.wait_for("globalThis.sudsyPage && sudsyPage.firstFrameMs", 60, "the first frame")
        print("start to first frame: %.0f ms" % first)
        check("first_character" not in stored_settings(c), "a new browser profile starts with no baby chosen")
        check(c.evaluate("WebGLRenderingContext && !!document.getElementById('canvas').getContext('webgl')"),
              "the canvas draws with WebGL 1")

        page = Page(c)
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

        for name, png in shots:
            share = differing(read_png(png), read_png(os.path.join(native_out, name)))
            check(share <= MAX_DIFFERING, "%s matches the native picture (%.2f%% of pixels differ)" % (name, 100 * share))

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
        check(len(numbers) >= 2 and c.evaluate("sudsyPage.dialogs.slice(-1)[0]") == "gate",
              "the corner button opens the gate, with numbers to tap: %s" % [b["label"] for b in numbers])
        answer = number_in_words(gate["body"])
        wrong = next(b for b in numbers if int(b["label"]) != answer)
        click(wrong["label"])
        wait_dialog("", "the gate to close after a wrong number")
        check(c.evaluate("!sudsyPage.dialogs.includes('parents') && sudsyPage.pages.length == 0"),
              "a wrong number opens nothing")
        tap_at(corner["x"] + corner["width"] / 2, corner["y"] + corner["height"] / 2)
        wait_dialog("gate", "the grown-up gate again")
        click(str(number_in_words(dialog()["body"])))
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
        click("OK")
        c.wait_for("JSON.parse(Module.UTF8ToString(Module._WebHost_dialog())).kind != 'privacy'", 10,
                   "the privacy notice to close")
        if dialog()["kind"] == "parents":
            click("Close")
        wait_dialog("", "the parents' corner to close")

        # Hidden page: the game goes to the background; shown again, it comes back.
        hide = ("(hidden => { Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});"
                "Object.defineProperty(document, 'visibilityState', {value: hidden ? 'hidden' : 'visible',"
                " configurable: true}); document.dispatchEvent(new Event('visibilitychange')); })")
        frames = "new Promise(r => { let n = 0; const f = () => ++n == 10 ? r() : requestAnimationFrame(f); f(); })"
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
        c.evaluate("window.runningScreen = () => Module.UTF8ToString(Module._Sudsy_runningScreen())")
        c.send("Page.setDownloadBehavior", behavior="deny")

        # A whole play-through to the photo: saving offers the picture to the device, and the
        # restart question answered Yes brings the baby selection back.
        page = Page(c)
        page.t = page.game_time()
        for words in read_script(PLAY_THROUGH):
            if words[0] == "shot":
                if words[1] == "09-photo.png":
                    break
                continue
            page.play(words, None)
        reached = c.evaluate("runningScreen()")
        if reached != "SavePhotoScene":
            open(os.path.join(web_out, "play-through-end.png"), "wb").write(page.shot())
        check(reached == "SavePhotoScene", "the play-through reaches the photo (it is at %s)" % reached)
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
    print("web: %d failed" % len(failures) if failures else "web: all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
