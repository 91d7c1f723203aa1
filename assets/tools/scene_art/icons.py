"""Button icons, drawn around (0, 0) for a 130-unit button.

Each icon takes the scale `u` it will be drawn at, so that its lines can keep the house widths
(6 for big shapes, 4 for details) after scaling.
"""

import math

from common import (BLUE, BUTTER, CREAM, INK, LAVENDER, LEMON, PINK, PURPLE, ROSE, SKY, WHITE,
                    circle, ellipse, path, poly, rect, sparkle, f2)


def arrow(u, left=False):
    w6 = 6 / u
    d = "M-34,-12 L4,-12 L4,-34 L40,0 L4,34 L4,12 L-34,12 Z"
    flip = ' transform="scale(-1,1)"' if left else ""
    return f'<g{flip}>{path(d, WHITE, w6)}</g>'


def play(u):
    d = "M-22,-38 Q-26,-40 -26,-34 L-26,34 Q-26,40 -20,37 L38,5 Q44,0 38,-5 Z"
    return path(d, WHITE, 6 / u, extra='transform="translate(6,0)"')


def app_tiles(u):
    w4 = 4 / u
    out = ""
    cols = [(PINK, -22, -22), (LEMON, 22, -22), (SKY, -22, 22)]
    for fill, x, y in cols:
        out += rect(x - 17, y - 17, 34, 34, fill, 9, w4)
    out += circle(22, 22, 19, WHITE, w4)
    out += path("M22,11 L22,33 M11,22 L33,22", "none", 6 / u)
    return out


def shampoo(u):
    w4, w6 = 4 / u, 6 / u
    out = rect(-10, -46, 20, 16, ROSE, 4, w4)           # pump cap
    out += path("M-2,-46 L-2,-52 L16,-52", "none", w4)   # nozzle
    out += rect(-16, -32, 32, 12, WHITE, 4, w4)          # neck
    out += path("M-28,-14 Q-28,-22 -20,-22 L20,-22 Q28,-22 28,-14 L30,36 Q30,46 20,46 "
                "L-20,46 Q-30,46 -30,36 Z", PINK, w6)
    out += path("M-18,4 Q0,-6 18,4 L18,24 Q0,32 -18,24 Z", WHITE, w4)
    out += circle(0, 14, 6, ROSE, 0)
    out += circle(34, -34, 9, WHITE, w4) + circle(44, -16, 5, WHITE, w4)
    return out


def shower(u):
    w4, w6 = 4 / u, 6 / u
    out = path("M14,10 L32,38", "none", 16 + 2 * w6, INK) + path("M14,10 L32,38", "none", 16, "#dfe6ee")
    out += circle(-8, -14, 32, "#dfe6ee", w6)
    out += ellipse(-12, -10, 25, 23, SKY, w4, extra='transform="rotate(-35 -12 -10)"')
    for x, y in [(-12, -10), (-24, -4), (-4, -22), (-20, -20), (-4, 2), (2, -10), (-28, -16), (-14, 4)]:
        out += circle(x, y, 2.8, INK, 0)
    for x, y in [(-42, 24), (-28, 36), (-12, 42)]:
        out += drop(x, y, 6, BLUE, w4)
    return out


def towel(u, fill=PINK, stripe=ROSE):
    w4, w6 = 4 / u, 6 / u
    out = path("M-44,14 Q-44,4 -34,4 L36,4 Q44,4 44,14 L44,34 Q44,44 36,44 L-34,44 Q-44,44 -44,34 Z",
               CREAM, w6)
    out += path("M-44,24 L44,24", "none", w4, SKY)
    out += path("M-40,-20 Q-40,-40 -20,-40 L34,-40 Q42,-40 42,-32 L42,4 Q42,12 34,12 L-20,12 "
                "Q-40,12 -40,-8 Z", fill, w6)
    out += path("M-20,-40 Q-30,-40 -30,-14 Q-30,12 -20,12", "none", w4)
    out += path("M-6,-40 L-6,12 M6,-40 L6,12", "none", w4, stripe)
    return out


