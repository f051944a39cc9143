#!/usr/bin/env python3
"""Writes the damaged clock styles and settings files of tests/data/damaged (committed; run again only to change
them). Each file is whole and well formed except for the one fault its name gives."""
import os
import struct
import sys
import zlib

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'tests', 'data', 'damaged')


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b''.join(b'\0' + bytes(rgba) * width for _ in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def sized(data):
    return struct.pack('<i', len(data)) + data


def style(width, height, picture, counts, points, polygon_count=None):
    out = b'CLOCK STYLE' + struct.pack('<5i', width, height, 110, width // 2, height // 2)
    for colour in ((1.0, 1.0, 0.2, 1.0), (1.0, 0.0, 0.0, 1.0), (0.0, 1.0, 0.5, 1.0)):
        out += struct.pack('<4f', *colour)
    out += sized(b'\5' + sized(picture))  # kind 5: PNG
    out += struct.pack('<i', len(counts) if polygon_count is None else polygon_count)
    out += b''.join(struct.pack('<i', c) for c in counts)
    out += struct.pack('<i', len(points)) + b''.join(struct.pack('<2i', x, y) for x, y in points)
    return out


def settings(style_bytes):
    out = b'Tavorin 5.9\r\nClock settings, reminders and style\0\x1a'
    out += struct.pack('<iiB', 100, 100, 0)  # left, top, minimized
    out += struct.pack('<i', 0)  # no reminders
    out += bytes([1, 1, 0, 1, 0])  # sound, warning, auto close, saver appearance, saver music
    out += struct.pack('<i', 0)  # empty media list
    out += struct.pack('<BqBBBB', 0, 3600000, 1, 0, 0, 0)  # action, limit, permissions, bar, tray, state
    return out + sized(style_bytes)


face = png(16, 16, (200, 40, 40, 255))
square = ([4], [(0, 0), (300, 0), (300, 300), (0, 300)])
# One byte of the picture's compressed pixels flipped: the chunk's check sum no longer matches.
idat = face.index(b'IDAT') + 6
flipped = face[:idat] + bytes([face[idat] ^ 0x40]) + face[idat + 1:]

files = {
    'good.ClockStyle': style(301, 301, face, *square),  # the same without a fault: it loads
    'size-40000.ClockStyle': style(40000, 40000, face, *square),
    'size-40000-bad-polygons.ClockStyle': style(40000, 301, face, *square, polygon_count=0x7FFFFFFF),
    'far-vertex.ClockStyle': style(301, 301, face, [4],
                                   [(0, 0), (2147483647, -2147483647), (300, 300), (0, 300)]),
    'flipped-picture-byte.ClockStyle': style(301, 301, flipped, *square),
}
for name in ('good', 'size-40000', 'far-vertex', 'flipped-picture-byte'):
    files[name + '.cfg'] = settings(files[name + '.ClockStyle'])
os.makedirs(OUT, exist_ok=True)
for name, data in files.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)
