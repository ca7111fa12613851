#!/usr/bin/env python3
"""Fights one wave of the Saucer Arena in the game's window, as a player with a mouse would.

    saucer-gunner.py WINDOW WAVE SECONDS SHOTS_DIR

WINDOW is the X window of the game's client area (640 x 480).
The script grabs the window straight from the X server, over and over, finds the saucer in
each frame and clicks on it, until the upgrade choice after the wave shows (exit 0) or
SECONDS have passed (exit 1). A grab, a look and a shot take a few tens of milliseconds:
grabbing with a program per frame took the better part of two seconds under load, and the
saucer had flown on by the time it was clicked.

It leaves SHOTS_DIR/saucer-WAVE.ppm (the first frame a saucer was shot at) and
SHOTS_DIR/upgrade-choice-WAVE.ppm behind; with JOURNEY_KEEP_FRAMES set in the
environment, also every frame it shot at (waveWAVE-shotN.ppm) and where it aimed, and
every calm view (waveWAVE-calmN.ppm).

Only the Python standard library and the X libraries xdotool itself loads are used.
"""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

WIDTH, HEIGHT = 640, 480
# The view from the top of the cockpit frame down to a little below the horizon, where
# saucers fly: lower down, the dust of shots that hit the ground near the rover.
VIEW_TOP, VIEW_HEIGHT = 100, 200
# The view is searched at half size: plenty for a saucer, and four times quicker.
STEP = 2
# Where the mouse rests between shots: below the view, on no button, so that neither the
# pointer nor a tooltip shows in the part of the view that is searched.
REST = (320, 474)
# The laser needs time to recharge and a shot time to fly: clicking faster only wastes
# the energy the shield also draws on.
SHOT_INTERVAL = 0.5
# A saucer that stays out of sight this long has flown beside or behind the rover.
UNSEEN_BEFORE_TURN = 5.0
TURN_SECONDS = 1.5
# A hovering saucer bobs: what stays put to the pixel this long is debris or dust that the
# calm view did not hold.
STILL_BEFORE_RENEW = 1.5


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class WindowGrabber:
    """Frames of one window, straight from the X server."""

    def __init__(self, window):
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        self.x = ctypes.CDLL(name)
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        # A window that has just gone (the game ended) is an error, not the end of the script.
        self.on_error = ERROR_HANDLER(lambda display, event: 0)
        self.x.XSetErrorHandler(self.on_error)
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("saucer-gunner: cannot open the display")
        self.window = window

    def grab(self):
        """The frame as (bytes, bytes per line), little-endian BGRX; None once the window has gone."""
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x.XGetImage(self.display, self.window, 0, 0, WIDTH, HEIGHT, all_planes, z_pixmap)
        if not image:
            return None
        header = image.contents
        try:
            if header.bits_per_pixel != 32:
                raise SystemExit(f"saucer-gunner: a {header.bits_per_pixel}-bit display, not 32")
            return ctypes.string_at(header.data, header.bytes_per_line * HEIGHT), header.bytes_per_line
        finally:
            self.x.XFree(header.data)
            self.x.XFree(ctypes.cast(image, ctypes.c_void_p))


def pixel_row(frame, y, step=1):
    """Row y of a frame as its red, green and blue bytes, every step-th pixel."""
    raw, stride = frame
    row = raw[y * stride:y * stride + 4 * WIDTH]
    return row[2::4 * step], row[1::4 * step], row[0::4 * step]


def save_ppm(frame, path):
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
        for y in range(HEIGHT):
            r, g, b = pixel_row(frame, y)
            rgb = bytearray(3 * WIDTH)
            rgb[0::3], rgb[1::3], rgb[2::3] = r, g, b
            out.write(rgb)


def view_mask(frame, calm):
    """Which pixels of the view (at half size) may belong to a saucer, as a list of rows of
    booleans: what differs from the calm view, since only what flies differs, over sky and
    ground alike."""
    mask = []
    for y in range(VIEW_TOP, VIEW_TOP + VIEW_HEIGHT, STEP):
        r, g, b = pixel_row(frame, y, STEP)
        cr, cg, cb = pixel_row(calm, y, STEP)
        # The difference's brightness above a tenth of full scale.
        mask.append([2126 * abs(a - d) + 7152 * abs(e - f) + 722 * abs(h - i) > 255000
                     for a, d, e, f, h, i in zip(r, cr, g, cg, b, cb)])
    return mask


def components(mask):
    """The 8-connected patches of a mask with at least 10 pixels: (area, left, top, width,
    height, centre x), in half-size pixels."""
    height, width = len(mask), len(mask[0])
    seen = [[False] * width for _ in range(height)]
    found = []
    for y0 in range(height):
        for x0 in range(width):
            if not mask[y0][x0] or seen[y0][x0]:
                continue
            seen[y0][x0] = True
            stack = [(x0, y0)]
            area = sum_x = 0
            left, right, top, bottom = x0, x0, y0, y0
            while stack:
                x, y = stack.pop()
                area += 1
                sum_x += x
                left, right = min(left, x), max(right, x)
                top, bottom = min(top, y), max(bottom, y)
                for ny in (y - 1, y, y + 1):
                    if 0 <= ny < height:
                        line, done = mask[ny], seen[ny]
                        for nx in (x - 1, x, x + 1):
                            if 0 <= nx < width and line[nx] and not done[nx]:
                                done[nx] = True
                                stack.append((nx, ny))
            if area >= 10:
                found.append((area, left, top, right - left + 1, bottom - top + 1, sum_x / area))
    return found


