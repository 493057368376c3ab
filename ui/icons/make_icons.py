#!/usr/bin/env python3
"""Draws the program's icon (a page under a magnifying glass) at 16, 32 and 48 pixels.

Writes velquist-16.png, velquist-32.png, velquist-48.png (RGBA) and velquist.ico holding all
three. Standard library only; the outputs are committed, so this runs only when the art changes.
"""
import math
import struct
import zlib
from pathlib import Path

SUBSAMPLES = 6  # per axis; smooth edges at small sizes


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in < (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def capsule(ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width
    return inside


def hex_colour(text, alpha=1.0):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5)) + (alpha,)


# Bottom to top; coordinates are fractions of the icon's side.
LAYERS = [
    (rounded_rect(0.10, 0.04, 0.70, 0.86, 0.09), hex_colour("#4A5A6E")),
    (rounded_rect(0.14, 0.08, 0.66, 0.82, 0.06), hex_colour("#F7F9FC")),
    (rounded_rect(0.22, 0.20, 0.58, 0.26, 0.03), hex_colour("#A3B1C2")),
    (rounded_rect(0.22, 0.33, 0.50, 0.39, 0.03), hex_colour("#A3B1C2")),
    (rounded_rect(0.22, 0.46, 0.42, 0.52, 0.03), hex_colour("#A3B1C2")),
    (capsule(0.74, 0.74, 0.92, 0.92, 0.075), hex_colour("#2B3440")),
    (circle(0.60, 0.58, 0.21), hex_colour("#CDEFF2", 0.88)),
    (ring(0.60, 0.58, 0.25, 0.18), hex_colour("#0E8A93")),
]


def render(size):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    x = (px + (sx + 0.5) / SUBSAMPLES) / size
                    y = (py + (sy + 0.5) / SUBSAMPLES) / size
                    cr = cg = cb = ca = 0.0  # premultiplied, composited bottom to top
                    for inside, (lr, lg, lb, la) in LAYERS:
                        if inside(x, y):
                            cr = lr * la + cr * (1 - la)
                            cg = lg * la + cg * (1 - la)
                            cb = lb * la + cb * (1 - la)
                            ca = la + ca * (1 - la)
                    r, g, b, a = r + cr, g + cg, b + cb, a + ca
            n = SUBSAMPLES * SUBSAMPLES
            r, g, b, a = r / n, g / n, b / n, a / n
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes(round(max(0.0, min(1.0, v)) * 255) for v in (r, g, b, a))
        rows.append(bytes(row))
    return rows


def png_bytes(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def ico_bytes(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, payload = b"", b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset + len(payload))
        payload += data
    return header + entries + payload


def main():
    here = Path(__file__).resolve().parent
    images = []
    for size in (16, 32, 48):
        data = png_bytes(size, render(size))
        (here / f"velquist-{size}.png").write_bytes(data)
        images.append((size, data))
    (here / "velquist.ico").write_bytes(ico_bytes(images))


if __name__ == "__main__":
    main()
