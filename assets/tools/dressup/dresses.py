"""Twelve toddler outfits, drawn over the dress-up baby's torso
(neck at y 497, torso x 270..440, waist y 600, in screen SVG coordinates).
The shoulders and puff sleeves reach up to y 488 so they hide the baby's own
vest sleeves."""
from kit import *

CX = 355  # middle of the torso
BODICE = ("M324,497 Q355,520 386,497 L428,494 Q441,498 441,516 L437,604 "
          "L273,604 L269,516 Q269,498 282,494 Z")


def skirt_d(hem=760, half=128, waist=598, dip=34):
    l, r = CX - half, CX + half
    return (f"M273,{waist} L437,{waist} C{CX + 107},{waist + 52} {r - 8},{hem - 45} {r},{hem} "
            f"Q{CX},{hem + dip} {l},{hem} C{l + 8},{hem - 45} {CX - 107},{waist + 52} 273,{waist} Z")


def hem_points(n, hem=760, half=128, dip=34):
    p0, p1, p2 = (CX - half, hem), (CX, hem + dip), (CX + half, hem)
    return [qpt(p0, p1, p2, i / (n - 1)) for i in range(n)]


def sleeves(fill):
    one = path("M290,494 C256,482 236,504 244,528 C250,544 272,544 288,532 Z", fill)
    return one + mirror(one, CX)


def collar(fill, cls="t"):
    one = path("M355,516 C343,539 308,539 303,517 C302,505 313,499 324,497 "
               "Q338,510 355,516 Z", fill, cls)
    return one + mirror(one, CX)


def bow(cx, cy, s, fill, knot=None):
    wing = path(f"M{cx},{cy} C{cx - 10 * s},{cy - 14 * s} {cx - 24 * s},{cy - 12 * s} "
                f"{cx - 24 * s},{cy} C{cx - 24 * s},{cy + 12 * s} {cx - 10 * s},{cy + 14 * s} "
                f"{cx},{cy} Z", fill, "t")
    return wing + mirror(wing, cx) + circle(cx, cy, 6 * s, knot or fill, "t")


def sash(fill, y=590):
    return rect(271, y, 168, 18, 6, fill, "t") + bow(CX, y + 9, 1.1, fill)


def ruffle(pts, depth, r, fill):
    """A frilled band: straight seam on top, scallops along pts below."""
    top = " L".join(f"{f(x)},{f(y - depth)}" for x, y in pts)
    bottom = " L".join(f"{f(x)},{f(y)}" for x, y in reversed(pts))
    shapes = [f'<path class="{{c}}" d="M{top} L{bottom} Z" fill="{fill}"/>']
    shapes += ['<circle class="{c}" cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), fill)
               for x, y in pts]
    return union(shapes)


def dress(fill, pattern=None, skirt=None, body_fill=None, extra_defs="",
          over="", under="", top=""):
    """Sleeves, skirt and bodice, with an optional pattern laid over them."""
    sk = skirt or skirt_d()
    bf = body_fill or fill
    out = under + sleeves(bf)
    out += path(sk, fill, "n")
    if pattern:
        out += path(sk, f"url(#{pattern})", "n")
    out += path(sk, "none") + path(BODICE, bf, "n")
    if pattern and not body_fill:
        out += path(BODICE, f"url(#{pattern})", "n")
    out += path(BODICE, "none")
    out += over + top
    return extra_defs, out


def dots(pid, color, size=40, r=6):
    h = size / 2
    return (f'<pattern id="{pid}" width="{size}" height="{size}" patternUnits="userSpaceOnUse">'
            f'<circle cx="{h / 2}" cy="{h / 2}" r="{r}" fill="{color}"/>'
            f'<circle cx="{h * 1.5}" cy="{h * 1.5}" r="{r}" fill="{color}"/></pattern>')


def tile(pid, size, body):
    return (f'<pattern id="{pid}" width="{size}" height="{size}" '
            f'patternUnits="userSpaceOnUse">{body}</pattern>')


def d1():  # pink party dress with white dots and a rose sash
    return dress(PINK, "p", extra_defs=dots("p", WHITE),
                 over=collar(WHITE) + sash(ROSE))


