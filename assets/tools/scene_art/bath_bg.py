"""The bathroom behind the bath and the face spa, and the tub's front rim ("table")."""

import props
from common import (BLUE, CREAM, INK, MINT, PINK, ROSE, SKY, TEAL, WATER, WHITE, WOOD, bubble_defs,
                    circle, foam_cloud, path, rect, svg, write)

CHROME = "#dfe6ee"
RIM_TOP = 640  # svg y of the back rim of the tub (screen y 320)


def water_defs():
    return bubble_defs() + (
        '<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#c4e6fb"/><stop offset="1" stop-color="#d8f0ff"/></linearGradient>'
    )


def faucet(x, y):
    """A wall tap: flange at (x, y), spout reaching right and down over the tub."""
    spout = f"M{x},{y} L{x + 34},{y} Q{x + 56},{y} {x + 56},{y + 22} L{x + 56},{y + 30}"
    out = path(spout, "none", 30, INK) + path(spout, "none", 18, CHROME)
    out += path(f"M{x + 4},{y - 4} L{x + 34},{y - 4}", "none", 5, WHITE)
    out += circle(x, y, 20, CHROME, 6)
    out += path(f"M{x + 24},{y - 10} L{x + 24},{y - 30}", "none", 14, INK)
    out += path(f"M{x + 24},{y - 12} L{x + 24},{y - 28}", "none", 6, CHROME)
    out += rect(x + 2, y - 46, 44, 18, PINK, 9, 5)
    out += circle(x + 24, y - 37, 5, WHITE, 0)
    out += path(f"M{x + 56},{y + 44} Q{x + 63},{y + 54} {x + 56},{y + 60} Q{x + 49},{y + 54} {x + 56},{y + 44} Z",
                SKY, 4)
    return out


def hanging_towel(x, y):
    """A towel on a wall ring; the ring's nail is at (x, y)."""
    out = circle(x, y + 22, 20, "none", 10, INK) + circle(x, y + 22, 20, "none", 5, CHROME)
    out += circle(x, y, 7, CHROME, 4)
    d = (f"M{x - 46},{y + 44} Q{x},{y + 30} {x + 46},{y + 44} L{x + 50},{y + 170} "
         f"Q{x},{y + 182} {x - 50},{y + 170} Z")
    out += path(d, PINK, 6)
    out += path(f"M{x - 49},{y + 138} Q{x},{y + 150} {x + 49},{y + 138}", "none", 6, ROSE)
    out += path(f"M{x - 48},{y + 152} Q{x},{y + 164} {x + 49},{y + 152}", "none", 4, WHITE)
    out += path(f"M{x - 46},{y + 44} Q{x},{y + 16} {x + 46},{y + 44}", CREAM, 6)
    return out


def wall_shelf(x0, x1, y):
    out = rect(x0, y, x1 - x0, 18, WOOD, 8, 6)
    out += path(f"M{x0 + 20},{y + 18} L{x0 + 20},{y + 44} L{x0 + 44},{y + 18}", WOOD, 5)
    out += path(f"M{x1 - 20},{y + 18} L{x1 - 20},{y + 44} L{x1 - 44},{y + 18}", WOOD, 5)
    return out


def wall():
    out = props.tiles(0, 0, 640, 470, 80, WATER, "#e9f6fe", WHITE, 5)
    out += props.tiles(0, 470, 640, RIM_TOP + 20, 40, MINT, "#cfeedd", WHITE, 4)
    out += rect(-10, 458, 660, 24, TEAL, 0, 6)
    out += path("M0,470 L640,470", "none", 4, "#a6dccb")
    return out


def tub_back():
    """Back rim, inner wall and the foamy water surface that the baby sits in."""
    out = path(f"M-10,{RIM_TOP + 30} Q320,{RIM_TOP + 10} 650,{RIM_TOP + 30} L650,960 L-10,960 Z", WHITE, 0)
    out += rect(-10, RIM_TOP + 26, 660, 300, "#eef7fd", 0, 0)
    out += path(f"M-10,{RIM_TOP + 50} Q320,{RIM_TOP + 66} 650,{RIM_TOP + 50}", "none", 4, SKY)
    out += rect(-10, RIM_TOP + 60, 660, 300, "url(#water)", 0, 0)
    out += path(f"M-10,{RIM_TOP + 60} Q320,{RIM_TOP + 74} 650,{RIM_TOP + 60}", "none", 4, BLUE)
    # the rim itself, a fat cream band
    out += path(f"M-10,{RIM_TOP} Q320,{RIM_TOP - 14} 650,{RIM_TOP} L650,{RIM_TOP + 30} "
                f"Q320,{RIM_TOP + 16} -10,{RIM_TOP + 30} Z", CREAM, 6)
    out += path(f"M30,{RIM_TOP + 6} Q320,{RIM_TOP - 6} 610,{RIM_TOP + 6}", "none", 4, WHITE)
    # foam heaps floating on the water beside the baby
    left = [(18, 712, 22), (50, 700, 26), (86, 710, 20), (118, 702, 18), (150, 712, 16), (40, 728, 16)]
    right = [(490, 712, 16), (520, 702, 20), (556, 706, 24), (596, 700, 26), (630, 712, 20), (580, 726, 16)]
    out += foam_cloud(left) + foam_cloud(right)
    return out


def bath_background():
    defs = water_defs()
    out = wall()
    out += props.bunting(-10, 30, 650, 30, 46, 11, 36)
    out += wall_shelf(18, 150, 420) + props.bottle(56, 420, 40, 64, PINK, ROSE)
    out += props.bottle(108, 420, 34, 50, SKY, BLUE)
    out += hanging_towel(578, 300)
    out += faucet(34, 574)
    out += tub_back()
    out += props.duck(575, 752, 0.9, flip=True)
    out += props.soft_bubbles([(200, 250, 14), (440, 200, 18), (470, 250, 9), (160, 200, 8),
                               (400, 140, 10), (250, 560, 9), (395, 600, 12)])
    return svg(640, 960, out, defs)


def table():
    """Front of the tub with its foam line; screen y 160 is this picture's top edge.

    The bottom 80 units lie below the screen.
    """
    defs = water_defs()
    out = ""
    # tub front: rose body with a cream rolled rim
    out += path("M-10,52 Q320,34 650,52 L650,250 L-10,250 Z", PINK, 6)
    out += path("M-10,118 Q320,104 650,118", "none", 5, ROSE)
    for x in range(40, 640, 80):
        out += circle(x, 86, 9, WHITE, 4)
    out += path("M-10,40 Q320,20 650,40 L650,66 Q320,46 -10,66 Z", CREAM, 6)
    out += path("M24,42 Q320,26 616,42", "none", 4, WHITE)
    # foam along the water line, in front of the baby
    foam = []
    xs = range(-10, 660, 34)
    for i, x in enumerate(xs):
        r = 20 + (i * 7) % 11
        foam.append((x, 30 - (i % 3) * 4, r))
    out += foam_cloud(foam)
    return svg(640, 240, out, defs)


def make():
    write("Bath/sc_bg.png", bath_background())
    write("Bath/table.png", table())

