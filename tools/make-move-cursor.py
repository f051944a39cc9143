#!/usr/bin/env python3
"""Writes the move cursor of the world map window, a four-way arrow, as two cursor files in resources/:
movecursor32.cur (32 x 32, 32-bit colour with a soft shadow, for true-colour displays on XP and later) and
movecursor04.cur (32 x 32, 16 colours with a mask, for the rest). The hot spot is the centre. Needs only Python 3."""
import os
import struct
import sys

SIZE = 32
HOT = (15, 15)


def arrow_shape():
    """Cells of the four-way arrow: 'o' outline, 'f' fill, ' ' empty."""
    grid = [[' '] * SIZE for _ in range(SIZE)]
    inside = set()
    c = HOT[0]
    # The cross bar and shaft, 3 pixels thick.
    for i in range(4, SIZE - 5):
        for t in (-1, 0, 1):
            inside.add((c + t, i))
            inside.add((i, c + t))
    # Four arrow heads, 9 pixels wide at their base.
    for d in range(6):
        for t in range(-d, d + 1):
            inside.add((c + t, 2 + d))             # up
            inside.add((c + t, SIZE - 4 - d))      # down
            inside.add((2 + d, c + t))             # left
            inside.add((SIZE - 4 - d, c + t))      # right
    for (x, y) in inside:
        grid[y][x] = 'f'
    for y in range(SIZE):
        for x in range(SIZE):
            if grid[y][x] == ' ' and any((x + dx, y + dy) in inside
                                         for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                grid[y][x] = 'o'
    return grid


def and_mask(opaque):
    """Rows bottom-up, 1 bit per pixel (1 = transparent), rows padded to 32 bits."""
    out = b''
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            if not opaque(x, y):
                bits |= 1 << (31 - x)
        out += struct.pack('>I', bits)
    return out


def cursor_file(bit_count, palette, pixels, mask):
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, bit_count, 0, len(pixels) + len(mask), 0, 0,
                         len(palette) // 4, 0)
    image = header + palette + pixels + mask
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, len(palette) // 4 if bit_count < 8 else 0, 0, HOT[0], HOT[1],
                        len(image), 6 + 16)
    return directory + entry + image


def true_colour(grid):
    rows = []
    for y in reversed(range(SIZE)):
        row = b''
        for x in range(SIZE):
            cell = grid[y][x]
            if cell == 'f':
                row += bytes((255, 255, 255, 255))
            elif cell == 'o':
                row += bytes((0, 0, 0, 255))
            elif 0 < x and 0 < y and grid[y - 1][x - 1] != ' ':
                row += bytes((0, 0, 0, 80))  # shadow one pixel down and right
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(row)
    pixels = b''.join(rows)
    mask = and_mask(lambda x, y: grid[y][x] != ' ')
    return cursor_file(32, b'', pixels, mask)


def sixteen_colour(grid):
    palette = bytes((0, 0, 0, 0)) + bytes((255, 255, 255, 0)) + bytes(4 * 14)
    out = b''
    for y in reversed(range(SIZE)):
        row = bytearray(SIZE // 2)
        for x in range(SIZE):
            index = 1 if grid[y][x] == 'f' else 0
            row[x // 2] |= index << (4 if x % 2 == 0 else 0)
        out += bytes(row)
    mask = and_mask(lambda x, y: grid[y][x] != ' ')
    return cursor_file(4, palette, out, mask)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources')
    target = sys.argv[1] if len(sys.argv) > 1 else root
    grid = arrow_shape()
    with open(os.path.join(target, 'movecursor32.cur'), 'wb') as f:
        f.write(true_colour(grid))
    with open(os.path.join(target, 'movecursor04.cur'), 'wb') as f:
        f.write(sixteen_colour(grid))
    print('\n'.join(''.join(r) for r in grid))


if __name__ == '__main__':
    main()
