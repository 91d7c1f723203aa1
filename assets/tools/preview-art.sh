#!/usr/bin/env bash
# Renders review sheets of the game art into docs/art/:
#   contact-sheet.png (or contact-sheet-1.png, -2.png ... when one is not enough):
#       every picture of the resource folder, labelled with its path;
#   baby1-bath.png, baby2-bath.png: the bath/face-spa baby with every face overlay;
#   baby1-dress.png, baby2-dress.png: the dress-up baby wearing item 1 of each kind.
# Usage: assets/tools/preview-art.sh [RESOURCE_DIR | --build]
#   RESOURCE_DIR (already built PNGs) defaults to build/resources. With --build, or when
#   the default folder does not exist, the art is rendered first into build/preview-res
#   (and build/preview-res-hd) with assets/build-resources.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$ROOT"

RES="${1:-build/resources}"
if [ "$RES" = "--build" ] || { [ $# -eq 0 ] && [ ! -d "$RES" ]; }; then
  # The build script works inside assets/art, so it gets absolute folders.
  bash assets/build-resources.sh "$ROOT/build/preview-res" "$ROOT/build/preview-res-hd" || true
  RES=build/preview-res
elif [ ! -d "$RES" ]; then
  echo "preview-art: no resource folder '$RES'" >&2
  exit 1
fi

OUT=docs/art
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

python3 - "$RES" "$OUT" "$WORK" <<'PY'
import base64, os, re, struct, sys
from xml.sax.saxutils import escape

res, out, work = sys.argv[1:4]


def size(p):
    """Pixel size of a PNG or JPEG, None when the file is not a picture we can read."""
    with open(p, "rb") as fh:
        data = fh.read(1 << 16)
    if data[:8] == b"\x89PNG\r\n\x1a\n" and len(data) >= 24:
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        i = 2
        while i + 9 < len(data):
            if data[i] != 0xFF:
                i += 1
                continue
            marker, seg = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                h, w = struct.unpack(">HH", data[i + 5:i + 9])
                return w, h
            i += 2 + seg
    return None


def href(p):
    mime = "image/jpeg" if p.lower().endswith(".jpg") else "image/png"
    with open(p, "rb") as fh:
        return f"data:{mime};base64," + base64.b64encode(fh.read()).decode()


def render(svg, png):
    tmp = os.path.join(work, "sheet.svg")
    with open(tmp, "w") as fh:
        fh.write(svg)
    if os.system(f"rsvg-convert '{tmp}' -o '{png}'") != 0:
        sys.exit(f"preview-art: rsvg-convert failed for {png}")
    print("wrote", png)


CHECKER = ('<pattern id="ck" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#ffffff"/><rect width="8" height="8" fill="#e6e6e6"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#e6e6e6"/></pattern>')

# ---- contact sheets
pics = []
for d, _, files in os.walk(res):
    for n in files:
        p = os.path.join(d, n)
        if n.lower().endswith((".png", ".jpg")) and size(p):
            pics.append(os.path.relpath(p, res))
def natural(rel):  # "2.png" before "10.png"
    return [(0, int(t), "") if t.isdigit() else (1, 0, t) for t in re.split(r"(\d+)", rel.lower())]


pics.sort(key=lambda r: (natural(os.path.dirname(r)), natural(r)))

COLS, CW, CH, TH = 8, 200, 200, 156  # 8 cells of 200 px: 1600 px wide
ROWS = 7
per_sheet = COLS * ROWS
sheets = [pics[i:i + per_sheet] for i in range(0, len(pics), per_sheet)] or [[]]
for old in os.listdir(out):
    if old.startswith("contact-sheet") and old.endswith(".png"):
        os.remove(os.path.join(out, old))


def label_lines(rel, width=31):
    lines, cur = [], ""
    for part in rel.replace("/", "/\0").split("\0"):
        if len(cur) + len(part) > width and cur:
            lines.append(cur)
            cur = ""
        while len(part) > width:
            lines.append(part[:width])
            part = part[width:]
        cur += part
    return (lines + [cur])[:3]


for si, group in enumerate(sheets, 1):
    rows = max(1, (len(group) + COLS - 1) // COLS)
    body = []
    for i, rel in enumerate(group):
        x0, y0 = (i % COLS) * CW, (i // COLS) * CH
        w, h = size(os.path.join(res, rel))
        s = min((CW - 12) / w, TH / h, 1.0)
        tw, th = w * s, h * s
        tx, ty = x0 + (CW - tw) / 2, y0 + 6 + (TH - th) / 2
        body.append(f'<rect x="{x0 + 4}" y="{y0 + 4}" width="{CW - 8}" height="{TH + 4}" fill="url(#ck)" '
                    f'stroke="#c9c0cc"/>')
        body.append(f'<image x="{tx:.1f}" y="{ty:.1f}" width="{tw:.1f}" height="{th:.1f}" '
                    f'preserveAspectRatio="none" href="{href(os.path.join(res, rel))}"/>')
        lines = label_lines(rel) + [f"{w} x {h}"]
        for li, line in enumerate(lines):
            body.append(f'<text x="{x0 + CW / 2}" y="{y0 + TH + 20 + li * 11}" font-size="10" '
                        f'text-anchor="middle" font-family="DejaVu Sans" fill="#333">{escape(line)}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{COLS * CW}" height="{rows * CH + 24}">'
           f'<defs>{CHECKER}</defs><rect width="100%" height="100%" fill="#ffffff"/>'
           + "".join(body) + "</svg>")
    name = "contact-sheet.png" if len(sheets) == 1 else f"contact-sheet-{si}.png"
    render(svg, os.path.join(out, name))


# ---- compositions on the 640 x 960 design screen (origin bottom-left, pictures centred)
def compose(name, parts, title):
    body = []
    for rel, x, y, op in parts:
        p = os.path.join(res, rel)
        if not os.path.exists(p) or not size(p):
            continue
        w, h = size(p)
        extra = f' opacity="{op}"' if op < 1 else ""
        body.append(f'<image x="{x - w / 2:.1f}" y="{960 - y - h / 2:.1f}" width="{w}" height="{h}"{extra} '
                    f'href="{href(p)}"/>')
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="640" height="960">'
           '<rect width="640" height="960" fill="#fff8ec"/>' + "".join(body)
           + f'<text x="12" y="24" font-size="16" font-family="DejaVu Sans" font-weight="bold" '
           f'fill="#5b4661">{escape(title)}</text></svg>')
    render(svg, os.path.join(out, name))


PIMPLES = [(431, 456), (259, 434), (218, 448), (317, 372), (323, 464), (381, 401)]
for n, body, lips in ((1, "char1/body1.png", "char1/lips1.png"), (2, "char2/body.png", "char2/lips.png")):
    d = os.path.dirname(body)
    lips_part = ("CharacterLayer/" + lips, 322, 409, 1)
    parts = [("CharacterLayer/" + body, 320, 350, 1)]
    if n == 1:  # baby 1's lips share the pimples' layer, baby 2's lie one above
        parts.append(lips_part)
    parts += [("Spa/pimple_spot.png", x, y, 1) for x, y in PIMPLES]
    if n == 2:
        parts.append(lips_part)
    parts += [(f"CharacterLayer/{d}/eyes-close.png", 320, 500, 0.5),
              ("Spa/bubbles_shap.png", 318, 489, 0.5),
              ("Spa/dust.png", 310, 450, 1)]
    compose(f"baby{n}-bath.png", parts, f"baby {n}: bath / face spa (closed eyes and foam at half opacity)")

for n, body, closed in ((1, "1/body.png", "1/eyes-close.png"), (2, "2/body1.png", "2/eyes-close1.png")):
    parts = [(f"CharacterLayer/char3/{body}", 350, 390, 1),
             (f"CharacterLayer/char3/{n}/lips.png", 354, 531, 1),
             (f"CharacterLayer/char3/{closed}", 354, 615, 0.5),
             ("Dress/shose/1.png", 353, 90, 1),
             ("Dress/bags/1.png", 460, 410, 1),
             ("Dress/dress/1.png", 350, 292, 1),
             ("Dress/cap/1.png", 339, 720, 1),
             ("Dress/glass/1.png", 348, 610, 1)]
    compose(f"baby{n}-dress.png", parts, f"baby {n}: dress-up (closed eyes at half opacity)")
PY
