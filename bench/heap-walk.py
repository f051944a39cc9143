#!/usr/bin/env python3
"""The brk heap of a running process (glibc's main arena) chunk by chunk, read from /proc/PID/mem (needs the
right to trace it): per band of the heap the bytes in use and free, and optionally the highest blocks in use,
which keep the free space below them from going back to the system. For bench/saver-memory.sh.

    bench/heap-walk.py PID [--band MB] [--top N]
"""
import argparse
import re
import struct

ap = argparse.ArgumentParser()
ap.add_argument('pid', type=int)
ap.add_argument('--band', type=int, default=4, help='band size in MB')
ap.add_argument('--top', type=int, default=0, help='print the N highest blocks in use')
args = ap.parse_args()

heap = [l for l in open(f'/proc/{args.pid}/maps').read().splitlines() if l.endswith('[heap]')]
if not heap:
    raise SystemExit('no brk heap')
start, end = (int(x, 16) for x in heap[0].split()[0].split('-'))
with open(f'/proc/{args.pid}/mem', 'rb') as mem:
    mem.seek(start)
    data = mem.read(end - start)

# Each chunk: the previous chunk's size (or data), then its own size with flag bits; a chunk is in use when the
# next one's lowest bit says so. The last chunk is the top (free).
chunks = []
off = 0
while off + 16 <= len(data):
    size = struct.unpack_from('<Q', data, off + 8)[0] & ~7
    if size == 0 or off + size > len(data):
        break
    chunks.append([off, size, False])
    off += size
for i in range(len(chunks) - 1):
    chunks[i][2] = bool(struct.unpack_from('<Q', data, chunks[i + 1][0] + 8)[0] & 1)

mb = 1 << 20
used_all = sum(c[1] for c in chunks if c[2])
print(f'brk heap {len(data) / mb:.1f} MB: {used_all / mb:.1f} MB in use in {sum(c[2] for c in chunks)} blocks')
band = args.band * mb
for b in range(0, len(data), band):
    inband = [c for c in chunks if b <= c[0] < b + band]
    used = [c for c in inband if c[2]]
    u = sum(c[1] for c in used)
    f = sum(c[1] for c in inband if not c[2])
    if u or f:
        print(f'{b // mb:6d} MB: in use {u / mb:6.2f} MB in {len(used):6d} blocks, free {f / mb:6.2f} MB')
if args.top:
    print('highest blocks in use (offset, size, first bytes):')
    for off, size, _ in [c for c in chunks if c[2]][-args.top:]:
        head = data[off + 16:off + 48]
        print(f'  {off / mb:8.2f} MB {size:9d}  {re.sub(rb"[^ -~]", b".", head).decode()}')
