"""Little props shared by several backgrounds: ducks, bunting, bottles, plants, tiles."""

from common import (BUTTER, INK, LAVENDER, LEMON, MINT, PEACH, PINK, ROSE, SKY, TEAL, WHITE,
                    circle, ellipse, f2, path, poly, rect)

FLAG_COLOURS = [PINK, LEMON, MINT, SKY, LAVENDER, PEACH]


def tiles(x0, y0, x1, y1, size, fill_a, fill_b, grout, grout_w=4):
    """A field of square tiles with a checker of two close tones."""
    out = rect(x0, y0, x1 - x0, y1 - y0, fill_a, 0, 0)
    cols = int((x1 - x0) / size) + 1
    rows = int((y1 - y0) / size) + 1
    cells = ""
    for r in range(rows):
        for c in range(cols):
            if (r + c) % 2:
                cells += f'<rect x="{f2(x0 + c * size)}" y="{f2(y0 + r * size)}" width="{size}" height="{size}"/>'
    out += f'<g fill="{fill_b}">{cells}</g>'
    lines = "".join(f"M{f2(x0 + c * size)},{f2(y0)} L{f2(x0 + c * size)},{f2(y1)} " for c in range(1, cols))
    lines += "".join(f"M{f2(x0)},{f2(y0 + r * size)} L{f2(x1)},{f2(y0 + r * size)} " for r in range(1, rows))
    out += path(lines, "none", grout_w, grout)
    return out


def bunting(x0, y0, x1, y1, sag, n, size=34):
    """A string of little flags hanging between two points."""
    def at(t):
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)
        return x, y
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag * 2
    out = path(f"M{f2(x0)},{f2(y0)} Q{f2(mx)},{f2(my)} {f2(x1)},{f2(y1)}", "none", 4)
    for i in range(n):
        t = (i + 0.5) / n
        x, y = at(t)
        col = FLAG_COLOURS[i % len(FLAG_COLOURS)]
        out += poly([(x - size / 2, y), (x + size / 2, y), (x, y + size * 1.15)], col, 4)
    return out


def duck(x, y, s=1.0, flip=False):
    """A rubber duck floating, centred on its body."""
    k = -1 if flip else 1
    body = (f"M{f2(x - 34 * s * k)},{f2(y - 4 * s)} Q{f2(x - 36 * s * k)},{f2(y + 22 * s)} {f2(x)},{f2(y + 22 * s)} "
            f"Q{f2(x + 38 * s * k)},{f2(y + 22 * s)} {f2(x + 36 * s * k)},{f2(y - 6 * s)} "
            f"Q{f2(x + 20 * s * k)},{f2(y + 2 * s)} {f2(x + 8 * s * k)},{f2(y - 4 * s)} "
            f"Q{f2(x - 10 * s * k)},{f2(y - 10 * s)} {f2(x - 34 * s * k)},{f2(y - 4 * s)} Z")
    out = path(body, BUTTER, 5 * s + 1)
    hx, hy = x + 14 * s * k, y - 22 * s
    out += path(f"M{f2(hx + 14 * s * k)},{f2(hy + 2 * s)} L{f2(hx + 30 * s * k)},{f2(hy + 6 * s)} "
                f"L{f2(hx + 14 * s * k)},{f2(hy + 12 * s)} Z", "#ffa36e", 4)
    out += circle(hx, hy, 17 * s, BUTTER, 5 * s + 1)
    out += circle(hx + 6 * s * k, hy - 3 * s, 3.5 * s, INK, 0)
    out += circle(hx + 7 * s * k, hy - 4.5 * s, 1.2 * s, WHITE, 0)
    out += path(f"M{f2(x - 18 * s * k)},{f2(y + 4 * s)} Q{f2(x - 4 * s * k)},{f2(y + 14 * s)} "
                f"{f2(x + 10 * s * k)},{f2(y + 2 * s)}", "none", 4)
    return out


