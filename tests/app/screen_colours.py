#!/usr/bin/env python3
"""Checks a screenshot of the app (an xwd dump of the X screen) loosely: the sidebar
column must show mostly the sidebar surface colour and the content area mostly the
page background of the given theme, which proves the page itself rendered (not just
the view's colour) and, for the light theme, that the stored setting reached it.

    screen_colours.py SCREEN.xwd dark|light [--png OUT.png]

Exits 0 when both regions match, 1 otherwise, and prints the measured shares.
"""
import struct
import sys
import zlib

THEMES = {  # (sidebar surface, page background)
    "dark": ((0x10, 0x16, 0x1C), (0x09, 0x0D, 0x11)),
    "light": ((0xFF, 0xFF, 0xFF), (0xF7, 0xF9, 0xFB)),
}
SIDEBAR_WIDTH = 220
TOLERANCE = 8
MIN_SHARE = 0.6


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32 or depth < 24:
        raise SystemExit(f"unsupported xwd: format {pixmap_format}, {bits_per_pixel} bpp, depth {depth}")
    offset = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(m) for m in (red_mask, green_mask, blue_mask)]

    def pixel(x, y):
        (v,) = struct.unpack_from(order + "I", data, offset + y * bytes_per_line + x * 4)
        return tuple((v >> s) & 0xFF for s in shifts)

    return width, height, pixel


def share(pixel, xs, ys, colour):
    hits = total = 0
    for y in ys:
        for x in xs:
            total += 1
            if all(abs(a - b) <= TOLERANCE for a, b in zip(pixel(x, y), colour)):
                hits += 1
    return hits / total if total else 0.0


def write_png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    width, height, pixel = read_xwd(argv[1])
    sidebar_colour, page_colour = THEMES[argv[2]]
    if "--png" in argv:
        write_png(argv[argv.index("--png") + 1], width, height, pixel)
    ys = range(0, min(height, 820), 8)
    sidebar = share(pixel, range(0, SIDEBAR_WIDTH, 8), ys, sidebar_colour)
    content = share(pixel, range(SIDEBAR_WIDTH + 8, min(width, 1280), 8), ys, page_colour)
    print(f"{argv[2]}: sidebar colour share {sidebar:.2f}, page background share {content:.2f}")
    return 0 if sidebar >= MIN_SHARE and content >= MIN_SHARE else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
