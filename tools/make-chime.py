#!/usr/bin/env python3
"""Writes resources/tavorin/chime.wav, the hourly chime (committed; run again only to change it): a soft bell of
about a second, 16-bit mono at 22.05 kHz. A few inharmonic partials of a small bell, each dying away at its own
rate, with a short attack so the start does not click and a fade at the end so it stops at silence."""
import math
import os
import struct
import sys
import wave

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'resources', 'tavorin',
                                                          'chime.wav')
RATE = 22050
SECONDS = 1.0
BASE = 880.0  # A5: high enough to be heard over music on small speakers, low enough to stay soft
# (ratio to the base, amplitude, decay per second): the partials of a struck bell, the higher ones dying first.
PARTIALS = [(1.0, 1.0, 3.0), (2.0, 0.35, 4.5), (2.76, 0.25, 6.0), (5.40, 0.12, 9.0), (8.93, 0.05, 14.0)]
PEAK = 0.45  # of full scale: a chime, not an alarm
ATTACK = 0.004
FADE = 0.08


def sample(i):
    t = i / RATE
    v = sum(a * math.exp(-d * t) * math.sin(2 * math.pi * BASE * r * t) for r, a, d in PARTIALS)
    v *= min(1.0, t / ATTACK)
    end = SECONDS - t
    if end < FADE:
        v *= max(0.0, end / FADE)
    return v


def main():
    count = int(RATE * SECONDS)
    values = [sample(i) for i in range(count)]
    scale = PEAK * 32767 / max(abs(v) for v in values)
    data = b''.join(struct.pack('<h', int(round(v * scale))) for v in values)
    with wave.open(OUT, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


if __name__ == '__main__':
    main()
