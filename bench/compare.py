#!/usr/bin/env python3
"""Measures the engine's busiest frame (the bath's shower) against SDL_Renderer replaying the same
quads, at 640x960 and 1080x1920, and prints one table with the goals; then the memory of a whole
play-through: the GL texture memory each screen holds and samples, and the peak resident memory
drawing every frame and in the headless runner (screenshots only).

    bench/compare.py BUILD_DIR [--quick] [--start-only]

--start-only measures start to first frame alone (a minute), cold and warm.

Runs are interleaved (engine, peer, engine, peer, ...) on two cores (taskset -c 0,1, or SUDSY_BENCH_CORES); times are
medians. Instructions come from callgrind around the measured frames only, with llvmpipe on the
main thread (LP_NUM_THREADS=0); draw calls are counted by a stand-in for GL's draw entries
(bench/peers/GlDrawCount.cpp).
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
QUICK = "--quick" in sys.argv
START_ONLY = "--start-only" in sys.argv
FRAME = os.path.join(BUILD, "bench/frame/sudsy-frame")
PEER = os.path.join(BUILD, "bench/peers/sdl-peer")
BARE = os.path.join(BUILD, "bench/peers/sdl-bare")
SOAK = os.path.join(BUILD, "bench/soak/sudsy-soak")
SUDSY = os.path.join(BUILD, "host/sudsy")
TEXTURES = os.path.join(BUILD, "bench/peers/libgl-texture-memory.so")
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TMP = tempfile.mkdtemp(prefix="bench-compare-")
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen")
TWO_CORES = ["taskset", "-c", os.environ.get("SUDSY_BENCH_CORES", "0,1")]
ROUNDS = 3 if QUICK else 7
START_ROUNDS = 5 if QUICK else 11
CALLGRIND_FRAMES = 5


def run(cmd, env=ENV):
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, check=True).stdout
    return {k: v for k, v in (line.split(" ", 1) for line in out.splitlines() if " " in line)}


def engine_cmd(size, *extra):
    return [FRAME, "--size", size, "--out", os.path.join(TMP, "out-" + size), *extra]


def peer_cmd(dump, *extra):
    return [PEER, dump, *extra]


def callgrind(cmd, own_objects):
    """Instructions per frame in the measured frames: total, own code, the rest; and
    the inclusive cost of the particle functions."""
    out = os.path.join(TMP, "cg.%d" % time.time_ns())
    env = dict(ENV, LP_NUM_THREADS="0")
    subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", "--toggle-collect=*measuredFrames*",
                    "--callgrind-out-file=" + out, *cmd, "--frames", str(CALLGRIND_FRAMES)],
                   env=env, capture_output=True, check=True)
    names = {}

    def name(kind, text):
        m = re.match(r"\((\d+)\)(?: (.*))?", text)
        if not m:
            return text
        if m.group(2) is not None:
            names[(kind, m.group(1))] = m.group(2)
            return m.group(2)
        return names.get((kind, m.group(1)), "?")

    self_by_object = {}
    ob = fn_ob = ""
    skip_next = False
    with open(out) as f:
        for line in f:
            if line.startswith("ob="):
                ob = name("ob", line[3:].strip())
            elif line.startswith("fn="):
                name("fn", line[3:].strip())
                fn_ob = ob
            elif line.startswith("cob="):
                name("ob", line[4:].strip())
            elif line.startswith("cfn="):
                name("fn", line[4:].strip())
            elif line.startswith("calls="):
                # The next line is the call's inclusive cost, already counted in the callee.
                skip_next = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                parts = line.split()
                if skip_next:
                    skip_next = False
                    continue
                if len(parts) >= 2:
                    self_by_object[fn_ob] = self_by_object.get(fn_ob, 0) + int(parts[1])
    total = sum(self_by_object.values())
    own = sum(v for k, v in self_by_object.items() if os.path.basename(k) in own_objects)
    incl = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                          capture_output=True, text=True).stdout
    particle = {}
    for line in incl.splitlines():
        m = re.match(r"\s*([\d,]+)\s.*engine::ParticleSystem::(update|draw)\(", line)
        if m and m.group(2) not in particle:
            particle[m.group(2)] = int(m.group(1).replace(",", ""))
    n = CALLGRIND_FRAMES
    return {"total": total / n, "own": own / n, "rest": (total - own) / n,
            "update": particle.get("update", 0) / n, "draw": particle.get("draw", 0) / n}


def main_thread(cmd):
    """Instructions per frame on the thread that draws (llvmpipe's own threads rasterising apart):
    the figure main-thread CPU follows, without the machine's noise."""
    out = os.path.join(TMP, "cgt.%d" % time.time_ns())
    subprocess.run(["valgrind", "--tool=callgrind", "--separate-threads=yes", "--instr-atstart=no",
                    "--toggle-collect=*measuredFrames*", "--callgrind-out-file=" + out, *cmd, "--frames",
                    str(CALLGRIND_FRAMES)], env=ENV, capture_output=True, check=True)
    with open(out + "-01") as f:
        for line in f:
            if line.startswith("summary:"):
                return int(line.split()[1]) / CALLGRIND_FRAMES
    return 0


def idle_menu(size, always_draw):
    """The idle main menu, 59 frames (one second): frames drawn, instructions in all, and the
    instructions of the frames that drew nothing (each frame's work outside drawing the window)."""
    out = os.path.join(TMP, "cgi.%d" % time.time_ns())
    env = dict(ENV, LP_NUM_THREADS="0")
    cmd = engine_cmd(size, "--idle-menu", "--frames", "59") + (["--always-draw"] if always_draw else [])
    info = run(["valgrind", "--tool=callgrind", "--instr-atstart=no", "--toggle-collect=*measuredMenuFrames*",
                "--callgrind-out-file=" + out, *cmd], env=env)
    incl = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                          capture_output=True, text=True).stdout
    cost = {}
    for line in incl.splitlines():
        m = re.match(r"\s*([\d,]+)\s.*(PROGRAM TOTALS|Sudsy_frame |engine::Director::drawScene\(\))", line)
        if m and m.group(2) not in cost:
            cost[m.group(2).strip()] = int(m.group(1).replace(",", ""))
    drawn = int(info["drawn-frames"])
    still = 59 - drawn
    undrawn = (cost.get("Sudsy_frame", 0) - cost.get("engine::Director::drawScene()", 0)) / 59
    return {"drawn": drawn, "total": cost.get("PROGRAM TOTALS", 0), "undrawn": undrawn, "still": still}


