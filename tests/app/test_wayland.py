#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Velmora on Wayland: under weston's headless compositor, with no X server in the session,
the program draws its caption band with the title, says nothing on standard error, and its
close button, pressed over AT-SPI as a screen reader presses it, ends it with exit code 0.

    test_wayland.py [VELMORA] [unittest arguments]

Exits with 77 (which ctest counts as skipped) when weston is not installed.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
import velmora_session  # noqa: E402

SKIPPED = 77
OUTPUT = (1024, 768)
START_TIMEOUT = 20.0  # the sanitised build starts slowly, more so on a loaded machine
EXIT_TIMEOUT = 10.0

# The caption band (src/widgets/RibbonCaption.cpp): 26 pixels high, a gradient from its top
# colour to its bottom colour across the window's width, the title centred in its pen.
BAND_HEIGHT = 26
BAND_TOP = (227, 239, 255)
BAND_BOTTOM = (196, 218, 250)
TITLE_INK = (62, 106, 170)
BUTTONS = 60  # the minimise and close buttons at the band's right end


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def off_gradient(colour):
    """How far colour lies from the band's gradient (the segment from top to bottom colour)."""
    direction = [b - t for t, b in zip(BAND_TOP, BAND_BOTTOM)]
    offset = [c - t for c, t in zip(colour, BAND_TOP)]
    along = sum(o * d for o, d in zip(offset, direction)) / sum(d * d for d in direction)
    along = max(0.0, min(1.0, along))
    return distance(colour, [t + along * d for t, d in zip(BAND_TOP, direction)])


def row_colour(image, y, left=0, width=None):
    """The commonest colour of a row (or of a part of it) and how many pixels have it."""
    width = image.width - left if width is None else width
    start = 3 * (y * image.width + left)
    row = image.pixels[start:start + 3 * width]
    counts = {}
    for i in range(0, len(row), 3):
        key = row[i:i + 3]
        counts[key] = counts.get(key, 0) + 1
    colour, count = max(counts.items(), key=lambda kv: kv[1])
    return tuple(colour), count


def find_band(image):
    """(left, top, width) of the caption band on the screen, or None if none is there.

    The band's rows are the only ones whose commonest colour lies on its gradient for most
    of the window's width; the band is the first run of such rows, as high as the band, whose
    top and bottom rows have the gradient's end colours.
    """
    run = []
    for y in range(image.height):
        colour, count = row_colour(image, y)
        if count >= va.WIDTH * 3 // 4 and off_gradient(colour) <= 3:
            run.append((y, colour))
            continue
        if run and abs(len(run) - BAND_HEIGHT) <= 1 and distance(run[0][1], BAND_TOP) <= 4 \
                and distance(run[-1][1], BAND_BOTTOM) <= 4:
            break
        run = []
    else:
        return None
    top, colour = run[0]
    xs = [x for x in range(image.width) if image.pixel(x, top) == colour]
    return xs[0], top, xs[-1] - xs[0] + 1


def title_ink(image, band):
    """What of the band, its buttons left aside, is drawn in the title's ink.

    Each row's own band colour is the background of its text pixels (those more than 40 off
    it), each of which should be that colour mixed with the ink. Returns (text pixels, the
    largest coverage, the largest distance from the mix, the text's horizontal centre).
    """
    left, top, width = band
    count, top_coverage, worst, xs = 0, 0.0, 0.0, []
    for y in range(top, top + BAND_HEIGHT):
        background, _ = row_colour(image, y, left, width)
        direction = [i - b for i, b in zip(TITLE_INK, background)]
        length2 = sum(d * d for d in direction)
        for x in range(left, left + width - BUTTONS):
            colour = image.pixel(x, y)
            offset = [c - b for c, b in zip(colour, background)]
            if sum(o * o for o in offset) <= 40 * 40:
                continue
            coverage = max(0.0, min(1.0, sum(o * d for o, d in zip(offset, direction)) / length2))
            count += 1
            top_coverage = max(top_coverage, coverage)
            worst = max(worst, distance(offset, [coverage * d for d in direction]))
            xs.append(x)
    centre = (min(xs) + max(xs)) / 2 if xs else None
    return count, top_coverage, worst, centre


