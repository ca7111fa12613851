#!/usr/bin/env python3
"""The screen marks of the journeys: whether a picture shows a screen, by what that
screen alone draws once it is finished (the table screen-marks.txt beside this).

  screen-marks.py [--marks FILE]... holds NAME PICTURE
      exit 0 when every part of mark NAME holds on PICTURE; 1 when one misses, which is
      then named on stdout; 2 when the mark is unknown, the picture cannot be read or it
      has no pixels where the mark looks (a cut-down picture made before the mark was)
  screen-marks.py [--marks FILE]... table PICTURE...
      every mark against every picture: a line MARK, PICTURE, holds|misses|unknown and
      what missed, separated by tabs
  screen-marks.py [--marks FILE]... areas MARGIN
      every part's area, widened by MARGIN pixels, as ImageMagick rectangles "X0,Y0 X1,Y1"

PICTURE is any file ImageMagick reads ("xwd:FILE" for a grab); a pixel that is not wholly
opaque is one the picture does not hold. --marks reads another table in place of the one
beside this (given twice or more, every table given).

A table's lines, # beginning a comment:

  NAME  X,Y      RRGGBB  TOLERANCE           the pixel is RRGGBB within TOLERANCE a channel
  NAME  WxH+X+Y  RRGGBB  TOLERANCE  LEAST    more than LEAST pixels of the area are

A mark is every line of its name: it holds when all of them do.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PIXEL = re.compile(r"^(\d+),(\d+)$")
AREA = re.compile(r"^(\d+)x(\d+)\+(\d+)\+(\d+)$")


class TableError(Exception):
    pass


def read_marks(paths):
    """The marks of the tables, in the order named: {name: [part, ...]}, a part being
    (x, y, w, h, colour, tolerance, least), least None for a single pixel."""
    marks = {}
    for path in paths:
        with open(path, encoding="utf-8") as table:
            for number, line in enumerate(table, 1):
                words = line.split("#", 1)[0].split()
                if not words:
                    continue
                where = "%s:%d" % (path, number)
                if len(words) not in (4, 5):
                    raise TableError("%s: %d words, not NAME WHERE RRGGBB TOLERANCE [LEAST]" % (where, len(words)))
                name, place, colour, tolerance = words[:4]
                if not re.match(r"^[0-9A-Fa-f]{6}$", colour) or not tolerance.isdigit():
                    raise TableError("%s: '%s %s' is no RRGGBB TOLERANCE" % (where, colour, tolerance))
                pixel, area = PIXEL.match(place), AREA.match(place)
                if pixel and len(words) == 4:
                    x, y = map(int, pixel.groups())
                    part = (x, y, 1, 1, colour.upper(), int(tolerance), None)
                elif area and len(words) == 5 and words[4].isdigit():
                    w, h, x, y = map(int, area.groups())
                    part = (x, y, w, h, colour.upper(), int(tolerance), int(words[4]))
                else:
                    raise TableError("%s: '%s' is neither X,Y alone nor WxH+X+Y with LEAST" % (where, " ".join(words[1:])))
                marks.setdefault(name, []).append(part)
    return marks


class Picture:
    """A picture's pixels as RGBA bytes, read through ImageMagick."""

    def __init__(self, path):
        run = subprocess.run(["convert", path, "-type", "TrueColorAlpha", "-depth", "8", "pam:-"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        data = run.stdout
        end = data.find(b"ENDHDR\n")
        if run.returncode != 0 or end < 0:
            raise OSError("%s cannot be read" % path)
        header = dict(line.split(" ", 1) for line in data[:end].decode("ascii").splitlines()[1:] if " " in line)
        self.width, self.height = int(header["WIDTH"]), int(header["HEIGHT"])
        if header.get("DEPTH") != "4" or len(data) - end - 7 < self.width * self.height * 4:
            raise OSError("%s: no RGBA pixels" % path)
        self.pixels = data[end + 7:]

    def at(self, x, y):
        """(r, g, b), or None where the picture holds no pixel."""
        if x >= self.width or y >= self.height:
            return None
        at = (y * self.width + x) * 4
        r, g, b, a = self.pixels[at:at + 4]
        return (r, g, b) if a == 255 else None


def near(rgb, colour, tolerance):
    want = (int(colour[0:2], 16), int(colour[2:4], 16), int(colour[4:6], 16))
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, want))


def hex_of(rgb):
    return "%02X%02X%02X" % rgb


def verdict(parts, picture):
    """("holds"|"misses"|"unknown", what): the first part that does not hold decides."""
    for x, y, w, h, colour, tolerance, least in parts:
        if least is None:
            rgb = picture.at(x, y)
            if rgb is None:
                return "unknown", "the picture holds no pixel (%d, %d)" % (x, y)
            if not near(rgb, colour, tolerance):
                return "misses", "(%d, %d) is %s, not %s within %d" % (x, y, hex_of(rgb), colour, tolerance)
            continue
        count = 0
        for py in range(y, y + h):
            for px in range(x, x + w):
                rgb = picture.at(px, py)
                if rgb is None:
                    return "unknown", "the picture holds no pixel (%d, %d) of the area %dx%d+%d+%d" % (px, py, w, h, x, y)
                if near(rgb, colour, tolerance):
                    count += 1
        if count <= least:
            return "misses", "%dx%d+%d+%d has %d pixels of %s within %d, not more than %d" % (
                w, h, x, y, count, colour, tolerance, least)
    return "holds", ""


def main(args):
    tables = []
    while len(args) >= 2 and args[0] == "--marks":
        tables.append(args[1])
        args = args[2:]
    try:
        marks = read_marks(tables or [os.path.join(HERE, "screen-marks.txt")])
    except (OSError, TableError) as error:
        print(error)
        return 2
    if len(args) == 3 and args[0] == "holds":
        if args[1] not in marks:
            print("no screen mark named %s" % args[1])
            return 2
        try:
            picture = Picture(args[2])
        except OSError as error:
            print(error)
            return 2
        result, what = verdict(marks[args[1]], picture)
        if what:
            print(what)
        return {"holds": 0, "misses": 1}.get(result, 2)
    if len(args) >= 2 and args[0] == "table":
        for path in args[1:]:
            try:
                picture = Picture(path)
            except OSError as error:
                print(error)
                return 2
            for name, parts in marks.items():
                result, what = verdict(parts, picture)
                print("\t".join((name, path, result, what)))
        return 0
    if len(args) == 2 and args[0] == "areas" and args[1].isdigit():
        margin = int(args[1])
        for parts in marks.values():
            for x, y, w, h, _, _, _ in parts:
                print("%d,%d %d,%d" % (max(0, x - margin), max(0, y - margin), x + w - 1 + margin, y + h - 1 + margin))
        return 0
    print(__doc__.strip().split("\n\n")[1])
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
