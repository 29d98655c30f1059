#!/usr/bin/env python3
"""Checks what a window showed across a switch (see window_frames.c).

window_frames_check.py DIR OUT.png
Every frame must be the picture from before the switch (frame-000, when the
window could be seen), the last picture (the same screen at the window's
new size), or black: never old pixels moved or cropped. OUT.png is the first
frame that is neither the one before nor black, for looking at.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_picture import write_png_rgb  # noqa: E402


def read_ppm(path):
    data = open(path, "rb").read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    width, height = map(int, size.split())
    return width, height, pixels


def main():
    folder, out = sys.argv[1], sys.argv[2]
    names = [line.split()[0] for line in open(os.path.join(folder, "frames.txt"))]
    frames = [read_ppm(os.path.join(folder, n)) for n in names]
    before = frames[0] if names and names[0] == "frame-000.ppm" else None
    if not frames or frames[-1] == before:
        print("FAIL: the window did not change")
        return 1
    last = frames[-1]
    shown = None
    for name, frame in zip(names, frames):
        black = not frame[2].strip(b"\0")
        if frame != before and frame != last and not black:
            print(f"FAIL: {name} ({frame[0]} x {frame[1]}) is neither the picture before, "
                  f"the new one nor black")
            write_png_rgb(out, frame[0], frame[1], rows(frame))
            return 1
        if shown is None and frame != before and not black:
            shown = frame
    write_png_rgb(out, shown[0], shown[1], rows(shown))
    return 0


def rows(frame):
    width, height, pixels = frame
    return [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


if __name__ == "__main__":
    sys.exit(main())
