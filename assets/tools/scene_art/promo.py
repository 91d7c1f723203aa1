"""Eleven store-style tiles for the maker's other (imaginary) games, 420 x 420 JPG each, in the
order and with the names of assets/promotions.csv (the table the game reads its links from).

The tile's close button sits on its top-right corner, so that corner is left plain.
"""

import csv
import math
import os
import sys

from common import (BUTTER, CREAM, INK, LAVENDER, LEMON, MINT, PEACH, PINK, PURPLE, ROSE, SKY,
                    TEAL, WATER, WHITE, WOOD, bubble_defs, circle, ellipse, f2, foam_cloud, heart,
                    path, poly, rect, soap_bubble, sparkle, star, svg, text, text_width, write)

CX, CY = 210, 170  # centre of the picture area
CHROME_FILL = "#dfe6ee"


def eyes(x1, x2, y, r=11):
    out = ""
    for x in (x1, x2):
        out += circle(x, y, r, INK, 0) + circle(x - r * 0.35, y - r * 0.4, r * 0.36, WHITE, 0)
    return out


def cheeks(x1, x2, y, rx=14):
    return (ellipse(x1, y, rx, rx * 0.6, ROSE, 0, extra='opacity="0.55"')
            + ellipse(x2, y, rx, rx * 0.6, ROSE, 0, extra='opacity="0.55"'))


def smile(x, y, w, sw=5):
    return path(f"M{f2(x - w)},{f2(y)} Q{f2(x)},{f2(y + w * 0.9)} {f2(x + w)},{f2(y)}", "none", sw)


def puppy():
    out = foam_cloud([(150, 98, 20), (176, 86, 24), (208, 80, 22), (240, 88, 18)], 4)
    out += ellipse(210, 180, 92, 80, CREAM, 6)
    out += foam_cloud([(150, 112, 16), (178, 100, 20), (210, 96, 18), (238, 104, 14)], 4)
    out += ellipse(124, 184, 30, 60, WOOD, 6, extra='transform="rotate(18 124 184)"')
    out += ellipse(296, 184, 30, 60, WOOD, 6, extra='transform="rotate(-18 296 184)"')
    out += eyes(178, 242, 172)
    out += cheeks(158, 262, 204)
    out += ellipse(210, 216, 36, 26, WHITE, 5)
    out += ellipse(210, 202, 14, 10, INK, 0)
    out += path("M196,222 Q203,230 210,222 Q217,230 224,222", "none", 4)
    out += path("M204,228 Q210,244 216,228 Z", ROSE, 3)
    out += path("M262,112 L296,92 L298,128 Z", ROSE, 5) + path("M262,112 L236,88 L232,124 Z", ROSE, 5)
    out += circle(264, 110, 9, PINK, 5)
    out += soap_bubble(96, 92, 16) + soap_bubble(330, 240, 12) + soap_bubble(82, 250, 9)
    return out


def ice_cream():
    out = poly([(154, 196), (266, 196), (210, 306)], WOOD, 6)
    out += path("M170,220 L236,286 M196,208 L250,262 M250,220 L184,286 M224,208 L170,262",
                "none", 4, "#d4a97f")
    out += poly([(154, 196), (266, 196), (210, 306)], "none", 6)
    out += circle(210, 182, 56, MINT, 6)
    out += path("M154,190 Q164,214 176,196 Q186,222 198,198 Q212,224 222,198 Q234,222 246,196 "
                "Q258,214 266,190", MINT, 6)
    out += circle(210, 120, 48, PINK, 6)
    for x, y, a, col in [(188, 108, 30, BUTTER), (214, 96, -20, SKY), (236, 116, 60, MINT),
                         (198, 136, -50, LAVENDER), (226, 140, 10, WHITE),
                         (184, 178, 20, PINK), (232, 170, -40, BUTTER)]:
        out += rect(x - 8, y - 3, 16, 6, col, 3, 0,
                    extra=f'transform="rotate({a} {x} {y})"')
    out += path("M212,58 Q216,40 232,34", "none", 5)
    out += circle(210, 66, 15, ROSE, 5) + circle(205, 61, 4, WHITE, 0)
    out += sparkle(110, 90, 14, WHITE, 3) + sparkle(312, 150, 10, WHITE, 3)
    return out


