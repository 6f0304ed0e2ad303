#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window back on the screen after the screen changed or another program moved it off.

    test_screen_change.py [VELMORA] [unittest arguments]

Each class has an X server of its own, started at 1280x1024 with RandR modes of 1024x600 and
800x480 added, without a window manager and under openbox; what X says (xwininfo on the
window, xdpyinfo on the screen) is the truth. The screen shrunk with xrandr under a window
that stood at its right (as when a projector is unplugged), the window comes back wholly
onto it, and as high as the screen where the screen is lower than the window; moved above
the screen's top by another program (xdotool windowmove), it comes back down to the top.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
import velmora_session  # noqa: E402

LARGE = (1280, 1024)
SMALLER = [(1024, 600), (800, 480)]
OUTPUT = "screen"           # Xvfb's one output
DESIGN_HEIGHT = 530         # the first mode's nine rows


def set_screen(width, height):
    """Sets the screen's mode and size, and waits for X to report it."""
    mode = f"{width}x{height}"
    va.x_run("xrandr", "--output", OUTPUT, "--mode", mode, "--fb", mode)
    va.wait_for(lambda: velmora_session.screen_size() == (width, height),
                what=f"the screen to become {mode}")


def inside(box, width, height):
    x, y, w, h = box
    return 0 <= x and 0 <= y and x + w <= width and y + h <= height


class ScreenChange(unittest.TestCase):
    """The window on a screen that changes under it, without a window manager."""

    WINDOW_MANAGER = False

    @classmethod
    def setUpClass(cls):
        xvfb, display = velmora_session.start_xvfb(os.environ, "{}x{}x24".format(*LARGE))
        cls.addClassCleanup(velmora_session.end_process, xvfb)
        previous = os.environ["DISPLAY"]
        os.environ["DISPLAY"] = display
        cls.addClassCleanup(os.environ.__setitem__, "DISPLAY", previous)
        # Xvfb offers its start size alone; the smaller modes are added to its output.
        for width, height in SMALLER:
            mode = f"{width}x{height}"
            va.x_run("xrandr", "--newmode", mode, "0", str(width), "0", "0", "0", str(height),
                     "0", "0", "0")
            va.x_run("xrandr", "--addmode", OUTPUT, mode)
        if cls.WINDOW_MANAGER:
            cls.addClassCleanup(velmora_session.Desktop().start().stop)

    def setUp(self):
        if velmora_session.screen_size() != LARGE:
            set_screen(*LARGE)
        program = va.VelmoraApp(va.executable()).start(timeout=3 * va.DEFAULT_TIMEOUT)
        self.addCleanup(program.stop)
        self.program = program
        self.window_id = va.wait_for(lambda: va.x_window_of(program.process),
                                     what="the X window")

    def move(self, x, y):
        """Moves the window as another program does."""
        va.x_run("xdotool", "windowmove", self.window_id, str(x), str(y))

    def assertOnScreen(self, width, height, what):
        """Waits for the window to stand wholly on a screen of width x height, and returns its
        geometry; as high as the design, or as the screen where that is lower."""
        wanted = min(DESIGN_HEIGHT, height)

        def back():
            geometry = va.x_geometry(self.window_id)
            return inside(geometry, width, height) and geometry[3] == wanted and geometry
        try:
            return va.wait_for(back, what=what)
        except AssertionError as error:
            self.fail(f"{error}: the window at {va.x_geometry(self.window_id)}, {wanted} "
                      f"high wanted")

    def test_a_screen_that_shrinks_brings_the_window_back(self):
        # At the right of the large screen, its close button past the smaller screens' edge.
        self.move(LARGE[0] - va.WIDTH - 15, 200)
        va.wait_for(lambda: va.x_geometry(self.window_id)[:2] == (LARGE[0] - va.WIDTH - 15, 200),
                    what="X to report the move")
        for width, height in SMALLER:
            with self.subTest(screen=f"{width}x{height}"):
                set_screen(width, height)
                self.assertOnScreen(width, height, f"the window wholly on {width}x{height}")
        # Larger again, the window stays where it is and takes its height back.
        set_screen(*LARGE)
        self.assertOnScreen(*LARGE, "the window as high as its rows again")

    def test_a_move_above_the_screen_comes_back(self):
        for x, y in ((100, -200), (-300, 50)):
            with self.subTest(moved=(x, y)):
                self.move(x, y)
                geometry = self.assertOnScreen(*LARGE, f"the window back from {x},{y}")
                # Moved as little as needed: the other axis as it was moved.
                self.assertEqual(geometry[:2], (max(x, 0), max(y, 0)))


class ScreenChangeUnderOpenbox(ScreenChange):
    """The same under openbox, which has the window in its frame."""

    WINDOW_MANAGER = True


if __name__ == "__main__":
    va.main()