def soap(u):
    w4, w6 = 4 / u, 6 / u
    out = path("M-42,4 Q-42,-16 -22,-16 L22,-16 Q42,-16 42,4 L42,20 Q42,34 22,34 L-22,34 "
               "Q-42,34 -42,20 Z", PURPLE, w6)
    out += path("M-42,2 Q-42,-18 -22,-18 L22,-18 Q42,-18 42,2 Q42,16 22,16 L-22,16 Q-42,16 -42,2 Z",
                LAVENDER, w6)
    out += path("M-22,-6 L14,-6", "none", w4, WHITE)
    out += circle(-18, -34, 12, WHITE, w4) + circle(4, -40, 8, WHITE, w4)
    out += circle(24, -32, 10, WHITE, w4)
    out += path("M-24,-37 A6,6 0 0 1 -19,-42", "none", w4, SKY)
    return out


def wand(u):
    w4, w6 = 4 / u, 6 / u
    out = path("M14,24 L-12,-14", "none", 8 + 2 * w4, INK) + path("M14,24 L-12,-14", "none", 8, "#dfe6ee")
    out += path("M10,18 L30,46", "none", 16 + 2 * w6, INK) + path("M10,18 L30,46", "none", 16, PURPLE)
    out += circle(-17, -22, 10, "none", 5 + 2 * w4) + circle(-17, -22, 10, "none", 5, "#dfe6ee")
    out += sparkle(-38, -40, 13, LEMON, w4) + sparkle(4, -42, 8, WHITE, w4)
    out += circle(-36, 0, 8, ROSE, w4) + circle(24, -20, 6, ROSE, w4)
    return out


def save(u):
    w6 = 6 / u
    out = path("M-38,8 L-38,30 Q-38,38 -30,38 L30,38 Q38,38 38,30 L38,8", "none", 10 / u + 6, INK)
    out += path("M-38,8 L-38,30 Q-38,38 -30,38 L30,38 Q38,38 38,30 L38,8", "none", 8, WHITE)
    out += path("M-10,-40 L10,-40 L10,-6 L26,-6 L0,22 L-26,-6 L-10,-6 Z", WHITE, w6)
    return out


def replay(u):

    w6 = 6 / u
    r, a0, a1 = 30, -55, -170
    p = lambda a: (r * math.cos(math.radians(a)), 4 + r * math.sin(math.radians(a)))
    (x0, y0), (x1, y1) = p(a0), p(a1 + 360)
    arc = f"M{f2(x0)},{f2(y0)} A{r},{r} 0 1 1 {f2(x1)},{f2(y1)}"
    out = path(arc, "none", 15 + 2 * w6, INK) + path(arc, "none", 15, WHITE)
    t = math.radians(a1)
    dx, dy = -math.sin(t), math.cos(t)  # direction of travel at the arc's end
    nx, ny = -dy, dx
    tip = (x1 + dx * 20, y1 + dy * 20)
    back1 = (x1 - dx * 4 + nx * 20, y1 - dy * 4 + ny * 20)
    back2 = (x1 - dx * 4 - nx * 20, y1 - dy * 4 - ny * 20)
    out += poly([tip, back1, back2], WHITE, w6)
    return out


def home(u):
    w4, w6 = 4 / u, 6 / u
    out = rect(18, -42, 14, 24, ROSE, 3, w4)  # chimney
    out += path("M-32,-4 L-32,36 Q-32,42 -26,42 L26,42 Q32,42 32,36 L32,-4 Z", CREAM, w6)
    out += path("M-44,0 L0,-40 L44,0", "none", 14 + 2 * w6, INK) + path("M-44,0 L0,-40 L44,0", "none", 14, ROSE)
    out += path("M-10,42 L-10,18 Q-10,10 0,10 Q10,10 10,18 L10,42", BUTTER, w4)
    return out


def tick(u):
    w6 = 6 / u
    d = "M-30,2 L-10,24 L32,-22"
    return path(d, "none", 16 + 2 * w6, INK) + path(d, "none", 16, WHITE)


def cross(u):
    w6 = 6 / u
    d = "M-20,-20 L20,20 M20,-20 L-20,20"
    return path(d, "none", 14 + 2 * w6, INK) + path(d, "none", 14, WHITE)


def drop(x, y, s, fill=BLUE, sw=4):
    """A water drop of height about 2.4s with its point up."""
    return path(f"M{f2(x)},{f2(y - 1.5 * s)} Q{f2(x + 1.1 * s)},{f2(y - 0.1 * s)} {f2(x + s)},{f2(y + 0.3 * s)} "
                f"A{f2(s)},{f2(s)} 0 0 1 {f2(x - s)},{f2(y + 0.3 * s)} "
                f"Q{f2(x - 1.1 * s)},{f2(y - 0.1 * s)} {f2(x)},{f2(y - 1.5 * s)} Z", fill, sw)

