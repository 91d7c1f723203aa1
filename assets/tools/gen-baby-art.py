#!/usr/bin/env python3
"""Writes the SVG sources of both babies and everything laid on their faces.

Every picture is drawn in screen coordinates (640 x 960, y up) inside a group that
maps them into the picture, so a face overlay lines up with the body it belongs to
by construction: body, lips, closed eyes and make-up share one set of face numbers.

Run from anywhere: python3 assets/tools/gen-baby-art.py
"""
import math
import os
import random
import re

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))

OL = "#5b4661"  # outline plum
PUPIL = "#3f2e45"
WHITE = "#ffffff"
PINK, ROSE, PEACH = "#ffc4d6", "#ff8fab", "#ffd8c2"
MINT, TEAL, SKY, BLUE = "#bfe8d2", "#7cc9b8", "#b5dcf7", "#7fb8e6"
LEMON, BUTTER, LAVENDER, PURPLE = "#fff0a6", "#ffd76e", "#dccbf5", "#b59ae6"
CREAM, WATER = "#fff8ec", "#d8f0ff"

BABY1 = dict(n=1, skin="#ffdcc8", shade="#eeac90", hair="#9a6846", strand="#79503a", shirt=PINK, trim=ROSE)
BABY2 = dict(n=2, skin="#e2ad86", shade="#b97b58", hair="#4a3536", strand="#76585a", shirt=MINT, trim=TEAL)


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def P(d, cx=0.0, cy=0.0, k=1.0, mx=1):
    """Path in local units (absolute M/L/C/Q/Z only) moved to (cx, cy), scaled by k, mirrored if mx=-1."""
    out, pair = [], []
    for tok in re.findall(r"[A-Za-z]|-?\d*\.?\d+", d):
        if tok.isalpha():
            out.append(tok)
            continue
        pair.append(float(tok))
        if len(pair) == 2:
            out.append(f(cx + mx * k * pair[0]) + "," + f(cy + k * pair[1]))
            pair = []
    return " ".join(out)


def path(d, fill="none", stroke=OL, sw=6, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}{extra}/>'


