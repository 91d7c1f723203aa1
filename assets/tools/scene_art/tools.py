"""Bath and face-spa tools: bottle, drops, foam, sponge hand, towels, soap, pimple wand."""

import math

import icons
from common import (BUTTER, INK, LAVENDER, LEMON, MINT, PINK, PURPLE, ROSE, SKY, TEAL, WHITE,
                    bubble_defs, circle, ellipse, f2, foam_cloud, g, heart, path, rect,
                    soap_bubble, sparkle, star, svg, write)

CHROME = "#dfe6ee"
SHAMPOO = "#ff9ec0"


def shampoo_bottle():
    """160 x 200, tilted to pour; the nozzle tip is at (150, 80), i.e. 70 right of and 20 above
    the centre, where the game lets the drops fall from."""
    # drawn with the tip at (0, 0) and the bottle lying along -x, then turned cap-down
    body = path("M-46,-34 L-96,-34 Q-114,-34 -114,-16 L-114,16 Q-114,34 -96,34 L-46,34 "
                "Q-38,34 -38,26 L-38,-26 Q-38,-34 -46,-34 Z", PINK, 6)
    body += path("M-106,-20 Q-106,-26 -98,-27", "none", 6, WHITE)
    body += rect(-96, -20, 44, 40, WHITE, 10, 4)
    body += heart(-74, 0, 10, ROSE, 4)
    body += rect(-42, -19, 18, 38, ROSE, 6, 5)           # shoulder ring
    body += rect(-27, -11, 20, 22, WHITE, 5, 5)          # flip cap
    body += path("M-8,-6 L0,-3 L0,3 L-8,6 Z", ROSE, 4)   # spout
    out = g(body, "translate(150,80) rotate(22)")
    out += soap_bubble(34, 124, 14) + soap_bubble(64, 152, 9) + soap_bubble(26, 170, 7)
    out += soap_bubble(96, 186, 6)
    return svg(160, 200, out, bubble_defs())


def shampoo_drop():
    d = "M20,4 Q30,18 34,28 A14.5,14.5 0 1 1 6,28 Q10,18 20,4 Z"
    out = path(d, SHAMPOO, 4)
    out += path("M12,28 Q12,22 16,18", "none", 4, WHITE)
    out += circle(25, 36, 2.5, WHITE, 0)
    return svg(40, 50, out)


def head_foam():
    """340 x 160 foam cap laid on the top of the head (head centre 205 units below this
    picture's top, 7 right of its centre)."""
    hx, hy = 177, 205
    balls = []
    for ring, rad_ball, count, spread in [(178, 22, 12, 70), (152, 28, 9, 64), (126, 26, 7, 50),
                                          (108, 18, 3, 26)]:
        for k in range(count):
            a = math.radians(-90 - spread + 2 * spread * k / (count - 1))
            wob = ((k * 37) % 7 - 3) * 1.5
            rr = rad_ball + ((k * 13) % 5) - 2
            balls.append((hx + (ring + wob) * math.cos(a), hy + (ring + wob) * math.sin(a), rr))
    # keep the cap inside the picture
    balls = [(x, y, r) for x, y, r in balls
             if y - r > 3 and y + r < 157 and 3 < x - r and x + r < 337]
    out = foam_cloud(balls)
    out += soap_bubble(34, 40, 12) + soap_bubble(312, 36, 10) + soap_bubble(190, 12, 8)
    return svg(340, 160, out, bubble_defs())


