"""Small SVG helpers shared by the dress-up art generators.

Drawings are written in full-screen SVG coordinates (640 x 960, y down), so an
item drawn here lines up with the baby when it is cut out around its centre.
Outlines use classes so one drawing can be rendered at item size and again
shrunk (with thicker strokes) on a thumbnail or a button.
"""
import math
import os

INK = "#5b4661"
PINK, ROSE, PEACH = "#ffc4d6", "#ff8fab", "#ffd8c2"
MINT, TEAL, SKY, BLUE = "#bfe8d2", "#7cc9b8", "#b5dcf7", "#7fb8e6"
LEMON, BUTTER, LAVENDER, PURPLE = "#fff0a6", "#ffd76e", "#dccbf5", "#b59ae6"
CREAM, WHITE, WOOD, WATER = "#fff8ec", "#ffffff", "#e8c39e", "#d8f0ff"


def f(v):
    """Compact number for path data."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def style(big=6, small=4):
    return (
        "<style>.o,.t{stroke:%s;stroke-linejoin:round;stroke-linecap:round}"
        ".o{stroke-width:%s}.t{stroke-width:%s}.n{stroke:none}</style>"
        % (INK, f(big), f(small))
    )


def path(d, fill, cls="o", extra=""):
    return f'<path class="{cls}" d="{d}" fill="{fill}"{extra}/>'


def circle(cx, cy, r, fill, cls="o", extra=""):
    return f'<circle class="{cls}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{extra}/>'


def ellipse(cx, cy, rx, ry, fill, cls="o", extra=""):
    return (
        f'<ellipse class="{cls}" cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" '
        f'ry="{f(ry)}" fill="{fill}"{extra}/>'
    )


def rect(x, y, w, h, r, fill, cls="o", extra=""):
    return (
        f'<rect class="{cls}" x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" '
        f'rx="{f(r)}" fill="{fill}"{extra}/>'
    )


def group(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{extra}>{body}</g>"


def mirror(body, cx):
    """The same drawing mirrored about the vertical line x = cx."""
    return group(body, f"translate({f(2 * cx)},0) scale(-1,1)")


def union(shapes):
    """Several overlapping shapes drawn as one outlined blob: outlines first,
    fills on top, so inner seams do not show. Each shape is a format string
    with {c} where its class goes."""
    return "".join(s.format(c="o") for s in shapes) + "".join(
        s.format(c="n") for s in shapes
    )


def star_d(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def heart_d(cx, cy, s):
    """Heart of about 2s wide, its dip at (cx, cy - 0.45s)."""
    return (
        f"M{f(cx)},{f(cy + s)} C{f(cx - 1.25 * s)},{f(cy + 0.1 * s)} "
        f"{f(cx - 1.1 * s)},{f(cy - 0.95 * s)} {f(cx)},{f(cy - 0.45 * s)} "
        f"C{f(cx + 1.1 * s)},{f(cy - 0.95 * s)} {f(cx + 1.25 * s)},{f(cy + 0.1 * s)} "
        f"{f(cx)},{f(cy + s)} Z"
    )


def flower(cx, cy, r, petal, middle, cls="t", n=5, rot=0):
    shapes = []
    for i in range(n):
        a = math.radians(rot + i * 360 / n - 90)
        shapes.append(
            '<circle class="{c}" cx="%s" cy="%s" r="%s" fill="%s"/>'
            % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a)), f(r * 0.72), petal)
        )
    out = "".join(s.format(c=cls) for s in shapes) + "".join(
        s.format(c="n") for s in shapes
    )
    return out + circle(cx, cy, r * 0.55, middle, cls)


def qpt(p0, p1, p2, t):
    u = 1 - t
    return (
        u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
        u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1],
    )


def svg(w, h, body, defs="", big=6, small=4):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
        f'viewBox="0 0 {f(w)} {f(h)}">{style(big, small)}'
        + (f"<defs>{defs}</defs>" if defs else "")
        + body
        + "</svg>\n"
    )


def write(root, name, text):
    p = os.path.join(root, name + ".svg")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as fh:
        fh.write(text)


def band(d, color, width, cap="round", extra=""):
    """A plain coloured stroke (straps, stripes, stems) without the outline."""
    return (f'<path d="{d}" fill="none" style="stroke:{color};stroke-width:{f(width)};'
            f'stroke-linecap:{cap};stroke-linejoin:round"{extra}/>')


def strap(x1, y1, x2, y2, w, fill, cls="t"):
    """An outlined strap of width w from (x1, y1) to (x2, y2)."""
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * w / 2, dx / n * w / 2
    d = (f"M{f(x1 + ox)},{f(y1 + oy)} L{f(x2 + ox)},{f(y2 + oy)} "
         f"L{f(x2 - ox)},{f(y2 - oy)} L{f(x1 - ox)},{f(y1 - oy)} Z")
    return path(d, fill, cls)
