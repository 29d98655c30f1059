#!/usr/bin/env python3
"""Checks an X window dump against the game's own screenshot.

window_picture.py WINDOW.xwd SHOT.png OUT.png
The window must show the screenshot scaled, pixel for pixel sharp, to fill
the largest 4:3 box centred in it, black around the box. OUT.png is the
window as an ordinary picture, for looking at.
"""
import struct
import sys
import zlib


def read_png_indexed(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, palette = 8, b"", []
    width = height = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 3, "not an 8-bit indexed PNG"
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    rows, prev, stride = [], bytearray(width), width + 1
    for y in range(height):
        kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(width):
            a = line[x - 1] if x else 0
            b, c = prev[x], (prev[x - 1] if x else 0)
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows, palette


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, bpp, bytes_per_line = fields[0], fields[11], fields[12]
    width, height, byte_order = fields[4], fields[5], fields[7]
    masks = fields[14:17]
    ncolors = fields[19]
    assert bpp == 32, "expected a 32-bit TrueColor dump"
    start = header_size + 12 * ncolors
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        s = 0
        while not (mask >> s) & 1:
            s += 1
        return s

    shifts = [shift(m) for m in masks]
    pixels = []
    for y in range(height):
        row = struct.unpack_from(order + "%dI" % width, data, start + y * bytes_per_line)
        pixels.append([tuple((v & m) >> s for m, s in zip(masks, shifts)) for v in row])
    return width, height, pixels


def write_png_rgb(path, width, height, pixels):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def letterbox(w, h):
    """The largest 4:3 box centred in w x h: x, y, width, height."""
    bw, bh = (h * 4 // 3, h) if w * 3 > h * 4 else (w, w * 3 // 4)
    return (w - bw) // 2, (h - bh) // 2, bw, bh


def main():
    window, shot, out = sys.argv[1:4]
    ww, wh, win = read_xwd(window)
    write_png_rgb(out, ww, wh, win)
    sw, sh, rows, palette = read_png_indexed(shot)
    bx, by, bw, bh = letterbox(ww, wh)
    print("window %dx%d (picture %dx%d at %d,%d), screen %dx%d" % (ww, wh, bw, bh, bx, by, sw, sh))
    lit = sum(1 for y in range(wh) for x in range(ww)
              if not (bx <= x < bx + bw and by <= y < by + bh) and max(win[y][x]) > 3)
    if lit:
        print("FAIL: %d pixels around the picture are not black" % lit)
        return 1
    checked = wrong = 0
    for y in range(sh):
        for x in range(sw):
            seen = win[by + int((y + 0.5) * bh / sh)][bx + int((x + 0.5) * bw / sw)]
            checked += 1
            if max(abs(a - b) for a, b in zip(seen, palette[rows[y][x]])) > 3:
                wrong += 1
    print("compared %d pixels, %d differ" % (checked, wrong))
    if wrong > checked // 100:
        print("FAIL: the window does not show the screen")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