def sponge_hand():
    """140 x 140: a pink rubber glove gripping a yellow sponge; the sponge is at the centre."""
    out = ""
    out += g(rect(10, 22, 120, 66, BUTTER, 20, 6)
             + "".join(circle(x, y, r, "#f5c24f", 0) for x, y, r in
                       [(28, 48, 6), (30, 72, 4), (118, 44, 5), (116, 70, 6), (70, 34, 4), (96, 32, 3)])
             + rect(10, 22, 120, 66, "none", 20, 6), "rotate(-6 70 55)")
    out += foam_cloud([(22, 22, 13), (40, 14, 15), (60, 18, 11), (104, 14, 10), (120, 20, 9)], 4)
    # cuff and the back of the hand
    out += path("M46,112 L94,112 L98,138 L42,138 Z", ROSE, 6)
    out += path("M52,120 L52,134 M62,120 L62,134 M72,120 L72,134 M82,120 L82,134 M90,120 L90,134",
                "none", 4, "#ffb3c7")
    out += path("M40,84 Q38,116 70,118 Q102,116 100,84 Z", PINK, 6)
    # four fingers gripping the sponge's front, the thumb round its side
    for i, x in enumerate([46, 62, 78, 94]):
        top = 60 - (5 if i in (1, 2) else 0)
        out += rect(x - 8, top, 16, 100 - top - 6, PINK, 8, 5)
        out += path(f"M{x - 3},{top + 8} Q{x},{top + 5} {x + 3},{top + 8}", "none", 3, WHITE)
    out += ellipse(30, 86, 12, 18, PINK, 5, extra='transform="rotate(30 30 86)"')
    out += path("M56,100 Q70,106 84,100", "none", 4, ROSE)
    return svg(140, 140, out, bubble_defs())


def water_drops():
    """300 x 260 of scattered drops. The same picture lies on the head in the bath (centred
    115 above the head's centre) and on the face in the spa (15 below it), so the drops keep to
    the part that is on the head both times and stay off the eyes and the mouth."""
    spots = [(202, 95, 9), (152, 105, 6), (257, 108, 8), (121, 132, 7), (197, 134, 6), (285, 137, 9),
             (158, 143, 8), (237, 147, 7), (81, 161, 6), (285, 180, 9), (203, 184, 8), (111, 189, 7),
             (59, 194, 7), (172, 215, 5), (227, 218, 8), (72, 230, 9), (125, 243, 7), (266, 243, 6),
             (199, 244, 8)]
    out = ""
    for x, y, size in spots:
        s = size * 1.4
        out += icons.drop(x, y, s, SKY, 4)
        out += path(f"M{f2(x - s * 0.45)},{f2(y + s * 0.1)} Q{f2(x - s * 0.5)},{f2(y - s * 0.4)} "
                    f"{f2(x - s * 0.15)},{f2(y - s * 0.7)}", "none", max(2, s * 0.3), WHITE)
    return svg(300, 260, out)


def particle():
    """32 x 32 soft water dot, drawn additively at 14 units by the shower."""
    defs = ('<radialGradient id="p" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="0.45" stop-color="#d8f0ff" stop-opacity="0.8"/>'
            '<stop offset="0.8" stop-color="#7fb8e6" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#7fb8e6" stop-opacity="0"/></radialGradient>')
    return svg(32, 32, circle(16, 16, 16, "url(#p)", 0), defs)


def pillow(x0, y0, x1, y1, fold):
    """One folded layer: a fat round fold on the left, a flatter edge on the right."""
    return (f"M{f2(x0 + fold)},{f2(y0)} L{f2(x1 - 12)},{f2(y0)} Q{f2(x1)},{f2(y0)} {f2(x1)},{f2(y0 + 12)} "
            f"L{f2(x1)},{f2(y1 - 12)} Q{f2(x1)},{f2(y1)} {f2(x1 - 12)},{f2(y1)} L{f2(x0 + fold)},{f2(y1)} "
            f"Q{f2(x0)},{f2(y1)} {f2(x0)},{f2((y0 + y1) / 2)} Q{f2(x0)},{f2(y0)} {f2(x0 + fold)},{f2(y0)} Z")


