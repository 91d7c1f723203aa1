#!/usr/bin/env python3
"""CPU seconds a second the browser version spends on its idle main menu, in headless Chromium
(every Chromium process added up): open the page, tap the privacy notice's OK, wait for the
menu, then read the processes' CPU time over SECONDS. Prints "idle-cpu-per-second X".

    bench/idle/web-idle.py SITE_DIR [SECONDS]
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "../../tests/web"))
import cdp  # noqa: E402
import test_web  # noqa: E402

W, H = 640, 960


def tree_cpu(root):
    """CPU seconds of a process and all its descendants."""
    hz = os.sysconf("SC_CLK_TCK")
    children = {}
    stats = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        ppid = int(fields[1])
        children.setdefault(ppid, []).append(int(pid))
        stats[int(pid)] = int(fields[11]) + int(fields[12])
    total, todo = 0, [root]
    while todo:
        p = todo.pop()
        total += stats.get(p, 0)
        todo += children.get(p, [])
    return total / hz


def main():
    site = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    server = test_web.serve(site)
    chromium = cdp.Chromium(W, H)
    try:
        c = test_web.open_page(chromium, "http://127.0.0.1:%d/" % server.server_address[1])
        c.wait_for("typeof Module !== 'undefined' && Module._Sudsy_gameTime && Module._Sudsy_gameTime() > 0.5", 60,
                   "the game to start")
        screen = "UTF8ToString(Module._Sudsy_runningScreen())"
        for _ in range(50):
            for kind in ("mousePressed", "mouseReleased"):
                c.send("Input.dispatchMouseEvent", type=kind, x=W / 2, y=H - 80, button="left", clickCount=1)
            time.sleep(0.2)
            if c.evaluate(screen) == "MainMenu":
                break
        if c.evaluate(screen) != "MainMenu":
            raise SystemExit("web-idle: the menu never came")
        time.sleep(4)  # the menu's entrance is over
        t0 = tree_cpu(chromium.process.pid)
        time.sleep(seconds)
        t1 = tree_cpu(chromium.process.pid)
        print("idle-cpu-per-second %.3f" % ((t1 - t0) / seconds))
    finally:
        chromium.close()
        server.shutdown()


main()
