#!/usr/bin/env python3
"""Checks that an X window dump shows exactly one of the game's screenshots.

window_matches_one.py WINDOW.xwd OUT.png SHOT.png...
Every picture pixel of the window (scaled as window_picture.py reads it) must
equal that shot's, with none astray: a window that missed some changed pixels
shows a mixture of two screens and matches none. OUT.png is the window.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_picture import letterbox, read_png_indexed, read_xwd, write_png_rgb  # noqa: E402


def differing(win, ww, wh, shot):
    sw, sh, rows, palette = read_png_indexed(shot)
    bx, by, bw, bh = letterbox(ww, wh)
    wrong = 0
    for y in range(sh):
        wy = win[by + int((y + 0.5) * bh / sh)]
        for x in range(sw):
            seen, want = wy[bx + int((x + 0.5) * bw / sw)], palette[rows[y][x]]
            wrong += max(abs(a - b) for a, b in zip(seen, want)) > 3
    return wrong


def main():
    window, out, shots = sys.argv[1], sys.argv[2], sys.argv[3:]
    ww, wh, win = read_xwd(window)
    write_png_rgb(out, ww, wh, win)
    counts = [differing(win, ww, wh, shot) for shot in shots]
    best = min(range(len(shots)), key=counts.__getitem__)
    print("closest screen %s: %d pixels differ" % (os.path.basename(shots[best]), counts[best]))
    return 0 if counts[best] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