def folded_towel(w, h, fill, shade, stripe):
    """A soft towel folded twice, fold side left, stripes near its ends, fluffy edges."""
    x0, x1 = 10, w - 10
    mid = h * 0.5
    out = ""
    layers = [(mid - 4, h - 10, shade), (12, mid + 6, fill)]
    for y0, y1, col in layers:
        out += path(pillow(x0, y0, x1, y1, (y1 - y0) * 0.5), col, 6)
        sx = x0 + (x1 - x0) * 0.72
        out += path(f"M{f2(sx)},{f2(y0 + 4)} L{f2(sx)},{f2(y1 - 4)}", "none", 7, stripe)
        out += path(f"M{f2(sx + 15)},{f2(y0 + 4)} L{f2(sx + 15)},{f2(y1 - 4)}", "none", 4, stripe)
        fold = (y1 - y0) * 0.5
        out += path(f"M{f2(x0 + fold + 8)},{f2(y0 + 8)} Q{f2(x0 + 14)},{f2((y0 + y1) / 2)} "
                    f"{f2(x0 + fold + 8)},{f2(y1 - 8)}", "none", 4, INK, 'opacity="0.45"')
        out += path(f"M{f2(x1 - 6)},{f2(y0 + 14)} L{f2(x1 - 6)},{f2(y1 - 14)}", "none", 4, WHITE,
                    'opacity="0.8"')
    out += path(f"M{x0 + 36},22 Q{x0 + 70},16 {x0 + 104},20", "none", 5, WHITE)
    for k in range(6):
        px = x0 + 54 + k * (x1 - x0 - 110) / 5
        out += circle(px, 40 + (k % 2) * 14, 3, WHITE, 0, extra='opacity="0.8"')
    return svg(w, h, out)


def soap_bar():
    """140 x 100 soap bar with foam bubbles."""
    out = path("M10,56 Q10,40 28,40 L112,40 Q130,40 130,56 L130,76 Q130,94 112,94 L28,94 Q10,94 10,76 Z",
               PURPLE, 6)
    out += path("M10,52 Q10,34 30,34 L110,34 Q130,34 130,52 Q130,70 110,70 L30,70 Q10,70 10,52 Z",
                LAVENDER, 6)
    out += heart(70, 52, 12, PINK, 4)
    out += path("M30,44 L52,44", "none", 4, WHITE)
    out += foam_cloud([(24, 30, 14), (44, 22, 16), (66, 26, 12), (104, 30, 10)], 4)
    out += soap_bubble(98, 14, 10) + soap_bubble(124, 22, 7)
    return svg(140, 100, out, bubble_defs())


def pimple_wand():
    """100 x 220 little wand; its working tip, a small ring, is at (20, 30): 30 left of and 80
    above the picture's centre, where the game tests for pimples."""
    tip = (20, 30)
    out = ""
    shaft = f"M{tip[0]},{tip[1]} L54,118"
    out += path(shaft, "none", 14, INK) + path(shaft, "none", 6, CHROME)
    grip = "M56,122 L82,196"
    out += path(grip, "none", 36, INK) + path(grip, "none", 24, PURPLE)
    out += path("M58,132 L72,172", "none", 6, LAVENDER)
    out += circle(84, 200, 14, ROSE, 5)
    out += path("M50,116 L62,112", "none", 14, INK) + path("M50,116 L62,112", "none", 6, PINK)
    out += circle(tip[0], tip[1], 12, "none", 11, INK) + circle(tip[0], tip[1], 12, "none", 4, CHROME)
    out += sparkle(44, 22, 10, LEMON, 4) + sparkle(10, 58, 6, WHITE, 3)
    out += star(70, 160, 7, BUTTER, 3)
    return svg(100, 220, out)


def make():
    write("Bath/shampoo.png", shampoo_bottle())
    write("Bath/shampoo drop copy.png", shampoo_drop())
    write("Bath/bubbles.png", head_foam())
    write("Bath/hand.png", sponge_hand())
    write("Bath/drops.png", water_drops())
    write("Bath/waterDrop.png", particle())
    write("Bath/towel.png", folded_towel(200, 160, PINK, ROSE, WHITE))
    write("Spa/towal.png", folded_towel(190, 150, MINT, TEAL, WHITE))
    write("Spa/Soap.png", soap_bar())
    write("Spa/pimple_remover_copy.png", pimple_wand())