def pony():
    out = path("M276,110 Q320,150 304,230 Q296,266 270,280 Q290,220 262,150 Z", ROSE, 5)  # mane
    out += path("M150,126 Q136,84 150,52 Q176,78 184,110 Z", LAVENDER, 6)
    out += path("M270,126 Q284,84 270,52 Q244,78 236,110 Z", LAVENDER, 6)
    out += path("M156,112 Q150,88 154,70 Q168,86 172,106 Z", PINK, 0)
    out += path("M264,112 Q270,88 266,70 Q252,86 248,106 Z", PINK, 0)
    out += path("M210,88 Q284,88 282,170 Q280,214 262,236 L158,236 Q140,214 138,170 Q136,88 210,88 Z",
                LAVENDER, 6)
    out += ellipse(210, 244, 60, 40, CREAM, 6)
    out += ellipse(190, 240, 5, 7, INK, 0) + ellipse(230, 240, 5, 7, INK, 0)
    out += smile(210, 258, 14, 4)
    out += eyes(180, 240, 172, 12)
    out += path("M166,162 L158,154 M254,162 L262,154", "none", 4)
    out += cheeks(162, 258, 200, 12)
    for x, y, r, col in [(178, 104, 22, ROSE), (206, 92, 24, BUTTER), (236, 100, 22, SKY),
                         (192, 122, 16, MINT), (224, 122, 16, PURPLE)]:
        out += circle(x, y, r, col, 5)
    out += star(322, 120, 14, BUTTER, 4) + heart(98, 230, 14, PINK, 4)
    out += sparkle(100, 110, 13, WHITE, 3)
    return out


def cupcake():
    out = poly([(146, 200), (274, 200), (256, 300), (164, 300)], TEAL, 6)
    for x in (174, 196, 218, 240):
        out += path(f"M{x},{206} L{x + 2 - (x - 210) * 0.12},{294}", "none", 6, MINT)
    out += poly([(146, 200), (274, 200), (256, 300), (164, 300)], "none", 6)
    out += ellipse(210, 196, 80, 26, PINK, 6)
    out += ellipse(210, 166, 64, 24, PINK, 6)
    out += ellipse(210, 138, 46, 20, PINK, 6)
    out += path("M182,124 Q200,76 222,96 Q236,112 226,126 Z", PINK, 6)
    for x, y, a, col in [(170, 190, 30, BUTTER), (250, 186, -30, SKY), (196, 162, 60, MINT),
                         (230, 160, -10, LAVENDER), (212, 134, 40, BUTTER), (140, 196, 0, WHITE)]:
        out += rect(x - 8, y - 3, 16, 6, col, 3, 0, extra=f'transform="rotate({a} {x} {y})"')
    out += circle(212, 80, 16, ROSE, 5) + path("M214,66 Q220,48 236,44", "none", 5)
    out += circle(207, 75, 4, WHITE, 0)
    out += sparkle(104, 110, 14, WHITE, 3) + sparkle(322, 230, 11, WHITE, 3)
    return out


def dino():
    out = "".join(poly([(x - 18, y + 14), (x, y - 18), (x + 18, y + 14)], TEAL, 5)
                  for x, y in [(140, 122), (176, 100), (214, 94), (252, 102)])
    out += path("M96,200 Q96,110 200,108 Q300,110 306,190 Q310,276 200,278 Q96,276 96,200 Z", MINT, 6)
    out += circle(156, 150, 22, WHITE, 5) + circle(240, 150, 22, WHITE, 5)
    out += eyes(160, 236, 154, 10)
    out += ellipse(186, 186, 4, 3, INK, 0) + ellipse(214, 186, 4, 3, INK, 0)
    out += path("M130,204 Q200,196 270,204 Q262,262 200,264 Q138,262 130,204 Z", "#c9577a", 6)
    out += path("M160,246 Q200,232 240,246 Q222,262 200,262 Q178,262 160,246 Z", PINK, 0)
    for x in (152, 178, 204, 230):
        out += rect(x, 203, 20, 20, WHITE, 6, 4)
    out += path("M130,204 Q200,196 270,204 Q262,262 200,264 Q138,262 130,204 Z", "none", 6)
    out += cheeks(126, 278, 228, 12)
    # a toothbrush with foam, leaning on the dino's cheek
    brush = rect(-8, 0, 16, 100, SKY, 8, 5) + rect(-12, -36, 24, 40, WHITE, 6, 5)
    brush += path("M-6,-28 L-6,-4 M0,-28 L0,-4 M6,-28 L6,-4", "none", 3, SKY)
    out += f'<g transform="translate(322,180) rotate(28)">{brush}</g>'
    out += foam_cloud([(318, 134, 12), (304, 126, 9), (330, 124, 9)], 4, WHITE)
    out += path("M70,70 Q70,52 86,52 Q94,52 98,60 Q102,52 110,52 Q126,52 126,70 Q126,90 114,104 "
                "L108,96 L98,104 L88,96 L82,104 Q70,90 70,70 Z", WHITE, 5)
    out += sparkle(126, 48, 10, LEMON, 3)
    return out


