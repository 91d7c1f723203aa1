"""Backgrounds of the main menu and of the baby selection screen."""

import props
from common import (BLUE, BUTTER, CREAM, LAVENDER, LEMON, MINT, PINK, ROSE, SKY, TEAL, WATER,
                    WHITE, WOOD, bubble_defs, circle, ellipse, f2, path, rect, sparkle, star, svg,
                    write)

STRIPE = "#ffd3df"


def striped_wall(x0, y0, x1, y1, a, b, width):
    out = rect(x0, y0, x1 - x0, y1 - y0, a, 0, 0)
    bars = "".join(f'<rect x="{x}" y="{y0}" width="{width / 2}" height="{y1 - y0}"/>'
                   for x in range(x0, x1, width))
    out += f'<g fill="{b}">{bars}</g>'
    return out


def floor(y):
    out = rect(0, y, 640, 960 - y, WOOD, 0, 0)
    out += path(f"M0,{y} L640,{y}", "none", 6)
    out += path(f"M0,{y + 40} L640,{y + 40} M0,{y + 80} L640,{y + 80}", "none", 4, "#d4a97f")
    for row, off in enumerate([0, 70, 30]):
        yy = y + row * 40
        out += "".join(path(f"M{x},{yy + 4} L{x},{yy + 36}", "none", 4, "#d4a97f")
                       for x in range(off + 60, 640, 160))
    return out


def arch_window(x0, x1, top, bottom):
    """A tall arched window with a calm sky; the baby stands in front of it."""
    r = (x1 - x0) / 2
    cx = (x0 + x1) / 2
    d = f"M{x0},{bottom} L{x0},{top + r} A{r},{r} 0 0 1 {x1},{top + r} L{x1},{bottom} Z"
    out = path(d, WOOD, 0)
    inner = (f"M{x0 + 18},{bottom} L{x0 + 18},{top + r} A{r - 18},{r - 18} 0 0 1 {x1 - 18},{top + r} "
             f"L{x1 - 18},{bottom} Z")
    out += path(inner, SKY, 0)
    out += props.cloud(cx - 50, top + r - 10, 0.7, WHITE, 5)
    out += props.cloud(cx + 80, top + r + 60, 0.5, WHITE, 5)
    out += path(inner, "none", 5)
    out += path(d, "none", 6)
    out += rect(x0 - 16, bottom - 10, x1 - x0 + 32, 26, CREAM, 10, 6)
    return out


def main_menu():
    out = striped_wall(0, 0, 640, 700, PINK, STRIPE, 60)
    out += props.bunting(-10, 24, 650, 24, 40, 11, 36)
    out += arch_window(300, 600, 100, 640)
    # wainscot below the window sill
    out += props.tiles(0, 654, 640, 860, 40, MINT, "#cfeedd", WHITE, 4)
    out += rect(-10, 646, 660, 22, TEAL, 0, 6)
    out += floor(860)
    # a little shelf with bath things above the title
    out += rect(20, 190, 190, 18, WOOD, 8, 6)
    out += props.bottle(54, 190, 42, 66, SKY, BLUE) + props.bottle(104, 190, 34, 48, LEMON, BUTTER)
    out += props.duck(166, 170, 0.75)
    out += props.plant(52, 930, 0.9)
    out += props.rug(450, 880, 190, 46, LAVENDER, WHITE)
    out += props.soft_bubbles([(250, 120, 14), (40, 470, 12), (270, 520, 9), (30, 600, 8),
                               (612, 720, 10), (300, 800, 12), (590, 120, 9)])
    for x, y, r in [(246, 560, 10), (18, 380, 8), (280, 650, 7)]:
        out += sparkle(x, y, r, WHITE, 3)
    return svg(640, 960, out, bubble_defs())


def cloud_stand(cx, cy, s):
    """A fluffy cloud for a baby to stand on; its top is near cy."""
    out = ellipse(cx, cy + 40 * s, 150 * s, 24 * s, "#9fcbe8", 0, extra='opacity="0.6"')
    out += props.cloud(cx, cy + 20 * s, 1.7 * s, WHITE, 6)
    out += path(f"M{f2(cx - 90 * s)},{f2(cy + 18 * s)} Q{f2(cx)},{f2(cy + 30 * s)} {f2(cx + 90 * s)},{f2(cy + 18 * s)}",
                "none", 4, SKY)
    return out


def selection():
    out = rect(0, 0, 640, 960, SKY, 0, 0)
    # soft bands of a low sky
    out += path("M0,560 Q320,500 640,560 L640,960 L0,960 Z", WATER, 0)
    out += path("M0,760 Q320,700 640,760 L640,960 L0,960 Z", "#eaf6fe", 0)
    # a rainbow in the free corner below the first baby
    cx, r0 = 130, 170
    for i, col in enumerate([ROSE, BUTTER, MINT, BLUE, LAVENDER]):
        r = r0 - i * 22
        out += path(f"M{cx - r},972 A{r},{r} 0 0 1 {cx + r},972", "none", 22, col)
    out += path(f"M{cx - r0 - 11},972 A{r0 + 11},{r0 + 11} 0 0 1 {cx + r0 + 11},972", "none", 5)
    r1 = r0 - 4 * 22 - 11
    out += path(f"M{cx - r1},972 A{r1},{r1} 0 0 1 {cx + r1},972", "none", 5)
    out += props.cloud(cx - r0 + 20, 940, 0.55, WHITE, 5) + props.cloud(cx + r0 - 10, 944, 0.5, WHITE, 5)
    # halos behind the two babies
    out += circle(160, 360, 150, "#cde8fa", 0)
    out += circle(465, 600, 160, "#e3f2fd", 0)
    out += cloud_stand(160, 540, 0.95)
    out += cloud_stand(465, 792, 1.0)
    out += props.cloud(560, 250, 0.55, WHITE, 5) + props.cloud(80, 680, 0.5, WHITE, 5)
    out += props.cloud(40, 190, 0.35, WHITE, 4)
    for x, y, r, col in [(600, 380, 14, BUTTER), (330, 230, 11, LEMON), (600, 880, 12, BUTTER),
                         (300, 900, 9, LEMON), (600, 170, 9, WHITE), (360, 420, 8, WHITE)]:
        out += star(x, y, r, col, 4)
    for x, y, r in [(330, 320, 9), (270, 620, 7), (590, 470, 8), (90, 600, 9)]:
        out += sparkle(x, y, r, WHITE, 3)
    return svg(640, 960, out, bubble_defs())


def make():
    write("MainMenu/menu_bg.png", main_menu())
    write("Selection/sc1_bg.png", selection())

