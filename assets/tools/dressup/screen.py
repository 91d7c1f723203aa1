"""The dress-up screen's own art: backdrop, item panel, close button and the
faces of the category buttons and thumbnail cards."""
import math
from kit import *


def mix(a, b, t):
    """Colour a moved the fraction t towards colour b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def _rect(x, y, w, h, rx, fill, stroke=INK, width=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if stroke else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{fill}"{s}{extra}/>'


def _circle(cx, cy, r, fill, stroke=INK, width=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{s}{extra}/>'


def _path(d, fill, stroke=INK, width=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def card(colour):
    """Thumbnail card, 130 x 140; the item sits round (65, 73)."""
    return (_rect(3, 20, 124, 117, 22, mix(colour, INK, 0.14), width=5)
            + _rect(3, 15, 124, 114, 22, colour, width=5)
            + _circle(65, 73, 47, WHITE, None, extra=' fill-opacity=".75"'))


def button_face(colour):
    """Category button, 120 x 110; the icon sits round (60, 49)."""
    return (_rect(6, 12, 108, 92, 34, mix(colour, INK, 0.3))
            + _rect(6, 4, 108, 90, 34, colour)
            + _path("M24,30 Q28,16 44,13", "none", WHITE, 7, ' stroke-opacity=".85"'))


def cross(pressed):
    face = mix(ROSE, INK, 0.18) if pressed else ROSE
    dy = 4 if pressed else 0
    x = f"M24,{23 + dy} L46,{45 + dy} M46,{23 + dy} L24,{45 + dy}"
    out = "" if pressed else _circle(35, 38, 29, mix(ROSE, INK, 0.25), width=5)
    out += _circle(35, 34 + dy, 29, face, width=5)
    if not pressed:
        out += _path("M17,27 Q20,15 32,11", "none", WHITE, 5, ' stroke-opacity=".8"')
    out += _path(x, "none", INK, 15) + _path(x, "none", WHITE, 8)
    return svg(70, 70, out)


def bunting(x0, x1, y, sag, colours, n):
    out = _path(f"M{x0},{y} Q{(x0 + x1) / 2},{y + 2 * sag} {x1},{y}", "none", INK, 4)
    for i in range(n):
        t0, t1 = (i + 0.2) / n, (i + 0.8) / n
        p0 = qpt((x0, y), ((x0 + x1) / 2, y + 2 * sag), (x1, y), t0)
        p1 = qpt((x0, y), ((x0 + x1) / 2, y + 2 * sag), (x1, y), t1)
        tip = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2 + 0.9 * abs(p1[0] - p0[0]))
        out += _path(f"M{f(p0[0])},{f(p0[1])} L{f(p1[0])},{f(p1[1])} L{f(tip[0])},{f(tip[1])} Z",
                     colours[i % len(colours)], INK, 4)
    return out


def dialogue():
    """The item panel, 600 x 800. Thumbnails sit at x 150/300/450 and
    y 150/315/480/645 (from the top); the close button at (300, 64)."""
    defs = ('<pattern id="p" width="44" height="44" patternUnits="userSpaceOnUse">'
            f'<circle cx="11" cy="11" r="4" fill="{PINK}"/><circle cx="33" cy="33" r="4" fill="{PINK}"/></pattern>')
    grain = mix(WOOD, INK, 0.12)
    out = _rect(6, 10, 588, 784, 52, mix(WOOD, INK, 0.22))
    out += _rect(6, 6, 588, 778, 52, WOOD)
    out += "".join(_path(d, "none", grain, 4) for d in (
        "M60,30 Q120,24 180,32", "M420,28 Q480,22 540,30", "M18,300 Q14,360 20,420",
        "M582,200 Q586,260 580,320", "M16,560 Q12,620 18,680", "M584,520 Q588,580 582,640",
        "M150,762 Q230,756 300,764", "M380,764 Q450,758 520,766"))
    out += _rect(32, 86, 536, 668, 32, CREAM, None)
    out += _rect(32, 86, 536, 668, 32, "url(#p)", None, extra=' opacity=".55"')
    out += _rect(32, 86, 536, 668, 32, "none", width=5)
    out += bunting(70, 250, 30, 16, [ROSE, LEMON, SKY, MINT], 5)
    out += bunting(350, 530, 30, 16, [LAVENDER, ROSE, LEMON, SKY], 5)
    for x, y in ((40, 44), (560, 44), (40, 768), (560, 768)):
        out += _circle(x, y, 7, BUTTER, INK, 4)
    out += "".join(_path(heart_d(x, 772, 9), ROSE, INK, 4) for x in (200, 300, 400))
    return svg(600, 800, out, defs)


def backdrop():
    """Dressing room, 640 x 960 (screen coordinates). The middle stays calm
    for the baby; buttons stand over the wardrobe (left) and mirror (right)."""
    floor_y = 752
    defs = ('<pattern id="w" width="64" height="960" patternUnits="userSpaceOnUse">'
            '<rect width="32" height="960" fill="#fde3ec"/><rect x="32" width="32" height="960" fill="#fbd8e4"/>'
            '</pattern>'
            '<pattern id="h" width="64" height="64" patternUnits="userSpaceOnUse">'
            + path(heart_d(16, 18, 5), WHITE, "n", ' fill-opacity=".7"')
            + path(heart_d(48, 50, 5), WHITE, "n", ' fill-opacity=".7"') + '</pattern>')
    out = '<rect width="640" height="960" fill="url(#w)"/>'
    out += f'<rect width="640" height="{floor_y}" fill="url(#h)"/>'
    # fitting-room arch behind the baby
    arch = "M150,752 L150,300 A200,200 0 0 1 550,300 L550,752 Z"
    out += _path(arch, BUTTER, INK, 6) + _path("M168,752 L168,300 A182,182 0 0 1 532,300 L532,752 Z",
                                                CREAM, INK, 5)
    # curtains, tied back
    curtain = ("M150,96 L258,92 C250,210 226,340 206,440 C226,540 244,650 250,752 "
               "L150,752 Z")
    tie = _path("M154,436 Q180,452 210,440", "none", ROSE, 12)
    left = _path(curtain, LAVENDER, INK, 6) + _path("M186,100 C194,260 182,380 178,440 M214,100 C212,260 196,380 190,440 "
                                                "M178,456 C184,560 180,660 184,748 M200,456 C210,560 214,660 218,748",
                                                "none", PURPLE, 4) \
        + tie + _circle(206, 442, 10, ROSE, INK, 4)
    out += group(left, "") + mirror(left, 350)
    out += _path("M146,102 Q350,60 554,102", "none", INK, 16) + _path("M146,102 Q350,60 554,102", "none", WOOD, 8)
    out += _circle(146, 102, 12, BUTTER, INK, 5) + _circle(554, 102, 12, BUTTER, INK, 5)
    # floor and skirting board
    out += _rect(-10, floor_y, 660, 230, 0, WOOD, INK, 6)
    out += "".join(_path(f"M0,{y} L640,{y}", "none", mix(WOOD, INK, 0.15), 4) for y in (806, 868, 930))
    out += "".join(_path(f"M{x},{y0} L{x},{y1}", "none", mix(WOOD, INK, 0.15), 4)
                   for x, y0, y1 in ((120, 752, 806), (470, 752, 806), (260, 806, 868), (590, 806, 868),
                                     (80, 868, 930), (400, 868, 930), (200, 930, 960), (540, 930, 960)))
    out += _rect(-10, 738, 660, 18, 0, WHITE, INK, 5)
    # rug under the baby's feet
    scallops = union([f'<circle class="{{c}}" cx="{f(352 + 196 * math.cos(a))}" cy="{f(878 + 50 * math.sin(a))}" '
                      f'r="15" fill="{ROSE}"/>' for a in [i * math.pi / 14 for i in range(28)]])
    out += scallops + ellipse(352, 878, 196, 50, ROSE, "n")
    out += _path("M156,878 A196,50 0 0 0 548,878 A196,50 0 0 0 156,878 Z", "none", mix(ROSE, INK, 0.2), 0.1)
    out += ellipse(352, 878, 170, 38, PINK, "t") + ellipse(352, 878, 130, 26, "none", "t",
                                                           ' stroke-dasharray="2 14"')
    # wardrobe on the left
    out += _rect(-20, 210, 150, 544, 14, CREAM, INK, 6)
    out += _rect(-30, 196, 170, 26, 10, WOOD, INK, 6)
    out += _rect(6, 240, 104, 480, 12, "#fdf0f4", INK, 5)
    out += _circle(98, 480, 8, BUTTER, INK, 4) + path(heart_d(58, 300, 14), PINK, "t")
    out += _rect(-20, 740, 150, 16, 6, WOOD, INK, 5)
    # hat box on the wardrobe
    out += _path("M24,196 L24,150 L112,150 L112,196 Z", SKY, INK, 5)
    out += _rect(18, 138, 100, 18, 8, BLUE, INK, 5)
    out += _path("M68,150 L68,196", "none", LEMON, 8) + _path("M58,138 Q50,120 66,126 Q82,120 76,138", LEMON, INK, 4)
    # standing mirror on the right
    out += _path("M592,752 L604,700 M628,752 L616,700", "none", INK, 10)
    out += _path("M592,752 L604,700 M628,752 L616,700", "none", WOOD, 4)
    out += ellipse(610, 440, 78, 270, BUTTER, "o") + ellipse(610, 440, 62, 252, WATER, "t")
    out += _path("M568,330 Q576,250 606,210 M566,392 Q574,310 604,262", "none", WHITE, 10,
                 ' stroke-opacity=".9"')
    out += path(heart_d(610, 180, 11), ROSE, "t")
    # bunting across the top
    out += bunting(-10, 330, 22, 28, [ROSE, LEMON, MINT, SKY, LAVENDER], 7)
    out += bunting(310, 650, 22, 28, [SKY, LAVENDER, ROSE, LEMON, MINT], 7)
    # a little plant in the right corner and shoes by the wardrobe
    out += _path("M566,852 L574,918 L626,918 L634,852 Z", PEACH, INK, 5)
    out += "".join(ellipse(600 + dx, 830 + dy, 12, 26, TEAL, "t", f' transform="rotate({r} {600 + dx} {850 + dy})"')
                   for dx, dy, r in ((-16, 0, -30), (16, 0, 30), (0, -8, 0)))
    out += _rect(560, 846, 80, 14, 6, mix(PEACH, INK, 0.1), INK, 5)
    out += _path("M20,900 C20,876 60,872 70,900 Z", ROSE, INK, 5) + _path("M60,908 C60,884 100,880 110,908 Z", ROSE, INK, 5)
    out += _rect(16, 896, 58, 9, 4, WHITE, INK, 4) + _rect(56, 904, 58, 9, 4, WHITE, INK, 4)
    return svg(640, 960, out, defs)


def pictures():
    return {
        "Dress/bg.png": backdrop(),
        "Dress/dialogue.png": dialogue(),
        "Dress/cross.png": cross(False),
        "Care/cross.png": cross(True),
    }
