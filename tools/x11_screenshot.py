#!/usr/bin/env python3
"""Reads X window dumps (xwd) of a 24- or 32-bit screen.

    x11_screenshot.py DUMP [PNG]          fails when the picture is one flat
                                          colour; with a PNG path, writes it
                                          there for a person to look at
    x11_screenshot.py --same A B X Y W H  fails unless the two dumps hold the
                                          same pixels in that rectangle
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, colours = fields[11], fields[12], fields[19]
    if bits_per_pixel != 32:
        sys.exit(f"{path}: {bits_per_pixel} bits a pixel, 32 expected")
    start = header_size + colours * 12
    rows = [data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4] for y in range(height)]
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row[x * 4 + 2 - c] for x in range(width) for c in range(3)) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def region(rows, x, y, w, h):
    return [row[x * 4:(x + w) * 4] for row in rows[y:y + h]]


if sys.argv[1] == "--same":
    first, second = sys.argv[2], sys.argv[3]
    x, y, w, h = (int(value) for value in sys.argv[4:8])
    if region(read_xwd(first)[2], x, y, w, h) != region(read_xwd(second)[2], x, y, w, h):
        sys.exit(f"{first} and {second} differ in {w}x{h} at {x},{y}")
    sys.exit(0)

width, height, rows = read_xwd(sys.argv[1])
colours = {row[x * 4:x * 4 + 3] for row in rows[::7] for x in range(0, width, 7)}
if len(sys.argv) > 2:
    write_png(sys.argv[2], width, height, rows)
if len(colours) < 2:
    sys.exit(f"{sys.argv[1]}: one flat colour")
print(f"{sys.argv[1]}: {width}x{height}, {len(colours)} colours")
