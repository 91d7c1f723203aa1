"""Title art with playful bubbly letters: the game's name and the selection heading."""

from common import (ADVANCE, BLUE, BUTTER, INK, LAVENDER, LEMON, MINT, PINK, PURPLE, ROSE, SKY,
                    TEAL, WHITE, bubble_defs, f2, path, rect, soap_bubble, sparkle, star, svg,
                    text, write)

def word_width(word, size, squeeze=1.0):
    return sum(ADVANCE[c] for c in word) * size * squeeze


def bubbly_word(cx, baseline, word, size, colours, squeeze=0.94, tilt=6, bounce=5, outline=12):
    """Letters placed one by one, each tipped and bobbing a little, with a chunky outline,
    a plum shadow below and a shine on top."""
    x = cx - word_width(word, size, squeeze) / 2
    shadow, body, shine = "", "", ""
    k = 0
    for c in word:
        adv = ADVANCE[c] * size * squeeze
        if c != " ":
            lx = x + adv / 2
            ly = baseline + (bounce if k % 2 else -bounce)
            rot = tilt if k % 2 else -tilt
            col = colours[k % len(colours)]
            tr = f'transform="rotate({rot} {f2(lx)} {f2(ly - size * 0.35)})"'
            shadow += text(lx, ly + size * 0.07, c, size, INK, outline, INK, extra=tr)
            body += text(lx, ly, c, size, col, outline, INK, extra=tr)
            shine += (f'<ellipse cx="{f2(lx - size * 0.14)}" cy="{f2(ly - size * 0.56)}" '
                      f'rx="{f2(size * 0.07)}" ry="{f2(size * 0.04)}" fill="{WHITE}" opacity="0.9" '
                      f'transform="rotate({rot - 30} {f2(lx - size * 0.14)} {f2(ly - size * 0.56)})"/>')
            k += 1
        x += adv
    return shadow + body + shine


def game_title():
    out = ""
    out += soap_bubble(30, 50, 16) + soap_bubble(270, 36, 13) + soap_bubble(284, 150, 10)
    out += soap_bubble(14, 140, 8) + soap_bubble(248, 8 + 6, 6)
    out += bubbly_word(150, 138, "Sudsy", 92, [ROSE, BLUE, BUTTER, TEAL, PURPLE], 0.9, 6, 6, 14)
    # "Baby Spa" on a little pill ribbon
    out += path("M46,196 L22,190 L34,212 L22,234 L56,228 Z", PINK, 5)
    out += path("M254,196 L278,190 L266,212 L278,234 L244,228 Z", PINK, 5)
    out += rect(46, 182, 208, 56, ROSE, 28, 6)
    out += path("M70,194 L128,194", "none", 5, WHITE, 'opacity="0.8"')
    out += text(150, 222, "Baby Spa", 34, WHITE, 8, INK)
    out += star(26, 184, 11, BUTTER, 4) + star(276, 246, 9, LEMON, 4)
    out += sparkle(290, 92, 10, WHITE, 3) + sparkle(10, 96, 8, WHITE, 3)
    return svg(300, 260, out, bubble_defs())


def selection_title():
    out = bubbly_word(230, 80, "Choose a Baby", 50,
                      [ROSE, BUTTER, TEAL, BLUE, PURPLE, PINK, MINT, LEMON, SKY, LAVENDER],
                      0.97, 5, 4, 11)
    out += sparkle(12, 30, 10, WHITE, 3) + sparkle(450, 96, 9, WHITE, 3)
    out += star(448, 24, 10, BUTTER, 4)
    return svg(460, 120, out)


def make():
    write("MainMenu/text.png", game_title())
    write("Selection/text.png", selection_title())