def circle(x, y, r, fill, stroke=OL, sw=6, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{fill}"{st}{extra}/>'


def ellipse(x, y, rx, ry, fill, stroke=OL, sw=6, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{st}{extra}/>'


def limb(points, fill, width, sw=6):
    """A rounded sausage (arm, leg, sleeve) through the points, with an outline."""
    d = "M " + " L ".join(f"{f(x)},{f(y)}" for x, y in points)
    return (path(d, stroke=OL, sw=width + 2 * sw) + path(d, stroke=fill, sw=width))


def write(name, w, h, cx, cy, body, defs=""):
    """Writes picture `name` (w x h design units) that the game centres on screen point (cx, cy)."""
    left, top = cx - w / 2, cy + h / 2
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
           f'viewBox="0 0 {f(w)} {f(h)}">'
           + (f"<defs>{defs}</defs>" if defs else "")
           + f'<g transform="matrix(1 0 0 -1 {f(-left)} {f(top)})" '
           f'stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>\n')
    out = os.path.join(ART, name + ".svg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as fh:
        fh.write(svg)


# ---------------------------------------------------------------- face parts
class Face:
    """Where a baby's face sits: head centre and radius, eye offsets; k = size against the bath head."""

    def __init__(self, cx, cy, r, eye_dx, eye_dy):
        self.cx, self.cy, self.r, self.k = cx, cy, r, r / 170.0
        self.eye_dx, self.eye_y = eye_dx, cy + eye_dy

    def eyes(self):
        return [(self.cx - self.eye_dx, self.eye_y), (self.cx + self.eye_dx, self.eye_y)]

    def detail(self):  # stroke width of small details
        return 5 if self.k > 0.9 else 4


def open_eyes(fc):
    k, out = fc.k, []
    for x, y in fc.eyes():
        out.append(ellipse(x, y, 27 * k, 33 * k, PUPIL, stroke=None))
        out.append(circle(x + 9 * k, y + 12 * k, 9.5 * k, WHITE, stroke=None))
        out.append(circle(x - 9 * k, y - 13 * k, 4.5 * k, WHITE, stroke=None))
    return "".join(out)


def eye_patch(fc, skin):
    """Skin over each open eye, with margin: what the closed-eyes pictures lay down first."""
    return "".join(ellipse(x, y, 44 * fc.k, 43 * fc.k, skin, stroke=None) for x, y in fc.eyes())


def closed_eyes(fc):
    k, sw, out = fc.k, fc.detail(), []
    for x, y in fc.eyes():
        p0, c, p1 = (x - 25 * k, y + 5 * k), (x, y - 17 * k), (x + 25 * k, y + 5 * k)
        out.append(path(f"M {f(p0[0])},{f(p0[1])} Q {f(c[0])},{f(c[1])} {f(p1[0])},{f(p1[1])}", sw=sw + 1))
        for t, ang in ((0.25, -115), (0.5, -90), (0.75, -65)):
            bx = (1 - t) ** 2 * p0[0] + 2 * t * (1 - t) * c[0] + t * t * p1[0]
            by = (1 - t) ** 2 * p0[1] + 2 * t * (1 - t) * c[1] + t * t * p1[1]
            a = math.radians(ang)
            ex, ey = bx + 9 * k * math.cos(a), by + 9 * k * math.sin(a)
            out.append(path(f"M {f(bx)},{f(by)} L {f(ex)},{f(ey)}", sw=sw - 1))
    return "".join(out)


def brows(fc, colour):
    k = fc.k
    return "".join(path(P("M -16,-3 Q 0,6 16,-3", x, y + 58 * k, k), stroke=colour, sw=fc.detail())
                   for x, y in fc.eyes())


def cheeks(fc, op=0.5):
    k = fc.k
    y = fc.eye_y - 75 * k
    return "".join(ellipse(fc.cx + s * (fc.eye_dx + 35 * k), y, 30 * k, 18 * k, ROSE, stroke=None,
                           extra=f' opacity="{op}"') for s in (-1, 1))


def nose(fc, b):
    return path(P("M -8,2 Q 0,-6 8,2", fc.cx, fc.eye_y - 52 * fc.k, fc.k), stroke=b["shade"], sw=4)


def ears(fc, b):
    k, out = fc.k, []
    for s in (-1, 1):
        x = fc.cx + s * (fc.r - 4 * k)
        out.append(ellipse(x, fc.cy - 5 * k, 30 * k, 37 * k, b["skin"]))
        out.append(path(P("M 4,18 C 18,12 20,-14 4,-20", x, fc.cy - 5 * k, k, s), stroke=b["shade"], sw=4))
    return "".join(out)


HAIR_OUTER = "M -177,36 C -184,128 -104,190 0,190 C 104,190 184,128 177,36 "
HAIR_SIDE_R = "C 168,26 154,42 150,64 "
HAIR_SIDE_L = "C -154,42 -168,26 -177,36 Z"


def hair1(fc, b, curl=True, bow=True):
    """Short brown hair with swept tufts, a curl on top and a pink bow."""
    k, cx, cy = fc.k, fc.cx, fc.cy
    d = HAIR_OUTER + HAIR_SIDE_R + "C 147,90 138,112 118,126 "
    for i in range(4):
        xa = 118 - 59 * i
        d += f"Q {xa - 5},{110} {xa - 25},{103} Q {xa - 40},{112} {xa - 59},{126} "
    d += "C -138,112 -147,90 -150,64 " + HAIR_SIDE_L
    out = []
    if curl:
        c = P("M 0,182 C -2,208 20,226 38,218 C 52,211 47,192 33,195 C 24,197 25,208 34,208", cx, cy, k)
        out += [path(c, stroke=OL, sw=12 * k + 6), path(c, stroke=b["hair"], sw=12 * k)]
    out.append(path(P(d, cx, cy, k), b["hair"]))
    for s in ("M -70,160 Q -30,150 0,162", "M 34,168 Q 78,156 104,138", "M -140,120 Q -158,100 -163,70"):
        out.append(path(P(s, cx, cy, k), stroke=b["strand"], sw=4))
    if bow:
        out.append(hair_bow(cx + 118 * k, cy + 140 * k, k, -28))
    return "".join(out)


def hair_bow(x, y, k, rot):
    loop = "M 0,0 C -10,16 -32,20 -34,4 C -35,-12 -14,-14 0,0 Z"
    g = (path(P(loop, 0, 0, k), ROSE, sw=4) + path(P(loop, 0, 0, k, -1), ROSE, sw=4)
         + circle(0, 0, 7.5 * k, PINK, sw=4))
    return f'<g transform="translate({f(x)} {f(y)}) rotate({rot})">{g}</g>'


def hair2(fc, b):
    """Dark hair parted in the middle with two puffs tied with teal bands."""
    k, cx, cy = fc.k, fc.cx, fc.cy
    out = []
    d = (HAIR_OUTER + HAIR_SIDE_R + "C 146,96 122,122 82,130 C 48,138 16,136 0,122 "
         "C -16,136 -48,138 -82,130 C -122,122 -146,96 -150,64 " + HAIR_SIDE_L)
    out.append(path(P(d, cx, cy, k), b["hair"]))
    for s in (-1, 1):
        out.append(path(P("M 2,124 Q 14,156 46,176", cx, cy, k, s), stroke=b["strand"], sw=4))
        out.append(path(P("M 138,116 Q 158,96 163,68", cx, cy, k, s), stroke=b["strand"], sw=4))
        tx, ty = cx + s * 126 * k, cy + 113 * k
        out.append(ellipse(tx, ty, 11 * k, 25 * k, TEAL, sw=4,
                           extra=f' transform="rotate({f(42 * s)} {f(tx)} {f(ty)})"'))
        out.append(circle(tx + s * 2 * k, ty + 2 * k, 4 * k, MINT, stroke=None))
    return "".join(out)


def puffs(fc, b):
    k, cx, cy, out = fc.k, fc.cx, fc.cy, []
    for s in (-1, 1):
        out.append(circle(cx + s * 150 * k, cy + 134 * k, 58 * k, b["hair"]))
        out.append(path(P("M 128,150 Q 146,174 172,160", cx, cy, k, s), stroke=b["strand"], sw=4))
        out.append(path(P("M 150,110 Q 176,118 188,140", cx, cy, k, s), stroke=b["strand"], sw=4))
    return "".join(out)


def head(fc, b, brow=True):
    out = [puffs(fc, b) if b["n"] == 2 else "", ears(fc, b), circle(fc.cx, fc.cy, fc.r, b["skin"])]
    out.append(cheeks(fc))
    out.append(nose(fc, b))
    out.append(open_eyes(fc))
    if brow:
        out.append(brows(fc, b["strand"] if b["n"] == 1 else b["hair"]))
    out.append(hair1(fc, b) if b["n"] == 1 else hair2(fc, b))
    return "".join(out)


def smile(x, y, k, sw):
    """Open happy mouth: dark inside, pink tongue."""
    out = path(P("M -30,6 C -22,-28 22,-28 30,6 C 12,0 -12,0 -30,6 Z", x, y, k), "#a8506e", sw=sw)
    out += path(P("M -15,-14 C -8,-6 10,-6 17,-13 C 10,-21 -6,-21 -15,-14 Z", x, y, k), ROSE, stroke=None)
    out += path(P("M -30,6 C -22,-28 22,-28 30,6 C 12,0 -12,0 -30,6 Z", x, y, k), stroke=OL, sw=sw)
    return out


def colour_lips(x, y, k, colour, sw=5):
    """Closed smiling lips in a lip colour, with a gloss."""
    out = path(P("M -30,4 C -20,17 -8,15 0,9 C 8,15 20,17 30,4 C 18,-17 -18,-17 -30,4 Z", x, y, k), colour, sw=sw)
    out += path(P("M -28,4 Q 0,-6 28,4", x, y, k), sw=sw - 1)
    out += ellipse(x + 8 * k, y - 7 * k, 7 * k, 2.6 * k, WHITE, stroke=None, extra=' opacity="0.8"')
    return out


# ---------------------------------------------------------------- bath / face-spa form
BATH = Face(320, 465, 170, 65, 35)
BATH_MOUTH = (322, 409)


def bath_body(b):
    sh = ("M 262,312 C 262,272 232,258 190,254 C 130,248 98,212 96,150 L 92,-10 "
          "L 548,-10 L 544,150 C 542,212 510,248 450,254 C 408,258 378,272 378,312 Z")
    out = [path(sh, b["skin"])]
    for s in (-1, 1):
        out.append(path(P("M 170,240 C 158,200 160,150 164,20", 320, 0, 1, -s), stroke=OL, sw=4))
    out.append(head(BATH, b))
    return "".join(out)


def bath_set(b, folder, body, lips):
    write(f"{folder}/{body}", 560, 700, 320, 350, bath_body(b))
    write(f"{folder}/{lips}", 100, 60, *BATH_MOUTH, smile(*BATH_MOUTH, 1.0, 5))
    write(f"{folder}/eyes-close.png", 240, 100, 320, 500, eye_patch(BATH, b["skin"]) + closed_eyes(BATH))


# ---------------------------------------------------------------- face-spa overlays
def foam():
    rnd = random.Random(11)
    cx, cy, rx, ry = 318, 489, 110, 78
    ring = []
    n = 20
    for i in range(n):
        a = 2 * math.pi * i / n + 0.1
        r = rnd.uniform(24, 33)
        ring.append((cx + rx * math.cos(a), cy + ry * math.sin(a), r))
    outline = "".join(circle(x, y, r, "none", sw=6) for x, y, r in ring)
    fill = ellipse(cx, cy, rx + 2, ry + 2, WHITE, stroke=None)
    fill += "".join(circle(x, y, r, WHITE, stroke=None) for x, y, r in ring)
    tint = "".join(circle(x, y - 5, r * 0.7, "url(#sky)", stroke=None) for x, y, r in ring[::2])
    bubbles = []
    for x, y, r in ((250, 540, 16), (372, 560, 12), (300, 470, 10), (400, 480, 18), (232, 450, 11),
                    (330, 420, 14), (275, 585, 9), (430, 545, 9), (352, 505, 8), (210, 520, 7)):
        bubbles.append(circle(x, y, r, "url(#bub)", stroke=BLUE, sw=3))
        bubbles.append(path(P("M -0.55,0.35 Q -0.45,0.6 -0.15,0.68", x, y, r), stroke=WHITE, sw=3))
    defs = ('<radialGradient id="sky" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#d8f0ff"/>'
            '<stop offset="1" stop-color="#d8f0ff" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="bub" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#b5dcf7"/></radialGradient>')
    write("Spa/bubbles_shap.png", 300, 230, 318, 489, outline + fill + tint + "".join(bubbles), defs)


def dust():
    rnd = random.Random(5)
    out = []
    for x, y, rx, ry in ((300, 548, 62, 16), (222, 445, 34, 26), (408, 432, 36, 24), (330, 368, 44, 16),
                         (322, 456, 18, 13), (252, 382, 22, 13), (392, 560, 28, 11), (424, 486, 13, 19)):
        for dx, dy, sx, sy in ((0, 0, 1, 1), (0.35, 0.3, 0.7, 0.8), (-0.4, -0.25, 0.65, 0.7)):
            out.append(ellipse(x + dx * rx, y + dy * ry, rx * sx, ry * sy, "#9d8676", stroke=None,
                               extra=' opacity="0.16"'))
    eyes = BATH.eyes()
    placed = 0
    while placed < 46:
        x, y = rnd.uniform(175, 445), rnd.uniform(340, 560)
        if math.hypot(x - 320, y - 465) > 150 or any(math.hypot(x - ex, y - ey) < 40 for ex, ey in eyes):
            continue
        if abs(x - BATH_MOUTH[0]) < 38 and abs(y - BATH_MOUTH[1]) < 20:
            continue
        placed += 1
        out.append(circle(x, y, rnd.uniform(1.8, 4.8), "#7d6657", stroke=None,
                          extra=f' opacity="{f(rnd.uniform(0.45, 0.75))}"'))
    for d in ("M 228,520 l 22,6", "M 380,392 l 20,-5", "M 268,560 l 18,3", "M 360,538 l 16,-4",
              "M 200,470 l 10,14", "M 430,440 l -6,16"):
        out.append(f'<path d="{d}" stroke="#8c7464" stroke-width="3" opacity="0.45"/>')
    write("Spa/dust.png", 280, 230, 310, 450, "".join(out))


def pimple():
    body = (circle(15, 15, 13, ROSE, stroke=None, extra=' opacity="0.55"') + circle(15, 15, 7.5, "#ec6a84", sw=3)
            + circle(13, 17.5, 2.4, WHITE, stroke=None))
    write("Spa/pimple_spot.png", 30, 30, 15, 15, body)


# ---------------------------------------------------------------- dress-up form
DRESS = Face(354, 590, 125, 45, 25)
DRESS_MOUTH = (354, 531)


def dress_body(b):
    out = []
    for x, s in ((312, -1), (396, 1)):  # chubby legs, bare feet
        out.append(path(P("M -27,250 C -31,200 -23,150 -20,104 L 20,104 C 23,150 31,200 27,250 Z", x, 0, 1, s),
                        b["skin"]))
        out.append(ellipse(x + s * 2, 86, 38, 23, b["skin"]))
        for t in (-14, -3, 8):
            out.append(path(P("M 0,10 Q 3,4 0,0", x + s * 2 + s * t, 96, 1), stroke=b["shade"], sw=3))
    out.append(path("M 332,430 L 332,486 L 376,486 L 376,430 Z", b["skin"]))
    suit = ("M 300,463 L 326,463 Q 354,438 382,463 L 408,463 C 430,463 442,450 442,428 "
            "C 446,380 448,320 440,282 C 436,262 428,250 414,246 C 396,242 376,236 366,222 L 342,222 "
            "C 332,236 312,242 294,246 C 280,250 272,262 268,282 C 260,320 262,380 266,428 "
            "C 266,450 278,463 300,463 Z")
    out.append(path(suit, WHITE))
    out.append(path("M 330,456 Q 354,436 378,456", stroke=b["trim"], sw=5))
    out.append(path("M 274,266 C 282,254 296,249 312,244", stroke=b["trim"], sw=5))
    out.append(path("M 434,266 C 426,254 412,249 396,244", stroke=b["trim"], sw=5))
    for x in (346, 362):
        out.append(circle(x, 232, 3, b["trim"], stroke=None))
    if b["n"] == 1:
        out.append(path(P("M 0,-12 C -26,4 -16,22 0,10 C 16,22 26,4 0,-12 Z", 354, 372, 1), ROSE, sw=4))
    else:
        out.append(path(star(354, 372, 16, 7), TEAL, sw=4))
    for s in (-1, 1):  # arms held a little out; the right hand holds the bag near (460, 410)
        sx, hx = 354 + s * 66, 354 + s * 112
        out.append(limb([(sx, 446), (hx, 398)], b["skin"], 30))
        out.append(circle(hx, 396, 20, b["skin"]))
        out.append(path(P("M -8,13 Q -16,8 -14,-1", hx, 396, 1, s), stroke=OL, sw=4))
        out.append(limb([(sx - s * 4, 450), (sx + s * 6, 443)], WHITE, 30))
    out.append(head(DRESS, b))
    return "".join(out)


def star(x, y, r1, r2):
    return " ".join(("M " if i == 0 else "L ") + f"{f(x + (r1 if i % 2 == 0 else r2) * math.sin(i * math.pi / 5))},"
                    f"{f(y + (r1 if i % 2 == 0 else r2) * math.cos(i * math.pi / 5))}" for i in range(10)) + " Z"


def dress_set(b, folder, body, closed):
    write(f"{folder}/{body}", 440, 760, 350, 390, dress_body(b))
    write(f"{folder}/lips.png", 70, 44, *DRESS_MOUTH, smile(*DRESS_MOUTH, 0.74, 4))
    write(f"{folder}/{closed}", 160, 72, 354, 615, eye_patch(DRESS, b["skin"]) + closed_eyes(DRESS))


# ---------------------------------------------------------------- hair states (bath head)
HAIR_BROWN, HAIR_WET, HAIR_SHINE = "#9a6846", "#7d5238", "#c08d66"


def hair_states():
    cx, cy = BATH.cx, BATH.cy
    # wet: flat, pointed strands, drops
    inner = [(180, -40), (168, -84), (156, -20), (146, -60), (140, 30), (128, 64), (112, 118), (96, 84),
             (80, 122), (60, 90), (40, 126), (18, 92), (0, 124), (-22, 90), (-42, 126), (-62, 88),
             (-80, 122), (-98, 84), (-114, 118), (-128, 64), (-140, 30), (-146, -60), (-156, -20),
             (-168, -84), (-180, -40)]
    d = "M -180,-40 C -186,100 -100,182 0,182 C 100,182 186,100 180,-40 " + " ".join(
        f"L {x},{y}" for x, y in inner) + " Z"
    drop = "M 0,14 C 6,4 9,0 9,-4 C 9,-10 5,-13 0,-13 C -5,-13 -9,-10 -9,-4 C -9,0 -6,4 0,14 Z"
    wet = [path(P(d, cx, cy), HAIR_WET),
           path(P("M -110,140 Q -40,178 40,170", cx, cy), stroke=HAIR_SHINE, sw=8, extra=' opacity="0.8"'),
           path(P("M 70,160 Q 110,140 130,110", cx, cy), stroke=HAIR_SHINE, sw=6, extra=' opacity="0.8"')]
    for x, y, s in ((-150, 150, 1), (120, 168, 0.9), (168, -118, 1.1), (-172, -112, 0.9), (20, 98, 0.8)):
        wet.append(path(P(drop, cx + x, cy + y, s), WATER, sw=4))
        wet.append(circle(cx + x - 3 * s, cy + y - 4 * s, 2.5 * s, WHITE, stroke=None))
    write("CharacterLayer/afterShower.png", 420, 520, 320, 425, "".join(wet))

    # messy: spiky tufts all round, for combing
    pts = []
    for i in range(17):
        a = math.radians(172 - i * 10.25)
        r = (212 if i % 2 else 184) - (10 if i in (0, 16) else 0)
        pts.append((r * math.cos(a), r * math.sin(a)))
    d = "M " + " L ".join(f"{f(x)},{f(y)}" for x, y in pts)
    d += (" L 162,-10 L 150,40 L 136,24 L 124,108 L 98,92 L 84,124 L 58,98 L 36,128 L 14,96 L -8,126 "
          "L -30,94 L -52,128 L -74,96 L -94,124 L -118,98 L -126,112 L -138,30 L -150,46 L -164,-10 Z")
    messy = [path(P(d, cx, cy), HAIR_BROWN)]
    for s in ("M -120,150 Q -60,140 -20,176", "M 40,176 Q 90,150 140,146", "M -30,150 Q 0,130 40,150"):
        messy.append(path(P(s, cx, cy), stroke="#79503a", sw=4))
    for x, y in ((-40, 192), (60, 186)):
        c = P("M 0,0 C -14,14 4,30 14,18 C 20,10 10,4 6,10", cx + x, cy + y)
        messy += [path(c, stroke=OL, sw=14), path(c, stroke=HAIR_BROWN, sw=8)]
    write("CharacterLayer/beforecomb.png", 420, 520, 320, 425, "".join(messy))

    # neat: short, combed, side part
    d = ("M -180,30 C -186,124 -104,194 0,194 C 104,194 186,124 180,30 C 168,30 156,56 150,80 "
         "C 136,104 104,100 60,100 C 20,100 -22,98 -48,104 C -80,98 -124,100 -150,80 "
         "C -156,56 -168,30 -180,30 Z")
    neat = [path(P(d, cx, cy), HAIR_BROWN),
            path(P("M -48,104 Q -56,150 -40,192", cx, cy), stroke="#79503a", sw=4),
            path(P("M -30,114 Q 40,140 128,108", cx, cy), stroke="#79503a", sw=4),
            path(P("M 20,176 Q 84,172 132,140", cx, cy), stroke=HAIR_SHINE, sw=7, extra=' opacity="0.8"'),
            path(P("M -100,116 Q -124,100 -136,84", cx, cy), stroke="#79503a", sw=4)]
    write("CharacterLayer/afterCut.png", 420, 520, 320, 425, "".join(neat))

    # long locks down one side of the head
    lock = ("M 312,646 C 236,648 162,606 152,526 C 144,466 152,404 142,344 C 136,306 150,274 176,264 "
            "C 172,286 180,298 194,300 C 204,336 198,384 200,424 C 202,486 214,544 256,594 "
            "C 278,616 296,630 312,646 Z")
    strands = ("M 180,560 C 170,500 176,420 170,330", "M 240,612 C 200,580 188,530 184,480")
    for name, pos, mx in (("lefthair", (290, 450), 1), ("righthair", (372, 450), -1)):
        g = path(P(lock, 320 - 320 * mx, 0, 1, mx) if mx < 0 else lock, HAIR_BROWN)
        for s in strands:
            g += path(P(s, 320 - 320 * mx, 0, 1, mx) if mx < 0 else s, stroke="#79503a", sw=4)
        write(f"CharacterLayer/{name}.png", 320, 440, *pos, g)

    # top knot on the crown
    up = [circle(322, 690, 42, HAIR_BROWN),
          path("M 300,698 C 300,722 340,724 344,700 C 346,684 320,678 316,694", stroke="#79503a", sw=4),
          path("M 290,650 C 300,638 344,638 354,650 C 350,664 294,664 290,650 Z", ROSE, sw=4),
          circle(306, 652, 3, PINK, stroke=None), circle(322, 648, 3, PINK, stroke=None),
          circle(338, 652, 3, PINK, stroke=None)]
    write("CharacterLayer/upphair.png", 220, 160, 322, 660, "".join(up))


# ---------------------------------------------------------------- make-up (bath face)
def makeup():
    k = BATH.k
    for i, (col, shape) in enumerate(((ROSE, "oval"), ("#ff7396", "heart"), (PURPLE, "star")), 1):
        g = ""
        for s in (-1, 1):
            x, y = BATH.cx + s * (BATH.eye_dx + 35 * k), BATH.eye_y - 75 * k
            if shape == "oval":
                g += ellipse(x, y, 32, 19, col, stroke=None, extra=' opacity="0.6"')
                g += circle(x + 12, y + 7, 4, WHITE, stroke=None, extra=' opacity="0.8"')
            elif shape == "heart":
                g += path(P("M 0,-16 C -36,6 -20,30 0,14 C 20,30 36,6 0,-16 Z", x, y, 1), col, stroke=None,
                          extra=' opacity="0.6"')
            else:
                g += ellipse(x, y, 30, 18, col, stroke=None, extra=' opacity="0.5"')
                g += sparkle(x + 14, y + 10, 9) + sparkle(x - 16, y - 6, 6)
        write(f"makeUp/items/chiks/{i}.png", 320, 110, 313, 400, g)

    for i, col in enumerate((PURPLE, TEAL, BLUE), 1):
        g = ""
        for x, y in BATH.eyes():
            g += path(P("M -33,6 C -30,40 30,40 33,6", x, y, 1), stroke=col, sw=13, extra=' opacity="0.75"')
            g += sparkle(x + 22, y + 38, 6)
        write(f"makeUp/items/eyes/{i}.png", 280, 200, 316, 463, g)

    # placed at (318, 340) for baby 1 and (325, 340) for baby 2: drawn between, both land on the mouth
    mx, my = BATH_MOUTH[0] - 3.5, BATH_MOUTH[1]
    for i, col in enumerate((ROSE, "#f0607f", PURPLE), 1):
        write(f"makeUp/items/lips/{i}.png", 120, 200, 318, 340, colour_lips(mx, my, 1.05, col))

    for i, col in enumerate((BLUE, TEAL, PURPLE), 1):
        g = ""
        for x, y in BATH.eyes():
            x -= 0.5
            g += ellipse(x, y - 2, 20, 25, col, sw=3)
            g += ellipse(x, y - 3, 10, 12.5, PUPIL, stroke=None)
            g += circle(x + 8, y + 9, 7, WHITE, stroke=None) + circle(x - 7, y - 12, 3.5, WHITE, stroke=None)
        write(f"makeUp/items/lens/{i}.png", 240, 160, 317, 456, g)


def sparkle(x, y, r):
    d = P("M 0,1 Q 0.12,0.12 1,0 Q 0.12,-0.12 0,-1 Q -0.12,-0.12 -1,0 Q -0.12,0.12 0,1 Z", x, y, r)
    return path(d, WHITE, stroke=None)


# ---------------------------------------------------------------- portraits
def shirt_figure(b, fc, wave):
    """A bust in a t-shirt under the head, one hand waving beside the chin."""
    cx, top, hw = fc.cx, fc.cy - fc.r + 22, 116
    hx, hy = cx + wave * 106, 138
    out = []
    out.append(path(f"M {f(cx - 26)},{f(top - 20)} L {f(cx - 26)},{f(top + 30)} L {f(cx + 26)},{f(top + 30)} "
                    f"L {f(cx + 26)},{f(top - 20)} Z", b["skin"]))
    shirt = (f"M {f(cx - 40)},{f(top)} C {f(cx - 86)},{f(top - 4)} {f(cx - hw)},{f(top - 30)} "
             f"{f(cx - hw)},{f(top - 80)} L {f(cx - hw)},30 C {f(cx - hw)},14 {f(cx - hw + 16)},8 "
             f"{f(cx - hw + 36)},8 L {f(cx + hw - 36)},8 C {f(cx + hw - 16)},8 {f(cx + hw)},14 {f(cx + hw)},30 "
             f"L {f(cx + hw)},{f(top - 80)} C {f(cx + hw)},{f(top - 30)} {f(cx + 86)},{f(top - 4)} "
             f"{f(cx + 40)},{f(top)} Z")
    out.append(path(shirt, b["shirt"]))
    out.append(path(f"M {f(cx - 40)},{f(top)} Q {f(cx)},{f(top - 34)} {f(cx + 40)},{f(top)}", WHITE, sw=5))
    out.append(limb([(cx + wave * 98, 90), (hx, hy)], b["skin"], 28))
    out.append(limb([(cx + wave * 100, 124), (cx + wave * 96, 86)], b["shirt"], 36))
    out.append(circle(hx, hy, 20, b["skin"]))
    out.append(path(P("M -9,14 Q -18,9 -16,-2", hx, hy, 1, wave), stroke=OL, sw=4))
    for r in (30, 40):
        out.append(path(P(f"M {-r * 0.2},{r * 0.98} Q {r * 0.55},{r * 0.95} {r * 0.9},{r * 0.45}", hx, hy, 1, wave),
                        stroke=OL, sw=4))
    if b["n"] == 1:
        out.append(path(P("M 0,-14 C -30,6 -18,26 0,12 C 18,26 30,6 0,-14 Z", cx, 62, 1), ROSE, sw=4))
    else:
        out.append(path(star(cx, 62, 20, 9), TEAL, sw=4))
    return "".join(out)


def portraits():
    for b, name, cx, wave in ((BABY1, "Selection/char1.png", 132, 1), (BABY2, "Selection/char2.png", 148, -1)):
        fc = Face(cx, 226, 92, 36, 19)
        g = shirt_figure(b, fc, wave) + head(fc, b) + smile(fc.cx, fc.cy - 32, 0.76, 4)
        write(name, 280, 360, 140, 180, g)


# ---------------------------------------------------------------- main menu
MENU = Face(445, 595, 120, 46, 25)


def menu_char():
    b = BABY1
    out = []
    for x, y, r in ((612, 700, 16), (624, 650, 8), (286, 250, 11)):
        out.append(circle(x, y, r, "url(#bub)", stroke=BLUE, sw=3))
        out.append(path(P("M -0.55,0.35 Q -0.45,0.6 -0.15,0.68", x, y, r), stroke=WHITE, sw=3))
    for x in (412, 478):
        out.append(limb([(x, 160), (x, 92)], b["skin"], 34))
    for x, s in ((404, -1), (486, 1)):
        out.append(ellipse(x, 72, 44, 22, ROSE))
        out.append(path(P("M -34,6 Q 0,26 34,6", x, 72, 1), stroke=OL, sw=4))
        out.append(circle(x + s * 10, 90, 10, WHITE, sw=4))
    out.append(path("M 424,440 L 424,492 L 466,492 L 466,440 Z", b["skin"]))
    robe = ("M 386,482 C 350,478 334,456 332,420 L 312,170 C 311,152 322,142 338,142 L 552,142 "
            "C 568,142 579,152 578,170 L 558,420 C 556,456 540,478 504,482 Z")
    out.append(path(robe, PINK))
    out.append(path("M 316,172 L 574,172", stroke=OL, sw=4))
    out.append(path("M 318,160 L 572,160", stroke=CREAM, sw=14))
    out.append(path("M 314,150 L 576,150", stroke=OL, sw=0))
    out.append(limb([(400, 478), (445, 392), (490, 478)], CREAM, 20, sw=5))
    out.append(path("M 320,296 L 570,296", stroke=OL, sw=30))
    out.append(path("M 320,296 L 570,296", stroke=ROSE, sw=20))
    out.append(path("M 440,292 C 426,270 420,240 426,222 L 440,226 C 438,246 444,270 450,290 Z", ROSE, sw=4))
    out.append(path("M 450,292 C 466,274 476,248 474,230 L 460,230 C 460,250 454,272 444,288 Z", ROSE, sw=4))
    out.append(ellipse(445, 296, 14, 12, ROSE, sw=4))
    out.append(path(P("M 0,-10 C -22,4 -14,20 0,9 C 14,20 22,4 0,-10 Z", 520, 230, 1), ROSE, sw=4))
    # duck held in both arms
    duck = [path("M 386,366 C 384,320 420,312 452,316 C 496,318 512,336 508,358 "
                 "C 504,376 488,384 468,384 C 444,384 410,392 386,366 Z", BUTTER),
            circle(470, 404, 30, BUTTER),
            path("M 494,408 C 512,412 520,404 516,396 C 508,392 498,394 492,398 Z", "#ffae6b", sw=4),
            circle(476, 414, 5, PUPIL, stroke=None), circle(478, 416, 1.8, WHITE, stroke=None),
            path("M 410,360 C 420,340 446,338 456,352", stroke=OL, sw=4)]
    for s in (-1, 1):
        out.append(limb([(445 + s * 92, 452), (445 + s * 104, 372), (445 + s * 74, 352)], PINK, 40))
    out += duck
    for s in (-1, 1):
        out.append(limb([(445 + s * 82, 355), (445 + s * 74, 352)], CREAM, 42))
        out.append(circle(445 + s * 56, 350, 22, b["skin"]))
        out.append(path(P("M -8,15 Q -18,10 -16,-2", 445 + s * 56, 350, 1, -s), stroke=OL, sw=4))
    out.append(head(MENU, b))
    out.append(smile(MENU.cx, MENU.cy - 50, 0.95, 5))
    defs = ('<radialGradient id="bub" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#b5dcf7"/></radialGradient>')
    write("MainMenu/char.png", 380, 720, 450, 400, "".join(out), defs)
    write("MainMenu/close-eye.png", 170, 72, 445, 620, eye_patch(MENU, b["skin"]) + closed_eyes(MENU))


def main():
    bath_set(BABY1, "CharacterLayer/char1", "body1.png", "lips1.png")
    bath_set(BABY2, "CharacterLayer/char2", "body.png", "lips.png")
    foam()
    dust()
    pimple()
    dress_set(BABY1, "CharacterLayer/char3/1", "body.png", "eyes-close.png")
    dress_set(BABY2, "CharacterLayer/char3/2", "body1.png", "eyes-close1.png")
    hair_states()
    makeup()
    portraits()
    menu_char()


if __name__ == "__main__":
    main()
