"""Shared palette and SVG helpers for the scene art (screens, buttons, tools)."""

import math
import os

INK = "#5b4661"  # outline plum
PINK = "#ffc4d6"
ROSE = "#ff8fab"
PEACH = "#ffd8c2"
MINT = "#bfe8d2"
TEAL = "#7cc9b8"
SKY = "#b5dcf7"
BLUE = "#7fb8e6"
LEMON = "#fff0a6"
BUTTER = "#ffd76e"
LAVENDER = "#dccbf5"
PURPLE = "#b59ae6"
CREAM = "#fff8ec"
WHITE = "#ffffff"
WOOD = "#e8c39e"
WATER = "#d8f0ff"

FONT = 'font-family="DejaVu Sans" font-weight="bold"'

# advance widths of DejaVu Sans Bold in em, printable ASCII
ADVANCE = {
    ' ': 0.348, '!': 0.456, '"': 0.521, '#': 0.838, '$': 0.696, '%': 1.002, '&': 0.872,
    "'": 0.306, '(': 0.457, ')': 0.457, '*': 0.523, '+': 0.838, ',': 0.38, '-': 0.415, '.': 0.38,
    '/': 0.365, '0': 0.696, '1': 0.696, '2': 0.696, '3': 0.696, '4': 0.696, '5': 0.696,
    '6': 0.696, '7': 0.696, '8': 0.696, '9': 0.696, ':': 0.4, ';': 0.4, '<': 0.838, '=': 0.838,
    '>': 0.838, '?': 0.58, '@': 1.0, 'A': 0.774, 'B': 0.762, 'C': 0.734, 'D': 0.83, 'E': 0.683,
    'F': 0.683, 'G': 0.821, 'H': 0.837, 'I': 0.372, 'J': 0.372, 'K': 0.775, 'L': 0.637,
    'M': 0.995, 'N': 0.837, 'O': 0.85, 'P': 0.733, 'Q': 0.85, 'R': 0.77, 'S': 0.72, 'T': 0.682,
    'U': 0.812, 'V': 0.774, 'W': 1.103, 'X': 0.771, 'Y': 0.724, 'Z': 0.725, '[': 0.457,
    '\\': 0.365, ']': 0.457, '^': 0.838, '_': 0.5, '`': 0.5, 'a': 0.675, 'b': 0.716, 'c': 0.593,
    'd': 0.716, 'e': 0.678, 'f': 0.435, 'g': 0.716, 'h': 0.712, 'i': 0.343, 'j': 0.343,
    'k': 0.665, 'l': 0.343, 'm': 1.042, 'n': 0.712, 'o': 0.687, 'p': 0.716, 'q': 0.716,
    'r': 0.493, 's': 0.595, 't': 0.478, 'u': 0.712, 'v': 0.652, 'w': 0.924, 'x': 0.645,
    'y': 0.652, 'z': 0.582, '{': 0.712, '|': 0.365, '}': 0.712, '~': 0.838
}

ART_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "art"))


def svg(w, h, body, defs=""):
    """A complete drawing of w x h design units with round line ends everywhere."""
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">{defs_block}'
        f'<g stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>\n'
    )


WRITTEN = []