def d2():  # sailor dress
    stripes = "".join(band(f"M200,{y} L510,{y}", BLUE, 9) for y in (730, 752))
    clip = f'<clipPath id="k"><path d="{skirt_d()}"/></clipPath>'
    sc = path("M324,497 Q355,520 386,497 L418,497 L404,546 L355,530 L306,546 L292,497 Z",
              BLUE, "t")
    sc += band("M302,506 L312,534 M408,506 L398,534", WHITE, 5)
    tie = path("M355,532 L338,562 L355,554 L372,562 Z", ROSE, "t")
    return dress(WHITE, extra_defs=clip,
                 over=f'<g clip-path="url(#k)">{stripes}</g>' + path(skirt_d(), "none")
                 + sc + tie + circle(CX, 585, 5, BLUE, "n"))


def d3():  # mint dress with little yellow stars
    star = path(star_d(15, 15, 10, 4.6), BUTTER, "n") + path(star_d(45, 45, 10, 4.6), WHITE, "n")
    return dress(MINT, "p", extra_defs=tile("p", 60, star),
                 over=collar(WHITE) + path(star_d(CX, 560, 15, 7), BUTTER, "t"))


def d4():  # lavender dress with hearts and a white frill
    hearts = path(heart_d(15, 16, 8), ROSE, "n") + path(heart_d(45, 46, 8), WHITE, "n")
    frill = union(['<circle class="{c}" cx="%s" cy="%s" r="13" fill="#ffffff"/>' % (f(x), f(y + 9))
                   for x, y in hem_points(11)])
    return dress(LAVENDER, "p", extra_defs=tile("p", 60, hearts), under=frill,
                 over=collar(WHITE) + sash(PURPLE))


def d5():  # denim dungarees over a lemon t-shirt
    legs = path("M272,598 L438,598 L443,792 L363,792 L357,690 L353,690 L347,792 L267,792 Z", BLUE)
    cuffs = rect(265, 772, 84, 24, 8, SKY, "t") + rect(361, 772, 84, 24, 8, SKY, "t")
    bib = path("M300,548 L410,548 L412,606 L298,606 Z", BLUE, "t")
    straps = (strap(301, 556, 292, 497, 16, BLUE)
              + strap(409, 556, 418, 497, 16, BLUE))
    pocket = path("M330,566 L380,566 L380,590 Q355,600 330,590 Z", SKY, "t")
    buttons = circle(302, 556, 7, BUTTER, "t") + circle(408, 556, 7, BUTTER, "t")
    seam = path("M355,650 L355,690", "none", "t")
    shirt = sleeves(LEMON) + path(BODICE, LEMON)
    flower_ = flower(355, 578, 8, WHITE, BUTTER)
    return "", shirt + legs + seam + cuffs + bib + straps + pocket + flower_ + buttons


def d6():  # butter tiered dress with daisies
    dais = flower(15, 15, 6, WHITE, BUTTER, "n") + flower(45, 45, 6, WHITE, BUTTER, "n")
    tier = ruffle([(x, y - 64) for x, y in hem_points(11, half=120, dip=30)], 22, 13, LEMON)
    low = union(['<circle class="{c}" cx="%s" cy="%s" r="13" fill="%s"/>' % (f(x), f(y + 8), LEMON)
                 for x, y in hem_points(11)])
    defs = tile("p", 60, dais) + f'<clipPath id="k"><path d="{skirt_d()}"/></clipPath>'
    return dress(BUTTER, "p", extra_defs=defs, under=low,
                 over=f'<g clip-path="url(#k)">{tier}</g>' + path(skirt_d(), "none")
                 + collar(WHITE) + flower(CX, 560, 9, WHITE, ROSE))


def d7():  # ballet tutu
    def tulle(y, half, r, fill):
        pts = [qpt((CX - half, y), (CX, y + 26), (CX + half, y), i / 8) for i in range(9)]
        edge = " L".join(f"{f(x)},{f(yy)}" for x, yy in reversed(pts))
        shapes = [f'<path class="{{c}}" d="M276,598 L434,598 L{edge} Z" fill="{fill}"/>']
        shapes += ['<circle class="{c}" cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(yy), r, fill)
                   for x, yy in pts]
        return union(shapes)
    top = sleeves(ROSE) + path(BODICE, ROSE)
    lace = path("M300,562 Q355,586 410,562", "none", "t")
    return "", (top + tulle(714, 130, 17, PINK) + tulle(688, 110, 15, WHITE) + lace
                + rect(271, 590, 168, 16, 6, ROSE, "t") + flower(CX, 597, 9, PINK, BUTTER))


