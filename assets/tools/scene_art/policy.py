"""The privacy notice: a portrait and a landscape panel with their links.

The landscape picture is stretched by the game to a 960 x 640 window (x by 1.5, y by 2/3), so
it is drawn in a 960 x 640 layout squeezed into 640 x 960.
"""

import props
from common import (BUTTER, CREAM, INK, LAVENDER, LEMON, MINT, PINK, ROSE, SKY, WHITE,
                    bubble_defs, centred_text, circle, f2, g, heart, path, rect, soap_bubble,
                    sparkle, star, svg, text, text_width, write)

HEADING = "Privacy Policy"
NOTICE_PORT = ["We care about your privacy.", "This game collects no", "personal data. Tap the link",
               "below to read our", "privacy policy."]
NOTICE_LAND = ["We care about your privacy.", "This game collects no personal data.",
               "Tap the link below to read our privacy policy."]
LINK = "Read our Privacy Policy"
SQUEEZE = "scale(0.666667,1.5)"  # 960 x 640 layout -> 640 x 960 picture


def backdrop(w, h):
    out = rect(0, 0, w, h, SKY, 0, 0)
    out += props.soft_bubbles([(0.08 * w, 0.05 * h, 16), (0.93 * w, 0.04 * h, 12),
                               (0.04 * w, 0.55 * h, 10), (0.96 * w, 0.6 * h, 14),
                               (0.5 * w, 0.02 * h, 8)])
    return out


def shield(cx, cy, s):
    """A friendly shield with a heart: "your data is safe"."""
    d = (f"M{f2(cx)},{f2(cy - 60 * s)} Q{f2(cx + 34 * s)},{f2(cy - 44 * s)} {f2(cx + 56 * s)},{f2(cy - 44 * s)} "
         f"Q{f2(cx + 58 * s)},{f2(cy + 30 * s)} {f2(cx)},{f2(cy + 64 * s)} "
         f"Q{f2(cx - 58 * s)},{f2(cy + 30 * s)} {f2(cx - 56 * s)},{f2(cy - 44 * s)} "
         f"Q{f2(cx - 34 * s)},{f2(cy - 44 * s)} {f2(cx)},{f2(cy - 60 * s)} Z")
    out = path(d, MINT, 6)
    out += path(f"M{f2(cx - 40 * s)},{f2(cy - 30 * s)} Q{f2(cx - 42 * s)},{f2(cy + 10 * s)} "
                f"{f2(cx - 20 * s)},{f2(cy + 30 * s)}", "none", 6, WHITE, 'opacity="0.85"')
    out += heart(cx, cy + 2 * s, 24 * s, ROSE, 5)
    out += sparkle(cx + 62 * s, cy - 56 * s, 12 * s, LEMON, 3)
    return out


def ribbon(cx, cy, w, h, fill, shade):
    out = path(f"M{f2(cx - w / 2 + 6)},{f2(cy - h * 0.2)} L{f2(cx - w / 2 - 30)},{f2(cy - h * 0.2)} "
               f"L{f2(cx - w / 2 - 14)},{f2(cy + h * 0.22)} L{f2(cx - w / 2 - 30)},{f2(cy + h * 0.62)} "
               f"L{f2(cx - w / 2 + 6)},{f2(cy + h * 0.62)} Z", shade, 5)
    out += path(f"M{f2(cx + w / 2 - 6)},{f2(cy - h * 0.2)} L{f2(cx + w / 2 + 30)},{f2(cy - h * 0.2)} "
                f"L{f2(cx + w / 2 + 14)},{f2(cy + h * 0.22)} L{f2(cx + w / 2 + 30)},{f2(cy + h * 0.62)} "
                f"L{f2(cx + w / 2 - 6)},{f2(cy + h * 0.62)} Z", shade, 5)
    out += rect(cx - w / 2, cy - h / 2, w, h, fill, 18, 6)
    out += path(f"M{f2(cx - w / 2 + 22)},{f2(cy - h / 2 + 12)} L{f2(cx - w / 6)},{f2(cy - h / 2 + 12)}",
                "none", 5, WHITE, 'opacity="0.8"')
    return out


def notice_lines(cx, y0, lines, size, step):
    return "".join(text(cx, y0 + i * step, t, size, INK) for i, t in enumerate(lines))


def portrait_panel():
    out = backdrop(640, 960)
    out += rect(34, 34, 572, 900, CREAM, 44, 6)
    out += rect(50, 50, 540, 868, "none", 32, 4, PINK, 'stroke-dasharray="2 14"')
    out += ribbon(320, 130, 470, 84, ROSE, PINK)
    out += text(320, 148, HEADING, 48, WHITE, 10, INK)
    out += notice_lines(320, 236, NOTICE_PORT, 31, 40)
    # the link is laid over 422..482; the OK button over 835..925
    out += shield(320, 640, 1.6)
    out += circle(150, 560, 18, PINK, 4) + circle(500, 720, 14, LAVENDER, 4)
    out += star(150, 730, 16, BUTTER, 4) + star(494, 566, 13, LEMON, 4)
    out += soap_bubble(116, 650, 14) + soap_bubble(530, 640, 16)
    return svg(640, 960, out, bubble_defs())


def landscape_panel():
    body = backdrop(960, 640)
    body += rect(28, 24, 904, 592, CREAM, 40, 6)
    body += rect(44, 40, 872, 560, "none", 30, 4, PINK, 'stroke-dasharray="2 14"')
    body += ribbon(480, 88, 460, 76, ROSE, PINK)
    body += centred_text(480, 105, HEADING, 46, WHITE, 10, INK)
    body += "".join(centred_text(480, 188 + i * 50, t, 32, INK) for i, t in enumerate(NOTICE_LAND))
    # link over 363..403, OK button over 543..603 right of the middle
    body += shield(250, 520, 0.95)
    body += star(110, 480, 16, BUTTER, 4) + star(390, 560, 13, LEMON, 4)
    body += circle(120, 570, 14, PINK, 4) + circle(400, 470, 12, LAVENDER, 4)
    body += soap_bubble(900 - 14, 500, 14)
    return svg(640, 960, g(body, SQUEEZE), bubble_defs())


def link(w, h):
    """A sky pill with the underlined words and a little "open" sign."""
    out = rect(26, 6, w - 52, h - 12, SKY, (h - 12) / 2, 4)
    out += path(f"M{f2(26 + h * 0.4)},{f2(h * 0.3)} L{f2(w * 0.3)},{f2(h * 0.3)}", "none", 4, WHITE)
    tw = text_width(LINK, 28)
    out += centred_text(w / 2 + 16, h / 2 + 10, LINK, 28, INK, extra='text-decoration="underline"')
    ix = w / 2 + 16 - tw / 2 - 24
    out += g(rect(-12, -8, 20, 20, WHITE, 5, 4) + path("M-2,2 L12,-12 M2,-12 L12,-12 L12,-2", "none", 4),
             f"translate({f2(ix)},{f2(h / 2)})")
    return out


def make():
    write("policy/modal_port.png", portrait_panel())
    write("policy/modal_land.png", landscape_panel())
    write("policy/link_port.png", svg(608, 60, link(608, 60)))
    # 576 x 90 in the picture, 864 x 60 on a landscape window
    write("policy/link_land.png", svg(576, 90, g(link(864, 60), SQUEEZE)))