def kitty():
    out = poly([(136, 140), (144, 66), (196, 112)], PEACH, 6)
    out += poly([(284, 140), (276, 66), (224, 112)], PEACH, 6)
    out += poly([(148, 124), (152, 88), (178, 112)], PINK, 0)
    out += poly([(272, 124), (268, 88), (242, 112)], PINK, 0)
    out += ellipse(210, 184, 90, 76, PEACH, 6)
    out += eyes(176, 244, 178, 12)
    out += cheeks(154, 266, 208)
    out += poly([(200, 200), (220, 200), (210, 212)], ROSE, 4)
    out += path("M196,220 Q203,228 210,216 Q217,228 224,220", "none", 4)
    out += path("M126,196 L164,202 M128,216 L164,210 M294,196 L256,202 M292,216 L256,210", "none", 4)
    # a big bow on one ear and a collar with a bell
    out += path("M254,92 L290,70 L294,112 Z", ROSE, 5) + path("M254,92 L222,70 L222,112 Z", ROSE, 5)
    out += circle(256, 92, 10, PINK, 5)
    out += path("M146,250 Q210,280 274,250", "none", 14, INK) + path("M146,250 Q210,280 274,250", "none", 8, SKY)
    out += circle(210, 272, 12, BUTTER, 5)
    out += sparkle(96, 96, 14, WHITE, 3) + heart(330, 130, 12, PINK, 4)
    return out


def princess_cake():
    out = ellipse(210, 292, 128, 18, WHITE, 6)
    out += rect(106, 214, 208, 74, PINK, 14, 6)
    out += path("M106,228 Q106,214 120,214 L300,214 Q314,214 314,228 Q300,246 288,230 Q276,250 262,230 "
                "Q248,250 234,230 Q220,250 206,230 Q192,250 178,230 Q164,250 150,230 Q136,250 122,230 "
                "Q112,244 106,228 Z", CREAM, 5)
    out += "".join(circle(x, 266, 6, ROSE, 3) for x in (136, 174, 210, 246, 284))
    out += rect(138, 152, 144, 64, LAVENDER, 12, 6)
    out += path("M138,166 Q138,152 152,152 L268,152 Q282,152 282,166 Q270,180 258,166 Q246,182 234,166 "
                "Q222,182 210,166 Q198,182 186,166 Q174,182 162,166 Q150,180 138,166 Z", CREAM, 5)
    out += "".join(heart(x, 196, 7, PINK, 3) for x in (166, 210, 254))
    out += rect(166, 100, 88, 54, LEMON, 10, 6)
    out += "".join(star(x, 128, 7, BUTTER, 3) for x in (188, 232))
    out += path("M172,96 L172,56 L192,76 L210,48 L228,76 L248,56 L248,96 Z", BUTTER, 5)
    out += circle(210, 80, 6, ROSE, 3) + circle(186, 88, 4, SKY, 2) + circle(234, 88, 4, MINT, 2)
    out += sparkle(110, 120, 14, WHITE, 3) + sparkle(310, 110, 12, WHITE, 3)
    return out


def baby_doctor():
    out = ellipse(210, 278, 80, 56, WOOD, 6)
    out += ellipse(210, 284, 44, 34, PEACH, 0)
    out += circle(156, 104, 26, WOOD, 6) + circle(264, 104, 26, WOOD, 6)
    out += circle(156, 104, 13, PEACH, 0) + circle(264, 104, 13, PEACH, 0)
    out += circle(210, 164, 70, WOOD, 6)
    out += ellipse(210, 192, 32, 24, PEACH, 5)
    out += ellipse(210, 182, 11, 8, INK, 0)
    out += smile(210, 196, 10, 4)
    out += eyes(182, 238, 156, 9)
    out += cheeks(164, 256, 184, 11)
    out += rect(230, 98, 52, 18, CREAM, 7, 4, extra='transform="rotate(30 256 107)"')
    out += circle(256, 107, 2.5, "#d4a97f", 0) + circle(248, 103, 2.5, "#d4a97f", 0)
    out += path("M160,224 Q170,262 210,262 Q250,262 260,224", "none", 10, INK)
    out += path("M160,224 Q170,262 210,262 Q250,262 260,224", "none", 5, SKY)
    out += path("M210,262 L210,282", "none", 5) + circle(210, 290, 12, CHROME_FILL, 5)
    out += circle(108, 240, 30, WHITE, 5)
    cross = "M108,224 L108,256 M92,240 L124,240"
    out += path(cross, "none", 14, INK) + path(cross, "none", 6, ROSE)
    out += heart(322, 220, 16, ROSE, 4) + sparkle(330, 96, 12, WHITE, 3)
    return out



