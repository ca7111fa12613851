#!/usr/bin/env python3
"""Writes the program's icon (resource 106) and hand cursor (resource 107) into
game/screens/win32/resources. Run it again after changing a picture here and commit what it
writes; the build only reads the files."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "game", "screens", "win32", "resources")

# The hand cursor, 32 x 32: '#' black outline, '.' white fill, ' ' see-through.
# Its hot spot, the tip of the index finger, is at (10, 3).
HAND = [
    "                                ",
    "                                ",
    "         ##                     ",
    "        #..#                    ",
    "        #..#                    ",
    "        #..#                    ",
    "        #..#                    ",
    "        #..###                  ",
    "        #..#..###               ",
    "        #..#..#..##             ",
    "     ## #..#..#..#.#            ",
    "    #..##..#..#..#..#           ",
    "    #...#.........#..#          ",
    "     #..#............#          ",
    "      #..............#          ",
    "      #..............#          ",
    "       #.............#          ",
    "       #............#           ",
    "        #...........#           ",
    "        #..........#            ",
    "         #.........#            ",
    "         #.........#            ",
    "         ###########            ",
] + [" " * 32] * 9


def bmp_header(width, height, bits, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0, colours, 0)


def mask_rows(width, height, bit_at):
    """A 1-bit mask, bottom-up, rows padded to 32 bits."""
    stride = ((width + 31) // 32) * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            if bit_at(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        data += row
    return bytes(data)


def write_cursor(path):
    width = height = 32
    xor = mask_rows(width, height, lambda x, y: HAND[y][x] == ".")
    andm = mask_rows(width, height, lambda x, y: HAND[y][x] == " ")
    image = bmp_header(width, height, 1, 2) + struct.pack("<II", 0x000000, 0xFFFFFF) + xor + andm
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", width, height, 0, 0, 10, 3, len(image), 22)
    with open(path, "wb") as out:
        out.write(directory + image)


def icon_pixel(x, y, size):
    """The planet Morvane over a canyon rim: ochre disc with bands, dark sky, rock below."""
    s = size / 32.0
    cx, cy, r = 16 * s, 14 * s, 11 * s
    px, py = x + 0.5, y + 0.5
    d = math.hypot(px - cx, py - cy)
    rim = 24 * s + 2.0 * s * math.sin(px / (3.0 * s))
    if py > rim:
        shade = 70 + int(30 * ((x * 7 + y * 3) % 5) / 4)
        return (shade // 2, shade // 2 + 8, shade, 255)
    if d <= r:
        light = max(0.0, 1.0 - ((px - cx + 4 * s) ** 2 + (py - cy + 4 * s) ** 2) / (r * r * 2.2))
        band = 0.85 + 0.15 * math.sin(py / (1.6 * s))
        red = min(255, int((150 + 100 * light) * band))
        green = min(255, int((80 + 80 * light) * band))
        blue = min(255, int((30 + 40 * light) * band))
        alpha = 255 if d <= r - 0.7 else int(255 * (r - d + 0.3))
        return (blue, green, red, max(0, min(255, alpha)))
    glow = max(0.0, 1.0 - (d - r) / (3 * s))
    return (int(60 + 80 * glow), int(20 + 40 * glow), int(10 + 20 * glow), 255)


def write_icon(path):
    images = []
    for size in (32, 16):
        xor = bytearray()
        for y in range(size - 1, -1, -1):
            for x in range(size):
                xor += bytes(icon_pixel(x, y, size))
        andm = mask_rows(size, size, lambda x, y: icon_pixel(x, y, size)[3] == 0)
        images.append((size, bmp_header(size, size, 32, 0) + bytes(xor) + andm))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, payload = b"", b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset + len(payload))
        payload += image
    with open(path, "wb") as out:
        out.write(directory + entries + payload)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_icon(os.path.join(OUT, "morvane.ico"))
    write_cursor(os.path.join(OUT, "hand.cur"))