class Weston:
    """weston's headless compositor in this session, with the pixman renderer (the default
    renders nothing) and the debug protocol, without which weston-screenshooter is refused."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="velmora-weston-")
        self.socket = f"velmora-{os.getpid()}"
        self.log = os.path.join(self.folder, "weston.log")
        self.process = None

    def start(self):
        self.process = velmora_session.start_process(
            ["weston", "--backend=headless-backend.so", "--use-pixman",
             f"--socket={self.socket}", f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}",
             "--no-config", "--idle-time=0", "--debug", f"--log={self.log}"], quiet=True)
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], self.socket)
        try:
            velmora_session.wait_until(lambda: os.path.exists(path), START_TIMEOUT,
                                       f"weston's socket {path}", self.process)
        except AssertionError as error:
            raise AssertionError(f"{error}; weston's log:\n{self.log_tail()}") from None
        return self

    def log_tail(self, lines=20):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return "".join(log.readlines()[-lines:])
        except OSError:
            return "(no log)"

    def environment(self):
        """The environment of a client of this compositor."""
        env = dict(os.environ, WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland")
        env.pop("DISPLAY", None)
        return env

    def screenshot(self):
        """The compositor's output, as weston-screenshooter saves it, as an Image."""
        shots = tempfile.mkdtemp(dir=self.folder)
        try:
            shooter = subprocess.run(["weston-screenshooter"], cwd=shots,
                                     env=self.environment(), timeout=va.DEFAULT_TIMEOUT,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            if shooter.returncode != 0:
                raise AssertionError("weston-screenshooter failed: "
                                     + shooter.stderr.decode(errors="replace"))
            (png,) = glob.glob(os.path.join(shots, "*.png"))
            # ImageMagick's own convert (a stand-in may come first on PATH).
            ppm = subprocess.run(["/usr/bin/convert", png, "-depth", "8", "ppm:-"], check=True,
                                 capture_output=True, timeout=va.DEFAULT_TIMEOUT).stdout
            return va.Image.from_ppm(ppm)
        finally:
            shutil.rmtree(shots, ignore_errors=True)

    def stop(self):
        velmora_session.end_process(self.process)
        shutil.rmtree(self.folder, ignore_errors=True)


class Wayland(va.AppTestCase):

    def setUp(self):
        self.weston = Weston()
        self.addCleanup(self.weston.stop)   # also when it fails to start
        self.weston.start()
        self.stderr = tempfile.TemporaryFile()
        self.addCleanup(self.stderr.close)
        env = self.weston.environment()
        if "ASAN_OPTIONS" in env:
            # The sanitised build: Qt's Wayland platform keeps some allocations until the
            # end, which tests/lsan.supp names by Qt's functions. Those stand only on full
            # stacks, which Debian's libraries, without frame pointers, give only to the
            # slow unwinder.
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        self.velmora = va.VelmoraApp(va.executable(), env=env,
                                     stderr=self.stderr).start(START_TIMEOUT)
        self.addCleanup(self.velmora.stop)

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def test_caption_band_shows_the_title_and_close_ends_the_program(self):
        v = self.velmora
        self.assertEqual(v.window_size(), (va.WIDTH, 530))

        # The compositor shows the window once it has drawn it; until then, look again.
        shot = []

        def band_shown():
            shot[:] = [self.weston.screenshot()]
            return find_band(shot[0])
        try:
            band = va.wait_for(band_shown, START_TIMEOUT, "the caption band on the screen")
        except AssertionError as error:
            raise AssertionError(f"{error}\nweston's log:\n{self.weston.log_tail()}") from None
        left, top, width = band
        self.assertEqual(width, va.WIDTH, "the band spans the window")
        count, coverage, off_ink, centre = title_ink(shot[0], band)
        self.assertGreaterEqual(count, 40, "the title's pixels in the band")
        self.assertGreater(coverage, 0.6, "pixels fully in the title's ink")
        self.assertLess(off_ink, 20, f"every text pixel is the band mixed with {TITLE_INK}")
        self.assertLessEqual(abs(centre - (left + width / 2)), 10, "the title is centred")

        # The close button as a screen reader presses it; the window goes and so does the
        # program, with 0.
        va.do_action(v.find(va.Role.PUSH_BUTTON, "بستن"), "Press")
        code = v.wait_exit(EXIT_TIMEOUT)
        errors = self.errors()
        self.assertEqual(code, 0, f"the exit code; standard error:\n{errors}")
        self.assertEqual(errors, "", "nothing on standard error")


if __name__ == "__main__":
    if shutil.which("weston") is None:
        print("weston is not installed: skipped")
        sys.exit(SKIPPED)
    va.main(x_server=False)