def garden():
    out = path("M-10,250 Q120,210 220,240 Q320,270 430,226 L430,430 L-10,430 Z", MINT, 6)
    out += path("M220,240 L220,120", "none", 12, INK) + path("M220,240 L220,120", "none", 6, TEAL)
    out += ellipse(246, 200, 26, 12, TEAL, 5, extra='transform="rotate(-30 246 200)"')
    out += ellipse(194, 210, 26, 12, TEAL, 5, extra='transform="rotate(30 194 210)"')
    for k in range(10):
        a = math.radians(k * 36)
        x, y = 220 + 46 * math.cos(a), 108 + 46 * math.sin(a)
        out += ellipse(x, y, 22, 13, BUTTER, 5, extra=f'transform="rotate({k * 36} {f2(x)} {f2(y)})"')
    out += circle(220, 108, 34, WOOD, 6)
    out += eyes(208, 232, 102, 5) + smile(220, 116, 9, 4)
    # ladybug on the hill, snail to the left
    out += circle(318, 236, 22, ROSE, 5) + path("M318,214 L318,258", "none", 4)
    out += circle(334, 224, 11, INK, 0)
    out += circle(308, 230, 4, INK, 0) + circle(326, 246, 4, INK, 0) + circle(310, 248, 3, INK, 0)
    out += path("M78,262 Q70,236 90,234 L150,240 Q160,262 140,266 Z", PEACH, 5)
    out += circle(116, 226, 28, PURPLE, 5)
    out += path("M116,226 m-14,0 a14,14 0 1 1 14,14 a8,8 0 1 1 -6,-10", "none", 4)
    out += path("M84,240 L76,220 M92,238 L90,218", "none", 4)
    out += circle(76, 218, 4, INK, 0) + circle(90, 216, 4, INK, 0)
    out += sparkle(100, 96, 14, WHITE, 3) + sparkle(330, 120, 12, WHITE, 3)
    return out


def fish_tank():
    clip = '<clipPath id="bowl"><circle cx="210" cy="176" r="112"/></clipPath>'
    inside = rect(90, 100, 240, 200, WATER, 0, 0)
    inside += path("M90,104 Q130,92 170,104 Q210,116 250,104 Q290,92 330,104", "none", 6, WHITE)
    inside += path("M90,250 Q150,236 210,248 Q270,258 330,244 L330,300 L90,300 Z", LEMON, 5)
    inside += path("M140,250 Q124,220 140,196 Q156,174 140,150", "none", 14, INK)
    inside += path("M140,250 Q124,220 140,196 Q156,174 140,150", "none", 7, TEAL)
    inside += path("M280,248 Q296,220 280,200", "none", 14, INK) + path("M280,248 Q296,220 280,200", "none", 7, TEAL)
    # the fish
    inside += poly([(256, 180), (290, 156), (290, 204)], ROSE, 5)
    inside += ellipse(220, 180, 44, 32, "#ffb99a", 6)
    inside += path("M214,150 Q226,136 238,152", PINK, 4)
    inside += circle(202, 174, 8, INK, 0) + circle(199, 171, 3, WHITE, 0)
    inside += smile(190, 190, 7, 4)
    inside += soap_bubble(176, 138, 9) + soap_bubble(164, 112, 6)
    out = f'<g clip-path="url(#bowl)">{inside}</g>'
    out += circle(210, 176, 112, "none", 6)
    out += ellipse(210, 66, 62, 12, WHITE, 6)
    out += path("M130,118 Q116,150 120,184", "none", 8, WHITE, 'opacity="0.85"')
    out += sparkle(350, 96, 14, WHITE, 3) + sparkle(70, 250, 11, WHITE, 3)
    return out, clip