# The upgrade choice's six buttons, 80 x 30 in two columns, each orange on the left and
# green on the right: the top corners of each, and their colours.
CHOICE_BUTTONS = [(x, y) for x in (200, 360) for y in (150, 200, 250)]
CHOICE_ORANGE, CHOICE_GREEN = (0xBB, 0x95, 0x4F), (0x4F, 0xBB, 0x4F)


def choice_up(frame):
    """Whether the upgrade choice after a wave shows."""
    raw, stride = frame

    def near(x, y, colour):
        at = y * stride + 4 * x
        return all(abs(raw[at + 2 - i] - want) <= 40 for i, want in enumerate(colour))
    return all(near(x + 3, y + 3, CHOICE_ORANGE) and near(x + 76, y + 3, CHOICE_GREEN)
               for x, y in CHOICE_BUTTONS)


def look(frame, calm):
    """Where the largest saucer in the frame is, (x, y), or None. A saucer is wider than
    twice its height, which the roughly square debris of explosions is not, and larger than
    the shimmer of the ground's texture; a frame tinted by a hit on the rover shows nothing.
    The aim is half a saucer's height below its top, at most 11 pixels: the sparks of a hit
    that fall from it stretch the patch downwards."""
    best = None
    for area, left, top, width, height, centre_x in components(view_mask(frame, calm)):
        w, h, y = STEP * width, STEP * height, STEP * top
        if area > 20000:
            return None
        if w >= 2 * h and w < 400 and area >= 30 and (best is None or area > best[0]):
            best = (area, int(STEP * centre_x), y + VIEW_TOP + min(h, 22) // 2)
    return best and best[1:]


# Seconds an xdotool call is given beyond the pauses it was asked to make: a hung X server
# would otherwise hold the wave's fight past its own time.
XDOTOOL_ANSWER = 10


def xdotool(*args):
    pauses = sum(float(args[i + 1]) for i, word in enumerate(args[:-1]) if word == "sleep")
    try:
        subprocess.run(["xdotool", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=pauses + XDOTOOL_ANSWER)
    except subprocess.TimeoutExpired:
        raise SystemExit(f"saucer-gunner: the X server did not answer 'xdotool {' '.join(args)}' "
                         f"within {pauses + XDOTOOL_ANSWER:.0f} s")


def main():
    window, wave, seconds, shots = sys.argv[1:5]
    window, seconds = int(window), float(seconds)
    keep_frames = bool(os.environ.get("JOURNEY_KEEP_FRAMES"))
    grabber = WindowGrabber(window)

    calm_views = 0

    def calm_view():
        nonlocal calm_views
        xdotool("mousemove", "--window", str(window), *map(str, REST))
        time.sleep(0.1)
        frame = grabber.grab()
        calm_views += 1
        if keep_frames and frame:
            save_ppm(frame, os.path.join(shots, f"wave{wave}-calm{calm_views}.ppm"))
            print(f"wave {wave} calm view {calm_views} at shot {fired}")
        return frame

    fired = 0
    calm = calm_view()
    if calm is None:
        print(f"wave {wave}: no window to fight in")
        return 1
    # A choice in the calm view would not differ from itself.
    if choice_up(calm):
        print(f"wave {wave}: the upgrade choice is still up")
        return 1
    start = time.monotonic()
    deadline = start + seconds
    frames = turns = 0
    last_shot = last_seen = start
    still_spot, still_since = None, start
    while time.monotonic() < deadline:
        frame = grabber.grab()
        if frame is None:
            print(f"wave {wave}: the window went away after {fired} shots in {frames} frames")
            return 1
        frames += 1
        now = time.monotonic()
        if choice_up(frame):
            save_ppm(frame, os.path.join(shots, f"upgrade-choice-{wave}.ppm"))
            print(f"wave {wave}: {fired} shots in {frames} frames, {now - start:.0f} s, {turns} turns")
            if fired == 0:
                print(f"wave {wave} ended without a saucer seen")
                return 1
            return 0
        spot = look(frame, calm)
        if spot:
            last_seen = now
            if still_spot and abs(spot[0] - still_spot[0]) <= 1 and abs(spot[1] - still_spot[1]) <= 1:
                if now - still_since >= STILL_BEFORE_RENEW:
                    calm = calm_view() or calm
                    still_spot = None
                continue
            still_spot, still_since = spot, now
            if now - last_shot >= SHOT_INTERVAL:
                fired += 1
                last_shot = now
                if fired == 1:
                    save_ppm(frame, os.path.join(shots, f"saucer-{wave}.ppm"))
                if keep_frames:
                    save_ppm(frame, os.path.join(shots, f"wave{wave}-shot{fired}.ppm"))
                    print(f"wave {wave} shot {fired} at {now - start:.2f} s, frame {frames}: {spot}")
                xdotool("mousemove", "--window", str(window), str(spot[0]), str(spot[1]),
                        "mousedown", "1", "sleep", "0.05", "mouseup", "1",
                        "mousemove", "--window", str(window), *map(str, REST))
        elif now - last_seen >= UNSEEN_BEFORE_TURN:
            turns += 1
            xdotool("windowfocus", str(window))
            xdotool("keydown", "Left", "sleep", str(TURN_SECONDS), "keyup", "Left")
            time.sleep(0.2)
            # The view the rover turned to is the calm view now; a saucer in it shows once it moves.
            calm = calm_view() or calm
            last_seen = time.monotonic()
    print(f"wave {wave} did not end within {seconds:.0f} s ({fired} shots in {frames} frames, {turns} turns)")
    return 1


if __name__ == "__main__":
    sys.exit(main())
