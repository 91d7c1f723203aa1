"""Twelve pairs of little shoes for the dress-up baby's feet
(feet centred at x 310 and x 396, y 835..905, in screen SVG coordinates)."""
from kit import *

FEET = ((310, -1), (396, 1))


def upper_d(cx, top=842):
    return (f"M{cx - 41},{894} C{cx - 45},{top + 22} {cx - 30},{top} {cx},{top} "
            f"C{cx + 30},{top} {cx + 45},{top + 22} {cx + 41},{894} Z")


def boot_d(cx, top=838):
    return (f"M{cx - 41},894 C{cx - 43},880 {cx - 38},866 {cx - 36},{top} "
            f"L{cx + 36},{top} C{cx + 38},866 {cx + 43},880 {cx + 41},894 Z")


def toe_d(cx):
    return (f"M{cx - 40},892 C{cx - 41},874 {cx - 24},866 {cx},866 "
            f"C{cx + 24},866 {cx + 41},874 {cx + 40},892 Z")


def pair(colour, sole=WHITE, toe=None, deco=None, shape=upper_d, defs="", fill=None):
    out = ""
    for cx, side in FEET:
        one = path(shape(cx), colour, "n")
        if fill:
            one += path(shape(cx), fill, "n")
        one += path(shape(cx), "none")
        if toe:
            one += path(toe_d(cx), toe, "t")
        if deco:
            one += deco(cx, side)
        one += rect(cx - 45, 886, 90, 15, 7.5, sole, "t")
        out += group(one, f"rotate({side * 4} {cx} 894)")
    return defs, out


def s1():  # rose Mary-Janes with a button strap
    def deco(cx, side):
        return (path(f"M{cx - 26},856 Q{cx},866 {cx + 26},856", "none", "t")
                + path(f"M{cx - 30},858 Q{cx},872 {cx + 30},858 L{cx + 31},868 Q{cx},882 {cx - 31},868 Z",
                       "#f2728f", "t")
                + circle(cx + side * 20, 866, 5, WHITE, "t"))
    return pair(ROSE, deco=deco)


def s2():  # blue trainers
    def deco(cx, side):
        laces = "".join(path(f"M{cx - 12},{y} L{cx + 12},{y + 6} M{cx + 12},{y} L{cx - 12},{y + 6}", "none", "t")
                        for y in (848, 858))
        return path(f"M{cx - 18},846 Q{cx},840 {cx + 18},846 L{cx + 14},868 L{cx - 14},868 Z", SKY, "t") + laces
    return pair(BLUE, toe=WHITE, deco=deco)


def s3():  # yellow wellies
    def deco(cx, side):
        return (band(f"M{cx - 26},{852} L{cx - 28},876", WHITE, 6)
                + path(heart_d(cx + 8, 866, 9), ROSE, "t")
                + rect(cx - 38, 836, 76, 10, 5, "#ffc94a", "t"))
    return pair(BUTTER, sole="#ffc94a", shape=boot_d, deco=deco)


def s4():  # lavender ballet flats with bows
    def deco(cx, side):
        wing = path(f"M{cx},856 L{cx - 15},848 L{cx - 15},864 Z", PURPLE, "t")
        return (path(f"M{cx - 30},852 Q{cx},864 {cx + 30},852", "none", "t")
                + wing + mirror(wing, cx) + circle(cx, 856, 4.5, PURPLE, "t"))
    return pair(LAVENDER, sole=PURPLE, deco=deco)


def s5():  # bunny slippers
    def deco(cx, side):
        ear = ellipse(cx - 13, 846, 8, 15, WHITE, "t", f' transform="rotate(-18 {cx - 13} 852)"')
        inner = ellipse(cx - 13, 848, 3.5, 9, PINK, "n", f' transform="rotate(-18 {cx - 13} 852)"')
        return (ear + inner + mirror(ear + inner, cx)
                + circle(cx - 11, 868, 4, INK, "n") + circle(cx + 11, 868, 4, INK, "n")
                + ellipse(cx, 876, 5, 3.5, ROSE, "n")
                + circle(cx - 22, 877, 4.5, PINK, "n") + circle(cx + 22, 877, 4.5, PINK, "n"))
    return pair(WHITE, sole=PINK, deco=deco)


def s6():  # teal trainers with white straps
    def deco(cx, side):
        return (rect(cx - 32, 850, 64, 9, 4.5, WHITE, "t") + rect(cx - 36, 864, 72, 9, 4.5, WHITE, "t")
                + path(star_d(cx, 882, 7, 3), BUTTER, "t"))
    return pair(TEAL, toe=MINT, deco=deco)


def s7():  # white shoes with little hearts
    defs = ('<pattern id="p" width="22" height="22" patternUnits="userSpaceOnUse">'
            + path(heart_d(6, 6, 4), ROSE, "n") + path(heart_d(17, 17, 4), ROSE, "n") + "</pattern>")
    def deco(cx, side):
        return path(f"M{cx - 24},852 Q{cx},862 {cx + 24},852", "none", "t")
    return pair(WHITE, sole=ROSE, deco=deco, defs=defs, fill="url(#p)")


def s8():  # lemon shoes with a daisy
    def deco(cx, side):
        return (path(f"M{cx - 24},853 Q{cx},862 {cx + 24},853", "none", "t")
                + flower(cx, 874, 7.5, WHITE, BUTTER))
    return pair(LEMON, sole=BUTTER, deco=deco)


def s9():  # snow boots with a fluffy cuff
    def deco(cx, side):
        fluff = union(['<circle class="{c}" cx="%s" cy="843" r="8" fill="%s"/>' % (f(cx - 32 + 16 * i), CREAM)
                       for i in range(5)])
        return fluff + circle(cx, 872, 5, CREAM, "t")
    return pair(WOOD, sole="#c99a74", shape=boot_d, deco=deco)


def s10():  # peach shoes with white dots and a rose strap
    defs = ('<pattern id="p" width="20" height="20" patternUnits="userSpaceOnUse">'
            f'<circle cx="5" cy="5" r="3" fill="{WHITE}"/><circle cx="15" cy="15" r="3" fill="{WHITE}"/></pattern>')
    def deco(cx, side):
        return (strap(cx - 30, 860, cx + 30, 860, 10, ROSE)
                + circle(cx - side * 22, 860, 4.5, BUTTER, "t"))
    return pair(PEACH, sole=ROSE, deco=deco, defs=defs, fill="url(#p)")


def s11():  # frog wellies
    def deco(cx, side):
        eyes = ""
        for dx in (-16, 16):
            eyes += circle(cx + dx, 842, 10, MINT, "t") + circle(cx + dx, 842, 5.5, WHITE, "n") + circle(cx + dx, 843, 3, INK, "n")
        return (eyes + path(f"M{cx - 14},870 Q{cx},880 {cx + 14},870", "none", "t")
                + circle(cx - 24, 870, 4, PINK, "n") + circle(cx + 24, 870, 4, PINK, "n"))
    return pair(MINT, sole=TEAL, shape=lambda cx: boot_d(cx, 846), deco=deco)


def s12():  # sparkly pink party shoes
    def deco(cx, side):
        sparks = "".join(path(star_d(cx + dx, y, 5, 2, 4), WHITE, "n") for dx, y in ((-24, 872), (22, 878), (-8, 884)))
        return (sparks + path(f"M{cx - 26},852 Q{cx},862 {cx + 26},852", "none", "t")
                + path(star_d(cx, 866, 11, 5), BUTTER, "t"))
    return pair(PINK, sole=ROSE, deco=deco)


ITEMS = [s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12]