COUNTER = os.path.join(BUILD, "bench/peers/libgl-draw-count.so")


def draw_calls(cmd):
    """GL draw calls of the last measured frame, counted by a stand-in for GL's draw entries."""
    out = os.path.join(TMP, "draws")
    env = dict(ENV, LD_PRELOAD=COUNTER, SDL_VIDEO_EGL_DRIVER=COUNTER, GL_DRAW_COUNT_FILE=out)
    subprocess.run(cmd + ["--frames", "3"], env=env, capture_output=True, check=True)
    with open(out) as f:
        return int(f.read())


def first_frame(cmd, env):
    """Milliseconds from the start of the process to its first finished frame, and the lines it
    prints after that one."""
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, text=True)
    p.stdout.readline()
    t = time.perf_counter() - t0
    rest = p.stdout.read()
    p.wait()
    return t * 1e3, {k: v for k, v in (line.split(" ", 1) for line in rest.splitlines() if " " in line)}


def fresh_home():
    """A home of its own with empty XDG folders: nothing kept from an earlier run, neither the
    game's compiled programs nor Mesa's own shader cache."""
    home = tempfile.mkdtemp(prefix="home-", dir=TMP)
    env = dict(ENV, HOME=home)
    for var, sub in (("XDG_CACHE_HOME", "cache"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data")):
        env[var] = os.path.join(home, sub)
    env.pop("SUDSY_WRITABLE_DIR", None)
    env.pop("MESA_SHADER_CACHE_DISABLE", None)
    return env


def start_up(size):
    """Start to first frame of the game and of the bare program, each in a fresh home: cold is
    the first run there (nothing compiled kept), warm the second (what the first kept)."""
    game = TWO_CORES + [FRAME, "--first-frame", "--size", size]
    bare = TWO_CORES + [BARE, "--size", size]
    runs = {"cold": [], "warm": [], "bare_cold": [], "bare_warm": []}
    kept = {"cold": [], "warm": []}
    pictures = {"cold": [], "warm": []}
    for _ in range(START_ROUNDS):
        game_env, bare_env = fresh_home(), fresh_home()
        for when in ("cold", "warm"):
            t, info = first_frame(game, game_env)
            runs[when].append(t)
            kept[when].append(int(info.get("programs-from-cache", "0")))
            pictures[when].append(int(info.get("pictures-from-kept", "0")))
            runs["bare_" + when].append(first_frame(bare, bare_env)[0])
    r = {k: median(v) for k, v in runs.items()}
    # Proof that cold and warm are what they say: no program taken from the disk cold, all warm.
    r["kept_cold"], r["kept_warm"] = max(kept["cold"]), min(kept["warm"])
    r["pictures_cold"], r["pictures_warm"] = max(pictures["cold"]), min(pictures["warm"])
    return r


def peer_overdraw(dump):
    """The share of the window the peer's quads cover (each clipped to the window)."""
    with open(dump) as f:
        w, h = map(int, f.readline().split()[1:3])
        total = 0.0
        for line in f:
            v = [float(x) for x in line.split()[4:]]
            xs, ys = v[0::8], v[1::8]
            total += max(0, min(w, max(xs)) - max(0, min(xs))) * max(0, min(h, max(ys)) - max(0, min(ys)))
    return total / (w * h)


def play_through(size):
    """A whole round drawn whole every frame: per screen (a transition's frames apart), frames,
    median and worst fill (window + still layer + copies, in windows) and CPU (ms, rasteriser on
    the main thread)."""
    env = dict(ENV, LP_NUM_THREADS="0")
    out = subprocess.run(TWO_CORES + engine_cmd(size, "--play-through"), env=env, capture_output=True, text=True,
                         check=True).stdout
    screens = {}
    for line in out.splitlines():
        cells = line.split()
        if cells and cells[0] == "screen":
            screens[cells[1]] = {cells[i]: float(cells[i + 1]) for i in range(2, len(cells) - 1, 2)}
    return screens


def median(values):
    return statistics.median(values)


def play_through(size):
    """Every screen of a play-through drawn every frame: (screen, held MiB, sampled MiB) per visit,
    counted by a stand-in for GL's texture entries, and the peak resident MiB (a run of its own)."""
    env = dict(ENV, LD_PRELOAD=TEXTURES)
    out = subprocess.run([FRAME, "--play-through", "--size", size, "--out", os.path.join(TMP, "pt-" + size)],
                         env=env, capture_output=True, text=True, check=True).stdout
    visits = []
    for line in out.splitlines():
        f = line.split()
        if f[0] == "visit":
            visits.append((f[1], float(f[3]), float(f[5])))
    peak = float(run([FRAME, "--play-through", "--size", size, "--out", os.path.join(TMP, "pt-" + size)])
                 ["peak-resident-mib"])
    return visits, peak


def scaled_script(size):
    """The play-through test's script with its touches moved to the window's size."""
    w, h = (int(v) for v in size.split("x"))
    lines = []
    with open(os.path.join(SOURCE, "tests/game/scripts/play-through.txt")) as f:
        for line in f:
            parts = line.split()
            if parts and parts[0] in ("tap", "down", "move", "up"):
                line = "%s %.1f %.1f\n" % (parts[0], float(parts[1]) * w / 640, float(parts[2]) * h / 960)
            elif parts and parts[0] == "drag":
                x1, y1, x2, y2 = (float(v) for v in parts[1:5])
                line = "drag %.1f %.1f %.1f %.1f %s\n" % (x1 * w / 640, y1 * h / 960, x2 * w / 640, y2 * h / 960,
                                                         parts[5])
            lines.append(line)
    path = os.path.join(TMP, "play-through-%s.txt" % size)
    with open(path, "w") as f:
        f.writelines(lines)
    return path


def headless_peak(size):
    """Peak resident MiB of the headless runner playing the play-through with its screenshots."""
    out = subprocess.run(["/usr/bin/time", "-v", SUDSY, "--headless", "--size", size, "--script", scaled_script(size),
                          "--out", os.path.join(TMP, "headless-" + size)], env=ENV, capture_output=True, text=True,
                         check=True).stderr
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", out)
    return int(m.group(1)) / 1024 if m else 0


results = {}
failed = 0


def goal(text, ok):
    global failed
    failed += 0 if ok else 1
    print("%-4s %s" % ("ok" if ok else "MISS", text))


def report_memory():
    memory = {size: play_through(size) + (headless_peak(size),) for size in ("640x960", "1080x1920")}
    print("GL texture memory on each screen of a play-through, every frame drawn (MiB: held at most / sampled by its frames)")
    visits = {size: m[0] for size, m in memory.items()}
    width = max(len(v[0]) for vs in visits.values() for v in vs)
    print("  ".join(["%-*s" % (width, "screen")] + ["%24s" % size for size in memory]))
    for i in range(max(len(v) for v in visits.values())):
        cells = ["%-*s" % (width, visits["640x960"][i][0] if i < len(visits["640x960"]) else "")]
        for size in memory:
            v = visits[size][i] if i < len(visits[size]) else None
            cells.append("%24s" % ("%.1f / %.1f (%.2fx)" % (v[1], v[2], v[1] / v[2]) if v else ""))
        print("  ".join(cells))
    for size, (_, peak, headless) in memory.items():
        print("%s peak resident memory: play-through drawing every frame %.1f MiB, headless runner %.1f MiB"
              % (size, peak, headless))
    print()
    for size, (visits_, peak, headless) in memory.items():
        worst = max(visits_, key=lambda v: v[1] / v[2])
        goal("%s GL texture memory held at most %.2fx what a screen's frames sample (%s; at most 1.25x)"
             % (size, worst[1] / worst[2], worst[0]), all(v[1] <= 1.25 * v[2] for v in visits_))
        bound = 180 if size == "1080x1920" else 125
        goal("%s peak resident memory of a play-through drawing every frame %.1f MiB (at most %d)"
             % (size, peak, bound), peak <= bound)
        if size == "1080x1920":
            goal("%s peak resident memory of the headless runner %.1f MiB (at most 125)" % (size, headless),
                 headless <= 125)


if "--memory" in sys.argv:
    # The memory figures alone (a few minutes less).
    report_memory()
    sys.exit(1 if failed and "--strict" in sys.argv else 0)

for size in ("640x960", "1080x1920"):
    if START_ONLY:
        results[size] = {"start": start_up(size)}
        continue
    dump = os.path.join(TMP, "dump-%s.txt" % size)
    info = run(engine_cmd(size, "--dump", dump))
    r = {"particles": int(info["particles"]), "quads": int(info["quads"]), "overdraw": float(info["overdraw"]),
         "allocs": float(info["allocs-per-frame"]), "process_allocs": float(info["process-allocs-per-frame"])}
    cpu, wall, pcpu, pwall = [], [], [], []
    for _ in range(ROUNDS):
        e = run(TWO_CORES + engine_cmd(size, "--frames", "60"))
        p = run(TWO_CORES + peer_cmd(dump, "--frames", "60"))
        cpu.append(float(e["cpu-ms"]))
        wall.append(float(e["wall-ms"]))
        pcpu.append(float(p["cpu-ms"]))
        pwall.append(float(p["wall-ms"]))
    r.update(cpu=median(cpu), wall=median(wall), peer_cpu=median(pcpu), peer_wall=median(pwall))
    r["start"] = start_up(size)
    r["draws"], r["peer_draws"] = draw_calls(engine_cmd(size)), draw_calls(peer_cmd(dump))
    r["peer_overdraw"] = peer_overdraw(dump)
    r["cg"] = callgrind(engine_cmd(size), {"sudsy-frame"})
    r["peer_cg"] = callgrind(peer_cmd(dump), {"sdl-peer", "libSDL2-2.0.so.0.2600.5", "libSDL2-2.0.so.0"})
    r["main"], r["peer_main"] = main_thread(engine_cmd(size)), main_thread(peer_cmd(dump))
    sc = [float(run(TWO_CORES + engine_cmd(size, "--scene-change"))["scene-change-cpu-ms"]) for _ in range(3)]
    r["scene_change"] = median(sc)
    r["idle"], r["idle_all"] = idle_menu(size, False), idle_menu(size, True)
    r["round"] = play_through(size)
    results[size] = r

if not START_ONLY:
    soak = subprocess.run([SOAK, "200" if not QUICK else "30", os.path.join(TMP, "soak")], env=ENV,
                          capture_output=True, text=True).stdout
    m = re.search(r"resident ([\d.]+) MiB after 10 and ([\d.]+) MiB after (\d+)", soak)
    soak_early, soak_late, soak_n = (m.group(1), m.group(2), m.group(3)) if m else ("?", "?", "?")

rows = []
goals = []


def row(label, fn, fmt="%.2f"):
    cells = [label]
    for size in results:
        r = results[size]
        e, p = fn(r)
        cells += [fmt % e, fmt % p if p is not None else "", "%.2fx" % (e / p) if p else ""]
    rows.append(cells)


START_ROWS = (("start to first frame, warm (ms; peer: bare SDL+EGL; a second run)", "warm"),
              ("start to first frame, cold (ms; peer: bare SDL+EGL; a first run, nothing kept)", "cold"))
if not START_ONLY:
    row("draw calls (counted at GL)", lambda r: (r["draws"], r["peer_draws"]), "%.0f")
    row("overdraw (quads' area over the window's, frame drawn whole)", lambda r: (r["overdraw"], r["peer_overdraw"]),
        "%.2f")
    row("instructions per frame (M)", lambda r: (r["cg"]["total"] / 1e6, r["peer_cg"]["total"] / 1e6))
    row("  own code: engine / SDL (M)", lambda r: (r["cg"]["own"] / 1e6, r["peer_cg"]["own"] / 1e6))
    row("  driver and libraries (M)", lambda r: (r["cg"]["rest"] / 1e6, r["peer_cg"]["rest"] / 1e6))
    row("main-thread instructions per frame (M)", lambda r: (r["main"] / 1e6, r["peer_main"] / 1e6))
    row("main-thread CPU per frame (ms)", lambda r: (r["cpu"], r["peer_cpu"]), "%.3f")
    row("wall per frame (ms)", lambda r: (r["wall"], r["peer_wall"]), "%.3f")
    row("allocations per steady frame: the engine's own (operator new, any C++ library's too)",
        lambda r: (r["allocs"], None))
    row("allocations per steady frame: the whole process's, Mesa included (malloc and its kin)",
        lambda r: (r["process_allocs"], None))
    row("particles", lambda r: (r["particles"], None), "%.0f")
    row("instructions per particle: update", lambda r: (r["cg"]["update"] / r["particles"], None), "%.0f")
    row("instructions per particle: vertex fill", lambda r: (r["cg"]["draw"] / r["particles"], None), "%.0f")
for label, when in START_ROWS:
    row(label, lambda r, when=when: (r["start"][when], r["start"]["bare_" + when]), "%.1f")
if not START_ONLY:
    row("bath -> face spa building frame CPU (ms)", lambda r: (r["scene_change"], None), "%.2f")
    row("idle main menu: frames drawn of 59 (peer: every frame drawn whole)", lambda r: (r["idle"]["drawn"], 59),
        "%.0f")
    row("idle main menu: instructions a second (M; peer: every frame drawn whole)",
        lambda r: (r["idle"]["total"] / 1e6, r["idle_all"]["total"] / 1e6))
    row("idle main menu: a frame with nothing new (M; peer: a frame drawn whole)",
        lambda r: (r["idle"]["undrawn"] / 1e6, r["idle_all"]["total"] / 59 / 1e6), "%.4f")

header = ["", "640x960", "peer", "ratio", "1080x1920", "peer", "ratio"]
widths = [max(len(str(c[i])) for c in rows + [header]) for i in range(len(header))]
for cells in [header] + rows:
    print("  ".join(str(c).ljust(w) if i == 0 else str(c).rjust(w) for i, (c, w) in enumerate(zip(cells, widths))))
if not START_ONLY:
    print("resident memory (soak, 640x960): %s MiB after 10 play-throughs, %s MiB after %s"
          % (soak_early, soak_late, soak_n))
for size, r in results.items():
    st = r["start"]
    print("%s: taken from what an earlier run kept: compiled programs cold %d, warm %d; decoded pictures cold %d, "
          "warm %d" % (size, st["kept_cold"], st["kept_warm"], st["pictures_cold"], st["pictures_warm"]))
print()
print("a whole round, every frame drawn whole (fill in windows; CPU ms with the rasteriser on the main thread):")
print("  %-24s %9s %8s %8s %6s %8s %8s %6s" % ("screen", "size", "fill med", "worst", "ratio", "cpu med", "worst",
                                              "copies"))
for size, r in results.items():
    for screen, f in r["round"].items():
        print("  %-24s %9s %8.3f %8.3f %5.2fx %8.2f %8.2f %6d" % (
            screen, size, f["fill-median"], f["fill-worst"], f["fill-worst"] / f["fill-median"], f["cpu-median-ms"],
            f["cpu-worst-ms"], f["copies-after-first"]))
print()


report_memory()

def start_goals(size, r):
    for when, limit in (("warm", 1.4), ("cold", 2.0)):
        ratio = r["start"][when] / r["start"]["bare_" + when]
        goal("%s start to first frame, %s, %.2fx bare SDL+EGL (at most %.2fx)" % (size, when, ratio, limit),
             ratio <= limit)


for size, r in results.items():
    if START_ONLY:
        start_goals(size, r)
        continue
    cg, pcg = r["cg"], r["peer_cg"]
    goal("%s draw calls in the shower frame %d (at most 6)" % (size, r["draws"]), r["draws"] <= 6)
    goal("%s overdraw of the shower frame %.2f (at most 1.7)" % (size, r["overdraw"]), r["overdraw"] <= 1.7)
    goal("%s main-thread instructions %.2fx the peer (at most 0.50x)" % (size, r["main"] / r["peer_main"]),
         r["main"] <= 0.5 * r["peer_main"])
    goal("%s instructions per frame %.2fx the peer (at most 0.60x)" % (size, cg["total"] / pcg["total"]),
         cg["total"] <= 0.6 * pcg["total"])
    for screen, f in r["round"].items():
        if screen.startswith("to-"):
            continue
        goal("%s %s: worst frame after the first %.2fx the median (fill; at most 1.5x), copies made %d" % (
            size, screen, f["fill-worst"] / f["fill-median"], f["copies-after-first"]),
            f["fill-worst"] <= 1.5 * f["fill-median"] and f["copies-after-first"] == 0)
    goal("%s instructions per frame %.2fx the peer (at most 0.70x)" % (size, cg["total"] / pcg["total"]),
         cg["total"] <= 0.7 * pcg["total"])
    goal("%s engine's own code %.2f M per frame (at most 0.60 M)" % (size, cg["own"] / 1e6), cg["own"] <= 0.6e6)
    goal("%s main-thread CPU %.2fx the peer (at most 0.50x)" % (size, r["cpu"] / r["peer_cpu"]),
         r["cpu"] <= 0.5 * r["peer_cpu"])
    goal("%s wall %.2fx the peer (at most 0.85x)" % (size, r["wall"] / r["peer_wall"]), r["wall"] <= 0.85 * r["peer_wall"])
    goal("%s the engine's own allocations per steady frame %.2f (none; the whole process's %.2f)"
         % (size, r["allocs"], r["process_allocs"]), r["allocs"] == 0)
    per = (cg["update"] + cg["draw"]) / r["particles"]
    goal("%s instructions per particle %.0f (at most 200)" % (size, per), per <= 200)
    start_goals(size, r)
    goal("%s bath -> face spa building frame %.2f ms CPU (under 16.7)" % (size, r["scene_change"]),
         r["scene_change"] < 16.7)
    idle, every = r["idle"], r["idle_all"]["total"] / 59
    goal("%s a frame with nothing new costs %.3f%% of a drawn frame (at most 2%%)" % (size, 100 * idle["undrawn"] / every),
         idle["undrawn"] <= 0.02 * every)

sys.exit(1 if failed and "--strict" in sys.argv else 0)
