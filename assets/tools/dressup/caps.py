"""Twelve hats, caps and head-bands for the top of the dress-up baby's head
(head circle centre (354, 370), radius 125, in screen SVG coordinates)."""
import math
from kit import *

HX, HY, HR = 354, 370, 125


def on_head(deg, r=HR):
    """Point on a circle round the head's centre; -90 is the very top."""
    a = math.radians(deg)
    return HX + r * math.cos(a), HY + r * math.sin(a)


def head_band(fill, r=122, width=16, a0=-152, a1=-28):
    outer, inner = r + width / 2, r - width / 2
    p0, p1 = on_head(a0, outer), on_head(a1, outer)
    q1, q0 = on_head(a1, inner), on_head(a0, inner)
    d = (f"M{f(p0[0])},{f(p0[1])} A{f(outer)},{f(outer)} 0 0 1 {f(p1[0])},{f(p1[1])} "
         f"A{width / 2},{width / 2} 0 0 1 {f(q1[0])},{f(q1[1])} "
         f"A{f(inner)},{f(inner)} 0 0 0 {f(q0[0])},{f(q0[1])} "
         f"A{width / 2},{width / 2} 0 0 1 {f(p0[0])},{f(p0[1])} Z")
    return path(d, fill)


def dome(left, right, base, top, fill, cls="o"):
    """A rounded crown from x left..right standing on y base, up to y top."""
    k = (base - top) * 1.33
    return path(f"M{left},{base} C{left},{base - k} {right},{base - k} {right},{base} "
                f"Q{HX},{base + 14} {left},{base} Z", fill, cls)


def c1():  # pink sun hat with a flower
    brim_back = ellipse(HX, 282, 118, 28, PINK)
    crown = dome(284, 424, 282, 200, PINK)
    ribbon = path("M284,282 L284,262 Q354,276 424,262 L424,282 Q354,296 284,282 Z", ROSE, "t")
    brim_front = path("M236,282 A118,28 0 0 0 472,282 Q354,300 236,282 Z", PINK)
    return "", (brim_back + crown + ribbon + brim_front
                + flower(410, 268, 13, WHITE, BUTTER) + path(heart_d(304, 270, 6), WHITE, "n"))


def c2():  # blue baseball cap, peak turned to the side
    crown = dome(256, 452, 292, 186, BLUE)
    seams = path(f"M{HX},186 L{HX},296 M304,202 Q294,248 300,294 M404,202 Q414,248 408,294",
                 "none", "t")
    peak = path("M318,290 Q262,278 214,294 Q202,310 222,316 Q276,318 330,302 Z", "#5f9fd6")
    rim_ = path("M256,292 Q354,306 452,292 L452,302 Q354,318 256,302 Z", SKY, "t")
    badge = circle(382, 246, 22, WHITE, "t") + path(star_d(382, 247, 15, 7), BUTTER, "t")
    return "", crown + seams + badge + rim_ + peak + circle(HX, 184, 9, SKY, "t")


def c3():  # golden crown with jewels
    d = ("M276,292 L266,204 L304,240 L330,186 L354,226 L378,186 L404,240 L442,204 "
         "L432,292 Q354,306 276,292 Z")
    tips = "".join(circle(x, y, 8, LEMON, "t") for x, y in
                   ((266, 202), (330, 184), (378, 184), (442, 202)))
    band_ = path("M276,292 L273,266 Q354,282 435,266 L432,292 Q354,306 276,292 Z", "#ffc94a", "t")
    gems = (circle(HX, 282, 10, ROSE, "t") + circle(310, 279, 7, SKY, "t")
            + circle(398, 279, 7, MINT, "t") + path(heart_d(HX, 238, 11), ROSE, "t"))
    return "", path(d, BUTTER) + tips + band_ + gems


def c4():  # big polka-dot bow
    defs = ('<pattern id="p" width="30" height="30" patternUnits="userSpaceOnUse">'
            f'<circle cx="8" cy="8" r="5" fill="{WHITE}"/><circle cx="23" cy="23" r="5" fill="{WHITE}"/>'
            '</pattern>')
    bx, by = 372, 236
    wing = (f"M{bx},{by} C{bx - 30},{by - 52} {bx - 92},{by - 50} {bx - 92},{by - 8} "
            f"C{bx - 92},{by + 34} {bx - 34},{by + 40} {bx},{by} Z")
    tail = f"M{bx - 8},{by + 6} L{bx - 40},{by + 56} L{bx - 22},{by + 50} L{bx - 16},{by + 66} L{bx + 6},{by + 10} Z"
    tails = path(tail, ROSE) + mirror(path(tail, ROSE), bx)
    wings = (path(wing, ROSE, "n") + path(wing, "url(#p)", "n") + path(wing, "none")
             + mirror(path(wing, ROSE, "n") + path(wing, "url(#p)", "n") + path(wing, "none"), bx))
    folds = path(f"M{bx - 30},{by - 10} Q{bx - 50},{by} {bx - 34},{by + 14} "
                 f"M{bx + 30},{by - 10} Q{bx + 50},{by} {bx + 34},{by + 14}", "none", "t")
    knot = ellipse(bx, by, 18, 22, ROSE) + path(f"M{bx - 6},{by - 10} Q{bx},{by} {bx - 6},{by + 10}", "none", "t")
    return defs, tails + wings + folds + knot


