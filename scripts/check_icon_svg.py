#!/usr/bin/env python3
"""Checks that packaging/roperumble.svg is the icon the program paints.

Usage: check_icon_svg.py PROGRAM SVG

The scalable icon is written by hand from the painter's shapes; this renders both at 128 px
(the painter through `PROGRAM icon`, the SVG through rsvg-convert) and fails when they differ
by more than anti-aliasing does, so a change to one without the other is caught. Exit 77 (a
skip) where rsvg-convert is missing.
"""
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

SIZE = 128


def read_png(path):
    """RGBA bytes of an 8-bit RGB or RGBA PNG, every row filter undone."""
    data = Path(path).read_bytes()
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                sys.exit(f"{path}: only 8-bit RGB or RGBA is read here")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    bpp = 4 if kind == 6 else 3
    stride = width * bpp
    out, prev, at = bytearray(), bytearray(stride), 0
    for _ in range(height):
        kind_of_filter, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + a) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + b) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(width):
            px = line[x * bpp:x * bpp + bpp]
            out += px if bpp == 4 else px + b"\xff"
        prev = line
    return width, height, out


def main():
    program, svg = sys.argv[1], sys.argv[2]
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        print("rsvg-convert is not installed (librsvg2-bin): nothing checked")
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        painted, drawn = Path(tmp) / "painted.png", Path(tmp) / "svg.png"
        subprocess.run([program, "icon", "--size", str(SIZE), "--out", str(painted)], check=True)
        subprocess.run([rsvg, "-w", str(SIZE), "-h", str(SIZE), svg, "-o", str(drawn)], check=True)
        a, b = read_png(painted), read_png(drawn)
    if a[:2] != b[:2]:
        print(f"sizes differ: painted {a[:2]}, svg {b[:2]}")
        return 1
    worst = [max(abs(a[2][i + k] - b[2][i + k]) for k in range(4)) for i in range(0, len(a[2]), 4)]
    mean = sum(worst) / len(worst)
    off = sum(1 for d in worst if d > 64)
    print(f"painted icon against the svg at {SIZE} px: mean difference {mean:.2f} of 255, "
          f"{off} of {len(worst)} pixels off by more than 64")
    # Edges anti-aliased two ways differ by a little along every outline; a moved, resized or
    # recoloured shape differs by far more.
    return 0 if mean < 2.0 and off <= len(worst) // 200 else 1


if __name__ == "__main__":
    sys.exit(main())
