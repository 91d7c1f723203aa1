"""Twelve pairs of glasses whose lenses sit on the dress-up baby's eyes
(eyes at (309, 345) and (399, 345) in screen SVG coordinates)."""
import math
from kit import *

EYES = (309, 399)
Y = 345


def circle_d(x, y, r):
    return f"M{f(x - r)},{f(y)} a{f(r)},{f(r)} 0 1 0 {f(2 * r)},0 a{f(r)},{f(r)} 0 1 0 {f(-2 * r)},0 Z"


def rrect_d(x, y, w, h, r):
    x0, y0 = x - w / 2, y - h / 2
    return (f"M{f(x0 + r)},{f(y0)} H{f(x0 + w - r)} Q{f(x0 + w)},{f(y0)} {f(x0 + w)},{f(y0 + r)} "
            f"V{f(y0 + h - r)} Q{f(x0 + w)},{f(y0 + h)} {f(x0 + w - r)},{f(y0 + h)} H{f(x0 + r)} "
            f"Q{f(x0)},{f(y0 + h)} {f(x0)},{f(y0 + h - r)} V{f(y0 + r)} Q{f(x0)},{f(y0)} {f(x0 + r)},{f(y0)} Z")


def rim(d, colour, width):
    """An outlined frame drawn along the lens edge."""
    return band(d, INK, width + 8) + band(d, colour, width)


def eyewear(lens, colour, tint, opacity, width=9, bridge=None, temples=True, shine=True, extra=""):
    """lens(x) gives the path of the lens round the eye at x."""
    out = ""
    if temples:
        out += rim("M268,338 L240,334", colour, 7) + rim("M440,338 L466,334", colour, 7)
    for x in EYES:
        out += path(lens(x), tint, "n", f' fill-opacity="{opacity}"')
    out += rim(bridge or f"M346,{Y - 6} Q354,{Y - 14} 362,{Y - 6}", colour, 7)
    for x in EYES:
        out += rim(lens(x), colour, width)
        if shine:
            out += band(f"M{x - 18},{Y - 8} Q{x - 16},{Y - 18} {x - 6},{Y - 21}", WHITE, 5,
                        extra=' stroke-opacity=".9"')
    return "", out + extra


def g1():  # round rose frames
    return eyewear(lambda x: circle_d(x, Y, 33), ROSE, SKY, 0.3)


def g2():  # heart sunglasses
    return eyewear(lambda x: heart_d(x, Y + 4, 29), "#ff6f96", ROSE, 0.6,
                 bridge=f"M342,{Y - 8} Q354,{Y - 16} 366,{Y - 8}")


def g3():  # star glasses
    return eyewear(lambda x: star_d(x, Y + 4, 38, 22), BUTTER, LEMON, 0.4, width=8)


def g4():  # square blue frames
    return eyewear(lambda x: rrect_d(x, Y, 70, 58, 16), BLUE, SKY, 0.3)


def g5():  # purple cat-eye frames with little gems
    def lens(x):
        s = -1 if x < 354 else 1
        o = x + s * 36
        i = x - s * 32
        return (f"M{i},{Y - 14} Q{x},{Y - 30} {o},{Y - 26} Q{o - s * 2},{Y + 26} {x},{Y + 28} "
                f"Q{i - s * 2},{Y + 24} {i},{Y - 14} Z")
    gems = "".join(circle(x, Y - 26, 4.5, WHITE, "t") for x in (280, 428))
    return eyewear(lens, PURPLE, LAVENDER, 0.35, extra=gems)


def g6():  # flower glasses
    petals = ""
    for x, colour in ((EYES[0], PINK), (EYES[1], LEMON)):
        shapes = ['<circle class="{c}" cx="%s" cy="%s" r="9" fill="%s"/>'
                  % (f(x + 33 * math.cos(a)), f(Y + 33 * math.sin(a)), colour)
                  for a in [math.radians(i * 30 + 15) for i in range(12)]]
        petals += union(shapes)
    defs, out = eyewear(lambda x: circle_d(x, Y, 28), ROSE, MINT, 0.3, width=7)
    return defs, petals + out


def g7():  # mint oval frames
    return eyewear(lambda x: f"M{x - 38},{Y} a38,28 0 1 0 76,0 a38,28 0 1 0 -76,0 Z", TEAL, MINT, 0.35)


def g8():  # cool dark sunglasses
    return eyewear(lambda x: rrect_d(x, Y + 2, 74, 54, 24), BUTTER, INK, 0.8)


def g9():  # candy-striped round frames
    def lens(x):
        return circle_d(x, Y, 33)
    defs, out = eyewear(lens, ROSE, SKY, 0.3, width=12)
    for x in EYES:
        out += band(lens(x), LEMON, 7) + band(lens(x), MINT, 2.5)
    return defs, out


def g10():  # sporty visor
    d = (f"M262,{Y - 24} Q354,{Y - 40} 446,{Y - 24} Q458,{Y + 6} 438,{Y + 26} Q410,{Y + 34} 380,{Y + 22} "
         f"Q354,{Y + 8} 328,{Y + 22} Q298,{Y + 34} 270,{Y + 26} Q250,{Y + 6} 262,{Y - 24} Z")
    out = (rim("M262,338 L238,334", TEAL, 7) + rim("M446,338 L468,334", TEAL, 7)
           + path(d, SKY, "n", ' fill-opacity=".55"') + rim(d, TEAL, 8)
           + band(f"M284,{Y - 12} Q300,{Y - 22} 330,{Y - 22}", WHITE, 6, extra=' stroke-opacity=".9"')
           + band(f"M392,{Y - 20} L404,{Y - 20}", WHITE, 6, extra=' stroke-opacity=".9"'))
    return "", out


def g11():  # kitty glasses
    ears = ""
    for x in EYES:
        ear = path(f"M{x - 35},{Y - 12} L{x - 27},{Y - 37} L{x - 10},{Y - 29} Z", LAVENDER, "t")
        ears += ear + mirror(ear, x)
    defs, out = eyewear(lambda x: circle_d(x, Y, 32), PURPLE, LAVENDER, 0.3)
    return defs, ears + out


def g12():  # big lemon frames with dots
    defs, out = eyewear(lambda x: rrect_d(x, Y, 74, 62, 22), LEMON, SKY, 0.25, width=13)
    dots = "".join(circle(x + dx, Y + dy, 3, ROSE, "n")
                   for x in EYES for dx, dy in ((-30, -22), (30, -22), (-36, 6), (36, 6), (-24, 28), (24, 28), (0, -31), (0, 31)))
    return defs, out + dots


ITEMS = [g1, g2, g3, g4, g5, g6, g7, g8, g9, g10, g11, g12]