def write(name, text):
    """Writes the source of picture `name` (e.g. "Bath/table.png")."""
    WRITTEN.append(name)
    path = os.path.join(ART_DIR, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def f2(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def house_width(sw, stroke, fill):
    """Plum outlines keep to the two house widths: 6 round filled shapes, 4 for details."""
    if stroke != INK or sw in (0, 4, 6):
        return sw
    if sw in (5, 5.5):
        return 6 if fill != "none" else 4
    if sw in (2, 2.5, 3, 3.5):
        return 4
    return sw


def circle(cx, cy, r, fill, sw=6, stroke=INK, extra=""):
    sw = house_width(sw, stroke, fill)
    s = f' stroke="{stroke}" stroke-width="{f2(sw)}"' if sw else ""
    return f'<circle cx="{f2(cx)}" cy="{f2(cy)}" r="{f2(r)}" fill="{fill}"{s} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, sw=6, stroke=INK, extra=""):
    sw = house_width(sw, stroke, fill)
    s = f' stroke="{stroke}" stroke-width="{f2(sw)}"' if sw else ""
    return (f'<ellipse cx="{f2(cx)}" cy="{f2(cy)}" rx="{f2(rx)}" ry="{f2(ry)}" '
            f'fill="{fill}"{s} {extra}/>')


def rect(x, y, w, h, fill, rx=0, sw=6, stroke=INK, extra=""):
    sw = house_width(sw, stroke, fill)
    s = f' stroke="{stroke}" stroke-width="{f2(sw)}"' if sw else ""
    return (f'<rect x="{f2(x)}" y="{f2(y)}" width="{f2(w)}" height="{f2(h)}" rx="{f2(rx)}" '
            f'fill="{fill}"{s} {extra}/>')


def path(d, fill="none", sw=6, stroke=INK, extra=""):
    sw = house_width(sw, stroke, fill)
    s = f' stroke="{stroke}" stroke-width="{f2(sw)}"' if sw else ""
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def poly(points, fill, sw=6, stroke=INK, closed=True, extra=""):
    d = "M" + " L".join(f"{f2(x)},{f2(y)}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, sw, stroke, extra)


def text(x, y, s, size, fill=INK, sw=0, stroke=INK, anchor="middle", extra=""):
    """Bold DejaVu words; a stroke is painted under the fill so letters keep their shape."""
    st = (f' stroke="{stroke}" stroke-width="{f2(sw)}" paint-order="stroke"' if sw else "")
    return (f'<text x="{f2(x)}" y="{f2(y)}" {FONT} font-size="{f2(size)}" text-anchor="{anchor}" '
            f'fill="{fill}"{st} {extra}>{s}</text>')


def text_width(s, size):
    return sum(ADVANCE.get(c, 0.7) for c in s) * size


def centred_text(cx, y, s, size, fill=INK, sw=0, stroke=INK, extra=""):
    """Centred words placed from their measured start: the renderer misplaces middle-anchored
    text inside a group that is scaled unevenly."""
    return text(cx - text_width(s, size) / 2, y, s, size, fill, sw, stroke, "start", extra)


def g(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{body}</g>"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r, fill=BUTTER, sw=4, rot=-90):
    """A chubby five-pointed star."""
    pts = star_points(cx, cy, r, r * 0.52, 5, rot)
    return poly(pts, fill, sw)


def heart_d(cx, cy, s):
    """Path data of a heart of width about 2s centred on (cx, cy)."""
    return (f"M{f2(cx)},{f2(cy + 0.85 * s)} "
            f"C{f2(cx - 1.25 * s)},{f2(cy)} {f2(cx - 0.95 * s)},{f2(cy - 1.05 * s)} {f2(cx)},{f2(cy - 0.45 * s)} "
            f"C{f2(cx + 0.95 * s)},{f2(cy - 1.05 * s)} {f2(cx + 1.25 * s)},{f2(cy)} {f2(cx)},{f2(cy + 0.85 * s)} Z")


def heart(cx, cy, s, fill=ROSE, sw=4):
    return path(heart_d(cx, cy, s), fill, sw)


def sparkle(cx, cy, r, fill=WHITE, sw=0, stroke=INK):
    """A four-pointed twinkle."""
    k = r * 0.22
    d = (f"M{f2(cx)},{f2(cy - r)} Q{f2(cx + k)},{f2(cy - k)} {f2(cx + r)},{f2(cy)} "
         f"Q{f2(cx + k)},{f2(cy + k)} {f2(cx)},{f2(cy + r)} Q{f2(cx - k)},{f2(cy + k)} {f2(cx - r)},{f2(cy)} "
         f"Q{f2(cx - k)},{f2(cy - k)} {f2(cx)},{f2(cy - r)} Z")
    return path(d, fill, sw, stroke)


def bubble_defs():
    """Soft bubble shading, the one place where gradients are allowed (water and bubbles)."""
    return (
        '<radialGradient id="bub" cx="0.38" cy="0.35" r="0.7">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="0.7" stop-color="#f4fbff"/>'
        '<stop offset="1" stop-color="#d8f0ff"/></radialGradient>'
        '<radialGradient id="soapbub" cx="0.5" cy="0.5" r="0.5">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.15"/>'
        '<stop offset="0.75" stop-color="#e8f6ff" stop-opacity="0.45"/>'
        '<stop offset="1" stop-color="#b5dcf7" stop-opacity="0.9"/></radialGradient>'
    )


def soap_bubble(cx, cy, r, sw=4):
    """A see-through soap bubble with a shine; needs bubble_defs()."""
    return (circle(cx, cy, r, "url(#soapbub)", sw)
            + path(f"M{f2(cx - r * 0.55)},{f2(cy - r * 0.1)} A{f2(r * 0.6)},{f2(r * 0.6)} 0 0 1 "
                   f"{f2(cx - r * 0.1)},{f2(cy - r * 0.55)}", "none", max(2, r * 0.16), WHITE))


def foam_cloud(circles, outline=4, fill="url(#bub)"):
    """A cluster of foam balls with one outline around the whole cluster.

    The circles are first drawn with a wide stroke, then filled again without one, so only the
    outer edge keeps its line. Needs bubble_defs() for the default fill.
    """
    under = "".join(circle(x, y, r, INK, outline * 2, INK) for x, y, r in circles)
    over = "".join(circle(x, y, r, fill, 0) for x, y, r in circles)
    shine = "".join(
        path(f"M{f2(x - r * 0.55)},{f2(y - r * 0.05)} A{f2(r * 0.6)},{f2(r * 0.6)} 0 0 1 "
             f"{f2(x - r * 0.05)},{f2(y - r * 0.55)}", "none", max(2, r * 0.14), WHITE)
        for x, y, r in circles if r >= 14)
    inner = "".join(
        path(f"M{f2(x + r * 0.2)},{f2(y + r * 0.75)} A{f2(r * 0.8)},{f2(r * 0.8)} 0 0 0 "
             f"{f2(x + r * 0.75)},{f2(y + r * 0.2)}", "none", 2.5, "#b5dcf7")
        for x, y, r in circles if r >= 18)
    return under + over + inner + shine
