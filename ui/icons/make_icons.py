#!/usr/bin/env python3
"""Draws the program's icon (a page under a magnifying glass) from one description of its shapes.

Writes velquist-N.png (RGBA) for every size in SIZES, velquist.svg (the same shapes, scalable) and
velquist.ico holding the sizes in ICO_SIZES: 32-bit bitmaps with alpha up to 64 pixels, and the
256-pixel image as PNG, as Windows stores its large icons. Standard library only; the outputs are
committed, so this runs only when the art changes.
"""
import struct
import zlib
from pathlib import Path

SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
SUBSAMPLES = 6  # per axis; smooth edges at small sizes
SVG_SIDE = 256  # the SVG's own units, so that its numbers read as pixels of the largest PNG


def hex_colour(text, alpha=1.0):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5)) + (alpha,)


# Bottom to top: (shape, parameters, colour, opacity); coordinates are fractions of the side.
#   rounded_rect x0 y0 x1 y1 radius | circle cx cy r | ring cx cy outer inner | capsule ax ay bx by half_width
LAYERS = [
    ("rounded_rect", (0.10, 0.04, 0.70, 0.86, 0.09), "#4A5A6E", 1.0),
    ("rounded_rect", (0.14, 0.08, 0.66, 0.82, 0.06), "#F7F9FC", 1.0),
    ("rounded_rect", (0.22, 0.20, 0.58, 0.26, 0.03), "#A3B1C2", 1.0),
    ("rounded_rect", (0.22, 0.33, 0.50, 0.39, 0.03), "#A3B1C2", 1.0),
    ("rounded_rect", (0.22, 0.46, 0.42, 0.52, 0.03), "#A3B1C2", 1.0),
    ("capsule", (0.74, 0.74, 0.92, 0.92, 0.075), "#2B3440", 1.0),
    ("circle", (0.60, 0.58, 0.21), "#CDEFF2", 0.88),
    ("ring", (0.60, 0.58, 0.25, 0.18), "#0E8A93", 1.0),
]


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


INSIDE_TESTS = {"rounded_rect": rounded_rect, "circle": circle, "ring": ring, "capsule": capsule}


def render(size):
    """Rows of straight (not premultiplied) RGBA bytes, top to bottom."""
    layers = [(INSIDE_TESTS[shape](*parameters), hex_colour(colour, opacity))
              for shape, parameters, colour, opacity in LAYERS]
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
                    for inside, (lr, lg, lb, la) in layers:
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


def svg_text():
    def number(fraction):
        return f"{fraction * SVG_SIDE:g}"

    def element(shape, parameters, colour, opacity):
        paint = f'fill="{colour}"' + (f' fill-opacity="{opacity:g}"' if opacity < 1 else "")
        if shape == "rounded_rect":
            x0, y0, x1, y1, r = parameters
            return (f'<rect x="{number(x0)}" y="{number(y0)}" width="{number(x1 - x0)}" '
                    f'height="{number(y1 - y0)}" rx="{number(r)}" {paint}/>')
        if shape == "circle":
            cx, cy, r = parameters
            return f'<circle cx="{number(cx)}" cy="{number(cy)}" r="{number(r)}" {paint}/>'
        if shape == "ring":
            cx, cy, outer, inner = parameters
            return (f'<circle cx="{number(cx)}" cy="{number(cy)}" r="{number((outer + inner) / 2)}" '
                    f'fill="none" stroke="{colour}" stroke-width="{number(outer - inner)}"/>')
        ax, ay, bx, by, half_width = parameters
        return (f'<line x1="{number(ax)}" y1="{number(ay)}" x2="{number(bx)}" y2="{number(by)}" '
                f'stroke="{colour}" stroke-width="{number(2 * half_width)}" stroke-linecap="round"/>')

    body = "\n".join("  " + element(*layer) for layer in LAYERS)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SVG_SIDE}" height="{SVG_SIDE}" '
            f'viewBox="0 0 {SVG_SIDE} {SVG_SIDE}">\n{body}\n</svg>\n')


def png_bytes(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def icon_bitmap_bytes(size, rows):
    """An ICO image as a bitmap: header, BGRA rows bottom to top, then the 1-bit mask that systems
    without alpha use (set where the picture is fully transparent)."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = b"".join(bytes(row[i + c] for i in range(0, len(row), 4) for c in (2, 1, 0, 3))
                       for row in reversed(rows))
    mask_stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            if row[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colours + mask


def ico_bytes(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, payload = b"", b""
    for size, data in images:
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset + len(payload))
        payload += data
    return header + entries + payload


def main():
    here = Path(__file__).resolve().parent
    ico_images = []
    for size in SIZES:
        rows = render(size)
        png = png_bytes(size, rows)
        (here / f"velquist-{size}.png").write_bytes(png)
        if size in ICO_SIZES:
            ico_images.append((size, png if size == 256 else icon_bitmap_bytes(size, rows)))
    (here / "velquist.svg").write_text(svg_text())
    (here / "velquist.ico").write_bytes(ico_bytes(ico_images))


if __name__ == "__main__":
    main()
