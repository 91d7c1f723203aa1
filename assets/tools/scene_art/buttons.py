"""Round pastel buttons: navigation, shelf tools, photo screen, menu, tick and close."""

import icons
from common import (BLUE, BUTTER, INK, LAVENDER, LEMON, MINT, PINK, PURPLE, ROSE, SKY, TEAL, WHITE,
                    circle, f2, g, path, rect, svg, text, write)

# (light face, darker rim) pairs
ROSE_SET = (PINK, ROSE)
MINT_SET = (MINT, TEAL)
SKY_SET = (SKY, BLUE)
LEMON_SET = (LEMON, BUTTER)
LILAC_SET = (LAVENDER, PURPLE)
PEACH_SET = ("#ffe6d6", "#ffb99a")


def disc(cx, cy, r, colours):
    """A chunky round button face: darker rim at the bottom, shine at the top left."""
    light, dark = colours
    out = circle(cx, cy, r, dark, 0)
    out += circle(cx, cy - r * 0.07, r * 0.9, light, 0)
    out += path(f"M{f2(cx - r * 0.62)},{f2(cy - r * 0.22)} A{f2(r * 0.68)},{f2(r * 0.68)} 0 0 1 "
                f"{f2(cx - r * 0.2)},{f2(cy - r * 0.64)}", "none", r * 0.09, WHITE, 'opacity="0.9"')
    out += circle(cx, cy, r, "none", 6)
    return out


def round_button(size, colours, icon, icon_scale=1.0):
    c = size / 2
    u = size / 130 * icon_scale
    body = disc(c, c, c - 5, colours)
    body += g(icon(u), f"translate({f2(c)},{f2(c)}) scale({u:.4f})")
    return svg(size, size, body)


def pill_button(w, h, colours, inner):
    light, dark = colours
    r = h / 2 - 5
    out = rect(5, 5, w - 10, h - 10, dark, r, 0)
    out += rect(9, 6, w - 18, h - 18, light, r - 4, 0)
    out += path(f"M{f2(5 + r * 0.7)},{f2(5 + r * 0.5)} L{f2(w * 0.4)},{f2(5 + r * 0.5)}", "none",
                r * 0.16, WHITE, 'opacity="0.9"')
    out += rect(5, 5, w - 10, h - 10, "none", r, 6)
    return svg(w, h, out + inner)


def make():
    arrow_r = lambda u: icons.arrow(u)
    arrow_l = lambda u: icons.arrow(u, left=True)
    for folder in ("Bath", "Selection"):
        write(f"{folder}/btn_nxt.png", round_button(110, MINT_SET, arrow_r, 1.05))
        write(f"{folder}/btn_bck.png", round_button(110, ROSE_SET, arrow_l, 1.05))

    write("Bath/button/shampooBtn.png", round_button(130, ROSE_SET, icons.shampoo))
    write("Bath/button/showerBtn.png", round_button(130, SKY_SET, icons.shower))
    write("Bath/button/towelBtn.png", round_button(130, LEMON_SET, icons.towel))
    write("Spa/button/soapBtn.png", round_button(130, LILAC_SET, icons.soap))
    write("Spa/button/showerBtn.png", round_button(130, SKY_SET, icons.shower))
    write("Spa/button/towelBtn.png", round_button(130, MINT_SET,
                                                  lambda u: icons.towel(u, MINT, TEAL)))
    write("Spa/button/pimpalsBtn.png", round_button(130, PEACH_SET, icons.wand))

    write("MainMenu/btn_play.png", round_button(170, ROSE_SET, icons.play, 1.0))
    write("PhotoCapture/btn_save.png", round_button(110, SKY_SET, icons.save))
    write("PhotoCapture/btn_replay.png", round_button(120, LEMON_SET, icons.replay))
    write("PhotoCapture/btn_home.png", round_button(110, MINT_SET, icons.home))
    write("Selection/tick.png", round_button(90, (TEAL, "#4fa893"), icons.tick, 1.25))
    write("CustomAddImage/addCrossbtn.png", round_button(64, ROSE_SET, icons.cross, 1.6))

    tiles = g(icons.app_tiles(0.95), "translate(85,55) scale(0.95)")
    write("MainMenu/btn_moregames.png", pill_button(170, 110, LEMON_SET, tiles))
    ok = text(100, 61, "OK", 44, WHITE, 8, INK, extra='letter-spacing="2"')
    write("policy/btnOk.png", pill_button(200, 90, MINT_SET, ok))