def c5():  # striped party hat with a pom-pom
    cone = "M292,282 L362,196 L418,270 Q352,296 292,282 Z"
    defs = (f'<clipPath id="k"><path d="{cone}"/></clipPath>')
    stripes = "".join(band(f"M250,{y} L470,{y - 70}", LAVENDER, 15) for y in (250, 290, 330, 370))
    dots = "".join(circle(x, y, 5, BUTTER, "n") for x, y in ((330, 262), (372, 240), (356, 208), (394, 266)))
    pom = union(['<circle class="{c}" cx="%s" cy="%s" r="11" fill="%s"/>' % (f(362 + 11 * math.cos(a)), f(190 + 11 * math.sin(a)), ROSE)
                 for a in [i * math.pi / 3 for i in range(6)]])
    return defs, (path(cone, LEMON, "n") + f'<g clip-path="url(#k)">{stripes}</g>' + dots
                  + path(cone, "none") + pom)


def c6():  # mint knitted beanie with a pom-pom
    crown = dome(262, 446, 266, 204, MINT)
    cuff = path("M254,300 L256,262 Q354,242 452,262 L454,300 Q354,284 254,300 Z", TEAL)
    ribs = "".join(path(f"M{x},{266 - 14 * (1 - ((x - HX) / 100) ** 2) + 6} L{x},{296 - 12 * (1 - ((x - HX) / 100) ** 2)}",
                        "none", "t") for x in range(272, 450, 22))
    knit = path("M300,224 Q306,244 300,262 M354,214 L354,252 M408,224 Q402,244 408,262", "none", "t")
    pom = union(['<circle class="{c}" cx="%s" cy="%s" r="13" fill="%s"/>' % (f(HX + 14 * math.cos(a)), f(198 + 12 * math.sin(a)), WHITE)
                 for a in [i * math.pi / 3.5 for i in range(7)]])
    return "", crown + knit + cuff + ribs + pom


def c7():  # bear-ear hat
    ear = circle(282, 214, 30, WOOD) + circle(282, 214, 15, PINK, "t")
    crown = dome(258, 450, 286, 192, WOOD)
    cuff = path("M252,300 L254,270 Q354,252 454,270 L456,300 Q354,288 252,300 Z", "#d8a97f")
    face = (ellipse(HX, 228, 16, 12, CREAM, "t") + ellipse(HX, 224, 6, 4.5, INK, "n")
            + circle(326, 210, 5, INK, "n") + circle(382, 210, 5, INK, "n"))
    return "", ear + mirror(ear, HX) + crown + face + cuff


def c8():  # lavender beret with a heart pin
    beret = ellipse(340, 240, 120, 42, LAVENDER, "o", ' transform="rotate(-7 340 236)"')
    stem = path("M334,196 Q330,180 342,176", "none")
    return "", stem + beret + path(heart_d(404, 236, 12), ROSE, "t")


def c9():  # flower crown
    leaves = ""
    for deg in range(-142, -36, 15):
        x, y = on_head(deg, 124)
        leaves += ellipse(x, y, 14, 7, TEAL, "t", f' transform="rotate({deg + 60} {f(x)} {f(y)})"')
    band_ = head_band(MINT, 122, 10, -148, -32)
    colours = [PINK, LEMON, SKY, ROSE, LAVENDER, LEMON, PINK, SKY]
    flowers = ""
    for i, deg in enumerate(range(-146, -33, 16)):
        x, y = on_head(deg, 124)
        flowers += flower(x, y, 11 if i % 2 else 13, colours[i], BUTTER if colours[i] != LEMON else ROSE)
    return "", band_ + leaves + flowers


def c10():  # bunny-ear head-band
    def ear(x, y, tilt):
        outer = ellipse(x, y, 22, 48, WHITE, "o", f' transform="rotate({tilt} {x} {y + 40})"')
        inner = ellipse(x, y + 4, 10, 33, PINK, "n", f' transform="rotate({tilt} {x} {y + 40})"')
        return outer + inner
    return "", (ear(318, 220, -12) + ear(390, 220, 12) + head_band(PINK, 122, 18, -152, -28)
                + bow_small(HX + 62, 262))


def bow_small(x, y):
    wing = path(f"M{x},{y} L{x - 20},{y - 12} L{x - 20},{y + 12} Z", ROSE, "t")
    return wing + mirror(wing, x) + circle(x, y, 6, ROSE, "t")


def c11():  # sailor hat
    top = dome(270, 438, 270, 196, WHITE)
    brim = path("M250,300 Q248,262 270,256 Q354,238 438,256 Q460,262 458,300 Q354,276 250,300 Z", WHITE)
    stripe = path("M252,286 Q354,262 456,286 L457,296 Q354,272 251,296 Z", BLUE, "t")
    anchor = (path(f"M{HX},212 L{HX},246 M340,222 L368,222 M336,236 Q354,256 372,236", "none", "t")
              + circle(HX, 208, 5, "none", "t"))
    return "", top + anchor + brim + stripe


def c12():  # unicorn head-band
    horn = "M340,262 L356,170 L372,262 Q356,270 340,262 Z"
    defs = f'<clipPath id="k"><path d="{horn}"/></clipPath>'
    twirl = "".join(band(f"M330,{y} L382,{y - 18}", BUTTER, 6) for y in (258, 238, 218, 198))
    ear = path("M288,268 L282,214 L320,246 Z", LAVENDER) + path("M292,258 L289,230 L308,246 Z", PINK, "n")
    flowers = flower(312, 260, 10, PINK, BUTTER) + flower(398, 260, 10, SKY, BUTTER) + flower(328, 252, 7, LEMON, ROSE)
    return defs, (head_band(LAVENDER, 122, 16, -152, -28) + ear + mirror(ear, HX)
                  + path(horn, LEMON, "n") + f'<g clip-path="url(#k)">{twirl}</g>' + path(horn, "none")
                  + flowers)


ITEMS = [c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12]
