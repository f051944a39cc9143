#!/usr/bin/env python3
"""Draws the program's cursors (hand, hourglass, arrow, move) and writes them as .cur files into
resources/cursors/: a 32-bit variant with a soft shadow for true-colour screens, holding the cursor at 32, 48 and
64 pixels (for 96, 144 and 192 DPI: the shapes drawn again at each size, not stretched), and a 16-colour one at 32
for the rest. Standard library only."""
import os
import struct
import sys

SIZE = 32
# The sizes of the true-colour cursors.
TRUE_COLOUR_SIZES = (32, 48, 64)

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


def draw(layers, extra_lines=(), size=SIZE):
    """RGBA rows top-down at size x size: each layer filled, a black outline (one pixel per 32 of size) where a
    filled pixel meets the outside or another layer."""
    k = size / SIZE
    layers = [([(x * k, y * k) for x, y in poly], colour) for poly, colour in layers]
    width = max(1, round(k))
    steps = [(dx, dy) for d in range(1, width + 1) for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d))]
    owner = [[-1] * size for _ in range(size)]
    for index, (poly, _) in enumerate(layers):
        for y in range(size):
            for x in range(size):
                if inside(poly, x, y):
                    owner[y][x] = index
    image = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            o = owner[y][x]
            if o < 0:
                continue
            edge = any(not (0 <= x + dx < size and 0 <= y + dy < size) or owner[y + dy][x + dx] < 0 or
                       (owner[y + dy][x + dx] != o and owner[y + dy][x + dx] < o)
                       for dx, dy in steps)
            image[y][x] = BLACK if edge else layers[o][1]
    for (x0, y0), (x1, y1) in extra_lines:
        for y in range(int(min(y0, y1) * k), int((max(y0, y1) + 1) * k)):
            for x in range(int(min(x0, x1) * k), int(min(x0, x1) * k) + width):
                image[y][x] = BLACK
    return image


def nearest_vga(colour):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(VGA[i], colour)))


def and_mask(opaque):
    """1 bit per pixel, rows bottom-up padded to 32 bits; 1 = transparent."""
    size = len(opaque)
    out = bytearray()
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            bits = (bits << 1) | (0 if opaque[y][x] else 1)
        bits <<= (-size) % 32
        out += bits.to_bytes((size + 31) // 32 * 4, "big")
    return bytes(out)


def cur_file(images):
    """images: (size, colours, hotspot, header and bits) for each entry of the file."""
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, colours, hotspot, bits in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, hotspot[0], hotspot[1], len(bits),
                               offset + len(data))
        data += bits
    return struct.pack("<HHH", 0, 2, len(images)) + entries + data


def info_header(bit_count, colours, size=SIZE):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bit_count, 0, 0, 0, 0, colours, 0)


def cursor32_bits(image):
    # A soft shadow down and right (two pixels per 32 of size) under the opaque picture.
    size = len(image)
    shift = max(2, size // 16)
    pixels = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            c = image[y][x]
            if c is not None:
                pixels += bytes((c[2], c[1], c[0], 255))
            elif x >= shift and y >= shift and image[y - shift][x - shift] is not None:
                pixels += bytes((0, 0, 0, 80))
            else:
                pixels += bytes((0, 0, 0, 0))
    opaque = [[image[y][x] is not None for x in range(size)] for y in range(size)]
    return info_header(32, 0, size) + bytes(pixels) + and_mask(opaque)


def cursor32(images, hotspot):
    """images: the drawn picture at each size."""
    return cur_file([(len(image), 0, (hotspot[0] * len(image) // SIZE, hotspot[1] * len(image) // SIZE),
                      cursor32_bits(image)) for image in images])


def cursor4(image, hotspot):
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    pixels = bytearray()
    for y in reversed(range(SIZE)):
        for x in range(0, SIZE, 2):
            hi = nearest_vga(image[y][x]) if image[y][x] is not None else 0
            lo = nearest_vga(image[y][x + 1]) if image[y][x + 1] is not None else 0
            pixels.append((hi << 4) | lo)
    opaque = [[image[y][x] is not None for x in range(SIZE)] for y in range(SIZE)]
    return cur_file([(SIZE, 16, hotspot, info_header(4, 16) + palette + bytes(pixels) + and_mask(opaque))])


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "resources", "cursors")
    os.makedirs(folder, exist_ok=True)
    for name, (layers, hotspot) in CURSORS.items():
        folds = HAND_FOLDS if name == "HAND" else ()
        files = (("32", cursor32([draw(layers, folds, size) for size in TRUE_COLOUR_SIZES], hotspot)),
                 ("04", cursor4(draw(layers, folds), hotspot)))
        for suffix, data in files:
            path = os.path.join(folder, f"{name.lower()}{suffix}.cur")
            with open(path, "wb") as f:
                f.write(data)
            print("wrote", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