def pizza():
    out = circle(210, 196, 100, WOOD, 6)
    out += path("M128,196 Q128,122 210,116 Q292,122 292,196 Q294,272 210,278 Q126,272 128,196 Z",
                ROSE, 0)
    out += path("M136,190 Q140,134 200,126 Q250,122 276,160 Q294,206 262,250 Q220,284 168,262 "
                "Q128,238 136,190 Z", LEMON, 5)
    for x, y in [(176, 168), (248, 176), (220, 244), (166, 226)]:
        out += circle(x, y, 13, "#ff6f93", 4)
    for x, y, a in [(204, 160, 30), (268, 222, -20), (150, 200, 60)]:
        out += ellipse(x, y, 10, 5, TEAL, 3, extra=f'transform="rotate({a} {x} {y})"')
    out += eyes(190, 232, 198, 11) + smile(211, 218, 15, 5) + cheeks(174, 248, 220, 11)
    # chef hat
    out += rect(160, 84, 100, 30, WHITE, 8, 6)
    out += path("M162,88 Q132,78 146,52 Q158,30 184,44 Q196,18 224,28 Q250,14 262,44 Q292,44 284,72 "
                "Q278,88 258,88 Z", WHITE, 6)
    out += path("M186,84 L186,64 M210,84 L210,58 M234,84 L234,64", "none", 4, SKY)
    out += sparkle(100, 96, 14, WHITE, 3) + sparkle(330, 260, 11, WHITE, 3)
    return out


# Each drawing with its tile colour and the glow behind it; assets/promotions.csv says which
# game, on which tile, uses which drawing.
DRAWINGS = {
    "puppy": (PINK, "#ffe0ea", puppy),
    "ice_cream": (SKY, "#d8ecfb", ice_cream),
    "pony": (MINT, "#dcf3e6", pony),
    "cupcake": (LEMON, "#fff7cf", cupcake),
    "dino": (SKY, "#d8ecfb", dino),
    "kitty": (LAVENDER, "#ece2fa", kitty),
    "princess_cake": (PINK, "#ffe0ea", princess_cake),
    "baby_doctor": (MINT, "#dcf3e6", baby_doctor),
    "garden": (SKY, "#d8ecfb", garden),
    "fish_tank": (LAVENDER, "#ece2fa", fish_tank),
    "pizza": (PEACH, "#ffe9dc", pizza),
}

TABLE = os.path.join(os.path.dirname(__file__), "..", "..", "promotions.csv")


def games():
    """The rows of the promotion table in tile order: (name, drawing)."""
    with open(TABLE, encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    rows = list(csv.DictReader(lines))
    for n, row in enumerate(rows, start=1):
        if row["tile"] != str(n):
            sys.exit(f"promotions.csv: tile {row['tile']} where tile {n} belongs")
        if row["drawing"] not in DRAWINGS:
            sys.exit(f"promotions.csv: tile {n} names the drawing '{row['drawing']}', which promo.py lacks")
    return [(row["name"], row["drawing"]) for row in rows]


def tile(name, bg, glow, draw):
    got = draw()
    art, defs = got if isinstance(got, tuple) else (got, "")
    out = rect(0, 0, 420, 420, bg, 0, 0)
    for k in range(6):
        for j in range(6):
            if (k + j) % 2 == 0:
                out += circle(35 + k * 70, 35 + j * 70, 5, WHITE, 0, extra='opacity="0.45"')
    out += circle(CX, CY, 130, glow, 0)
    out += art
    # name plate with a row of stars
    size = min(40, 300 / (text_width(name, 1)))
    out += rect(30, 306, 360, 66, WHITE, 33, 6)
    out += text(210, 339 + size * 0.36, name, size, INK)
    out += "".join(star(150 + i * 30, 394, 10, BUTTER, 3) for i in range(5))
    # a plum frame: square outside, as the picture is, and rounded inside
    out += path("M0,0 L420,0 L420,420 L0,420 Z M9,33 Q9,9 33,9 L387,9 Q411,9 411,33 L411,387 "
                "Q411,411 387,411 L33,411 Q9,411 9,387 Z", INK, 0, extra='fill-rule="evenodd"')
    return svg(420, 420, out, bubble_defs() + defs)


def make():
    for i, (name, drawing) in enumerate(games(), start=1):
        write(f"CustomAddImage/addImage{i}.jpg", tile(name, *DRAWINGS[drawing]))

