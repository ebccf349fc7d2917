#!/usr/bin/env python3
"""Draws the window icons (the brand mark: three training blocks under a rising line)
as 128x128 and 256x256 PNGs with the standard library only. Run again after a change:
    python3 app/icons/draw_icons.py app/icons
"""
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (0x17, 0x20, 0x2A)
BLOCKS = [  # x, y, width, height in a 32-unit square, colour
    (6.0, 18.0, 4.5, 8.0, (0x2E, 0x9E, 0x76)),
    (13.75, 13.0, 4.5, 13.0, (0xE0, 0x7A, 0x3F)),
    (21.5, 21.0, 4.5, 5.0, (0xD4, 0xB2, 0x3A)),
]
LINE = [(6.0, 12.5), (14.0, 7.5), (19.0, 10.0), (26.0, 6.0)]
LINE_COLOUR = (0x4F, 0xB3, 0xFF)
SAMPLES = 4  # supersampling per axis


def inside_round_rect(x, y, rx, ry, w, h, r):
    if not (rx <= x <= rx + w and ry <= y <= ry + h):
        return False
    cx = min(max(x, rx + r), rx + w - r)
    cy = min(max(y, ry + r), ry + h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def near_line(x, y, half_width):
    for (ax, ay), (bx, by) in zip(LINE, LINE[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        if (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2:
            return True
    return False


def colour_at(x, y):
    """RGBA of the mark at (x, y) in 32-unit coordinates."""
    if not inside_round_rect(x, y, 0, 0, 32, 32, 7):
        return (0, 0, 0, 0)
    if near_line(x, y, 1.1):
        return (*LINE_COLOUR, 255)
    for bx, by, bw, bh, c in BLOCKS:
        if inside_round_rect(x, y, bx, by, bw, bh, 1.5):
            return (*c, 255)
    return (*BACKGROUND, 255)


def render(size):
    rows = []
    scale = 32.0 / size
    for py in range(size):
        row = bytearray([0])  # filter type None
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = colour_at((px + (sx + 0.5) / SAMPLES) * scale, (py + (sy + 0.5) / SAMPLES) * scale)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if acc[3]:
                row += bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    (out / "tarvolen-128.png").write_bytes(render(128))
    (out / "tarvolen-128@2x.png").write_bytes(render(256))
