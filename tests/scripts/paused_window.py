#!/usr/bin/env python3
"""Usage: paused_window.py BEFORE.xwd PAUSED.xwd OUT.png

Two dumps of the game's window, before and during the player's pause: the
paused one must show the same picture dimmed, with light letters across its
middle. OUT.png is the paused window, to look at."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_picture import read_xwd, write_png_rgb  # noqa: E402


def level(p):
    return sum(p) / 3


def main():
    before_path, paused_path, out = sys.argv[1:4]
    w, h, before = read_xwd(before_path)
    pw, ph, paused = read_xwd(paused_path)
    write_png_rgb(out, pw, ph, paused)
    if (w, h) != (pw, ph):
        sys.exit("FAIL: the window changed size: %dx%d, then %dx%d" % (w, h, pw, ph))
    # Away from the word (the top and bottom quarters), every pixel dimmed.
    rows = list(range(h // 4)) + list(range(3 * h // 4, h))
    lit = dark = 0.0
    for y in rows:
        for x in range(w):
            lit += level(before[y][x])
            dark += level(paused[y][x])
    if lit == 0 or dark > 0.5 * lit:
        sys.exit("FAIL: the paused window is not dimmed (%.0f against %.0f)" % (dark, lit))
    white = sum(1 for x in range(w) if min(paused[h // 2][x]) > 240)
    if white < w // 50:
        sys.exit("FAIL: no letters across the middle of the paused window")
    print("paused window: dimmed to %.0f%%, %d letter pixels across the middle" % (100 * dark / lit, white))


main()
