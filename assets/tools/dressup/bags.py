"""Three little handbags hanging from the dress-up baby's hand (the right hand
is near (465, 560) in screen SVG coordinates). They hang a little to the right of
the hand because the dress, drawn above them, covers everything left of x 442."""
from kit import *

BX = 478  # middle of the bag


def handle(colour):
    d = f"M{BX - 24},602 C{BX - 28},534 {BX + 28},534 {BX + 24},602"
    return band(d, INK, 15) + band(d, colour, 8)


def b1():  # rose purse with a heart clasp
    body = path(f"M{BX - 32},596 L{BX + 32},596 Q{BX + 46},628 {BX + 28},628 "
                f"L{BX - 28},628 Q{BX - 46},628 {BX - 32},596 Z", ROSE)
    flap = path(f"M{BX - 32},596 L{BX + 32},596 Q{BX + 24},614 {BX},616 Q{BX - 24},614 {BX - 32},596 Z",
                PINK, "t")
    return "", handle(ROSE) + body + flap + path(heart_d(BX, 612, 8), BUTTER, "t")


def b2():  # lemon tote with a daisy
    body = path(f"M{BX - 36},594 L{BX + 36},594 L{BX + 31},628 L{BX - 31},628 Z", LEMON)
    return "", (handle(BUTTER) + body + rect(BX - 38, 589, 76, 10, 4, BUTTER, "t")
                + flower(BX, 612, 8, WHITE, ROSE))


def b3():  # round lavender bag with a star
    return "", (handle(PURPLE) + circle(BX, 606, 25, LAVENDER)
                + path(f"M{BX - 23},598 Q{BX},586 {BX + 23},598", "none", "t")
                + path(star_d(BX, 612, 12, 5.5), BUTTER, "t"))


ITEMS = [b1, b2, b3]
