#!/usr/bin/env python3
"""Draws the page's icon with the game itself: the desktop program renders the
first frames of a run headless, and the square around Quimbly standing on
the floor of the shaft, lava glowing below, becomes the icon.

    scripts/web-icon.py QUIMBLY DATA SIZE OUT.png

Reads and writes the PNG with the standard library only (zlib), scaling
bilinearly.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# Where Quimbly stands at the start of a run on the 720 x 1280 headless
# screenshot, and the side of the square kept around him.
CENTRE = (360, 975)
SIDE = 180


def read_png(path):
    data = open(path, "rb").read()
    at, idat = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    if depth != 8 or colour not in (2, 6):
        raise SystemExit(f"{path}: an 8-bit RGB or RGBA picture was expected")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filter_type = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if filter_type == 1:
                line[i] = (line[i] + a) & 255
            elif filter_type == 2:
                line[i] = (line[i] + b) & 255
            elif filter_type == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif filter_type == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scaled(rows, left, top, side, size):
    out = []
    for y in range(size):
        fy = top + (y + 0.5) * side / size - 0.5
        y0 = int(fy)
        ty = fy - y0
        line = []
        for x in range(size):
            fx = left + (x + 0.5) * side / size - 0.5
            x0 = int(fx)
            tx = fx - x0
            p00, p10 = rows[y0][x0], rows[y0][x0 + 1]
            p01, p11 = rows[y0 + 1][x0], rows[y0 + 1][x0 + 1]
            line.append(tuple(round((p00[k] * (1 - tx) + p10[k] * tx) * (1 - ty) + (p01[k] * (1 - tx) + p11[k] * tx) * ty)
                              for k in range(3)))
        out.append(line)
    return out


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    quimbly, data, size, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    with tempfile.TemporaryDirectory(prefix="quimbly-icon-") as work:
        shot = os.path.join(work, "frame.png")
        subprocess.run([quimbly, "--headless", "--scene", "MainLevel", "--seed", "1", "--frames", "12",
                        "--data", data, "--profile", os.path.join(work, "profile.sqlite3"), "--screenshot", shot],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        rows = read_png(shot)
    write_png(out, scaled(rows, CENTRE[0] - SIDE / 2, CENTRE[1] - SIDE / 2, SIDE, size))


if __name__ == "__main__":
    main()
