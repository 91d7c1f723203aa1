"""Loading cover, photo frame border and the star-burst sprite sheet."""

import math

import props
from common import (BLUE, BUTTER, INK, LAVENDER, LEMON, MINT, PINK, PURPLE, ROSE, SKY, TEAL, WHITE,
                    bubble_defs, circle, f2, heart, path, rect, sparkle, star, svg, text, write)


def loading_cover():
    out = rect(0, 0, 640, 960, LAVENDER, 0, 0)
    out += circle(320, 430, 250, "#e6daf8", 0)
    out += props.cloud(120, 150, 0.8, WHITE, 5) + props.cloud(520, 820, 0.7, WHITE, 5)
    out += props.soft_bubbles([(80, 760, 18), (560, 220, 14), (600, 620, 10), (40, 420, 9),
                               (330, 110, 12)])
    # a ring of growing bubbles, like a spinner caught mid-turn
    cols = [PINK, ROSE, BUTTER, LEMON, MINT, TEAL, SKY, BLUE, LAVENDER, PURPLE]
    n = 10
    for i in range(n):
        a = math.radians(-90 + i * 360 / n)
        r = 10 + i * 2.6
        out += circle(320 + 110 * math.cos(a), 430 + 110 * math.sin(a), r, cols[i], 5)
        out += circle(320 + 110 * math.cos(a) - r * 0.35, 430 + 110 * math.sin(a) - r * 0.35,
                      r * 0.22, WHITE, 0)
    out += props.duck(320, 438, 1.3)
    out += text(320, 640, "Loading...", 54, WHITE, 12, INK)
    for x, y in [(190, 560), (470, 300), (460, 580)]:
        out += sparkle(x, y, 12, WHITE, 3)
    return svg(640, 960, out, bubble_defs())


def photo_frame():
    """640 x 960 border about 24 wide with stars and hearts; the middle stays clear."""
    b = 24
    outer = "M0,0 L640,0 L640,960 L0,960 Z"
    inner = f"M{b},{b + 20} Q{b},{b} {b + 20},{b} L{640 - b - 20},{b} Q{640 - b},{b} {640 - b},{b + 20} " \
            f"L{640 - b},{960 - b - 20} Q{640 - b},{960 - b} {640 - b - 20},{960 - b} L{b + 20},{960 - b} " \
            f"Q{b},{960 - b} {b},{960 - b - 20} Z"
    out = path(outer + " " + inner, PINK, 0, extra='fill-rule="evenodd"')
    out += path(inner, "none", 6)
    out += rect(3, 3, 634, 954, "none", 0, 6)
    # small dots along the band, then stars and hearts taking turns
    deco = ""
    step = 80
    spots = [(x, 12) for x in range(52, 640, step)] + [(x, 948) for x in range(52, 640, step)]
    spots += [(12, y) for y in range(100, 900, step)] + [(628, y) for y in range(100, 900, step)]
    for i, (x, y) in enumerate(spots):
        if i % 2:
            deco += heart(x, y, 7, ROSE, 3)
        else:
            deco += star(x, y, 8, BUTTER, 3)
    for x, y in [(12, 12), (628, 12), (12, 948), (628, 948)]:
        deco += circle(x, y, 15, LAVENDER, 4) + heart(x, y + 1, 7, ROSE, 3)
    out += deco
    return svg(640, 960, out)


def burst_cell(i):
    """Frame i of 8 of a star burst inside a 160 x 160 cell, centred on (80, 80)."""
    t = i / 7
    grow = 0.25 + 0.75 * math.sin(t * math.pi / 2)
    fade = 1.0 if i < 5 else (8 - i) / 4
    out = ""
    if i < 4:
        out += sparkle(80, 80, [20, 34, 28, 16][i], LEMON, 3)
        out += sparkle(80, 80, [8, 14, 11, 6][i], WHITE, 0)
    cols = [BUTTER, PINK, LEMON, SKY, MINT, LAVENDER, ROSE, BUTTER]
    for k in range(8):
        a = math.radians(-90 + k * 45 + i * 4)
        dist = 56 * grow
        r = (10 + (k % 2) * 5) * (0.6 + 0.6 * math.sin(t * math.pi * 0.8 + 0.3))
        x, y = 80 + dist * math.cos(a), 80 + dist * math.sin(a)
        out += star(x, y, r, cols[k], 3, rot=-90 + i * 9)
        if i > 1:
            sx, sy = 80 + dist * 0.6 * math.cos(a + 0.4), 80 + dist * 0.6 * math.sin(a + 0.4)
            out += sparkle(sx, sy, 7 + (k % 3) * 1.5, WHITE, 4)
    return f'<g opacity="{f2(fade)}">{out}</g>'


def stars_sheet():
    """640 x 320: 2 rows x 4 columns of 160 x 160 frames, read row by row from the top left."""
    out = ""
    defs = ""
    for i in range(8):
        cx, cy = (i % 4) * 160, (i // 4) * 160
        defs += f'<clipPath id="c{i}"><rect x="{cx + 2}" y="{cy + 2}" width="156" height="156"/></clipPath>'
        out += f'<g clip-path="url(#c{i})"><g transform="translate({cx},{cy})">{burst_cell(i)}</g></g>'
    return svg(640, 320, out, defs)


def make():
    write("AdLoad.png", loading_cover())
    write("transparentImagForLine.png", photo_frame())
    write("starsAnimation.png", stars_sheet())

