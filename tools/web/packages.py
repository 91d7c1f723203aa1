#!/usr/bin/env python3
"""Which package each resource goes in, for build-site.sh: `packages.py RESOURCES RESOURCES_HD`
prints `PACKAGE FILE` lines (FILE relative to the resource folders); `packages.py --screens` prints
the later screens and their packages in play order, as JSON for the page.

start: the dialogs' font, notice and words; first: the privacy notice's pictures
(first-screen.txt); later: what has no 2x twin (the sounds); then a package per later screen
(screens.txt). A picture that no screen takes is an error: a new picture must be given its screen."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def lines(name):
    with open(os.path.join(HERE, name)) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def screens():
    """[(screen, package, [files and folders/])] in play order."""
    out = []
    for line in lines("screens.txt"):
        head, _, entries = line.partition(":")
        screen, package = head.split()
        out.append((screen, package, entries.split()))
    return out


def package_of(name, first, table):
    """The package of one picture: the screen whose entry names it most closely."""
    if name in first:
        return "first"
    best, best_len = None, -1
    for _, package, entries in table:
        for entry in entries:
            hit = name == entry or (entry.endswith("/") and name.startswith(entry))
            if hit and len(entry) > best_len:
                best, best_len = package, len(entry)
    return best


def files(folder):
    found = []
    for top, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(top, n), folder) for n in names]
    return sorted(found)


def main():
    if sys.argv[1:] == ["--screens"]:
        print(json.dumps([[screen, package] for screen, package, _ in screens()]))
        return 0
    resources, resources_hd = sys.argv[1], sys.argv[2]
    first, table = set(lines("first-screen.txt")), screens()
    lost = []
    for name in files(resources):
        if name.startswith(("host/", "locale/")):
            package = "start"
        elif not os.path.exists(os.path.join(resources_hd, name)):
            package = "later"
        else:
            package = package_of(name, first, table)
        if package is None:
            lost.append(name)
        else:
            print(package, name)
    if lost:
        print("web: no screen in tools/web/screens.txt draws %s" % ", ".join(lost), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
