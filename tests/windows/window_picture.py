#!/usr/bin/python3
"""Compares a window's picture (an xwd dump) with a 640x480 surface of palette indices (a .raw the
headless host wrote), shown twice as large, as the game's window at 1280x960 shows it.

  window_picture.py WINDOW.xwd SURFACE.raw [--ignore X,Y]...

--ignore leaves out one surface pixel (where the pointer's tip is drawn). Prints the differing
pixels' count and the first few; exits 1 when any differs."""
import struct
import sys

PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
WIDTH, HEIGHT, SCALE = 640, 480, 2


def read_xwd(path):
    """The dump's pixels as 0xRRGGBB, row by row, with its width and height."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel != 32:
        sys.exit(f"window_picture: {bits_per_pixel} bits a pixel, 32 expected")
    start = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rows.append([p & 0xFFFFFF for p in struct.unpack(f"{order}{width}I", line)])
    return width, height, rows


def main():
    args = sys.argv[1:]
    ignored = set()
    while "--ignore" in args:
        i = args.index("--ignore")
        x, y = args[i + 1].split(",")
        ignored.add((int(x), int(y)))
        del args[i:i + 2]
    width, height, rows = read_xwd(args[0])
    surface = open(args[1], "rb").read()
    if (width, height) != (WIDTH * SCALE, HEIGHT * SCALE) or len(surface) != WIDTH * HEIGHT:
        print(f"window {width}x{height}, surface of {len(surface)} pixels: not the 2x picture expected")
        return 1
    wrong = []
    for y in range(HEIGHT * SCALE):
        for x in range(WIDTH * SCALE):
            sx, sy = x // SCALE, y // SCALE
            if (sx, sy) in ignored:
                continue
            want = PALETTE[surface[sy * WIDTH + sx]]
            if rows[y][x] != want:
                wrong.append((x, y, rows[y][x], want))
    if wrong:
        print(f"{len(wrong)} window pixels differ, first:",
              " ".join(f"({x},{y}) {got:06x} not {want:06x}" for x, y, got, want in wrong[:8]))
        return 1
    print(f"all {WIDTH * SCALE * HEIGHT * SCALE - 4 * len(ignored)} compared pixels equal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
