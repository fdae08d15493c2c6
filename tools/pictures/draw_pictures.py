#!/usr/bin/env python3
"""Draws the game's pictures (icons, stop sign, background tile) as XPM files.

Usage: draw_pictures.py <out dir> [name ...]   (no names: all pictures)

Shapes are signed distance functions (negative inside), so every shape gets a
crisp dark outline of a chosen width at its edge, cartoon style.  Each pixel is
sampled at its centre and takes the colour of the last layer covering it; the
result uses the sixteen palette colours only.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
from icons import ICONS  # noqa: E402
from scenes import background, stop_sign  # noqa: E402


def pictures():
    table = {}
    for k, draw in enumerate(ICONS, start=1):
        table["wuppi%d" % k] = draw
    table["stop"] = stop_sign
    table["hgb24"] = background
    return table


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    table = pictures()
    for name in sys.argv[2:] or table:
        table[name]().write(os.path.join(out, name + ".xpm"), name)


if __name__ == "__main__":
    main()
