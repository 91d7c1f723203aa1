#!/usr/bin/env python3
"""Writes the dress-up screen's SVG sources into assets/art/Dress (and the
pressed close button into assets/art/Care). Each item is drawn once, in
screen coordinates, and cut out twice: at its place on the baby, and shrunk
onto a pastel card as its thumbnail for the item panel.

    python3 assets/tools/make-dress-art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "dressup"))

from kit import svg, write, group, f  # noqa: E402
import dresses, caps, shoes, glasses, bags, screen  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art")

# category folder, items, picture size, centre (design units, y up), thumbnail
# crop box in screen SVG coordinates (x0, y0, x1, y1), thumbnail folder and
# the room the item may take on its card
CATEGORIES = [
    ("Dress/dress", dresses.ITEMS, (300, 364), (350, 292), (196, 484, 514, 812), "dress_small", (104, 100)),
    ("Dress/cap", caps.ITEMS, (280, 160), (339, 720), (214, 150, 494, 326), "cap_small", (116, 100)),
    ("Dress/shose", shoes.ITEMS, (220, 70), (353, 90), (254, 826, 452, 908), "shose_small", (118, 84)),
    ("Dress/glass", glasses.ITEMS, (230, 90), (348, 610), (230, 298, 478, 394), "glass_small", (120, 80)),
    ("Dress/bags", bags.ITEMS, (130, 170), (460, 410), None, None, None),
]

CARD_COLOURS = ["#ffe3ec", "#dff3ea", "#e4f1fc", "#fff6cf", "#ece3fa", "#ffeadd"]


def cut_out(draw, size, centre):
    """The item as its own picture, centred on its place on the baby."""
    w, h = size
    x0, y0 = centre[0] - w / 2, 960 - (centre[1] + h / 2)
    defs, body = draw()
    return svg(w, h, group(body, f"translate({f(-x0)},{f(-y0)})"), defs)


def fit(draw, box, cx, cy, bw, bh):
    """The drawing's box scaled into bw x bh around (cx, cy); returns the
    group and the scale used, so callers can thicken the outlines."""
    x0, y0, x1, y1 = box
    s = min(bw / (x1 - x0), bh / (y1 - y0))
    tx, ty = cx - s * (x0 + x1) / 2, cy - s * (y0 + y1) / 2
    defs, body = draw()
    return defs, group(body, f"translate({f(tx)},{f(ty)}) scale({s:.4f})"), s


def thumbnail(draw, box, room, colour):
    defs, item, s = fit(draw, box, 65, 73, *room)
    return svg(130, 140, screen.card(colour) + item, defs,
               big=max(6, 3.6 / s), small=max(4, 2.6 / s))


def main():
    for folder, items, size, centre, box, small, room in CATEGORIES:
        for i, draw in enumerate(items, 1):
            write(ART, f"{folder}/{i}.png", cut_out(draw, size, centre))
            if small:
                colour = CARD_COLOURS[(i - 1) % len(CARD_COLOURS)]
                write(ART, f"{folder}/{small}/{i}.png", thumbnail(draw, box, room, colour))
    # category buttons: icon, its crop box, room on the button, button colour
    buttons = [("dressBtn", dresses.ITEMS[0], CATEGORIES[0][4], (80, 72), "#d6ecfb"),
               ("capBtn", caps.ITEMS[1], CATEGORIES[1][4], (88, 70), "#fff3b8"),
               ("shoseBtn", shoes.ITEMS[0], CATEGORIES[2][4], (92, 60), "#e6dafa"),
               ("dlassesBtn", glasses.ITEMS[0], (236, 300, 472, 390), (98, 60), "#d3f0e2")]
    for name, draw, box, room, colour in buttons:
        defs, icon, s = fit(draw, box, 60, 49, *room)
        write(ART, f"Dress/button/{name}.png",
              svg(120, 110, screen.button_face(colour) + icon, defs,
                  big=max(6, 3.8 / s), small=max(4, 2.8 / s)))
    for name, text in screen.pictures().items():
        write(ART, name, text)


if __name__ == "__main__":
    main()
