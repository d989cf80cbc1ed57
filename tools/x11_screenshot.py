#!/usr/bin/env python3
"""Reads X window dumps (xwd) of a 24- or 32-bit screen.

    x11_screenshot.py DUMP [PNG]          fails when the picture is one flat
                                          colour; with a PNG path, writes it
                                          there for a person to look at
    x11_screenshot.py --same A B X Y W H  fails unless the two dumps hold the
                                          same pixels in that rectangle
    x11_screenshot.py --matches DUMP X Y GOLDEN [ACTUAL]
                                          fails unless the dump holds the
                                          golden PNG's pixels with its top
                                          left corner at X, Y; what differs
                                          is written to ACTUAL as a PNG
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, colours = fields[11], fields[12], fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"{path}: {bits_per_pixel} bits a pixel, 24 or 32 expected")
    start = header_size + colours * 12
    pixel_bytes = bits_per_pixel // 8
    rows = [data[start + y * bytes_per_line:start + y * bytes_per_line + width * pixel_bytes] for y in range(height)]
    # A window of a 24-bit visual on the screen (a message box) makes the
    # server pack three bytes a pixel: padded to four, as the rest reads.
    if pixel_bytes == 3:
        rows = [b"".join(row[x:x + 3] + b"\x00" for x in range(0, len(row), 3)) for row in rows]
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row[x * 4 + 2 - c] for x in range(width) for c in range(3)) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def read_png(path):
    """The rows of an 8-bit RGB or RGBA PNG (not interlaced) as RGB bytes."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    position, compressed = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    if depth != 8 or colour_type not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA pictures, not interlaced, are read")
    step = 3 if colour_type == 2 else 4
    stride = width * step
    raw = zlib.decompress(compressed)
    rows, previous = [], bytes(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(step, stride):
                line[i] = (line[i] + line[i - step]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - step] if i >= step else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - step] if i >= step else 0
                b = previous[i]
                c = previous[i - step] if i >= step else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        previous = bytes(line)
        rows.append(previous if step == 3 else bytes(v for i, v in enumerate(previous) if i % 4 != 3))
    return width, height, rows


def rgb_rows(rows, x, y, w, h):
    """The RGB bytes of a rectangle of a dump's rows (stored B, G, R, pad)."""
    return [bytes(row[i * 4 + 2 - c] for i in range(x, x + w) for c in range(3)) for row in rows[y:y + h]]


def region(rows, x, y, w, h):
    return [row[x * 4:(x + w) * 4] for row in rows[y:y + h]]


if sys.argv[1] == "--same":
    first, second = sys.argv[2], sys.argv[3]
    x, y, w, h = (int(value) for value in sys.argv[4:8])
    if region(read_xwd(first)[2], x, y, w, h) != region(read_xwd(second)[2], x, y, w, h):
        sys.exit(f"{first} and {second} differ in {w}x{h} at {x},{y}")
    sys.exit(0)

if sys.argv[1] == "--matches":
    dump, x, y, golden = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    width, height, expected = read_png(golden)
    dump_width, dump_height, dump_rows = read_xwd(dump)
    if x + width > dump_width or y + height > dump_height:
        sys.exit(f"{dump} is {dump_width}x{dump_height}, too small for {golden} at {x},{y}")
    actual = rgb_rows(dump_rows, x, y, width, height)
    if actual == expected:
        sys.exit(0)
    first = next(r for r in range(height) if actual[r] != expected[r])
    column = next(i for i in range(width * 3) if actual[first][i] != expected[first][i]) // 3
    if len(sys.argv) > 6:
        # The dump's layout again, as write_png reads it.
        write_png(sys.argv[6], width, height,
                  [bytes(row[i * 3 + 2 - c] if c < 3 else 0 for i in range(width) for c in range(4)) for row in actual])
    sys.exit(f"{dump} differs from {golden}; first differing pixel ({column}, {first})"
             + (f"; the picture drawn is {sys.argv[6]}" if len(sys.argv) > 6 else ""))

width, height, rows = read_xwd(sys.argv[1])
colours = {row[x * 4:x * 4 + 3] for row in rows[::7] for x in range(0, width, 7)}
if len(sys.argv) > 2:
    write_png(sys.argv[2], width, height, rows)
if len(colours) < 2:
    sys.exit(f"{sys.argv[1]}: one flat colour")
print(f"{sys.argv[1]}: {width}x{height}, {len(colours)} colours")
