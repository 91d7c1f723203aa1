#!/usr/bin/env python3
"""Writes the SVG sources of the screen art: backgrounds, buttons, bath and face-spa tools, the
privacy notice, the photo screen, the promotion tiles, the loading cover and the star burst.

    python3 assets/tools/scene_art/make.py [group ...]

With no group every picture is written again. LIST_ART=1 prints the names written.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bath_bg  # noqa: E402
import buttons  # noqa: E402
import common  # noqa: E402
import extras  # noqa: E402
import menus  # noqa: E402
import policy  # noqa: E402
import promo  # noqa: E402
import showers  # noqa: E402
import titles  # noqa: E402
import tools  # noqa: E402

GROUPS = {
    "buttons": buttons, "bath_bg": bath_bg, "showers": showers, "tools": tools, "menus": menus,
    "titles": titles, "policy": policy, "extras": extras, "promo": promo,
}

if __name__ == "__main__":
    for name in sys.argv[1:] or list(GROUPS):
        GROUPS[name].make()
    if os.environ.get("LIST_ART"):
        print("\n".join(common.WRITTEN))
