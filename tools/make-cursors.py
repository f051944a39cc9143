#!/usr/bin/env python3
"""Draws the program's cursors (hand, hourglass, arrow, move) and writes them as .cur files into
resources/cursors/: a 32-bit variant with a soft shadow for true-colour screens and a 16-colour one for the rest.
Standard library only."""
import os
import struct
import sys

SIZE = 32

# Shapes as polygons in a 32 x 32 grid (x right, y down); each cursor lists (polygon, fill colour) layers.
ARROW = [(1, 1), (1, 22), (6, 17), (10, 26), (13, 25), (9, 16), (16, 16)]
HAND = [(11, 1), (14, 1), (15, 3), (15, 10), (18, 9), (21, 10), (24, 11), (26, 12), (27, 14), (27, 21),
        (25, 26), (24, 30), (12, 30), (11, 27), (5, 20), (4, 17), (6, 15), (10, 18), (10, 3)]
HAND_FOLDS = [[(15, 10), (15, 16)], [(19, 10), (19, 16)], [(23, 11), (23, 16)]]
GLASS_FRAME_TOP = [(6, 1), (25, 1), (25, 4), (6, 4)]
GLASS_FRAME_BOTTOM = [(6, 27), (25, 27), (25, 30), (6, 30)]
GLASS = [(8, 4), (23, 4), (23, 8), (17, 15), (17, 16), (23, 23), (23, 27), (8, 27), (8, 23), (14, 16), (14, 15),
         (8, 8)]
SAND_TOP = [(10, 8), (21, 8), (16, 14), (15, 14)]
SAND_BOTTOM = [(15, 20), (16, 20), (22, 26), (9, 26)]
MOVE = [(16, 1), (21, 6), (18, 6), (18, 14), (26, 14), (26, 11), (31, 16), (26, 21), (26, 18), (18, 18),
        (18, 26), (21, 26), (16, 31), (11, 26), (14, 26), (14, 18), (6, 18), (6, 21), (1, 16), (6, 11), (6, 14),
        (14, 14), (14, 6), (11, 6)]

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GOLD = (232, 184, 40)
SKIN = (255, 236, 200)
BLUE = (60, 110, 200)

CURSORS = {
    # name: (layers, hotspot, 16-colour fill replacements)
    "ARROW": ([(ARROW, WHITE)], (1, 1)),
    "HAND": ([(HAND, SKIN)], (12, 1)),
    "WAIT": ([(GLASS, WHITE), (SAND_TOP, GOLD), (SAND_BOTTOM, GOLD), (GLASS_FRAME_TOP, BLUE),
              (GLASS_FRAME_BOTTOM, BLUE)], (15, 15)),
    "MOVE": ([(MOVE, WHITE)], (16, 16)),
}

# The 16 colours of the standard VGA palette.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]


def inside(poly, x, y):
    """Even-odd test of the pixel centre."""
    px, py = x + 0.5, y + 0.5
    hit = False
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (y0 > py) != (y1 > py):
            cx = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
            if px < cx:
                hit = not hit
    return hit


def draw(layers, extra_lines=()):
    """RGBA rows top-down: each layer filled, a one-pixel black outline where a filled pixel meets the outside
    or another layer."""
    owner = [[-1] * SIZE for _ in range(SIZE)]
    for index, (poly, _) in enumerate(layers):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(poly, x, y):
                    owner[y][x] = index
    image = [[None] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            o = owner[y][x]
            if o < 0:
                continue
            edge = any(not (0 <= x + dx < SIZE and 0 <= y + dy < SIZE) or owner[y + dy][x + dx] < 0 or
                       (owner[y + dy][x + dx] != o and owner[y + dy][x + dx] < o)
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            image[y][x] = BLACK if edge else layers[o][1]
    for (x0, y0), (x1, y1) in extra_lines:
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                image[y][x] = BLACK
    return image


def nearest_vga(colour):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(VGA[i], colour)))


def and_mask(opaque):
    """1 bit per pixel, rows bottom-up padded to 32 bits; 1 = transparent."""
    out = bytearray()
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (0 if opaque[y][x] else 1)
        out += struct.pack(">I", bits)
    return bytes(out)


def cur_file(header_and_bits, colours, hotspot):
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, colours, 0, hotspot[0], hotspot[1], len(header_and_bits), 22)
    return struct.pack("<HHH", 0, 2, 1) + entry + header_and_bits


def info_header(bit_count, colours):
    return struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bit_count, 0, 0, 0, 0, colours, 0)


def cursor32(image, hotspot):
    # A soft shadow two pixels down and right under the opaque picture.
    pixels = bytearray()
    for y in reversed(range(SIZE)):
        for x in range(SIZE):
            c = image[y][x]
            if c is not None:
                pixels += bytes((c[2], c[1], c[0], 255))
            elif x >= 2 and y >= 2 and image[y - 2][x - 2] is not None:
                pixels += bytes((0, 0, 0, 80))
            else:
                pixels += bytes((0, 0, 0, 0))
    opaque = [[image[y][x] is not None for x in range(SIZE)] for y in range(SIZE)]
    return cur_file(info_header(32, 0) + bytes(pixels) + and_mask(opaque), 0, hotspot)


def cursor4(image, hotspot):
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    pixels = bytearray()
    for y in reversed(range(SIZE)):
        for x in range(0, SIZE, 2):
            hi = nearest_vga(image[y][x]) if image[y][x] is not None else 0
            lo = nearest_vga(image[y][x + 1]) if image[y][x + 1] is not None else 0
            pixels.append((hi << 4) | lo)
    opaque = [[image[y][x] is not None for x in range(SIZE)] for y in range(SIZE)]
    return cur_file(info_header(4, 16) + palette + bytes(pixels) + and_mask(opaque), 16, hotspot)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "resources", "cursors")
    os.makedirs(folder, exist_ok=True)
    for name, (layers, hotspot) in CURSORS.items():
        image = draw(layers, HAND_FOLDS if name == "HAND" else ())
        for suffix, make in (("32", cursor32), ("04", cursor4)):
            path = os.path.join(folder, f"{name.lower()}{suffix}.cur")
            with open(path, "wb") as f:
                f.write(make(image, hotspot))
            print("wrote", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