def d8():  # rainbow stripes
    bands = "".join(rect(200, 598 + i * 34, 310, 36, 0, c, "n")
                    for i, c in enumerate([ROSE, PEACH, LEMON, MINT, SKY, LAVENDER]))
    clip = f'<clipPath id="k"><path d="{skirt_d()}"/></clipPath>'
    return dress(WHITE, body_fill=WHITE, extra_defs=clip,
                 over=f'<g clip-path="url(#k)">{bands}</g>' + path(skirt_d(), "none")
                 + path(heart_d(CX, 556, 14), ROSE, "t") + rect(271, 590, 168, 16, 6, PURPLE, "t"))


def d9():  # cream dress with cherries
    def cherry(x, y):
        return (band(f"M{x - 6},{y} Q{x - 2},{y - 16} {x + 6},{y - 20} M{x + 7},{y + 1} Q{x + 6},{y - 12} {x + 6},{y - 20}",
                     TEAL, 2.5)
                + circle(x - 6, y + 3, 6, ROSE, "n") + circle(x + 7, y + 4, 6, ROSE, "n")
                + path(f"M{x + 6},{y - 20} q9,-7 15,0 q-8,6 -15,0 Z", MINT, "n"))
    defs = tile("p", 64, cherry(16, 22) + cherry(48, 54))
    return dress(CREAM, "p", extra_defs=defs,
                 over=collar(PINK) + sash(TEAL))


def d10():  # princess gown with a star sash
    sk = skirt_d(hem=800, half=130, dip=26)
    sparkle = "".join(path(star_d(x, y, 9, 3.5, 4), WHITE, "n")
                      for x, y in ((300, 660), (410, 690), (340, 740), (260, 760), (450, 770), (380, 640)))
    flounce = union(['<circle class="{c}" cx="%s" cy="%s" r="13" fill="%s"/>' % (f(x), f(y + 8), PINK)
                     for x, y in hem_points(12, hem=800, half=130, dip=26)])
    return dress(PURPLE, skirt=sk, body_fill=LAVENDER, under=flounce,
                 over=sparkle + rect(271, 588, 168, 18, 6, BUTTER, "t")
                 + path(star_d(CX, 597, 17, 8), BUTTER, "t")
                 + path("M324,497 Q355,520 386,497 Q355,544 324,497 Z", WHITE, "t"))


def d11():  # sky dress with clouds and a rainbow
    cloud = (circle(20, 24, 8, WHITE, "n") + circle(31, 20, 10, WHITE, "n")
             + circle(42, 25, 7, WHITE, "n") + rect(14, 24, 34, 9, 4.5, WHITE, "n"))
    bow_ = "".join(band(f"M{CX - r},705 A{r},{r} 0 0 1 {CX + r},705", c, 9)
                   for r, c in ((44, ROSE), (35, BUTTER), (26, MINT), (17, BLUE)))
    puffs = circle(CX - 46, 707, 12, WHITE, "t") + circle(CX + 46, 707, 12, WHITE, "t")
    return dress(SKY, "p", extra_defs=tile("p", 64, cloud),
                 over=collar(WHITE) + bow_ + puffs + sash(BLUE))


def d12():  # gingham pinafore over a white blouse
    g = (rect(0, 0, 24, 24, 0, SKY, "n") + rect(0, 0, 12, 24, 0, BLUE, "n", ' fill-opacity=".45"')
         + rect(0, 0, 24, 12, 0, BLUE, "n", ' fill-opacity=".45"'))
    defs = tile("p", 24, g)
    blouse = sleeves(WHITE) + path(BODICE, WHITE)
    pin = "M298,548 L412,548 L437,604 L273,604 Z"
    sk = skirt_d()
    straps = (strap(304, 556, 296, 497, 14, BLUE)
              + strap(406, 556, 414, 497, 14, BLUE))
    apron = path("M322,650 L388,650 L392,700 Q355,714 318,700 Z", WHITE, "t")
    return defs, (blouse + collar(WHITE) + straps + path(sk, SKY) + path(sk, "url(#p)", "n")
                  + path(pin, SKY) + path(pin, "url(#p)", "n")
                  + path(pin, "none") + path(sk, "none") + apron
                  + path(heart_d(355, 676, 10), ROSE, "t") + rect(273, 594, 164, 14, 6, BLUE, "t"))


ITEMS = [d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12]
