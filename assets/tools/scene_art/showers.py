"""The hand showers of the bath and the face spa.

The game sprays water from points measured from the picture's top-right corner (85 to 135 units
in from the right, 40 to 185 down from the top), so the nozzle plate sits in the top-right part.
The picture is 280 wide: centred at x 500 its right edge meets the screen's right edge, where the
hose leaves the picture.
"""

import math

from common import INK, WHITE, circle, ellipse, path, svg, write

W, H = 280, 440
PLATE = (166, 110)  # nozzle face centre, svg coordinates (y down)


def shower(body, rim, face):
    cx, cy = PLATE
    out = ""
    # hose: from the handle's end down in a loop and out through the right edge
    hose = f"M236,250 Q250,330 196,350 Q130,372 170,410 Q200,432 290,420"
    out += path(hose, "none", 30, INK) + path(hose, "none", 18, "#dfe6ee")
    out += path(hose, "none", 18, "#b9c6d4", 'stroke-dasharray="3 9" stroke-linecap="butt"')
    # handle, leaving the head's back towards the lower right
    handle = "M200,160 L238,248"
    out += path(handle, "none", 46, INK) + path(handle, "none", 34, body)
    out += path("M206,170 L228,222", "none", 8, WHITE, 'opacity="0.8"')
    out += path("M231,236 L246,268", "none", 40, INK) + path("M231,236 L246,268", "none", 28, "#dfe6ee")
    # head: the back of the cup shows at the upper right, the face turns down-left
    out += ellipse(cx + 22, cy - 14, 82, 92, rim, 6, extra=f'transform="rotate(-30 {cx + 22} {cy - 14})"')
    out += path(f"M{cx + 40},{cy - 98} Q{cx + 100},{cy - 70} {cx + 98},{cy - 6}", "none", 6, WHITE,
                'opacity="0.85"')
    out += ellipse(cx, cy, 80, 90, body, 6, extra=f'transform="rotate(-30 {cx} {cy})"')
    out += ellipse(cx - 4, cy + 4, 64, 74, face, 5, extra=f'transform="rotate(-30 {cx - 4} {cy + 4})"')
    # nozzle holes in rings, following the face's tilt
    holes = ""
    for ring, count in [(0, 1), (22, 6), (44, 10)]:
        for k in range(count):
            a = 2 * math.pi * k / count + (0.3 if ring == 22 else 0)
            x = ring * math.cos(a) * 0.86
            y = ring * math.sin(a)
            holes += circle(x, y, 5, "#ffffff", 3.5)
    out += f'<g transform="translate({cx - 4},{cy + 4}) rotate(-30) scale(1,1.08)">{holes}</g>'
    out += path(f"M{cx - 58},{cy - 20} Q{cx - 52},{cy - 66} {cx - 10},{cy - 80}", "none", 6, WHITE,
                'opacity="0.9"')
    return svg(W, H, out)


def make():
    write("Bath/shower copy.png", shower("#dfe6ee", "#b5dcf7", "#d8f0ff"))
    write("Spa/shower.png", shower("#dccbf5", "#b59ae6", "#fff8ec"))