def bottle(x, y, w, h, fill, cap, label=WHITE):
    """A chubby bath bottle standing with its bottom centre on (x, y)."""
    out = rect(x - w * 0.16, y - h - 16, w * 0.32, 20, cap, 5, 4)
    out += path(f"M{f2(x - w / 2)},{f2(y - 8)} L{f2(x - w / 2)},{f2(y - h + 16)} "
                f"Q{f2(x - w / 2)},{f2(y - h)} {f2(x - w / 2 + 14)},{f2(y - h)} L{f2(x + w / 2 - 14)},{f2(y - h)} "
                f"Q{f2(x + w / 2)},{f2(y - h)} {f2(x + w / 2)},{f2(y - h + 16)} L{f2(x + w / 2)},{f2(y - 8)} "
                f"Q{f2(x + w / 2)},{f2(y)} {f2(x + w / 2 - 8)},{f2(y)} L{f2(x - w / 2 + 8)},{f2(y)} "
                f"Q{f2(x - w / 2)},{f2(y)} {f2(x - w / 2)},{f2(y - 8)} Z", fill, 5)
    out += rect(x - w * 0.3, y - h * 0.62, w * 0.6, h * 0.34, label, 6, 4)
    out += circle(x, y - h * 0.45, min(w, h) * 0.08, cap, 0)
    return out


def plant(x, y, s=1.0):
    """A potted plant whose pot bottom centre is at (x, y)."""
    out = ""
    for ang, ln, col in [(-40, 70, TEAL), (-10, 90, MINT), (25, 80, TEAL), (55, 60, MINT), (-70, 55, MINT)]:
        out += ellipse(x, y - 56 * s - ln * s / 2, 16 * s, ln * s / 2, col, 4,
                       extra=f'transform="rotate({ang} {f2(x)} {f2(y - 56 * s)})"')
    out += path(f"M{f2(x - 36 * s)},{f2(y - 60 * s)} L{f2(x + 36 * s)},{f2(y - 60 * s)} L{f2(x + 26 * s)},{f2(y)} "
                f"L{f2(x - 26 * s)},{f2(y)} Z", ROSE, 6)
    out += rect(x - 42 * s, y - 72 * s, 84 * s, 18 * s, PINK, 6 * s, 6)
    return out


def soft_bubbles(items):
    """Floating soap bubbles; needs bubble_defs() for the fill."""
    from common import soap_bubble
    return "".join(soap_bubble(x, y, r, 4 if r > 12 else 3) for x, y, r in items)


def cloud(x, y, s, fill=WHITE, sw=6):
    """A fluffy cloud centred near (x, y)."""
    d = (f"M{f2(x - 60 * s)},{f2(y + 20 * s)} Q{f2(x - 84 * s)},{f2(y + 18 * s)} {f2(x - 78 * s)},{f2(y - 2 * s)} "
         f"Q{f2(x - 76 * s)},{f2(y - 24 * s)} {f2(x - 50 * s)},{f2(y - 20 * s)} "
         f"Q{f2(x - 40 * s)},{f2(y - 50 * s)} {f2(x - 8 * s)},{f2(y - 42 * s)} "
         f"Q{f2(x + 16 * s)},{f2(y - 62 * s)} {f2(x + 40 * s)},{f2(y - 32 * s)} "
         f"Q{f2(x + 74 * s)},{f2(y - 36 * s)} {f2(x + 74 * s)},{f2(y - 4 * s)} "
         f"Q{f2(x + 90 * s)},{f2(y + 18 * s)} {f2(x + 62 * s)},{f2(y + 20 * s)} Z")
    return path(d, fill, sw)


def rug(cx, cy, rx, ry, fill, ring):
    """A round fluffy rug seen from the front."""
    out = ellipse(cx, cy, rx, ry, fill, 6)
    out += ellipse(cx, cy - ry * 0.06, rx * 0.78, ry * 0.66, "none", 4, ring, 'stroke-dasharray="2 14"')
    return out

