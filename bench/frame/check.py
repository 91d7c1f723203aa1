#!/usr/bin/env python3
"""The frame goals that a test run can afford to keep, with loose bounds (a regression fails,
noise does not), on the bath's shower frame at 640x960:

  - no heap allocation by the engine or the game in a steady frame;
  - the engine's own code at most 0.9 M instructions a frame (goal 0.6 M) and at most 300 a
    particle for update and vertex fill (goal 200), by callgrind on two frames of the engine's side;
  - at 1080x1920 too (where the shower is scaled unevenly), particles as one vertex each;
  - at most 6 draw calls and an overdraw of at most 1.7 in the shower frame (both sizes);
  - in a whole round at 1080x1920, no copy of a picture made after a screen's first frame.

    check.py BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1])
FRAME = os.path.join(BUILD, "bench/frame/sudsy-frame")
TMP = tempfile.mkdtemp(prefix="frame-check-")
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", LP_NUM_THREADS="0")
FRAMES = 2
failed = []


def figures(cmd):
    out = subprocess.run(cmd, env=ENV, capture_output=True, text=True, check=True).stdout
    return dict(line.split(" ", 1) for line in out.splitlines() if " " in line)


def check(what, value, bound):
    ok = value <= bound
    print("%-4s %s: %g (at most %g)" % ("ok" if ok else "FAIL", what, value, bound))
    if not ok:
        failed.append(what)


steady = figures([FRAME, "--frames", "30", "--out", os.path.join(TMP, "steady")])
particles = int(steady["particles"])
# The still pictures under and beside the water go through one layer: the layer, the water and
# what pulses at that moment.
check("draw calls in the shower frame", int(steady["engine-draw-calls"]), 6)
check("overdraw of the shower frame drawn whole", float(steady["overdraw"]), 1.7)
check("particles in the shower frame, at least 2000 (negated)", -particles, -2000)
check("allocations per steady frame", float(steady["allocs-per-frame"]), 0)
tall = figures([FRAME, "--size", "1080x1920", "--frames", "2", "--out", os.path.join(TMP, "tall")])
check("overdraw of the shower frame drawn whole at 1080x1920", float(tall["overdraw"]), 1.7)
# The pictures (thirteen; sixteen allowed for) take four vertices each.
check("vertices per particle at 1080x1920", (int(tall["vertices"]) - 4 * 16) / int(tall["particles"]), 1)

out = os.path.join(TMP, "callgrind.out")
subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", "--toggle-collect=*measuredFrames*",
                "--callgrind-out-file=" + out, FRAME, "--frames", str(FRAMES), "--no-finish",
                "--out", os.path.join(TMP, "cg")], env=ENV, capture_output=True, check=True)
report = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                        capture_output=True, text=True, check=True).stdout
own = 0
inclusive = {}
for line in report.splitlines():
    m = re.match(r"\s*([\d,]+)\s.*engine::ParticleSystem::(update|draw)\(.*\[(.*)\]$", line)
    if m and m.group(2) not in inclusive:
        inclusive[m.group(2)] = int(m.group(1).replace(",", ""))
self_report = subprocess.run(["callgrind_annotate", "--threshold=100", out], capture_output=True, text=True,
                             check=True).stdout
for line in self_report.splitlines():
    m = re.match(r"\s*([\d,]+)\s.*\[(.*)\]$", line)
    if m and os.path.basename(m.group(2)) == "sudsy-frame":
        own += int(m.group(1).replace(",", ""))
check("engine's own instructions per frame (M)", own / FRAMES / 1e6, 0.9)
per_particle = (inclusive.get("update", 0) + inclusive.get("draw", 0)) / FRAMES / particles
check("instructions per particle, update and vertex fill", per_particle, 300)
if not inclusive:
    failed.append("no particle functions in the profile")

# A whole round at 1080x1920 (where still pictures are drawn scaled), every frame drawn whole: no
# copy of a picture is made after a screen's first frame.
out = subprocess.run([FRAME, "--play-through", "--size", "1080x1920", "--out", os.path.join(TMP, "round")], env=ENV,
                     capture_output=True, text=True, check=True).stdout
screens = [line.split() for line in out.splitlines() if line.startswith("screen ")]
check("screens of the round (negated)", -len(screens), -7)
for cells in screens:
    check("copies made in %s after its first frame" % cells[1], int(cells[cells.index("copies-after-first") + 1]), 0)

sys.exit(1 if failed else 0)
